/*
 * Shows the monster collection and keeps its cards in step with the kernel. The leveling table
 * comes first and sets off requests for training points, monsters and seen flags; updateMonsters
 * waits for all four, builds the sorted entries and asks for products last. Products that arrive
 * later are added to the existing entries rather than rebuilding them. The screen's callbacks then
 * turn an entry into a kernel check or into the details screen, and removal writes back the marks
 * still open.
 */
#include "gui/view/collection/MonsterCollectionScreenMediator.h"

#include <algorithm>

#include "gui/components/monster/CollectionEntry.h"
#include "gui/model/ValueProxy.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/messages/playerMessages.h"
#include "kernel/vo/common/Restrictions.h"
#include "kernel/vo/common/SettingsVO.h"
#include "kernel/vo/monster/MonsterLevelingVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/shop/ProductItemVO.h"
#include "kernel/vo/shop/ProductVO.h"
#include "kernel/vo/shop/RequestProductsVO.h"
#include "kernel/vo/user/UserVO.h"

namespace gui {
namespace {

using kernel::KernelNotifications;
using kernel::OwnershipE;

constexpr auto MONSTER_TAG = "monster";
constexpr auto DETAILS_SCREEN_ID = "monsterDetails";

/// The first item of the product that is a monster, or null.
const kernel::ProductItemVO* monsterItemOf(const kernel::ProductVO& product) {
    for (const auto& item : product.items()) {
        if (item->type() == MONSTER_TAG) return item;
    }
    return nullptr;
}

bool isFree(const kernel::MonsterVO& monster) {
    return monster.ownership == OwnershipE::FREE;
}

}  // namespace

void ShowMonsterCollectionScreenCommand::execute() {
    const auto screen = make<MonsterCollectionScreen>(proxy<ValueProxy>().tutorialActive);
    add<MonsterCollectionScreenMediator>(MonsterCollectionScreen::SCREEN_ID, *screen);
}

void MonsterCollectionScreenMediator::onRegister() {
    auto& screen = view();
    screen.onFrame.add(bind(this, &MonsterCollectionScreenMediator::onFrame));
    screen.onEdit.add(bind(this, &MonsterCollectionScreenMediator::onEdit));
    screen.onHeal.add(bind(this, &MonsterCollectionScreenMediator::onHeal));
    screen.onUpgrade.add(bind(this, &MonsterCollectionScreenMediator::onUpgrade));
    screen.onBuy.add(bind(this, &MonsterCollectionScreenMediator::onBuy));
    addKernelHandler(KernelNotifications::RESPONSE_MONSTER_LEVELING_OBJECT,
                     bind(this, &MonsterCollectionScreenMediator::handleLevels));
    addKernelHandler(KernelNotifications::RESPONSE_TRAINING_POINTS,
                     bind(this, &MonsterCollectionScreenMediator::handleTrainingPoints));
    addKernelHandler(KernelNotifications::RESPONSE_MONSTER_COLLECTION,
                     bind(this, &MonsterCollectionScreenMediator::handleCollection));
    addKernelHandler(KernelNotifications::RESPONSE_NEW_FLAGS,
                     bind(this, &MonsterCollectionScreenMediator::handleNewFlags));
    addKernelHandler(KernelNotifications::RESPONSE_PRODUCTS,
                     bind(this, &MonsterCollectionScreenMediator::handleProducts));
    addKernelHandler(KernelNotifications::BUY_PRODUCT_PROCEED,
                     bind(this, &MonsterCollectionScreenMediator::handleMonsterBuy));
    addKernelHandler(KernelNotifications::UPGRADE_MONSTER_PROCEED,
                     bind(this, &MonsterCollectionScreenMediator::handleRewarding));
    addKernelHandler(KernelNotifications::HEAL_MONSTER_INSTANTLY_PROCEED,
                     bind(this, &MonsterCollectionScreenMediator::handleRewarding));
    addHandler(GUINotifications::SCREEN_SHOWN, bind(this, &MonsterCollectionScreenMediator::handleScreenShown));
    // The handlers above must be in place first, since an answer may come within this send. The
    // leveling request travels with the loader request, and handleLevels continues the chain from
    // its answer.
    sendKernel(KernelNotifications::REQUEST_LOADER,
               {LOADER_HOLDER, kernel::NoteVO::kernel(KernelNotifications::REQUEST_MONSTER_LEVELING_OBJECT)});
    ScreenMediatorBase::onRegister();
    sendKernel(KernelNotifications::TUTORIAL_MONSTER_COLLECTION_SCREEN, {});
}

void MonsterCollectionScreenMediator::handleShown() {
    ScreenMediatorBase::handleShown();
    // Sent again whenever the screen is shown, in addition to the one sent at registration.
    sendKernel(KernelNotifications::TUTORIAL_MONSTER_COLLECTION_SCREEN, {});
}

void MonsterCollectionScreenMediator::handleScreenShown(const std::string& id) {
    // Remembered until removal, where equipment hints are cleared only if the details screen was
    // shown in the meantime.
    if (id == DETAILS_SCREEN_ID) detailsVisited_ = true;
}

void MonsterCollectionScreenMediator::handleLevels(kernel::MonsterLevelingVO* levels) {
    // Later answers are ignored, so the three requests below go out once per mediator.
    if (levels_ || !levels) return;
    levels_ = levels;
    // The answers may come in any order: each handler stores its part and calls updateMonsters,
    // which does nothing until the last part is there.
    sendKernel(KernelNotifications::REQUEST_TRAINING_POINTS, {});
    sendKernel(KernelNotifications::REQUEST_MONSTER_COLLECTION, true);
    sendKernel(KernelNotifications::REQUEST_NEW_FLAGS);
}

void MonsterCollectionScreenMediator::handleTrainingPoints() {
    if (trainingPoints_) return;
    trainingPoints_ = true;
    updateMonsters();
}

void MonsterCollectionScreenMediator::handleCollection(const kernel::MonsterList& monsters) {
    // A list of the same length counts as a repeat and is dropped, which spares a full rebuild.
    // After 40 monsters, another 40 change nothing, while 41 replace the list and rebuild the
    // entries.
    if (collection_ && collection_->size() == monsters.size()) return;
    collection_ = monsters;
    updateMonsters();
}

void MonsterCollectionScreenMediator::handleNewFlags(kernel::NewFlagsVO* flags) {
    if (seen_ || !flags) return;
    seen_ = flags;
    updateMonsters();
}

bool MonsterCollectionScreenMediator::seen(const std::string& sku) const {
    return seen_ && seen_->has(sku);
}

void MonsterCollectionScreenMediator::updateMonsters() {
    // An empty collection passes this gate, because the optional tells "arrived but empty" from
    // "not arrived". The loader is then still released.
    if (!levels_ || !trainingPoints_ || !collection_ || !seen_) return;
    // Rebuilding makes new entry objects, so pointers to earlier entries should not be kept across
    // this call.
    entries_.clear();
    for (const auto& monster : *collection_) {
        if (!monster) continue;
        const auto type = monster->type();
        // Hidden and boss monsters appear only once the player owns them; other types appear in
        // either case.
        if (monster->ownership != OwnershipE::USER &&
            (type == kernel::MonsterTypeE::HIDDEN || type == kernel::MonsterTypeE::BOSS))
            continue;
        auto entry = make<CollectionEntry>();
        entry->monster = monster;
        // Products may be known already if they arrived before the other parts. Otherwise the
        // entry starts without one and handleProducts fills it in.
        if (products_) {
            if (const auto* product = products_->find(monster->sku())) entry->product = *product;
        }
        if (isFree(*monster)) offer(*entry);
        entry->levels = levels_;
        entry->tutorial = view().tutorial();
        entries_.push_back(entry);
    }
    // Ownership value comes first, then sorting, both ascending: the pairs (0, 5), (1, 2), (0, 3)
    // end as (0, 3), (0, 5), (1, 2). Equal pairs keep the order of the collection.
    std::stable_sort(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) {
        const int ownA = a->monster->ownership.value();
        const int ownB = b->monster->ownership.value();
        if (ownA != ownB) return ownA < ownB;
        return a->monster->sorting < b->monster->sorting;
    });
    view().setMonsters(entries_);
    // Set before the products are requested: handleProducts may run within that send and must then
    // find built_ true, so that it completes these entries instead of building them again.
    built_ = true;
    sendKernel(KernelNotifications::RELEASE_LOADER, LOADER_HOLDER);
    if (!products_) sendKernel(KernelNotifications::REQUEST_PRODUCTS, {kernel::ComplexityE::HIGH, {MONSTER_TAG}});
}

