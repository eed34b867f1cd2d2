/*
 * Fills a purchase confirmation from one product and fills it again whenever the product or the
 * language changes. setProduct(), initialize() and localesChanged() all lead to redraw(), which
 * reads product_ afresh, so the product may be set before or after the widgets exist. The wording
 * of the question depends on the product's tag and on the summed amounts of its items.
 */
#include "gui/components/shop/BuyProductPopup.h"

#include "assets/Asset.h"
#include "assets/AtlasImage.h"
#include "gui/components/text/MultiLineLabel.h"
#include "kernel/utils/StringUtils.h"
#include "kernel/vo/common/BalanceVO.h"
#include "kernel/vo/shop/ProductVO.h"

namespace gui {
namespace {

constexpr double GAP = 10;
constexpr auto FUNCTIONAL_ITEM = "functionalitem";
constexpr auto QUESTION = "buyProductQuestion_";
constexpr auto PREMIUM_ICON = "hud/icons/icon_gold";
constexpr auto FREE_ICON = "hud/icons/icon_quorbite";

}  // namespace

BuyProductPopup::BuyProductPopup() : Popup({}, true, true) {}

void BuyProductPopup::dispose() {
    // The product is let go before the base class tears down, so a redraw() from here on returns
    // at once.
    product_ = nullptr;
    Popup::dispose();
}

void BuyProductPopup::setProduct(kernel::ProductVO* product) {
    product_ = product;
    redraw();
}

int BuyProductPopup::total() const {
    return product_ ? product_->stockAmounts() : 0;
}

// Wording by number is looked up for functional items only. A total of 5 asks for
// buyProductQuestion_5 and, where the ui texts lack that key, falls back to buyProductQuestion_x.
// Other products, or none at all, take buyProductQuestion_1 whatever the total.
std::string BuyProductPopup::questionKey() const {
    if (!product_ || product_->tag() != FUNCTIONAL_ITEM) return std::string(QUESTION) + "1";
    const std::string byTotal = QUESTION + std::to_string(total());
    return resourceManager().hasProperty("ui", byTotal) ? byTotal : std::string(QUESTION) + "x";
}

void BuyProductPopup::initialize() {
    Popup::initialize();
    setLayout(VerticalLayout{
        .gap = GAP, .padding = {.bottom = GAP}, .horizontalAlign = HAlign::Justify, .verticalAlign = VAlign::Middle});
    auto row = add<LayoutGroup>(percent(AUTO, 100),
                                HorizontalLayout{.horizontalAlign = HAlign::Center, .verticalAlign = VAlign::Middle});
    icon_ = row->add<AtlasImageLoader>(percent(AUTO, 100), "");
    amountLabel_ = row->add<Label>(LayoutData{}, "bold");
    saleLabel_ = row->add<Label>(LayoutData{}, "bold_red");
    saleLabel_->setPadding({.left = GAP});
    question_ = make<MultiLineLabel>("bold", HAlign::Center, VAlign::Middle);
    place(*question_, {});
    description_ = make<MultiLineLabel>("small", HAlign::Center, VAlign::Middle);
    place(*description_, {});
    // A product set before this point had only its title and action button filled; this pass fills
    // the new widgets.
    redraw();
}

void BuyProductPopup::localesChanged() {
    redraw();
}

void BuyProductPopup::redraw() {
    if (!product_) return;
    const int sum = total();
    const std::string title = product_->title();
    setTitle(localized("ui", "buyProductPopupTitle", {title, sum}));
    // Without a charged price the action button keeps the label and icon it had.
    if (const auto price = product_->sales().chargedPrice()) {
        setActionLabel(std::to_string(price->amount()));
        const bool premium = price->currency() == kernel::CurrencyE::PREMIUM;
        setActionIcon(assets::Asset::getImage(premium ? PREMIUM_ICON : FREE_ICON).get());
    }
    // One test covers the whole content: initialize() makes question_ after the icon and both
    // labels, and calls redraw() only once description_ exists too.
    if (!question_) return;
    std::string picture = product_->optionalPic();
    // A product without a picture of its own borrows that of its first item; with no items either,
    // the name stays empty.
    if (picture.empty() && !product_->items().empty()) {
        const auto& first = *product_->items().front();
        picture = first.atlasName() + "/" + first.textureName();
    }
    icon_->setTextureName(picture);
    // The amounts of different things add up to no count of anything: a mixed pack shows none beside its picture.
    const bool amountShown = sum != 1 && product_->ofOneKind();
    amountLabel_->setText(localized("ui", "buyAmount", {sum}));
    amountLabel_->setVisible(amountShown);
    // An invisible label would still take its room in the centred row, so it leaves the layout as
    // well.
    amountLabel_->setIncludeInLayout(amountShown);
    const bool onSale = product_->price() && product_->sales().hasActive();
    saleLabel_->setText(
        onSale ? localized("ui", "saleSaving",
                           {kernel::StringUtils::formatPercent(static_cast<double>(product_->sales().savingPercent()))})
               : std::string());
    saleLabel_->setVisible(onSale);
    saleLabel_->setIncludeInLayout(onSale);
    question_->setText(localized("ui", questionKey(), {title, sum}));
    description_->setText(product_->description());
}

}  // namespace gui
