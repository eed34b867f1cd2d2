/*
 * Loads the shop's products in stages, keeps them, and handles purchases and sales. A request
 * climbs from the overview (low) through the product files (medium) to the restrictions (high),
 * then loads item configurations and inventory, refreshes the owned amounts, asks for the bought
 * amounts and replies. How far a tag has been loaded is remembered in `stages_`, so that later
 * requests can skip the files. The stages are asynchronous and requests share `products_`,
 * `stages_` and `boughtAmounts_`, so a request may meet what another has changed meanwhile.
 * Purchases update the same products and signal them through their `radio`.
 */
#include "net/model/shop/ShopProxy.h"

#include <set>

#include "domain/proto/shop.pb.h"
#include "kernel/combat/AnimationList.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/sound/SoundManager.h"
#include "kernel/time/TimerVO.h"
#include "kernel/utils/BalanceUtils.h"
#include "kernel/utils/ConfigUtils.h"
#include "kernel/vo/common/SaleVO.h"
#include "kernel/vo/item/FunctionalItemVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/shop/ProductVO.h"
#include "kernel/vo/user/PersonVO.h"
#include "kernel/vo/user/UserBalanceVO.h"
#include "kernel/vo/user/UserVO.h"
#include "net/model/config/FunctionalItemConfigLoaderProxy.h"
#include "net/model/config/MonsterConfigLoaderProxy.h"
#include "net/model/config/ShopConfigLoaderProxy.h"
#include "net/model/inventory/InventoryProxy.h"
#include "net/model/services/ShopServicesProxy.h"
#include "net/model/user/UserProxy.h"

namespace net {

using namespace kernel;

namespace {

constexpr auto BUNDLE_TAG = "bundle";
constexpr auto MONSTER = ProductItemVO::MONSTER;
constexpr auto FUNCTIONAL_ITEM = ProductItemVO::FUNCTIONAL_ITEM;
constexpr auto CURRENCY = ProductItemVO::CURRENCY;

// Keeps the order of first appearance, which the loading queues and the list of shop tags rely on.
void addOnce(std::vector<std::string>& list, const std::string& value) {
    if (!lists::contains(list, value)) list.push_back(value);
}

// A currency is pictured by the item's id but carries the product's sku, so that two packs of one
// currency differ. An unknown type gets an empty presentation.
ProductItemVO::Presentation presentationOf(const std::string& type, const std::string& id,
                                           const std::string& productSku, UserSideE side) {
    if (type == MONSTER) return {MonsterVO::ATLAS, MonsterVO::createTextureName(id, side), MonsterVO::BUNDLE, id};
    if (type == FUNCTIONAL_ITEM) return {FunctionalItemVO::ATLAS, id, FunctionalItemVO::BUNDLE, id};
    if (type == CURRENCY) return {"hud/icons", id, ProductVO::BUNDLE, productSku};
    return {};
}

bool isConversionTag(const std::string& tag) {
    return std::ranges::find(ProductUtils::CONVERSION_TAGS, tag) != ProductUtils::CONVERSION_TAGS.end();
}

/// Marks, among the currencies and bundles of `products` that have a price, the one that gives most for its price, in
/// each group of like offers: one tag, or one tag and its only item. A product that cannot be bought is never the best
/// offer. The sticker ranks the offers as they stand; a sale, which has a mark of its own on the tile, does not move
/// it, so that it does not change when a sale begins or ends.
void markBestOffers(const ProductMap& products) {
    OrderedMap<std::string, Ref<ProductVO>> best;
    for (const auto& [sku, product] : products) {
        // The map may hold null products: `reply` sets those that it leaves out to null before it
        // calls this.
        const auto* price = product ? product->price() : nullptr;
        if (!price || !isConversionTag(product->tag())) continue;
        const auto& items = product->items();
        // With the tag `bundle`, a product whose only item is `a` competes under `bundle|a`, while
        // one with several items competes under `bundle` with other mixed ones.
        const std::string key = items.size() == 1 ? product->tag() + "|" + items.front()->id() : product->tag();
        int quantity = 0;
        for (const auto& item : items) quantity += item->amount();
        // Units per unit of price: 150 for 100 gives 1.5, and 400 for 200 gives 2 and wins. The
        // cast keeps the fraction, without which 1.5 would count as 1.
        product->conversion = quantity / static_cast<double>(price->amount());
        // Cleared before the restriction is checked, so that a product that can no longer be
        // bought loses the mark it had.
        product->bestDeal = false;
        if (product->isRestricted()) continue;
        const ProductVO* leader = best.get(key);
        // The comparison is strict, so on a tie the earlier product keeps the lead.
        if (!leader || product->conversion > leader->conversion) best.set(key, product);
    }
    // Marks are set after the loop, when the leaders are final. A product without a rival in its
    // group is marked too.
    for (const auto& [key, product] : best) product->bestDeal = true;
}

}  // namespace

/// One request for products, which goes through the stages of loading that its complexity needs. Requests run side
/// by side and share the shop's products.
class ProductRequest final : public virtual Object {
public:
    ProductRequest(ShopProxy& shop, ShopProxy::Names tags, ShopProxy::Names skus, ComplexityE complexity,
                   Callback<ProductMap> onComplete)
        : shop_(&shop),
          tags_(std::move(tags)),
          skus_(std::move(skus)),
          complexity_(complexity),
          onComplete_(std::move(onComplete)) {}

