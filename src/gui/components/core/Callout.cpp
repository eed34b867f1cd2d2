/*
 * Refuses a second callout for an origin by way of one shared map from origins to callouts. An
 * entry is written when a callout reaches the stage and erased by a timer after it has left, and
 * both ways of showing give null as long as the entry exists. Touches on the origin are handled
 * apart from touches elsewhere, so that the tap that closes a callout does not reopen it.
 */
#include "gui/components/core/Callout.h"

#include "gui/components/text/MultiLineLabel.h"
#include "platform/runtime/EventLoop.h"

namespace gui {

namespace {

/// How long an origin stays taken after its callout has closed, so that the tap that closed it opens no other.
constexpr double RELEASE_DELAY_MS = 100;

std::map<const DisplayObject*, Weak<controls::Callout>> registry;
const core::OnReset forgetRegistry([] { registry.clear(); });

}  // namespace

Ref<controls::Callout> Callout::calloutFactory() {
    auto callout = make<Callout>();
    callout->closeOnTouchBeganOutside = true;
    callout->closeOnTouchEndedOutside = true;
    return callout;
}

Ref<controls::Callout> Callout::show(DisplayObject& content, DisplayObject& origin, CalloutPositions positions,
                                     bool isModal) {
    if (hasCallout(origin)) return nullptr;
    return controls::Callout::show(content, origin, positions, isModal);
}

Ref<controls::Callout> Callout::showText(const std::string& text, double width, DisplayObject& origin,
                                         CalloutPositions positions, bool isModal) {
    if (hasCallout(origin)) return nullptr;
    auto label = make<MultiLineLabel>("callout", HAlign::Left);
    label->setStyleName("callout");
    label->setText(text);
    label->setWidth(width);
    label->validate();
    return show(*label, origin, positions, isModal);
}

bool Callout::hasCallout(const DisplayObject& origin) {
    // The key alone counts, so the answer stays true during the release delay, when the callout
    // has already left the stage.
    return registry.contains(&origin);
}

void Callout::addedToStage() {
    if (origin()) registry[origin()] = Weak<controls::Callout>(*this);
    controls::Callout::addedToStage();
}

void Callout::removedFromStage() {
    controls::Callout::removedFromStage();
    // If the callout leaves at 0 ms, a show at 60 ms still returns null; one after the timer has
    // run goes through.
    if (origin()) runtime::setTimeout(bind(this, &Callout::releaseOrigin), RELEASE_DELAY_MS);
}

void Callout::releaseOrigin() {
    const auto entry = registry.find(origin());
    if (entry == registry.end()) return;
    // A callout that has opened for the origin since then keeps the entry.
    if (entry->second && entry->second.get() != this && entry->second->stage()) return;
    registry.erase(entry);
}

void Callout::handleStageTouch(TouchEvent& event) {
    if (!listensToTouches()) return;
    if (origin() && event.touch(*origin())) {
        // Only the end of the touch closes; the return keeps its earlier phases from the
        // outside-touch check.
        if (event.touch(*origin(), TouchPhase::Ended) && hasCallout(*origin())) close(disposeOnSelfClose);
        return;
    }
    closeOnOutsideTouch(event);
}

}  // namespace gui
