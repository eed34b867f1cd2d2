/*
 * Adds a price tag to a chamber slot: background and gem in the decoration layer, the number in
 * the text layer. Whether the tag shows is decided by priced(), while updateTime() writes the
 * number separately, so the text can change while the tag is hidden. The parts appear only once
 * the base class has asked for their layer, which is why the update methods check for them.
 */
#include "gui/components/chest/FreeChamberSlotProvider.h"

#include "kernel/time/CountdownClockVO.h"
#include "kernel/utils/BalanceUtils.h"
#include "kernel/vo/chest/ChamberSlotVO.h"

namespace gui {
namespace {

// The tag sits in the slot's lower right corner, 2 off the right edge and 2 above the bottom
// padding.
constexpr double PRICE_X = ChamberSlotProvider::WIDTH - FreeChamberSlotProvider::PRICE_WIDTH - 2;
constexpr double PRICE_Y =
    ChamberSlotProvider::HEIGHT - ChamberSlotProvider::PADDING_BOTTOM - FreeChamberSlotProvider::PRICE_HEIGHT - 2;
constexpr double ICON_SIZE = 14;
/// The gem sits at the tag's right end, clear of the price, which keeps to the left.
constexpr double PRICE_ICON_X = FreeChamberSlotProvider::PRICE_WIDTH - ICON_SIZE + 2;

}  // namespace

void FreeChamberSlotProvider::addDecorations(LayoutGroup& layer) {
    priceBackground_ = make<AtlasImageLoader>("hud/frg/pricelabel_gold", SCALED);
    priceBackground_->setPosition(PRICE_X, PRICE_Y);
    priceBackground_->setSize(PRICE_WIDTH, PRICE_HEIGHT);
    // Hidden at first, until updateDecorations() has looked at the slot.
    priceBackground_->setVisible(false);
    layer.addChild(*priceBackground_);
    priceIcon_ = make<AtlasImageLoader>("hud/icons/icon_gold");
    priceIcon_->setPosition(PRICE_X + PRICE_ICON_X, PRICE_Y);
    priceIcon_->setSize(ICON_SIZE, ICON_SIZE);
    priceIcon_->setVisible(false);
    layer.addChild(*priceIcon_);
}

void FreeChamberSlotProvider::addTexts(LayoutGroup& layer) {
    priceGroup_ = make<LayoutGroup>(AnchorLayout{});
    // The text lies in another layer than its background, so it repeats the same position and size
    // to cover it exactly.
    priceGroup_->setPosition(PRICE_X, PRICE_Y);
    priceGroup_->setSize(PRICE_WIDTH, PRICE_HEIGHT);
    // The shift to the left keeps the number off the gem.
    priceLabel_ = priceGroup_->add<Label>(centered(-3, -1), "small_bold");
    priceGroup_->setVisible(false);
    layer.addChild(*priceGroup_);
}

// An open chest has no price. The slot is only asked once a chest is known to be there.
bool FreeChamberSlotProvider::priced() const {
    const auto* held = chest();
    return held && !held->open() && (unlocking() || !slot()->canStart());
}

void FreeChamberSlotProvider::updateDecorations() {
    // The icon is made together with the background, so one check serves for both.
    if (!priceBackground_) return;
    priceBackground_->setVisible(priced());
    priceIcon_->setVisible(priced());
}

void FreeChamberSlotProvider::updateTexts() {
    if (priceGroup_) priceGroup_->setVisible(priced());
}

void FreeChamberSlotProvider::updateTime(bool waiting) {
    // The base class does its own time update first, whether or not the price label exists.
    ChamberSlotProvider::updateTime(waiting);
    if (!priceLabel_) return;
    const auto* held = chest();
    // A running wait is priced by what the clock still counts, and this case comes first so that
    // it wins over the full price below.
    if (held && held->wait() != 0 && clock()) {
        priceLabel_->setText(std::to_string(kernel::BalanceUtils::calculateSkipTimePremiumAmount(clock()->count())));
    } else if (held && !slot()->canStart()) {
        // The wait has not begun, so the price covers its whole length.
        priceLabel_->setText(std::to_string(kernel::BalanceUtils::calculateSkipTimePremiumAmount(held->waitTotal)));
    } else {
        priceLabel_->setText("");
    }
}

// Needs the text layer to exist, unlike priceShown(), which answers false without it.
const std::string& FreeChamberSlotProvider::priceText() const {
    return priceLabel_->text();
}

bool FreeChamberSlotProvider::priceShown() const {
    return priceGroup_ && priceGroup_->visible();
}

}  // namespace gui