    void start();

private:
    bool requested(const std::string& tag) const { return lists::contains(tags_, tag); }
    // An unknown tag reads as low, so `hasStage` is needed to tell it from one whose overview was
    // read.
    ComplexityE stageOf(const std::string& tag) const {
        const auto stage = shop_->stages_.find(tag);
        return stage == shop_->stages_.end() ? ComplexityE::LOW : stage->second;
    }
    bool hasStage(const std::string& tag) const { return shop_->stages_.contains(tag); }
    // Only moves upwards, so that a slower request does not undo the stage that another one has
    // reached for the same tag.
    void raiseStage(const std::string& tag, ComplexityE stage) {
        const auto known = shop_->stages_.find(tag);
        if (known == shop_->stages_.end() || known->second < stage) shop_->stages_[tag] = stage;
    }
    // Both queues hold item types that wait for their loader, each type once.
    void meetType(const std::string& type) {
        addOnce(configQueue_, type);
        addOnce(inventoryQueue_, type);
    }
    void noteItem(const ProductItemVO& item);
    ProductVO& product(const std::string& sku);

    void readOverviews();
    void readOverviewEntry(ProductVO& product, const runtime::Xml& entry, bool withFilter);
    void readProducts();
    void readRestrictions();
    void loadConfigurations();
    void loadInventory();
    void refresh();
    void refreshItem(const ProductVO& product, ProductItemVO& item);
    void fetchAmounts();
    void reply();

    ShopConfigLoaderProxy& config() const { return shop_->proxy<ShopConfigLoaderProxy>(); }
    UserVO& user() const { return *shop_->proxy<UserProxy>().userVO(); }

    // Keeps the shop alive while the request waits for files or for the server.
    Ref<ShopProxy> shop_;
    ShopProxy::Names tags_;
    ShopProxy::Names skus_;
    ComplexityE complexity_;
    Callback<ProductMap> onComplete_;

