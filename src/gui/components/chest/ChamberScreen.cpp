#include "gui/components/chest/ChamberScreen.h"

#include "assets/Asset.h"
#include "gui/components/chest/ChamberSlotComponent.h"
#include "gui/components/decorators/PushDecorator.h"
#include "kernel/vo/chest/ChamberSlotVO.h"

namespace gui {

ChamberScreen::ChamberScreen() = default;

void ChamberScreen::initialize() {
    Screen::initialize();
    setLayout(AnchorLayout{});
    row_ = add<LayoutGroup>(centered(), HorizontalLayout{.gap = GAP, .verticalAlign = VAlign::Top});
    refresh();
}

void ChamberScreen::dispose() {
    onOpen.removeAll();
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
        row_->place(*decorator, {});
        views_.push_back(view);
    }
}

}  // namespace gui
