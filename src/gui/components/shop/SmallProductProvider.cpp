/*
 * Shows one product on a small tile made of four stacked layers and keeps them in step with it.
 * Setting a product subscribes refresh() to its radio. createContent() builds one layer per call,
 * keeps references to the parts that change, and ends with refresh(). Since refresh() skips parts
 * that are not built yet and does nothing without a product, the layers do not depend on one
 * another's order.
 */
#include "gui/components/shop/SmallProductProvider.h"

#include "kernel/vo/common/BalanceVO.h"
#include "kernel/vo/shop/ProductItemVO.h"
#include "kernel/vo/shop/ProductVO.h"

namespace gui {
namespace {

constexpr double PICTURE_MARGIN = 2;
constexpr double BAR_HEIGHT = 11;
constexpr double ICON_SIZE = 15;
constexpr double ICON_OVERHANG = 2;
constexpr double CORNER_SCALE = 0.85;
constexpr double COUNTER_HEIGHT = 17;
constexpr double COUNTER_MIN_WIDTH = 11;
constexpr double PRICE_LEFT_OF_CENTRE = 4;

// A product without a price gets the second icon, like one priced in another currency. The icon
// follows price(), while the amount beside it comes from sales().chargedPrice().
std::string currencyIcon(const kernel::ProductVO& product) {
    const bool premium = product.price() && product.price()->currency() == kernel::CurrencyE::PREMIUM;
    return premium ? "hud/icons/icon_gold" : "hud/icons/icon_quorbite";
}

}  // namespace

void SmallProductProvider::setVo(Object* vo) {
    // The old product must be left before product_ is overwritten, or it would go on calling
    // refresh() for a tile that shows something else. Null or an object of another type leaves the
    // tile without a product.
    if (product_) product_->radio.remove(bind(this, &SmallProductProvider::refresh));
    product_ = dynamic_cast<kernel::ProductVO*>(vo);
    if (product_) product_->radio.add(bind(this, &SmallProductProvider::refresh));
    AnimatableLayerListProvider::setVo(vo);
}

void SmallProductProvider::destructor() {
    AnimatableLayerListProvider::destructor();
    // With the references dropped, the text getters return empty strings and the shown getters
    // false.
    parts_ = {};
    picture_ = goldBar_ = currency_ = flag_ = nullptr;
    price_ = ownedLabel_ = nullptr;
    counter_ = nullptr;
}

bool SmallProductProvider::buyable() const {
    return product_ && !product_->isRestricted();
}

// Only the first item of a product counts. No product or no items gives 0, which hides the
// counter.
std::int64_t SmallProductProvider::owned() const {
    return product_ && !product_->items().empty() ? product_->items().front()->currentAmount() : 0;
}

Ref<DisplayObject> SmallProductProvider::createContent(int layerIndex) {
    // The check also protects parts_, which is indexed with the same number below.
    if (layerIndex < 0 || layerIndex >= LAYERS) return nullptr;
    auto part = make<LayoutGroup>(AnchorLayout{});
    part->setSize(WIDTH, HEIGHT);
    switch (layerIndex) {
        case 0: part->add<AtlasImageLoader>(fill(), "hud/bkg/fi_frame", SCALED); break;
        case 1: picture_ = part->add<AtlasImageLoader>(fill(PICTURE_MARGIN), ""); break;
        case 2: {
            goldBar_ = part->add<AtlasImageLoader>({.right = 0, .bottom = 0, .left = 0}, "hud/bkg/fi_currency_goldbar",
                                                   SCALED);
            goldBar_->setHeight(BAR_HEIGHT);
            // The negative offsets push the icon 2 past the right and bottom edges. Being 15 high,
            // it reaches from -2 to 13 and so stands out by 2 above the 11 high bar as well.
            currency_ = part->add<AtlasImageLoader>({.right = -ICON_OVERHANG, .bottom = -ICON_OVERHANG}, "");
            currency_->setSize(ICON_SIZE, ICON_SIZE);
            break;
        }
        case 3: {
            price_ = part->add<Label>({.bottom = 0, .centerX = -PRICE_LEFT_OF_CENTRE}, "small_bold");
            counter_ = part->add<LayoutGroup>({.top = -3, .right = -3}, AnchorLayout{});
            counter_->setScale(CORNER_SCALE);
            counter_->setHeight(COUNTER_HEIGHT);
            counter_->setMinWidth(COUNTER_MIN_WIDTH);
            flag_ = make<AtlasImageLoader>("hud/bkg/flag_red", SCALED);
            counter_->setBackgroundSkin(flag_);
            ownedLabel_ = counter_->add<Label>(fill(), "small_bold");
            ownedLabel_->setPadding({0, 2, 0, 1});
            break;
        }
        default: break;
    }
    addPush(*part);
    parts_[layerIndex] = part;
    // The new parts start without texture or text, so they are filled now instead of at the
    // product's next change.
    refresh();
    return part;
}

void SmallProductProvider::refresh() {
    if (!product_) return;
    const bool canBuy = buyable();
    if (picture_) picture_->setTextureName((canBuy ? "fi/default/" : "fi/grey/") + product_->textureName());
    if (goldBar_) goldBar_->setVisible(canBuy);
    if (currency_) {
        currency_->setTextureName(currencyIcon(*product_));
        currency_->setVisible(canBuy);
    }
    if (price_) {
        // There may be no charged price; the label is then emptied rather than left with an old
        // amount.
        const auto charged = product_->sales().chargedPrice();
        price_->setText(charged ? std::to_string(charged->amount()) : std::string());
        price_->setVisible(canBuy);
    }
    // Testing counter_ is enough for ownedLabel_ too, because both are made in the same layer
    // before refresh() runs.
    if (counter_) {
        ownedLabel_->setText(std::to_string(owned()));
        counter_->setVisible(owned() > 0);
    }
}

std::string SmallProductProvider::pictureTexture() const {
    return picture_ ? picture_->textureName() : std::string();
}

bool SmallProductProvider::priceShown() const {
    return price_ && price_->visible();
}

std::string SmallProductProvider::priceText() const {
    return price_ ? price_->text() : std::string();
}

bool SmallProductProvider::ownedShown() const {
    return counter_ && counter_->visible();
}

std::string SmallProductProvider::ownedText() const {
    return ownedLabel_ ? ownedLabel_->text() : std::string();
}

}  // namespace gui