    // What the request delivers, by sku. The products in it are the shop's own, not copies.
    ProductMap result_;
    // The skus whose product files have to be read, which can be fewer than the result holds.
    ShopProxy::Names loadList_;
    ShopProxy::Names itemIds_;
    ShopProxy::Names monsterIds_;
    // Keys for the restriction files, of the form `type_id`, along with the bare type.
    ShopProxy::Names restrictionIds_;
    ShopProxy::Names configQueue_;
    ShopProxy::Names inventoryQueue_;
};

// Finds the shop's product or creates a bare one, so that a sku has one shared record across
// requests. The reference stays with the shop.
ProductVO& ProductRequest::product(const std::string& sku) {
    if (ProductVO* known = shop_->products_.get(sku)) return *known;
    auto created = make<ProductVO>(sku);
    shop_->products_.set(sku, created);
    shop_->addSalesToProduct(*created);
    return *created;
}

// Collects the ids that the configuration and inventory loaders will need, and queues the item's
// type.
void ProductRequest::noteItem(const ProductItemVO& item) {
    if (item.type() == FUNCTIONAL_ITEM) addOnce(itemIds_, item.id());
    if (item.type() == MONSTER) addOnce(monsterIds_, item.id());
    meetType(item.type());
}

// Decides whether files are needed or the shop's memory is enough. If nothing is missing and no
// tag is at the high stage, the reply comes before this returns, so a caller must be ready for its
// callback at once.
void ProductRequest::start() {
    // A tag can demand more than the caller asked for, so the highest demand wins.
    for (const auto& tag : tags_) complexity_ = std::max(complexity_, ProductUtils::minTagComplexity(tag));
    // Tags double as item types in the queues. A bundle mixes types, so with that tag the queues
    // start empty and are filled by `noteItem` from the items found.
    if (!requested(BUNDLE_TAG)) configQueue_ = inventoryQueue_ = tags_;

    bool mustLoad = false;
    if (!skus_.empty()) {
        for (const auto& sku : skus_) {
            // Looked up before `product()`, which creates what is missing; afterwards a new sku
            // could not be told from a known one.
            const ProductVO* known = shop_->products_.get(sku);
            ProductVO& wanted = product(sku);
            if (!known || known->complexity() < complexity_) {
                addOnce(loadList_, sku);
                mustLoad = true;
            }
            // Products that are already complete enough belong to the result too, though they are
            // not in `loadList_`.
            result_.set(sku, &wanted);
        }
    } else {
        // One tag that lags behind sends the whole request through the files. Of two tags at
        // medium and low, a medium request reads both again.
        for (const auto& tag : tags_) mustLoad = mustLoad || !hasStage(tag) || stageOf(tag) < complexity_;
        if (!mustLoad) {
            for (const auto& [sku, known] : shop_->products_) {
                if (requested(known->tag())) result_.set(sku, known);
            }
        }
    }
    if (mustLoad) return readOverviews();

    // At the high stage the files can be skipped, but configurations, inventory and amounts are
    // still gone through, because what the player owns may have changed since.
    const bool high = complexity_ == ComplexityE::HIGH ||
                      std::ranges::any_of(tags_, [this](const auto& tag) { return stageOf(tag) == ComplexityE::HIGH; });
    if (!high) return reply();
    for (const auto& [sku, product] : result_) {
        // `readProducts`, which otherwise notes the items, is skipped on this path.
        for (const auto& item : product->items()) noteItem(*item);
    }
    loadConfigurations();
}

// Registers the tag at the low stage if it is new, and leaves a higher stage alone.
void ProductRequest::readOverviewEntry(ProductVO& product, const runtime::Xml& entry, bool withFilter) {
    product.sorting = entry.intAttribute("sort");
    if (withFilter) product.filter = entry.attribute("filter");
    product.setTag(entry.attribute("type"));
    if (!hasStage(product.tag())) shop_->stages_[product.tag()] = ComplexityE::LOW;
}

void ProductRequest::readOverviews() {
    config().loadProductOverview(bind(this, [this] {
        const auto forSale = config().productOverview().children();
        const auto notForSale = config().notForSaleOverview().children();
        if (!skus_.empty()) {
            for (const auto& sku : loadList_) {
                // The entry for sale is tried first. A sku found in neither overview keeps the
                // bare product that `start` put into the result.
                const auto matches = [&sku](const runtime::Xml& entry) { return entry.attribute("sku") == sku; };
                if (const auto entry = std::ranges::find_if(forSale, matches); entry != forSale.end()) {
                    readOverviewEntry(product(sku), *entry, true);
                    // Sales are matched by tag, and the entry has just set it, so the lookup made
                    // when the product was created is repeated.
                    shop_->addSalesToProduct(product(sku));
                } else if (const auto other = std::ranges::find_if(notForSale, matches); other != notForSale.end()) {
                    readOverviewEntry(product(sku), *other, true);
                }
            }
        } else {
            for (const runtime::Xml& entry : forSale) {
                // Checked before `product()`, so that an entry for another role creates no product
                // here.
                if (!user().matchesRole(entry.attribute("role"))) continue;
                ProductVO& found = product(entry.attribute("sku"));
                readOverviewEntry(found, entry, true);
                shop_->addSalesToProduct(found);
                // Entries of other tags are recorded all the same, which lets a later low request
                // for those tags be answered from memory.
                if (!requested(found.tag())) continue;
                addOnce(loadList_, found.sku());
                result_.set(found.sku(), &found);
            }
            for (const runtime::Xml& entry : notForSale) {
                ProductVO& found = product(entry.attribute("sku"));
                // The product's filter is left as it is for an entry that is not for sale.
                readOverviewEntry(found, entry, false);
                if (!requested(found.tag())) continue;
                addOnce(loadList_, found.sku());
                result_.set(found.sku(), &found);
            }
        }
        // A low request ends with the overview: price and items are not read.
        if (complexity_ >= ComplexityE::MEDIUM) return readProducts();
        reply();
    }));
}

void ProductRequest::readProducts() {
    config().loadProducts(
        loadList_, bind(this, [this] {
            // The texture of a monster depends on the player's side, which is the same for all
            // products of this pass.
            const UserSideE side = user().person().side();
            for (const auto& sku : loadList_) {
                const runtime::Xml file = config().getProduct(sku);
                // Without its file a product stays in the result at the complexity it had, and
                // `readRestrictions` passes over it if that is low.
                if (!file) continue;
                ProductVO& found = product(sku);
                if (!file.attribute("optionalPic").empty()) found.setOptionalPic(file.attribute("optionalPic"));
                found.setBoughtAmountRestriction(*make<RestrictionByAmount>(file.intAttribute("buyableAmount")));
                if (const runtime::Xml price = file.child("price"))
                    found.setPrice(BalanceUtils::convertPriceConfig(price));
                // A product can be read more than once, for example at medium and later at high.
                // Without the removal its items would double.
                found.removeItems();
                for (const runtime::Xml& element : file.children("item")) {
                    const std::string type = element.attribute("type");
                    const std::string id = element.attribute("id");
                    auto item = make<ProductItemVO>(type, id, element.intAttribute("amount"), &user());
                    item->levelRestriction().setIgnore(element.attribute("ignoreLevelRestriction") == "1");
                    item->stockAmountRestriction().setIgnore(element.attribute("ignoreAmountRestriction") == "1");
                    item->presentation = presentationOf(type, id, sku, side);
                    found.addItem(*item);
                    noteItem(*item);
                    // An item `7` of type `t` adds `t_7` and then `t`. The type is shared by many
                    // items, hence `addOnce` for it.
                    if (!lists::contains(restrictionIds_, type + "_" + id)) {
                        restrictionIds_.push_back(type + "_" + id);
                        addOnce(restrictionIds_, type);
                    }
                }
                found.setComplexity(ComplexityE::MEDIUM);
                raiseStage(found.tag(), ComplexityE::MEDIUM);
            }
            // A medium request stops here and does not touch inventory or configurations.
            if (complexity_ == ComplexityE::HIGH) return readRestrictions();
            reply();
        }));
}

void ProductRequest::readRestrictions() {
    config().loadRestrictions(restrictionIds_, bind(this, [this] {
                                  for (const auto& sku : loadList_) {
                                      ProductVO& found = product(sku);
                                      // Skips products whose file was not found, so they are not
                                      // taken for complete.
                                      if (found.complexity() < ComplexityE::MEDIUM) continue;
                                      for (const auto& item : found.items()) {
                                          // A limit that is not configured leaves the item's
                                          // restriction as it is.
                                          if (const auto level = config().limit(item->type(), item->id(), "minlevel")) {
                                              item->levelRestriction().setUnlockLevel(*level);
                                          }
                                          if (const auto most = config().limit(item->type(), item->id(), "maxamount")) {
                                              item->stockAmountRestriction().setLimit(*most);
                                          }
                                      }
                                      found.setComplexity(ComplexityE::HIGH);
                                  }
                                  loadConfigurations();
                              }));
}

// Works through the queue one type at a time, each loader calling back into this method, and goes
// on to the inventory when the queue is empty. Types without a loader are passed over by calling
// itself.
void ProductRequest::loadConfigurations() {
    if (configQueue_.empty()) return loadInventory();
    const std::string type = configQueue_.front();
    // Removed before the loader starts, because a loader that answers at once would otherwise meet
    // the same type again.
    configQueue_.erase(configQueue_.begin());
    const auto next = bind(this, &ProductRequest::loadConfigurations);
    if (type == MONSTER) return shop_->proxy<MonsterConfigLoaderProxy>().loadMonsters(monsterIds_, next);
    if (type == FUNCTIONAL_ITEM) return shop_->proxy<FunctionalItemConfigLoaderProxy>().loadItems(itemIds_, next);
    loadConfigurations();
}

// The same walk for what the player owns. Of the types queued, functional items are the ones that
// have to be fetched; monsters and currencies are read from memory in `refreshItem`.
void ProductRequest::loadInventory() {
    if (inventoryQueue_.empty()) return refresh();
    const std::string type = inventoryQueue_.front();
    inventoryQueue_.erase(inventoryQueue_.begin());
    if (type == FUNCTIONAL_ITEM) {
        return shop_->proxy<InventoryProxy>().loadFunctionalItems(itemIds_, bind(this, &ProductRequest::loadInventory));
    }
    loadInventory();
}

// Covers the shop's complete products of the requested tags, not just those in the result, since
// their records are shared.
void ProductRequest::refresh() {
    for (const auto& [sku, known] : shop_->products_) {
        if (known->complexity() != ComplexityE::HIGH || !requested(known->tag())) continue;
        for (const auto& item : known->items()) refreshItem(*known, *item);
        shop_->stages_[known->tag()] = ComplexityE::HIGH;
    }
    fetchAmounts();
}

// Brings an item's owned amount up to date, from the source that fits its type. Owning a monster
// counts as 1, so it works as a stock amount like the others.
void ProductRequest::refreshItem(const ProductVO& product, ProductItemVO& item) {
    auto& inventory = shop_->proxy<InventoryProxy>();
    if (item.type() == MONSTER) return item.setCurrentAmount(inventory.ownsMonster(item.id()) ? 1 : 0);
    if (item.type() == CURRENCY) {
        return item.setCurrentAmount(user().getBalance(CurrencyE::configToEnum(item.id())).amount());
    }
    if (item.type() != FUNCTIONAL_ITEM) return;
    FunctionalItemVO* owned = inventory.functionalItems().get(item.id());
    // An item that the player lacks gets an inventory record with amount 0, so that the rules of
    // use below have a place. The `false` keeps it from counting as received.
    FunctionalItemVO& held = owned ? *owned : inventory.addFunctionalItem(item.id(), 0, false);
    item.setCurrentAmount(held.amount());
    // Without its file, the item keeps the rules of use that it had.
    if (const runtime::Xml file = shop_->proxy<FunctionalItemConfigLoaderProxy>().getItem(item.id())) {
        held.precondition = file.attribute("precondition");
        held.impactId = file.attribute("impact");
        held.animation = make<ActiveAnimations>(file);
    }
    // Once set, the flag stays: another product that offers the item without a price does not
    // clear it.
    held.buyable = held.buyable || product.price();
}

// Asks the server once for each tag; from then on the shop counts purchases itself in
// `onPurchased`.
void ProductRequest::fetchAmounts() {
    ShopProxy::Names missing;
    for (const auto& tag : tags_) {
        if (shop_->boughtAmounts_.contains(tag)) continue;
        // The lookup creates an empty entry before the server answers, so that a request running
        // alongside does not ask for the same tag again.
        shop_->boughtAmounts_[tag];
        missing.push_back(tag);
    }
    auto* service = shop_->findProxy<ShopServicesProxy>();
    // With no tag to ask for, or no service facade mapped, the reply goes out with the amounts at
    // hand.
    if (missing.empty() || !service) return reply();
    service->purchaseAmounts(missing, bind(this, [this](const std::vector<domain::ProductAmount>& amounts) {
                                 for (const auto& entry : amounts) {
                                     const ProductVO* known = shop_->products_.get(entry.sku());
                                     // Filed under the product's own tag, where `reply` looks for
                                     // it. Skus that the shop does not know are dropped.
                                     if (known) shop_->boughtAmounts_[known->tag()].set(entry.sku(), entry.amount());
                                 }
                                 reply();
                             }));
}

// Completes the bought amounts, drops what cannot be offered, marks the best offers and delivers,
// in this order: the marks depend on restrictions, and those on the bought amounts.
void ProductRequest::reply() {
    std::vector<std::string> leftOut;
    for (const auto& [sku, product] : result_) {
        const auto amounts = shop_->boughtAmounts_.find(product->tag());
        product->setBoughtAmount(amounts == shop_->boughtAmounts_.end() ? 0 : amounts->second.get(sku, 0));
        // Applies at high complexity alone, because below it a missing price or stock may just not
        // have been read yet.
        if (product->complexity() == ComplexityE::HIGH && !product->price() && product->currentStockAmounts() == 0) {
            leftOut.push_back(sku);
        }
        product->radio.execute();
    }
    // The key stays with a null product, so receivers have to check for null. It is done after the
    // loop, which is still walking the map.
    for (const auto& sku : leftOut) result_.set(sku, nullptr);
    markBestOffers(result_);
    // The result goes either to the callback or out as a notification, not to both.
    if (onComplete_) return onComplete_(result_);
    shop_->sendKernel(KernelNotifications::RESPONSE_PRODUCTS, result_);
}

// The shop

void ShopProxy::requestTags(const std::string& filter) {
    auto& config = proxy<ShopConfigLoaderProxy>();
    config.loadProductOverview(bind(this, [this, filter] {
        Names tags;
        for (const runtime::Xml& entry : proxy<ShopConfigLoaderProxy>().productOverview().children()) {
            const std::string own = entry.attribute("filter");
            // An entry without a filter of its own shows under any filter.
            if (own.empty() || own == filter) addOnce(tags, entry.attribute("type"));
        }
        sendKernel(KernelNotifications::RESPONSE_SHOP_TAGS, tags);
    }));
}

void ShopProxy::requestProducts(const Names& tags, const Names& skus, ComplexityE complexity,
                                const Callback<ProductMap>& onComplete) {
    // The shop keeps no hold on the request, which finds its way from stage to stage through its
    // own callbacks.
    make<ProductRequest>(*this, tags, skus, complexity, onComplete)->start();
}

// `amount` is the new total, not a change. Several products can contain the item, so the search
// does not stop at the first.
void ShopProxy::updateProductsByInventory(const std::string& type, const std::string& id, std::int64_t amount) {
    for (const auto& [sku, product] : products_) {
        for (const auto& item : product->items()) {
            if (item->type() != type || item->id() != id) continue;
            item->setCurrentAmount(amount);
            product->radio.execute();
        }
    }
}

// Expects `BUY_LOADER` to be held. It is released at once on a refusal and otherwise in
// `onPurchased`, so the caller does not release it.
void ShopProxy::buy(ProductVO& product) {
    const TimerVO* cooldown = product.cooldownTimer();
    const bool refused = product.stockAmountRestriction().isRestricted() || product.levelRestriction().isRestricted() ||
                         product.boughtAmountRestriction().isRestricted() || (cooldown && !cooldown->completed());
    auto* service = findProxy<ShopServicesProxy>();
    if (refused || !service) return sendKernel(KernelNotifications::RELEASE_LOADER, BUY_LOADER);
    // Set before sending, and cleared in `onPurchased` after success and failure alike.
    product.setCollecting(true);
    // Keeps the product alive until the server has answered.
    const Ref<ProductVO> held = &product;
    service->purchase(product, bind(this, [this, held](bool success) { onPurchased(*held, success); }));
}

void ShopProxy::onPurchased(ProductVO& product, bool success) {
    if (success) {
        // Only a purchase that went through counts against the limit of purchases.
        const auto amounts = boughtAmounts_.find(product.tag());
        // Without an entry for the tag the count was never asked for, and starting one at 1 would
        // hide earlier purchases from `fetchAmounts`.
        if (amounts != boughtAmounts_.end()) {
            amounts->second.set(product.sku(), amounts->second.get(product.sku()) + 1);
            // Has to precede the marking below: a purchase that reaches the limit restricts the
            // product, and the mark then passes to the next best offer.
            product.setBoughtAmount(amounts->second.get(product.sku()));
        }
        remarkBestOffers(product.tag());
        for (const auto& item : product.items()) {
            if (item->type() != MONSTER) continue;
            SoundManager::instance().playFX("resource_gained_monster", SoundManager::GUI_GROUP);
            // Sent for each monster in the product, so a bundle with two of them sends it twice.
            sendKernel(KernelNotifications::INVALIDATE_PRODUCT_TAG, MONSTER);
        }
    }
    product.setCollecting(false);
    sendKernel(KernelNotifications::RELEASE_LOADER, BUY_LOADER);
}

// Redoes the marks after a purchase and signals just the products whose mark has changed. Groups
// are formed within a tag, so other tags need no look.
void ShopProxy::remarkBestOffers(const std::string& tag) {
    if (!isConversionTag(tag)) return;
    ProductMap offers;
    for (const auto& [sku, product] : products_) {
        if (product->tag() == tag) offers.set(sku, product);
    }
    std::vector<bool> before;
    // Taken before `markBestOffers` overwrites the marks. The list has no skus and is matched by
    // position, so both loops must walk `offers` in the same order.
    for (const auto& [sku, product] : offers) before.push_back(product->bestDeal);
    markBestOffers(offers);
    std::size_t index = 0;
    for (const auto& [sku, product] : offers) {
        if (product->bestDeal != before[index++]) product->radio.execute();
    }
}

// Sales

void ShopProxy::addSale(int start, int end, std::uint32_t percent, const Names& targets) {
    auto sale = make<SaleVO>(start, end, percent, targets);
    sale->onChange.add(bind(this, &ShopProxy::onSaleChanged));
    sales_.push_back(sale);
}

// Percent and targets identify a sale, and its times can move. The same 20 percent on the same
// targets gets a new end, while 30 percent becomes a second sale. The targets have to be in the
// same order to match.
void ShopProxy::updateSale(int start, int end, std::uint32_t percent, const Names& targets) {
    for (const auto& sale : sales_) {
        if (sale->percent() != percent || sale->targets() != targets) continue;
        return sale->update(start, end);
    }
    addSale(start, end, percent, targets);
}

void ShopProxy::addSalesToProduct(IProduct& product) const {
    // A sale can aim at a whole tag or at one product: the target `bundle_x` means the product `x`
    // with the tag `bundle`.
    const std::string ownTarget = product.tag() + "_" + product.sku();
    for (const auto& sale : sales_) {
        if (lists::contains(sale->targets(), product.tag()) || lists::contains(sale->targets(), ownTarget)) {
            product.sales().addSale(*sale);
        }
    }
}

// Remembers the target as well as answering it, so that `onSaleChanged` can answer again when a
// sale changes.
void ShopProxy::requestBestSale(const std::string& target) {
    saleRequests_.push_back(target);
    answerBestSale(target);
}

void ShopProxy::answerBestSale(const std::string& target) {
    SaleVO* best = nullptr;
    for (const auto& sale : sales_) {
        // The target `all` accepts any active sale.
        if (!sale->isActive() || (target != "all" && !sale->matchesPartial(target))) continue;
        if (!best || sale->percent() < best->percent()) best = sale;
    }
    // Sent even when no sale fits, with null, which tells the receiver that there is none.
    sendKernel(KernelNotifications::bestSaleResponse(target), best);
}

void ShopProxy::onSaleChanged() {
    // A copy, because a receiver may call `requestBestSale` while it is being answered, and that
    // extends the list during the loop.
    const Names targets = saleRequests_;
    for (const auto& target : targets) answerBestSale(target);
}

}  // namespace net