void MonsterCollectionScreenMediator::offer(CollectionEntry& entry) {
    auto& monster = *entry.monster;
    auto* restriction = entry.product ? entry.product->highestLevelRestriction() : nullptr;
    // Without a product there is no unlock level to show yet, so the monster stands at level 1
    // with full health and no progress. When the product comes, handleProducts calls offer again
    // and the real level replaces this.
    if (!entry.product) {
        monster.setLevel(1);
        monster.validateNowIfNeeded();
        monster.fillHealth();
        monster.setTrainingProgress(0);
        return;
    }
    // A product that asks for no level unlocks at once: the card then shows level 1, never the marker -1.
    const int unlockLevel = restriction ? restriction->unlockLevel() : kernel::RestrictionByLevel::NO_LEVEL;
    monster.setLevel(unlockLevel == kernel::RestrictionByLevel::NO_LEVEL ? 1 : unlockLevel);
    // Validated between the new level and the filling, so that health is filled from values that
    // are up to date.
    monster.validateNowIfNeeded();
    monster.fillHealth();
    // Stays 0 when the product has no level restriction or the restriction has no user, and 0 does
    // not reach a shown level of 1 or more, so such a monster is not marked as new.
    const std::uint32_t playerLevel = restriction && restriction->user() ? restriction->user()->level() : 0;
    // A player at level 12 sees an unseen monster of shown level 10 as new; at level 8 the mark
    // stays off. The comparison is made by value across signed and unsigned types, so a negative
    // level would not turn into a huge number.
    entry.showNew = std::cmp_greater_equal(playerLevel, monster.shownLevel()) && !seen(monster.sku());
    sendKernel(KernelNotifications::CALCULATE_CURRENT_TRAINING_PROGRESS, &monster);
}

