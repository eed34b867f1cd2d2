/*
 * Draws a shop tile in two layers, artwork below and texts above, from one pack. Replacing the
 * pack moves the change listener to the new one, and each change runs `refresh`, which writes to
 * whichever parts have been created so far. The pack's collecting state also decides whether the
 * artwork group is registered with the reward animator as a source.
 */
#include "gui/components/shop/BillingProductProvider.h"

#include "gui/components/rewards/AnimationSourceGroup.h"
#include "gui/components/rewards/RewardAnimator.h"
#include "gui/components/shop/DefaultProductProvider.h"
#include "kernel/vo/shop/BillingProductVO.h"

namespace gui {
namespace {

constexpr double PICTURE_SIZE = 52;
constexpr double PICTURE_RAISE = 10;
constexpr double INSET = 2;
constexpr double BAND_HEIGHT = DefaultProductProvider::BAND_HEIGHT;
constexpr double BUTTON_HEIGHT = DefaultProductProvider::BUTTON_HEIGHT;
constexpr double BUTTON_WIDTH = 76;

}  // namespace

void BillingProductProvider::setVo(Object* vo) {
    // The listener must leave the old pack before `pack_` is overwritten, or later changes to that
    // pack would still refresh this tile. An object of another type leaves `pack_` null.
    if (pack_) pack_->onChange.remove(bind(this, &BillingProductProvider::refresh));
    pack_ = dynamic_cast<kernel::BillingProductVO*>(vo);
    if (pack_) pack_->onChange.add(bind(this, &BillingProductProvider::refresh));
    AnimatableLayerListProvider::setVo(vo);
    refresh();
}

void BillingProductProvider::destructor() {
    if (pack_) pack_->onChange.remove(bind(this, &BillingProductProvider::refresh));
    // Has to run while `source_` is still set, since unregistering does nothing without it.
    unregisterRewardAnimationParticipants();
    AnimatableLayerListProvider::destructor();
    source_ = nullptr;
    picture_ = sticker_ = nullptr;
    amount_ = price_ = deal_ = nullptr;
}

Ref<DisplayObject> BillingProductProvider::createContent(int layerIndex) {
    // Layer 0 is the artwork and layer 1 the texts; any other index yields no content.
    if (layerIndex < 0 || layerIndex >= LAYERS) return nullptr;
    auto part = make<LayoutGroup>(AnchorLayout{});
    part->setSize(WIDTH, HEIGHT);
    if (layerIndex == 0) {
        source_ = part->add<AnimationSourceGroup>(fill(), AnchorLayout{});
        source_->add<AtlasImageLoader>(fill(), "hud/bkg/monster_frame_shadow", SCALED);
        source_->add<AtlasImageLoader>(fill(), "hud/bkg/monster_frame", SCALED);
        // The bottom inset includes the button's height, so this background stops where the button
        // begins.
        source_->add<AtlasImageLoader>({.top = INSET, .right = INSET, .bottom = INSET + BUTTON_HEIGHT, .left = INSET},
                                       "hud/bkg/shop_item_background", SCALED);
        picture_ = source_->add<AtlasImageLoader>({.centerX = 0, .centerY = -PICTURE_RAISE}, "");
        picture_->setSize(PICTURE_SIZE, PICTURE_SIZE);
        source_->add<AtlasImageLoader>({.bottom = INSET, .centerX = 0}, "hud/buttons/button_up_heal", SCALED)
            ->setSize(BUTTON_WIDTH, BUTTON_HEIGHT);
        // The name band hangs from the top edge, drawn upside down.
        auto band = source_->add<AtlasImageLoader>({.right = 0, .left = 0}, "hud/frg/mf_monstername_label", SCALED);
        band->setHeight(BAND_HEIGHT);
        band->setScaleY(-1);
        // The flip mirrors the band about its own top, which would put it above the tile. Moving
        // it down by its height makes it cover 0 to `BAND_HEIGHT`.
        band->setY(BAND_HEIGHT);
        source_->add<AtlasImageLoader>(fill(), "hud/frg/mf_over_ref", SCALED);
        sticker_ = source_->add<AtlasImageLoader>("hud/frg/shop_red_sticker", SCALED);
    } else {
        amount_ = part->add<Label>({.top = 1, .centerX = 0}, "small_bold");
        auto priceBox = part->add<LayoutGroup>({.bottom = INSET, .centerX = 0}, AnchorLayout{});
        priceBox->setSize(BUTTON_WIDTH, BUTTON_HEIGHT);
        price_ = priceBox->add<Label>(centered(), "bold");
        deal_ = DefaultProductProvider::makeBestDealLabel();
        part->addChild(*deal_);
    }
    addPush(*part);
    // The pack may have been set before this layer existed, so the new parts are filled at once.
    refresh();
    return part;
}

void BillingProductProvider::refresh() {
    if (!pack_) return;
    updateHud();
    updateBold();
}

void BillingProductProvider::updateHud() {
    // Checked on every refresh, so a pack that stops collecting withdraws its source at its next
    // change.
    if (pack_->collecting()) {
        registerRewardAnimationParticipants();
    } else {
        unregisterRewardAnimationParticipants();
    }
    if (picture_) picture_->setTextureName(pack_->asset);
    if (sticker_) sticker_->setVisible(pack_->bestDeal);
}

void BillingProductProvider::updateBold() {
    if (amount_) amount_->setText(std::to_string(pack_->amount));
    if (price_) price_->setText(pack_->priceString);
    if (!deal_) return;
    deal_->setVisible(pack_->bestDeal);
    // The sticker belongs to layer 0 and its label to layer 1. Fitting waits until both exist, and
    // the refresh that ends the creation of the second layer does it.
    if (sticker_) DefaultProductProvider::fitSticker(*deal_, *sticker_);
}

void BillingProductProvider::registerRewardAnimationParticipants() {
    auto* animator = RewardAnimator::instance();
    // This method is public, so it checks the collecting state again: a direct call registers
    // nothing for an idle pack, nor before the artwork layer exists.
    if (animator && source_ && pack_ && pack_->collecting()) animator->registerSource(*source_);
}

void BillingProductProvider::unregisterRewardAnimationParticipants() {
    auto* animator = RewardAnimator::instance();
    if (animator && source_) animator->unregisterSource(*source_);
}

}  // namespace gui
