/*
 * Lays out the shop as one scrolling column, with a section for each product tag and the store
 * packs below them. Tags may arrive before or after initialize(), and whichever comes second
 * builds the sections; products are then handed to a section found by its tag. Taps on tiles leave
 * as onPurchase or onBillingPurchase, or open a callout with the reason when the product is
 * restricted. A wish to scroll to a tag waits in scrollTag_ until its section exists.
 */
#include "gui/components/shop/ShopScreen.h"

#include "assets/Asset.h"
#include "gui/components/core/Callout.h"
#include "gui/components/shop/BillingProductProvider.h"
#include "gui/components/shop/DefaultProductProvider.h"
#include "gui/components/shop/FunctionalItemProductProvider.h"
#include "gui/components/shop/ProductListComponent.h"
#include "kernel/vo/common/Restrictions.h"
#include "kernel/vo/shop/BillingProductVO.h"
#include "kernel/vo/shop/ProductVO.h"

namespace gui {
namespace {

constexpr double GAP = 10;
constexpr double MARGIN = 5;
constexpr double CALLOUT_WIDTH = 150;
constexpr auto FUNCTIONAL_ITEM = "functionalitem";

/// The tile and grid of a tag's section.
Ref<ProductListComponent> sectionFor(const std::string& tag) {
    if (tag == FUNCTIONAL_ITEM) {
        return make<ProductListComponent>(tag, &LayerList::provide<FunctionalItemProductProvider>,
                                          FunctionalItemProductProvider::LAYERS, FunctionalItemProductProvider::WIDTH,
                                          FunctionalItemProductProvider::HEIGHT, 3, 2);
    }
    // Four columns of 80 with gaps of 10 need a width of 350; on a narrower screen fitSections()
    // reduces them.
    const int columns = tag == ShopScreen::DEFAULT_TAG ? 2 : 4;
    return make<ProductListComponent>(tag, &LayerList::provide<DefaultProductProvider>, DefaultProductProvider::LAYERS,
                                      DefaultProductProvider::WIDTH, DefaultProductProvider::HEIGHT, columns, 1);
}

/// The first restriction in force names the reason, as the tile's grey button does.
std::string restrictionReason(const kernel::ProductVO& product) {
    if (product.boughtAmountRestriction().isRestricted()) return "boughtAmount";
    if (product.stockAmountRestriction().isRestricted()) return "stockAmount";
    if (product.levelRestriction().isRestricted()) return "level";
    // Callers ask only about a restricted product, so when none of the limits applies the cooldown
    // is what remains.
    return "cooldown";
}

/// The shop's explanations stay open when a touch that began before them ends elsewhere; a new touch outside, a touch
/// ending on the tile or the back key still closes them.
void explain(const std::string& text, DisplayObject& tile) {
    // The callout may come back null, and then there is nothing to adjust.
    if (const Ref<controls::Callout> callout = Callout::showText(text, CALLOUT_WIDTH, tile))
        callout->closeOnTouchEndedOutside = false;
}

}  // namespace

ShopScreen::ShopScreen(const std::string& scrollTag) {
    if (!scrollTag.empty()) scrollTag_ = scrollTag;
}

void ShopScreen::dispose() {
    onBillingPurchase.dispose();
    onPurchase.dispose();
    Screen::dispose();
}

std::vector<std::string> ShopScreen::listAtlasInterest() const {
    return assets::Asset::STANDARD_ATLAS_LIST();
}

void ShopScreen::initialize() {
    Screen::initialize();
    setLayout(VerticalLayout{.horizontalAlign = HAlign::Justify});
    scroller_ = add<ScrollContainer>(
        percent(100, 100),
        VerticalLayout{.gap = GAP, .padding = Insets::all(MARGIN), .horizontalAlign = HAlign::Center});
    scroller_->setScrollPolicy(ScrollPolicy::Off, ScrollPolicy::Auto);
    scroller_->setClipContent(true);
    productsGroup_ = make<LayoutGroup>(VerticalLayout{.gap = GAP, .horizontalAlign = HAlign::Center});
    productsGroup_->setName("products");
    scroller_->place(*productsGroup_, percent(100));
    billingList_ = make<ProductListComponent>(STORE_TAG, &LayerList::provide<BillingProductProvider>,
                                              BillingProductProvider::LAYERS, BillingProductProvider::WIDTH,
                                              BillingProductProvider::HEIGHT, 3, 2);
    // A store pack goes straight to its own signal without a test for restrictions; a value of
    // another type is ignored.
    billingList_->list().onTrigger.add(bind(this, [this](Object* vo) {
        if (auto* pack = dynamic_cast<kernel::BillingProductVO*>(vo)) onBillingPurchase.execute(pack);
    }));
    billingList_->list().onLongPressComponent.add(bind(this, &ShopScreen::showDescription));
    scroller_->place(*billingList_, {});
    // Connected only now because fitSections() uses billingList_ without a test.
    scroller_->onResize.add(bind(this, &ShopScreen::fitSections));
    // These are the tags that setTags() stored before the screen was initialized; when it runs
    // later, tags_ is still empty here and it builds the sections itself.
    for (const auto& tag : tags_) {
        auto section = sectionFor(tag);
        connect(*section);
        productsGroup_->place(*section, {});
    }
    fitSections();
}

void ShopScreen::fitSections() {
    if (!scroller_) return;
    // The margin lies on both sides, so a scroller 360 wide leaves 350 for tiles. Before the first
    // layout the width may be 0, and fitting to that would cut each section down to one column.
    const double width = scroller_->width() - 2 * MARGIN;
    if (width <= 0) return;
    billingList_->fitWidth(width);
    for (const auto& tag : tags_) {
        if (auto* tagSection = section(tag)) tagSection->fitWidth(width);
    }
}

void ShopScreen::connect(ProductListComponent& section) {
    section.list().onTriggerComponent.add(bind(this, &ShopScreen::handlePurchase));
    section.list().onLongPressComponent.add(bind(this, &ShopScreen::showDescription));
}

void ShopScreen::setTags(std::vector<std::string> tags) {
    // Only the first call counts. A second one would place further sections under names already in
    // use, and section() looks them up by name.
    if (tagsSet_) return;
    tagsSet_ = true;
    tags_ = std::move(tags);
    // Before initialize() there is no group to fill; the stored tags are enough.
    if (!productsGroup_) return;
    for (const auto& tag : tags_) {
        auto section = sectionFor(tag);
        connect(*section);
        productsGroup_->place(*section, {});
    }
    fitSections();
    invalidate();
}

ProductListComponent* ShopScreen::section(const std::string& tag) const {
    if (!productsGroup_) return nullptr;
    // Each section carries its tag as its name. An unknown tag gives null.
    return dynamic_cast<ProductListComponent*>(productsGroup_->childByName(tag));
}

void ShopScreen::setProducts(const std::string& tag, std::vector<Ref<kernel::ProductVO>> products) {
    auto* target = section(tag);
    // Products for a tag without a section are dropped and not kept for later, so the tags and the
    // screen's initialization have to come first.
    if (!target) return;
    target->setProducts(std::vector<Ref<Object>>(products.begin(), products.end()));
}

void ShopScreen::setEmptyIfNeverFilled(const std::string& tag) {
    auto* target = section(tag);
    // hasProducts() tells whether a list was ever received, even an empty one. This turns the
    // loading hint into the one for no products and leaves delivered tiles alone.
    if (target && !target->hasProducts()) target->setProducts(std::vector<Ref<Object>>{});
}

void ShopScreen::setBillingProducts(const std::optional<std::vector<Ref<kernel::BillingProductVO>>>& packs) {
    // Packs that come before initialize() are not kept.
    if (!billingList_) return;
    if (!packs) return billingList_->setProducts(std::nullopt);
    billingList_->setProducts(std::vector<Ref<Object>>(packs->begin(), packs->end()));
}

void ShopScreen::selectTagExternal(const std::string& tag) {
    scrollTag_ = tag;
    // If the section is not there yet, the tag stays in scrollTag_ and draw() goes to it later,
    // without an animation.
    scrollToTag(SCROLL_SECONDS);
}

void ShopScreen::draw() {
    // The base class draws first so that the sections have their positions when the scroll target
    // is worked out.
    Screen::draw();
    scrollToTag(0);
}

void ShopScreen::scrollToTag(double seconds) {
    if (scrollTag_.empty() || !tagsSet_ || !scroller_) return;
    DisplayObject* target = scrollTag_ == STORE_TAG ? static_cast<DisplayObject*>(billingList_.get())
                                                    : static_cast<DisplayObject*>(section(scrollTag_));
    if (!target) return;
    // A section's y counts from productsGroup_, so the group's own y is added; the store list lies
    // directly in the scroller. A group at 5 with a section at 120 gives 125, less the margin 120.
    const double y = scrollTag_ == STORE_TAG ? target->y() : productsGroup_->y() + target->y();
    scroller_->scrollToPosition(AUTO, std::max(0.0, y - MARGIN), seconds);
    // Clearing the tag makes the scroll happen once; otherwise each draw() would pull the player
    // back to the section.
    scrollTag_.clear();
}

void ShopScreen::handlePurchase(Object* vo, DisplayObject* tile) {
    auto* product = dynamic_cast<kernel::ProductVO*>(vo);
    if (!product || !tile) return;
    if (!product->isRestricted()) return onPurchase.execute(product);
    // The key joins reason and tag, as in buyDisabled_level_functionalitem, so each kind of
    // product has its own text for each reason.
    const std::string key = "buyDisabled_" + restrictionReason(*product) + "_" + product->tag();
    explain(localized("callouts", key, {product->title()}), *tile);
}

void ShopScreen::showDescription(Object* vo, DisplayObject* tile) {
    // A tile that already has a callout gets no second one on top.
    if (!tile || Callout::hasCallout(*tile)) return;
    std::string text;
    // A value that is neither a product nor a pack leaves the text empty, and no callout opens.
    if (auto* product = dynamic_cast<kernel::ProductVO*>(vo)) text = product->title() + "\n" + product->description();
    if (auto* pack = dynamic_cast<kernel::BillingProductVO*>(vo)) text = pack->title + "\n" + pack->description;
    if (!text.empty()) explain(text, *tile);
}

void ShopScreen::registerRewardAnimationParticipants() {
    Screen::registerRewardAnimationParticipants();
    // Only the store list is passed on here: tiles of DefaultProductProvider register themselves
    // while their product is being collected.
    if (billingList_) billingList_->list().registerRewardAnimationParticipants();
}

void ShopScreen::unregisterRewardAnimationParticipants() {
    Screen::unregisterRewardAnimationParticipants();
    if (billingList_) billingList_->list().unregisterRewardAnimationParticipants();
}

}  // namespace gui
