#include "gui/components/chest/ChamberScreen.h"

#include "assets/Asset.h"
#include "gui/components/chest/ChamberSlotComponent.h"
#include "gui/components/decorators/PushDecorator.h"
#include "gui/components/tutorial/TutorialComponents.h"
#include "gui/components/tutorial/TutorialLayoutGroup.h"
#include "kernel/vo/chest/ChamberSlotVO.h"
#include "kernel/vo/chest/ChestVO.h"

namespace gui {
namespace {

// Every other slot gets an id of its own, so that no two share one.
constexpr auto GENERIC_ID = "CHAMBER~SLOT~PROVIDER~";
int nextGenericId = 0;

}  // namespace

ChamberScreen::ChamberScreen() = default;

void ChamberScreen::initialize() {
    Screen::initialize();
    setLayout(AnchorLayout{});
    row_ = add<LayoutGroup>(centered(), HorizontalLayout{.gap = GAP, .verticalAlign = VAlign::Top});
    refresh();
}

void ChamberScreen::dispose() {
    onOpen.removeAll();
    clearFrames();
    for (const auto& view : views_) view->dispose();
    views_.clear();
    slots_.clear();
    row_ = nullptr;
    Screen::dispose();
}

void ChamberScreen::setSlots(std::vector<Ref<kernel::ChamberSlotVO>> slots) {
    slots_ = std::move(slots);
    refresh();
}

ChamberSlotComponent* ChamberScreen::slotView(const kernel::ChamberSlotVO& slot) const {
    for (const auto& view : views_) {
        if (view->slot() == &slot) return view;
    }
    return nullptr;
}

std::vector<std::string> ChamberScreen::listAtlasInterest() const {
    return assets::Asset::STANDARD_ATLAS_LIST();
}

void ChamberScreen::refresh() {
    if (!row_) return;
    clearFrames();
    row_->removeChildren();
    for (const auto& view : views_) view->dispose();
    views_.clear();
    for (const auto& slot : slots_) {
        auto view = make<ChamberSlotComponent>(slot.get());
        view->setSize(ChamberSlotComponent::WIDTH, ChamberSlotComponent::HEIGHT);
        auto decorator = make<PushDecorator>(*view);
        decorator->triggerEvent();
        view->on(TRIGGERED).add(bind(this, [this, held = Weak<kernel::ChamberSlotVO>(slot.get())] {
            if (kernel::ChamberSlotVO* tapped = held.get()) onOpen.execute(tapped);
        }));
        view->onRedrawn.add(bind(this, &ChamberScreen::assignHighlightIds));
        auto frame =
            make<TutorialLayoutGroup>(&TutorialLayoutGroup::cloneAs<ChamberSlotComponent, kernel::ChamberSlotVO>,
                                      bind(this,
                                           [this](Object* vo) {
                                               if (auto* tapped = dynamic_cast<kernel::ChamberSlotVO*>(vo))
                                                   onOpen.execute(tapped);
                                           }),
                                      std::string(), slot.get());
        frame->setLayout(AnchorLayout{});
        frame->setSize(ChamberSlotComponent::WIDTH, ChamberSlotComponent::HEIGHT);
        frame->place(*decorator, fill());
        row_->place(*frame, {});
        views_.push_back(view);
        frames_.push_back(frame);
    }
    assignHighlightIds();
    for (const auto& frame : frames_) TutorialComponents::instance().addComponent(*frame);
}

void ChamberScreen::clearFrames() {
    for (const auto& frame : frames_) TutorialComponents::instance().removeComponent(*frame);
    frames_.clear();
}

void ChamberScreen::assignHighlightIds() {
    bool openTaken = false;
    bool decryptTaken = false;
    bool startTaken = false;
    for (const auto& frame : frames_) {
        auto* slot = dynamic_cast<kernel::ChamberSlotVO*>(frame->vo.get());
        const kernel::ChestVO* chest = slot ? slot->chest() : nullptr;
        std::string id;
        if (chest && chest->open() && !std::exchange(openTaken, true)) {
            id = OPENABLE_ID;
        } else if (chest && !chest->open() && chest->waitTimer() && !std::exchange(decryptTaken, true)) {
            id = DECRYPTING_ID;
        } else if (slot && slot->canStart() && !(chest && (chest->open() || chest->waitTimer())) &&
                   !std::exchange(startTaken, true)) {
            id = STARTABLE_ID;
        } else if (frame->highlightId().find(GENERIC_ID) == std::string::npos) {
            id = GENERIC_ID + std::to_string(nextGenericId++);
        } else {
            continue;
        }
        if (frame->highlightId() != id) frame->setHighlightId(id);
    }
}

std::string ChamberScreen::highlightIdOf(const kernel::ChamberSlotVO& slot) const {
    for (const auto& frame : frames_)
        if (frame->vo.get() == &slot) return frame->highlightId();
    return {};
}

}  // namespace gui
