#include "gui/components/chest/ChamberScreen.h"

#include "assets/Asset.h"
#include "gui/components/chest/FreeChamberSlotProvider.h"
#include "gui/components/core/LayerList.h"
#include "gui/components/tutorial/TutorialLayoutGroup.h"
#include "kernel/vo/chest/ChamberSlotVO.h"

namespace gui {
namespace {

constexpr double W = ChamberSlotProvider::WIDTH;
constexpr double H = ChamberSlotProvider::HEIGHT;
constexpr double LIST_WIDTH = ChamberScreen::COLUMNS * W + (ChamberScreen::COLUMNS - 1) * ChamberScreen::GAP;
/// What a screen too narrow for the row keeps free at each side.
constexpr double SIDE = 10;

}  // namespace

ChamberScreen::ChamberScreen() = default;

void ChamberScreen::initialize() {
    Screen::initialize();
    setLayout(AnchorLayout{});
    list_ = add<LayerList>(centered(), &LayerList::provide<FreeChamberSlotProvider>, ChamberSlotProvider::LAYERS,
                           TiledRowsLayout{.gap = GAP,
                                           .horizontalAlign = HAlign::Left,
                                           .verticalAlign = VAlign::Top,
                                           .tile = {W, H},
                                           .requestedColumnCount = COLUMNS,
                                           .requestedRowCount = 1});
    list_->setSize(LIST_WIDTH, H);
    list_->setTutorial(true);
    list_->onTrigger.add(bind(this, &ChamberScreen::tapped));
    refresh();
}

void ChamberScreen::draw() {
    // A 4:3 screen is narrower than the four slots: the row shrinks to fit instead of running off both sides.
    if (list_) {
        const double room = actualWidth() - 2 * SIDE;
        const double scale = room > 0 && room < LIST_WIDTH ? room / LIST_WIDTH : 1;
        if (scale != list_->scaleX()) list_->setScale(scale);
    }
    Screen::draw();
}

void ChamberScreen::dispose() {
    onOpen.removeAll();
    if (list_) list_->onTrigger.remove(bind(this, &ChamberScreen::tapped));
    list_ = nullptr;
    slots_.clear();
    Screen::dispose();
}

void ChamberScreen::setSlots(std::vector<Ref<kernel::ChamberSlotVO>> slots) {
    slots_ = std::move(slots);
    refresh();
}

void ChamberScreen::refresh() {
    if (!list_) return;
    // The first open, unlocking and startable slot of the new hand-over take the ids that tutorials point at.
    ChamberSlotProvider::resetHighlightFlags();
    list_->setData({slots_.begin(), slots_.end()});
    // Drawn at once, so that no change of a slot in between takes an id first.
    if (list_->stage()) list_->validate();
}

void ChamberScreen::tapped(Object* vo) {
    if (auto* slot = dynamic_cast<kernel::ChamberSlotVO*>(vo)) onOpen.execute(slot);
}

FreeChamberSlotProvider* ChamberScreen::providerOf(const kernel::ChamberSlotVO& slot) const {
    if (!list_) return nullptr;
    for (int index = 0; index < list_->numProviders(); ++index) {
        auto& provider = dynamic_cast<FreeChamberSlotProvider&>(list_->providerAt(index));
        if (provider.slot() == &slot) return &provider;
    }
    return nullptr;
}

DisplayObject* ChamberScreen::slotView(const kernel::ChamberSlotVO& slot) const {
    const auto* provider = providerOf(slot);
    return provider ? provider->frame() : nullptr;
}

std::string ChamberScreen::highlightIdOf(const kernel::ChamberSlotVO& slot) const {
    const auto* provider = providerOf(slot);
    return provider ? provider->highlightId() : std::string();
}

std::vector<std::string> ChamberScreen::listAtlasInterest() const {
    return assets::Asset::STANDARD_ATLAS_LIST();
}

}  // namespace gui
