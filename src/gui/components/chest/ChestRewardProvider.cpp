/*
 * Draws one row of chest rewards as three layers: the bars, the icons and the texts. A layer list
 * asks createContent() for each layer and hands over the row through setVo(), in either order, so
 * both end in refresh(), which fills whichever parts exist so far. The kind and subKind of the row
 * choose the textures and whether a chance or an amount is written.
 */
#include "gui/components/chest/ChestRewardProvider.h"

#include "kernel/resources/ResourceManager.h"

namespace gui {
namespace {

// The word for "chance" is drawn smaller than the number above it, which starts from full scale.
constexpr double CHANCE_SCALE = 0.75;
/// The bar's icon takes its left end; the texts keep to the rest, off the round cap at its right end.
constexpr double ROOM_FOR_ICON = 20;
constexpr double RIGHT_CAP = 5;
// 60 - 20 - 5 leaves 35 for the texts.
constexpr double TEXT_ROOM = ChestRewardProvider::WIDTH - ROOM_FOR_ICON - RIGHT_CAP;

/// Shrinks a text below its own scale where it is wider than the bar's room, as a long word for "chance" is.
void fitToRoom(Label& label, double scale) {
    // The width is measured at scale 1, so a text that was shrunk before can grow again. At scale
    // 0.75 a word 60 wide would take 45, more than 35, so it gets 35 / 60, about 0.58; a word 40
    // wide takes 30 and keeps 0.75.
    label.setScale(1);
    label.validate();
    label.setScale(label.width() * scale > TEXT_ROOM ? TEXT_ROOM / label.width() : scale);
}

// Each layer's box has the same size, so parts in different layers line up over each other.
Ref<LayoutGroup> cell(Layout layout = AnchorLayout{}) {
    auto box = make<LayoutGroup>(layout);
    box->setSize(ChestRewardProvider::WIDTH, ChestRewardProvider::HEIGHT);
    return box;
}

// Equal bounds give a single number: 5 and 5 read "5", 5 and 8 read "5-8".
std::string range(int low, int high) {
    return high > low ? std::to_string(low) + "-" + std::to_string(high) : std::to_string(low);
}

}  // namespace

void ChestRewardProvider::setVo(Object* vo) {
    // An object of another type becomes null, and refresh() then leaves the parts as they are.
    vo_ = dynamic_cast<ChestRewardRowVO*>(vo);
    refresh();
}

Ref<DisplayObject> ChestRewardProvider::createContent(int layerIndex) {
    switch (layerIndex) {
        case 0: {
            auto box = cell();
            bar_ = box->add<AtlasImageLoader>(fill(), "", SCALED);
            refresh();
            return box;
        }
        case 1: {
            auto box = cell();
            icon_ = box->add<AtlasImageLoader>(LayoutData{.left = 0, .centerY = 0});
            refresh();
            return box;
        }
        // Any index other than 0 and 1 makes the text layer.
        default: {
            auto box = cell(VerticalLayout{.gap = -2,
                                           .padding = {.bottom = 2, .left = ROOM_FOR_ICON},
                                           .horizontalAlign = HAlign::Center,
                                           .verticalAlign = VAlign::Middle});
            amount_ = box->add<Label>("small_bold");
            chance_ = box->add<Label>("small_bold");
            chance_->setText(kernel::localized("ui", "chance"));
            fitToRoom(*chance_, CHANCE_SCALE);
            refresh();
            return box;
        }
    }
}

// Functional items are tested first, then training books; what remains counts as a currency, where
// any subKind but "premium" gets the soft currency's look.
void ChestRewardProvider::refresh() {
    if (!vo_) return;
    const bool item = vo_->kind == "functionalItem";
    const bool books = vo_->kind == "trainingBook";
    const bool premium = vo_->subKind == "premium";
    if (bar_)
        bar_->setTextureName(item      ? "hud/bars/shop_bar"
                             : books   ? "hud/bars/engram_bar"
                             : premium ? "hud/bars/coins_bar"
                                       : "hud/bars/quorbide_bar");
    if (icon_) {
        icon_->setTextureName(item      ? "hud/icons/icon_shop"
                              : books   ? "hud/icons/icon_engram"
                              : premium ? "hud/icons/icon_gold"
                                        : "hud/icons/icon_quorbite");
        icon_->setScale(item || books ? 0.5 : 1);
    }
    if (amount_) {
        amount_->setText(item ? kernel::localized("generic", "percent", {range(vo_->minChance, vo_->maxChance)})
                              : range(vo_->minAmount, vo_->maxAmount));
        // The fit must follow the new text, since its width decides the scale.
        fitToRoom(*amount_, 1);
    }
    if (chance_) {
        chance_->setVisible(item);
        // Hiding alone would keep the word's space; leaving it out of the layout lets the amount
        // centre vertically by itself.
        chance_->setIncludeInLayout(item);
    }
}

// Drops the row and the parts, after which refresh() does nothing.
void ChestRewardProvider::destructor() {
    vo_ = nullptr;
    bar_ = icon_ = nullptr;
    amount_ = chance_ = nullptr;
}

}  // namespace gui
