#include "gui/components/shop/DefaultProductProvider.h"

#include "kernel/resources/ResourceManager.h"
#include "kernel/time/ClockUtils.h"
#include "kernel/time/TimerVO.h"
#include "kernel/vo/common/BalanceVO.h"
#include "kernel/vo/common/Restrictions.h"
#include "kernel/vo/shop/ProductItemVO.h"
#include "kernel/vo/shop/ProductVO.h"

namespace gui {
namespace {

constexpr double PICTURE_SIZE = 50;
constexpr double ICON_SIZE = 12;
constexpr double BUTTON_MARGIN = 4;
constexpr auto BUTTON = "hud/buttons/button_up_heal";
constexpr auto GREY_BUTTON = "hud/buttons/button_up_locked";

}  // namespace

void DefaultProductProvider::setVo(Object* vo) {
    if (product_) product_->radio.remove(bind(this, &DefaultProductProvider::refresh));
    product_ = dynamic_cast<kernel::ProductVO*>(vo);
    if (product_) product_->radio.add(bind(this, &DefaultProductProvider::refresh));
    AnimatableLayerListProvider::setVo(vo);
}

void DefaultProductProvider::destructor() {
    if (product_) product_->radio.remove(bind(this, &DefaultProductProvider::refresh));
    AnimatableLayerListProvider::destructor();
    labels_ = nullptr;
    button_ = picture_ = currency_ = nullptr;
    title_ = amount_ = price_ = nullptr;
}

int DefaultProductProvider::total() const {
    int sum = 0;
    if (product_) {
        for (const auto& item : product_->items()) sum += item->amount();
    }
    return sum;
}

Ref<DisplayObject> DefaultProductProvider::createContent(int layerIndex) {
    if (layerIndex < 0 || layerIndex >= LAYERS) return nullptr;
    auto part = make<LayoutGroup>(AnchorLayout{});
    part->setSize(WIDTH, height());
    const double framed = height() - paddingBottom();
    switch (layerIndex) {
        case 0: {
            auto frame =
                part->add<AtlasImageLoader>({.top = 0, .right = 0, .left = 0}, "hud/bkg/product_frame", SCALED);
            frame->setHeight(framed);
            auto band = part->add<AtlasImageLoader>({.top = 0, .right = 0, .left = 0}, "hud/frg/product_band", SCALED);
            band->setHeight(BAND_HEIGHT);
            button_ = part->add<AtlasImageLoader>(
                {.right = BUTTON_MARGIN, .bottom = paddingBottom() + BUTTON_MARGIN / 2, .left = BUTTON_MARGIN}, BUTTON,
                SCALED);
            button_->setHeight(BUTTON_HEIGHT);
            break;
        }
        case 1:
            picture_ = part->add<AtlasImageLoader>({.centerX = 0, .centerY = -paddingBottom() / 2}, "");
            picture_->setSize(PICTURE_SIZE, PICTURE_SIZE);
            break;
        case 2:
            currency_ = part->add<AtlasImageLoader>(
                {.right = 2 * BUTTON_MARGIN, .bottom = paddingBottom() + BUTTON_MARGIN / 2 + 4}, "");
            currency_->setSize(ICON_SIZE, ICON_SIZE);
            break;
        case 3:
            labels_ = part;
            title_ = part->add<Label>({.top = 1, .centerX = 0}, "small_bold");
            amount_ =
                part->add<Label>({.right = BUTTON_MARGIN, .bottom = paddingBottom() + BUTTON_HEIGHT + 3}, "small_bold");
            price_ = part->add<Label>({.bottom = paddingBottom() + BUTTON_MARGIN / 2 + 2, .centerX = 0}, "bold");
            break;
        default: break;
    }
    addPush(*part);
    refresh();
    return part;
}

std::string DefaultProductProvider::priceLabel() const {
    if (product_->boughtAmountRestriction().isRestricted()) return kernel::localized("ui", "buttonLabelBought");
    if (product_->stockAmountRestriction().isRestricted()) return kernel::localized("ui", "buttonLabelFull");
    if (product_->levelRestriction().isRestricted()) {
        const auto* lock = product_->highestLevelRestriction();
        return kernel::localized("ui", "level", {lock ? lock->unlockLevel() : 0});
    }
    if (const kernel::TimerVO* cooldown = product_->cooldownTimer(); cooldown && !cooldown->completed()) {
        return kernel::ClockUtils::createTimeString(2, cooldown->count());
    }
    return product_->price() ? std::to_string(product_->price()->amount()) : std::string();
}

void DefaultProductProvider::refresh() {
    if (!product_) return;
    buttonGrey_ = product_->isRestricted();
    const bool premium = product_->price() && product_->price()->currency() == kernel::CurrencyE::PREMIUM;
    if (button_) button_->setTextureName(buttonGrey_ ? GREY_BUTTON : BUTTON);
    if (picture_) {
        const std::string own = product_->optionalPic();
        picture_->setTextureName(own.empty() ? product_->atlasName() + "/" + product_->textureName() : own);
    }
    if (currency_) {
        currency_->setTextureName(premium ? "hud/icons/icon_gold" : "hud/icons/icon_quorbite");
        currency_->setVisible(!buttonGrey_);
    }
    if (title_) title_->setText(product_->title());
    if (amount_) {
        amount_->setText(kernel::localized("ui", "buyAmount", {total()}));
        amount_->setVisible(total() > 1);
    }
    if (price_) price_->setText(priceLabel());
    if (labels_) refreshMore();
}

}  // namespace gui