void MonsterCollectionScreenMediator::handleProducts(const kernel::ProductMap& products) {
    if (products_) return;
    // Created even if nothing in the answer can be used, so that the products count as received
    // and updateMonsters does not request them again.
    products_.emplace();
    for (const auto& product : products.values()) {
        // A product that is not offered, or has no price, cannot be shown or bought.
        if (!product || !product->price()) continue;
        const auto* item = monsterItemOf(*product);
        if (!item) continue;
        const auto* held = products_->find(item->id());
        // If several products hold the same monster, the one with the fewest items is kept: a
        // single offer replaces a bundle of three, whichever comes first. With equal counts the
        // earlier product stays.
        if (!held || (*held)->items().size() > product->items().size()) products_->set(item->id(), product);
    }
    if (!built_) return updateMonsters();
    for (const auto& entry : entries_) {
        // Entries that already have a product, or whose monster is not free, are left untouched.
        if (entry->product || !isFree(*entry->monster)) continue;
        const auto* product = products_->find(entry->monster->sku());
        if (!product) continue;
        entry->product = *product;
        offer(*entry);
        // The product and the new mark belong to the entry, so the monster is invalidated by hand
        // to make the change known.
        entry->monster->invalidate();
    }
}

void MonsterCollectionScreenMediator::handleMonsterBuy(kernel::IProduct* bought) {
    // The cast gives null for a null pointer and for purchases of another kind, and both end here.
    // The rewarding then uses the entry's monster, found by the item's id, not an object from the
    // purchase.
    const auto* product = dynamic_cast<kernel::ProductVO*>(bought);
    if (!product || product->tag() != MONSTER_TAG) return;
    const auto* item = monsterItemOf(*product);
    if (!item) return;
    for (const auto& entry : entries_) {
        if (entry->monster->sku() == item->id()) return view().initRewarding(entry->monster);
    }
}

void MonsterCollectionScreenMediator::handleRewarding(kernel::MonsterVO* monster) {
    view().initRewarding(monster);
}

void MonsterCollectionScreenMediator::onFrame(CollectionEntry* entry) {
    if (!entry || !isFree(*entry->monster) || !entry->showNew) return;
    // Lowered before the flag is sent, so a second call for the same entry returns at the test
    // above and the flag goes out once.
    entry->showNew = false;
    entry->monster->invalidate();
    if (!seen(entry->monster->sku())) sendKernel(KernelNotifications::ADD_NEW_FLAG, entry->monster->sku());
}

void MonsterCollectionScreenMediator::onEdit(CollectionEntry* entry) {
    if (!entry) return;
    if (entry->showNew) {
        entry->showNew = false;
        entry->monster->invalidate();
    }
    send(GUINotifications::SHOW_MONSTER_DETAILS_SCREEN, {entry->monster, entry->product});
}

void MonsterCollectionScreenMediator::onHeal(CollectionEntry* entry) {
    // Full health sends nothing: 80 of 100 asks for healing, 100 of 100 does not.
    if (entry && entry->monster->HP() < entry->monster->MAXHP())
        sendKernel(KernelNotifications::HEAL_MONSTER_INSTANTLY_CHECK, entry->monster.get());
}

void MonsterCollectionScreenMediator::onUpgrade(CollectionEntry* entry) {
    if (entry) sendKernel(KernelNotifications::UPGRADE_MONSTER_CHECK, entry->monster.get());
}

void MonsterCollectionScreenMediator::onBuy(CollectionEntry* entry) {
    // A free monster whose product has not arrived cannot be bought yet, as the check needs the
    // product itself.
    if (entry && entry->monster && entry->product && isFree(*entry->monster))
        sendKernel(KernelNotifications::BUY_PRODUCT_CHECK, entry->product.get());
}

void MonsterCollectionScreenMediator::onRemove() {
    ScreenMediatorBase::onRemove();
    for (const auto& entry : entries_) {
        auto& monster = *entry->monster;
        // Picks up new monsters that onFrame has not dealt with. Those it has handled have showNew
        // false and are not sent again.
        if (isFree(monster) && entry->showNew && !seen(monster.sku()))
            sendKernel(KernelNotifications::ADD_NEW_FLAG, monster.sku());
        if (detailsVisited_ && monster.equipmentHint()) {
            // The kernel's hint and the monster's own flag and data are cleared together, as the
            // monster object is shared and would otherwise still carry the hint the next time it
            // is shown.
            sendKernel(KernelNotifications::REMOVE_ACTIVE_HINT, monster.sku());
            monster.setEquipmentHint(false);
            monster.equipmentHintData.clear();
        }
    }
}

void mapCollectionCommands(const mvc::Actor& module) {
    module.map<ShowMonsterCollectionScreenCommand>(GUINotifications::SHOW_MONSTER_COLLECTION_SCREEN);
}

}  // namespace gui
