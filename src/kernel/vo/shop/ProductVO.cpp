/*
 * Combines the items of a shop product into one offer: their amounts are summed, their
 * restrictions joined and their cooldowns reduced to the longest. `isRestricted` brings these
 * locks together with the purchase limit, while picture and texts fall back on the first item. The
 * plain setters store a value and call `invalidate`.
 */
#include "kernel/vo/shop/ProductVO.h"

#include <algorithm>

#include "kernel/resources/ResourceManager.h"
#include "kernel/time/TimerVO.h"

namespace kernel {

// `SalesVO` keeps only a weak reference back to the product, so the two do not keep each other
// alive. The lists are joined by OR: one restricted item is enough to lock the whole product.
ProductVO::ProductVO(std::string sku)
    : sku_(std::move(sku)),
      sales_(make<SalesVO>(*this)),
      boughtAmountRestriction_(make<RestrictionByAmount>(RestrictionByAmount::NO_LIMIT)),
      levelRestriction_(make<RestrictionList>(RestrictionList::OR)),
      stockAmountRestriction_(make<RestrictionList>(RestrictionList::OR)) {}

void ProductVO::setTag(std::string tag) {
    tag_ = std::move(tag);
    invalidate();
}

void ProductVO::setComplexity(ComplexityE complexity) {
    complexity_ = complexity;
    invalidate();
}

void ProductVO::setPrice(BalanceVO* price) {
    price_ = price;
    invalidate();
}

void ProductVO::setOptionalPic(std::string texture) {
    optionalPic_ = std::move(texture);
    invalidate();
}

void ProductVO::setIsUsable(bool usable) {
    isUsable_ = usable;
    invalidate();
}

void ProductVO::setCollecting(bool collecting) {
    collecting_ = collecting;
    invalidate();
}

void ProductVO::addItem(ProductItemVO& item) {
    items_.emplace_back(item);
    levelRestriction_->add(item.levelRestriction());
    stockAmountRestriction_->add(item.stockAmountRestriction());
}

// The lists have to be emptied along with the items, or restrictions of removed items would go on
// locking the product.
void ProductVO::removeItems() {
    items_.clear();
    levelRestriction_->clear();
    stockAmountRestriction_->clear();
}

int ProductVO::stockAmounts() const {
    int sum = 0;
    for (const auto& item : items_) sum += item->amount();
    return sum;
}

// An empty product counts as one kind: the predicate never runs then, so `front` is not called on
// an empty vector.
bool ProductVO::ofOneKind() const {
    return std::ranges::all_of(items_, [this](const auto& item) {
        return item->type() == items_.front()->type() && item->id() == items_.front()->id();
    });
}

std::int64_t ProductVO::currentStockAmounts() const {
    std::int64_t sum = 0;
    for (const auto& item : items_) sum += item->currentAmount();
    return sum;
}

bool ProductVO::isRestricted() const {
    const TimerVO* cooldown = cooldownTimer();
    // A missing cooldown does not lock, nor does a completed one.
    return boughtAmountRestriction_->isRestricted() || levelRestriction_->isRestricted() ||
           stockAmountRestriction_->isRestricted() || (cooldown && !cooldown->completed());
}

void ProductVO::setBoughtAmount(std::uint32_t amount) {
    boughtAmount_ = amount;
    countPurchases();
    invalidate();
}

void ProductVO::setBoughtAmountRestriction(RestrictionByAmount& restriction) {
    boughtAmountRestriction_ = restriction;
    // Both this setter and `setBoughtAmount` recount, so they may be called in either order and a
    // replaced restriction receives the current count.
    countPurchases();
    invalidate();
}

void ProductVO::countPurchases() {
    // The restriction counts the next purchase too, so that it holds once the player has bought the product as often
    // as the limit allows, as the server then refuses it. A limit of 0, which is what a product file without a limit
    // reads as, holds nothing.
    RestrictionByAmount& limit = *boughtAmountRestriction_;
    // With a limit of 3, two purchases give 3, which is still allowed; the third gives 4, which is
    // above the limit.
    if (limit.limit() > 0) limit.setCurrent(boughtAmount_ + 1);
}

// Null only without items. An item without a level limit takes part too, so the result need not be
// in force.
RestrictionByLevel* ProductVO::highestLevelRestriction() const {
    RestrictionByLevel* highest = nullptr;
    for (const auto& item : items_) {
        RestrictionByLevel& own = item->levelRestriction();
        if (!highest || own.unlockLevel() > highest->unlockLevel()) highest = &own;
    }
    return highest;
}

// Picks, among the restrictions in force, the one with the least room left. If one item has a
// limit of 10 with 8 held and another a limit of 5 with 5 held, the rooms are 2 and 0, and the
// second wins. Null when no stock limit is in force.
RestrictionByAmount* ProductVO::worstStockAmountRestriction() const {
    RestrictionByAmount* worst = nullptr;
    std::int64_t leastRoom = 0;
    for (const auto& item : items_) {
        RestrictionByAmount& own = item->stockAmountRestriction();
        // Room is measured from what the player holds now, not from the restriction's own count,
        // which already includes the amount on offer.
        const std::int64_t room = own.limit() - item->currentAmount();
        if (!own.isRestricted() || (worst && room >= leastRoom)) continue;
        worst = &own;
        leastRoom = room;
    }
    return worst;
}

TimerVO* ProductVO::cooldownTimer() const {
    TimerVO* longest = nullptr;
    for (const auto& item : items_) {
        TimerVO* own = item->cooldownTimer;
        if (own && (!longest || own->count() > longest->count())) longest = own;
    }
    return longest;
}

std::string ProductVO::atlasName() const {
    return items_.empty() ? std::string() : items_.front()->atlasName();
}

std::string ProductVO::textureName() const {
    return items_.empty() ? std::string() : items_.front()->textureName();
}

// This and `resourceId` both decide through `itemWithTexts`, so that bundle and id belong to the
// same source.
std::string ProductVO::bundleName() const {
    const ProductItemVO* item = itemWithTexts();
    return item ? item->bundleName() : BUNDLE;
}

std::string ProductVO::resourceId() const {
    const ProductItemVO* item = itemWithTexts();
    return item ? item->resourceId() : sku_;
}

// Null means that the product's own sku and bundle are used. A title alone decides: for the sku
// "pack" the key is "title_pack".
const ProductItemVO* ProductVO::itemWithTexts() const {
    if (items_.empty() || ResourceManager::getInstance().hasProperty(BUNDLE, "title_" + sku_)) return nullptr;
    return items_.front();
}

}  // namespace kernel
