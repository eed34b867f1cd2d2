/*
 * Builds a shop tile as four separate layers and keeps them in step with one product.
 * createContent() makes the layers one at a time, so the update methods test for the widgets they
 * touch and skip those not built yet. A signal from the product, a new layer and the end of a
 * cooldown all lead to refresh(), which settles buttonGrey_ first and then updates the layers from
 * back to front. Between refreshes a running cooldown rewrites just the price text, through a
 * listener of its own.
 */
#include "gui/components/shop/DefaultProductProvider.h"

#include "gui/components/rewards/AnimationSourceGroup.h"
#include "gui/components/rewards/RewardAnimator.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/time/ClockUtils.h"
#include "kernel/time/TimerVO.h"
#include "kernel/utils/StringUtils.h"
#include "kernel/vo/common/BalanceVO.h"
#include "kernel/vo/common/Restrictions.h"
#include "kernel/vo/shop/ProductItemVO.h"
#include "kernel/vo/shop/ProductVO.h"

namespace gui {
namespace {

constexpr double PICTURE_SIZE = 50;
constexpr double PICTURE_RAISE = 10;
constexpr double INSET = 2;
constexpr double ICON_SCALE = 0.5;
constexpr double PRICE_ROOM_FOR_ICON = 11;
/// The round ends of the button, where no letter should reach.
constexpr double BUTTON_CAP = 4;
constexpr double DEAL_SCALE = 0.5;
constexpr int COOLDOWN_UNITS = 2;
constexpr auto BUTTON = "hud/buttons/button_up_heal";
constexpr auto GREY_BUTTON = "hud/buttons_grey/button_up_heal";

}  // namespace

Ref<Label> DefaultProductProvider::makeStickerLabel(const std::string& text) {
    auto label = make<Label>("small_bold", text);
    label->setScale(DEAL_SCALE);
    label->setPadding({.top = 2, .right = 5, .bottom = 14, .left = 5});
    return label;
}

Ref<Label> DefaultProductProvider::makeBestDealLabel() {
    // The ui text marks its line breaks as {br}; the label needs real ones.
    return makeStickerLabel(text::replaceAll(kernel::localized("ui", "bestDeal"), "{br}", "\n"));
}

void DefaultProductProvider::fitSticker(Label& label, DisplayObject& sticker, bool left) {
    // The scale starts again from DEAL_SCALE because the label is reused: one shrunk for a long
    // text would otherwise stay small for a short one. Validation makes the width current before
    // it is read. A label 100 wide at scale 0.5 gets 0.5 * 80 / 100 = 0.4 and then just fills the
    // tile's width of 80.
    label.setScale(DEAL_SCALE);
    label.validate();
    // The sticker lies across the tile's corner and stays within the tile, beside the next one: a long word shrinks.
    if (label.width() > WIDTH) label.setScale(DEAL_SCALE * WIDTH / label.width());
    // As drawn, at the label's scale.
    const double width = label.width();
    const double height = label.height();
    // The top lies at 15 - 2 = 13, so the sticker overlaps the lower edge of the name band by 2.
    label.setPosition(left ? 0 : WIDTH - width, BAND_HEIGHT - INSET);
    sticker.setPosition(label.x(), label.y());
    sticker.setWidth(width);
    sticker.setHeight(height);
}

void DefaultProductProvider::setVo(Object* vo) {
    // The listener has to come off while product_ still points to the old product, or the tile
    // would go on refreshing for a product it no longer shows.
    if (product_) product_->radio.remove(bind(this, &DefaultProductProvider::refresh));
    watchCooldown(nullptr);
    // A value of another type gives null, and refresh() then leaves the widgets as they are. The
    // new product is in place before the base class gets the value, so an update from there reads
    // the right one.
    product_ = dynamic_cast<kernel::ProductVO*>(vo);
    if (product_) product_->radio.add(bind(this, &DefaultProductProvider::refresh));
    AnimatableLayerListProvider::setVo(vo);
}

void DefaultProductProvider::destructor() {
    // Both listeners and the animation source are undone while product_, cooldown_ and source_ are
    // still set; after the references below are cleared there would be nothing left to remove them
    // by.
    if (product_) product_->radio.remove(bind(this, &DefaultProductProvider::refresh));
    watchCooldown(nullptr);
    unregisterRewardAnimationParticipants();
    AnimatableLayerListProvider::destructor();
    labels_ = priceBox_ = nullptr;
    source_ = nullptr;
    button_ = picture_ = currency_ = sticker_ = saleSticker_ = nullptr;
    amount_ = price_ = deal_ = sale_ = nullptr;
}

int DefaultProductProvider::total() const {
    return product_ ? product_->stockAmounts() : 0;
}

std::string DefaultProductProvider::amountText() const {
    return amount_ && amount_->visible() ? amount_->text() : std::string();
}

bool DefaultProductProvider::bestDealShown() const {
    return deal_ && deal_->visible();
}

std::string DefaultProductProvider::saleText() const {
    return sale_ && sale_->visible() ? sale_->text() : std::string();
}

bool DefaultProductProvider::saleShown() const {
    return product_ && product_->price() && !buttonGrey_ && product_->sales().hasActive();
}

Ref<DisplayObject> DefaultProductProvider::createContent(int layerIndex) {
    if (layerIndex < 0 || layerIndex >= LAYERS) return nullptr;
    auto part = make<LayoutGroup>(AnchorLayout{});
    part->setSize(WIDTH, height());
    // The height of the frame without the room below it: 100 - 0 for the default tile, and also
    // 100 for a subclass with a height of 115 and a padding of 15.
    const double framed = height() - paddingBottom();
    const LayoutData alongTheBottom{.right = INSET, .bottom = paddingBottom() + INSET, .left = INSET};
    switch (layerIndex) {
        case LAYER_HUD_BKG: {
            source_ = part->add<AnimationSourceGroup>({.top = 0, .right = 0, .left = 0}, AnchorLayout{});
            source_->setHeight(framed);
            source_->add<AtlasImageLoader>(fill(), "hud/bkg/monster_frame_shadow", SCALED);
            source_->add<AtlasImageLoader>(fill(), "hud/bkg/monster_frame", SCALED);
            // The background ends where the button begins, 2 + 20 = 22 above the bottom of the
            // frame.
            source_->add<AtlasImageLoader>(
                {.top = INSET, .right = INSET, .bottom = INSET + BUTTON_HEIGHT, .left = INSET},
                "hud/bkg/shop_item_background", SCALED);
            break;
        }
        case LAYER_AVATAR:
            // Taking off half the padding centres the picture on the frame instead of the whole
            // tile. At height 115 with padding 15 its centre lies at 57.5 - 7.5 - 10 = 40, the
            // same as 50 - 10 at height 100 without padding.
            picture_ = part->add<AtlasImageLoader>({.centerX = 0, .centerY = -paddingBottom() / 2 - PICTURE_RAISE}, "");
            picture_->setSize(PICTURE_SIZE, PICTURE_SIZE);
            break;
        case LAYER_HUD_FRG: {
            button_ = part->add<AtlasImageLoader>(alongTheBottom, BUTTON, SCALED);
            button_->setHeight(BUTTON_HEIGHT);
            // The icon gets no layout data because updateLabels() places it by hand once the price
            // text is measured.
            currency_ = part->add<AtlasImageLoader>("");
            currency_->setScale(ICON_SCALE);
            // The name band hangs from the top edge, drawn upside down.
            auto band = part->add<AtlasImageLoader>({.right = 0, .left = 0}, "hud/frg/mf_monstername_label", SCALED);
            band->setHeight(BAND_HEIGHT);
            band->setScaleY(-1);
            // Flipped about its top edge, the band would be drawn above the tile, so it is moved
            // down by its own height.
            band->setY(BAND_HEIGHT);
            part->add<AtlasImageLoader>({.top = 0, .right = 0, .left = 0}, "hud/frg/mf_over_ref", SCALED)
                ->setHeight(framed);
            // Neither sticker has a size or place yet: fitSticker() takes both from the matching
            // label, which belongs to the label layer.
            sticker_ = part->add<AtlasImageLoader>("hud/frg/shop_red_sticker", SCALED);
            saleSticker_ = part->add<AtlasImageLoader>("hud/frg/shop_red_sticker", SCALED);
            break;
        }
        case LAYER_LABELS: {
            labels_ = part;
            amount_ = part->add<Label>({.top = 1, .centerX = 0}, "small_bold");
            // The box has the same place and height as the button in the layer below, so a text
            // centred in it sits on the middle of the button.
            priceBox_ = part->add<LayoutGroup>(alongTheBottom, AnchorLayout{});
            priceBox_->setHeight(BUTTON_HEIGHT);
            price_ = priceBox_->add<Label>(centered(), "bold");
            deal_ = makeBestDealLabel();
            part->addChild(*deal_);
            sale_ = makeStickerLabel({});
            part->addChild(*sale_);
            break;
        }
        default: break;
    }
    addPush(*part);
    // Besides filling the new widgets, this completes what needs two layers, such as the currency
    // icon beside the price, whichever of the two was built first.
    refresh();
    return part;
}

std::string DefaultProductProvider::priceLabel() const {
    // Needs product_ to be set. The first reason in force wins, so a product that is both bought
    // up and above the player's level reads as bought.
    if (product_->boughtAmountRestriction().isRestricted()) return kernel::localized("ui", "buttonLabelBought");
    // A monster is had once: its limit is reached once it is in the collection, which its own text says.
    if (product_->stockAmountRestriction().isRestricted()) {
        return kernel::localizedFor("ui", "buttonLabelFull", product_->tag());
    }
    if (product_->levelRestriction().isRestricted()) {
        const auto* lock = product_->highestLevelRestriction();
        return kernel::localized("ui", "level", {lock ? lock->unlockLevel() : 0});
    }
    // updateLabels() sets cooldown_ only while none of the limits above applies.
    if (cooldown_) return kernel::ClockUtils::createTimeString(COOLDOWN_UNITS, cooldown_->count());
    // A product without a charged price leaves the button blank.
    const auto charged = product_->sales().chargedPrice();
    return charged ? std::to_string(charged->amount()) : std::string();
}

void DefaultProductProvider::refresh() {
    if (!product_) return;
    // This comes first because updateFrg(), updateLabels() and saleShown() read it; later they
    // would work with the state of the previous refresh.
    buttonGrey_ = product_->isRestricted();
    updateBkg();
    updateAvatar();
    updateFrg();
    updateLabels();
    // A subclass may add its own widgets to labels_ here, so the hook waits until that layer
    // exists.
    if (labels_) refreshMore();
}

void DefaultProductProvider::updateBkg() {
    if (product_->collecting()) {
        registerRewardAnimationParticipants();
    } else {
        unregisterRewardAnimationParticipants();
    }
}

void DefaultProductProvider::registerRewardAnimationParticipants() {
    auto* animator = RewardAnimator::instance();
    // Does nothing while the background layer is still to come; createContent() refreshes after
    // building it, and updateBkg() then tries again.
    if (animator && source_ && product_ && product_->collecting()) animator->registerSource(*source_);
}

void DefaultProductProvider::unregisterRewardAnimationParticipants() {
    auto* animator = RewardAnimator::instance();
    if (animator && source_) animator->unregisterSource(*source_);
}

void DefaultProductProvider::updateAvatar() {
    if (!picture_) return;
    const std::string own = product_->optionalPic();
    // The product's own picture is a complete texture name, while the fallback is put together
    // from atlas and texture.
    picture_->setTextureName(own.empty() ? product_->atlasName() + "/" + product_->textureName() : own);
}

void DefaultProductProvider::updateFrg() {
    if (button_) button_->setTextureName(buttonGrey_ ? GREY_BUTTON : BUTTON);
    if (currency_) {
        const bool premium = product_->price() && product_->price()->currency() == kernel::CurrencyE::PREMIUM;
        currency_->setTextureName(premium ? "hud/icons/icon_gold" : "hud/icons/icon_quorbite");
        currency_->setVisible(!buttonGrey_);
    }
    if (sticker_) sticker_->setVisible(product_->bestDeal);
    if (saleSticker_) saleSticker_->setVisible(saleShown());
}

void DefaultProductProvider::updateLabels() {
    if (amount_) {
        // The band counts one thing; the amounts of a mixed pack's different things add up to no count of any.
        amount_->setText(std::to_string(total()));
        amount_->setVisible(product_->ofOneKind());
    }
    // A running cooldown is counted down in the price label; without one nothing is listened to.
    watchCooldown(nullptr);
    const kernel::TimerVO* cooldown = product_->cooldownTimer();
    // The other restrictions put their own word on the button. Their cooldown is not watched, so a
    // tick can't write the time over that word.
    const bool cooling = cooldown && !cooldown->completed() && !product_->boughtAmountRestriction().isRestricted() &&
                         !product_->stockAmountRestriction().isRestricted() &&
                         !product_->levelRestriction().isRestricted();
    // This has to come before priceLabel() below, which shows the time only when cooldown_ is set.
    if (cooling) watchCooldown(product_->cooldownTimer());
    if (price_) {
        price_->setText(priceLabel());
        // With a price, the padding pushes the text to the left and leaves 11 for the icon; on a
        // grey button the icon is hidden and the text takes the middle.
        price_->setPadding({.right = buttonGrey_ ? 0 : PRICE_ROOM_FOR_ICON});
        // A word in place of the price, as "bought" is in some languages, may be wider than the button: it shrinks
        // to the button's face, off its round caps.
        price_->setScale(1);
        price_->validate();
        // The room is 80 - 4 - 8 = 68. A text 85 wide gets the scale 68 / 85 = 0.8, and one up to
        // 68 wide keeps its full size.
        const double room = WIDTH - 2 * INSET - 2 * BUTTON_CAP;
        price_->setScale(price_->width() > room ? room / price_->width() : 1);
    }
    if (deal_) {
        deal_->setVisible(product_->bestDeal);
        if (sticker_) fitSticker(*deal_, *sticker_);
    }
    updateSale();
    // The currency icon follows the price text, in the layer below.
    if (price_ && currency_ && priceBox_) {
        // The label has its position only after its box is laid out. Using that position for the
        // icon relies on both layers sharing the tile's origin.
        priceBox_->validate();
        const auto& box = *priceBox_;
        // The label's width includes its right padding, which is taken off to find where the text
        // ends; the icon starts 1 beyond that.
        const double right = box.x() + price_->x() + price_->width() - price_->padding().right + 1;
        currency_->validate();
        currency_->setPosition(right,
                               box.y() + price_->y() + (price_->height() - currency_->height() * ICON_SCALE) / 2);
    }
}

void DefaultProductProvider::updateSale() {
    if (!sale_) return;
    const bool shown = saleShown();
    sale_->setVisible(shown);
    if (!shown) return;
    sale_->setText(kernel::localized(
        "ui", "saleSaving",
        {kernel::StringUtils::formatPercent(static_cast<double>(product_->sales().savingPercent()))}));
    // At the top left, across from the best deal's sticker.
    if (saleSticker_) fitSticker(*sale_, *saleSticker_, true);
}

// Apart from this method nothing sets cooldown_, so the tile listens to one timer at most. Null
// just stops listening.
void DefaultProductProvider::watchCooldown(kernel::TimerVO* cooldown) {
    if (cooldown_) cooldown_->onChange.remove(bind(this, &DefaultProductProvider::cooldownTicked));
    cooldown_ = cooldown;
    if (cooldown_) cooldown_->onChange.add(bind(this, &DefaultProductProvider::cooldownTicked));
}

void DefaultProductProvider::cooldownTicked() {
    if (!price_ || !cooldown_) return;
    // The end of a cooldown can also change the button's colour, the currency icon and the sale
    // sticker, so it takes a full refresh; until then only the time changes.
    if (cooldown_->completed()) return refresh();
    price_->setText(kernel::ClockUtils::createTimeString(COOLDOWN_UNITS, cooldown_->count()));
}

}  // namespace gui
