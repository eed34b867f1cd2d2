/*
 * Keeps a list of shown pop-ups, oldest first, each with its overlay if it is modal, and places
 * them in one root container. Adding an entry hooks the pop-up's removal event to forget, so
 * removal through this class and removal by the parent end in the same clean-up. Stage resizes and
 * resizes of centred controls lead to fitToStage, which stretches the overlays and centres the
 * pop-ups again.
 */
#include "platform/controls/PopUpManager.h"

#include "platform/controls/Control.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"

namespace controls {

namespace {

struct Settings {
    Ref<PopUpManager> manager;
    PopUpManager::Factory factory = [] { return make<PopUpManager>(); };
    PopUpManager::OverlayFactory overlayFactory = &PopUpManager::invisibleOverlay;
};

Settings settings;
const core::OnReset forgetSettings([] { settings = {}; });

}  // namespace

PopUpManager& PopUpManager::instance() {
    // The factory is asked only while there is no manager, so one that is set later has no effect
    // on an existing manager.
    if (!settings.manager) settings.manager = settings.factory();
    return *settings.manager;
}

void PopUpManager::setFactory(Factory factory) {
    settings.factory = factory;
}
void PopUpManager::setOverlayFactory(OverlayFactory factory) {
    settings.overlayFactory = factory;
}

Ref<display::DisplayObject> PopUpManager::invisibleOverlay() {
    // The size of 1 by 1 is provisional: fitToStage stretches the overlay to the stage.
    auto overlay = make<display::Quad>(1, 1);
    overlay->setAlpha(0);
    return overlay;
}

display::Container& PopUpManager::root() const {
    if (root_) return *root_;
    if (auto* stage = display::Stage::current()) return *stage;
    throw std::logic_error("Pop-ups need a stage or a root.");
}

void PopUpManager::addPopUp(display::DisplayObject& popUp, bool isModal, bool isCentered,
                            OverlayFactory overlayFactory) {
    if (isPopUp(popUp)) return;
    // This must come before the removal listener is added, or leaving the old parent would make
    // the manager forget the pop-up at once.
    popUp.removeFromParent();
    const Entry entry{popUp, isModal ? (overlayFactory ? overlayFactory : settings.overlayFactory)() : nullptr,
                      isCentered, Callback<>(bind(this, [this, &popUp] { forget(popUp); })).weak()};
    entries_.push_back(entry);
    popUp.onRemoved.add(entry.forget);
    // The overlay goes in first so that it lies beneath its own pop-up but above the earlier ones.
    if (entry.overlay) root().addChild(*entry.overlay);
    root().addChild(popUp);

    if (auto* control = dynamic_cast<Control*>(&popUp); control && isCentered) {
        control->onResize.add(bind(this, &PopUpManager::fitToStage));
    }
    if (auto* stage = root().stage()) stage->onResize.add(bind(this, &PopUpManager::fitToStage));
    fitToStage();
}

void PopUpManager::removePopUp(display::DisplayObject& popUp, bool dispose) {
    if (!isPopUp(popUp)) return;
    popUp.removeFromParent();
    // A pop-up that was disposed before has lost its listeners.
    forget(popUp);
    if (dispose) popUp.dispose();
}

void PopUpManager::removeAllPopUps(bool dispose) {
    // popUps returns a copy, which stays valid while each removal erases from the entries.
    for (const auto& popUp : popUps()) removePopUp(*popUp, dispose);
}

void PopUpManager::forget(display::DisplayObject& popUp) {
    const auto found = std::ranges::find_if(entries_, [&](const Entry& entry) { return entry.popUp == &popUp; });
    if (found == entries_.end()) return;
    // The entry is copied and erased before anything else is called. A nested or second call then
    // finds nothing, which keeps popUpRemoved to one call per removal, and the copy still holds
    // the overlay and the listener.
    const Entry entry = *found;
    entries_.erase(found);
    popUp.onRemoved.remove(entry.forget);
    if (entry.overlay) entry.overlay->removeFromParent(true);
    popUpRemoved(popUp);
}

std::vector<Ref<display::DisplayObject>> PopUpManager::popUps() const {
    std::vector<Ref<display::DisplayObject>> result;
    for (const auto& entry : entries_) result.push_back(entry.popUp);
    return result;
}

bool PopUpManager::isPopUp(const display::DisplayObject& object) const {
    return std::ranges::any_of(entries_, [&](const Entry& entry) { return entry.popUp == &object; });
}

bool PopUpManager::isTopLevelPopUp(const display::DisplayObject& object) const {
    // Goes from the newest down and tests the pop-up before its overlay. With A, then modal B,
    // then C, both C and B are top level, but A is not, because B's overlay ends the search.
    for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry) {
        if (entry->popUp == &object) return true;
        if (entry->overlay) return false;
    }
    return false;
}

void PopUpManager::fitToStage() {
    const auto* stage = root().stage();
    if (!stage) return;
    // Validating a pop-up can run listeners that add or remove others, so the loop goes over a
    // copy.
    for (const auto& entry : std::vector(entries_)) {
        if (entry.overlay) entry.overlay->setSize(stage->stageWidth(), stage->stageHeight());
        if (!entry.isCentered) continue;
        const Size size = validatedSize(*entry.popUp);
        // On a stage 800 wide, a pop-up 200 wide is put at x = 300.
        entry.popUp->setPosition((stage->stageWidth() - size.width) / 2, (stage->stageHeight() - size.height) / 2);
    }
}

}  // namespace controls
