#include "gui/components/shop/BillingProductProvider.h"

#include "kernel/resources/ResourceManager.h"
#include "kernel/vo/shop/BillingProductVO.h"

namespace gui {
namespace {

constexpr double PICTURE_SIZE = 52;
constexpr double BAND_HEIGHT = 15;
constexpr double BUTTON_HEIGHT = 20;
constexpr double BUTTON_WIDTH = 76;
constexpr double PICTURE_RAISE = 10;

}  // namespace

void BillingProductProvider::setVo(Object* vo) {
    if (pack_) pack_->onChange.remove(bind(this, &BillingProductProvider::refresh));
    pack_ = dynamic_cast<kernel::BillingProductVO*>(vo);
    if (pack_) pack_->onChange.add(bind(this, &BillingProductProvider::refresh));
    AnimatableLayerListProvider::setVo(vo);
}

void BillingProductProvider::destructor() {
    if (pack_) pack_->onChange.remove(bind(this, &BillingProductProvider::refresh));
    AnimatableLayerListProvider::destructor();
    picture_ = sticker_ = nullptr;
    amount_ = price_ = deal_ = nullptr;
}

Ref<DisplayObject> BillingProductProvider::createContent(int layerIndex) {
    if (layerIndex < 0 || layerIndex >= LAYERS) return nullptr;
    auto part = make<LayoutGroup>(AnchorLayout{});
    part->setSize(WIDTH, HEIGHT);
    if (layerIndex == 0) {
        part->add<AtlasImageLoader>(fill(), "hud/bkg/product_frame", SCALED);
        picture_ = part->add<AtlasImageLoader>({.centerX = 0, .centerY = -PICTURE_RAISE}, "");
        picture_->setSize(PICTURE_SIZE, PICTURE_SIZE);
        auto band = part->add<AtlasImageLoader>({.top = 0, .right = 0, .left = 0}, "hud/frg/product_band", SCALED);
        band->setHeight(BAND_HEIGHT);
        auto button = part->add<AtlasImageLoader>({.bottom = 2, .centerX = 0}, "hud/buttons/button_up_heal", SCALED);
        button->setSize(BUTTON_WIDTH, BUTTON_HEIGHT);
        sticker_ = part->add<AtlasImageLoader>({.top = BAND_HEIGHT, .right = -4}, "hud/frg/sticker_red");
    } else {
        amount_ = part->add<Label>({.top = 1, .centerX = 0}, "small_bold");
        price_ = part->add<Label>({.bottom = 4, .centerX = 0}, "bold");
        deal_ = part->add<Label>({.top = BAND_HEIGHT + 3, .right = 0}, "small_bold");
    }
    addPush(*part);
    refresh();
    return part;
}

void BillingProductProvider::refresh() {
    if (!pack_) return;
    if (picture_) picture_->setTextureName(pack_->asset);
    if (sticker_) sticker_->setVisible(pack_->bestDeal);
    if (amount_) amount_->setText(std::to_string(pack_->amount));
    if (price_) price_->setText(pack_->priceString);
    if (deal_) {
        deal_->setText(kernel::localized("ui", "bestDeal"));
        deal_->setVisible(pack_->bestDeal);
    }
}

}  // namespace gui
