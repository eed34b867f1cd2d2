/*
 * Opens the details screen in two steps and serves it while it is up. One command asks for the
 * loader with the real request packed into its note; the command mapped to that note builds the
 * screen and adds the mediator, which releases the loader at the end of its registration. After
 * that, kernel answers flow through the mediator into the view, and the view's signals flow out as
 * kernel or GUI messages. The sale offer needs two answers that may come in either order, so each
 * handler stores its part and runs the same search. Leaving marks the equipment of an owned
 * monster as seen and drops the stored answers.
 */
#include "gui/view/details/MonsterDetailsScreenMediator.h"

#include "gui/components/equipment/MonsterEquipmentUnlockAnimation.h"
#include "gui/components/rewards/RewardAnimator.h"
#include "gui/model/ValueProxy.h"
#include "gui/utils/MonsterEquipmentListUtils.h"
#include "gui/view/details/MonsterPopupMediator.h"
#include "gui/view/details/MonsterSkillPopupMediator.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/vo/equipment/MonsterItemVO.h"
#include "kernel/vo/equipment/MonsterSkillVO.h"
#include "kernel/vo/equipment/MonsterTalentVO.h"
#include "kernel/vo/monster/MonsterLevelingVO.h"
#include "kernel/vo/monster/MonsterRequests.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/shop/ProductItemVO.h"
#include "kernel/vo/shop/ProductVO.h"
#include "kernel/vo/shop/RequestProductsVO.h"

namespace gui {
namespace {

using kernel::ComplexityE;
using kernel::KernelNotifications;
using kernel::OwnershipE;

constexpr auto MONSTER_TAG = "monster";

// False both for a free monster and for an opponent's, so callers that must tell those two apart
// look at the ownership themselves.
bool ownedByPlayer(const kernel::MonsterVO& monster) {
    return monster.ownership == OwnershipE::USER;
}

kernel::RequestMonstersVO fullDetailOf(std::vector<std::string> ids) {
    return {.source = std::move(ids), .complexity = ComplexityE::HIGH};
}

/// Clears the mark of what the player has not looked at yet, and has it stored.
template <class Map>
void markSeen(const Map& equipment, const std::function<void(const std::string&)>& announce) {
    // The mark is cleared before the announcement, so an entry is announced once: with three
    // entries of which one is unseen, one id goes out, and a second pass sends nothing.
    for (const auto& [sku, entry] : equipment) {
        if (!entry->newUnseen()) continue;
        entry->setNewUnseen(false);
        announce(entry->seenId());
    }
}

}  // namespace

// Builds nothing yet. The request travels inside the note and comes back as the argument of
// MonsterDetailsScreenCommand.
void ShowMonsterDetailsScreenCommand::execute(const kernel::MonsterPreviewRequest& request) {
    sendKernel(KernelNotifications::REQUEST_LOADER,
               {MonsterDetailsScreenMediator::LOADER_HOLDER,
                kernel::NoteVO::kernel(KernelNotifications::INITIALIZE_MONSTER_PREVIEW, request)});
}

// The screen is filled before the mediator is added, because onRegister reads the product to
// decide whether to ask for the shop's products, and reads the monster as well. A request without
// a monster throws before a screen is made.
void MonsterDetailsScreenCommand::execute(const kernel::MonsterPreviewRequest& request) {
    if (!request.monster) throw std::logic_error("The details screen needs a monster");
    const auto screen = make<MonsterDetailsScreen>();
    screen->setTutorial(proxy<ValueProxy>().tutorialActive);
    screen->setMonster(request.monster);
    screen->setProduct(request.product);
    add<MonsterDetailsScreenMediator>(MonsterDetailsScreen::SCREEN_ID, *screen);
}

// One list serves both attaching and detaching, so a signal added here is also let go in onRemove.
void MonsterDetailsScreenMediator::subscribe(bool subscribing) {
    auto& screen = view();
    screen.onAnimate.watch(bind(this, &MonsterDetailsScreenMediator::onAnimate), subscribing);
    screen.onBuy.watch(bind(this, &MonsterDetailsScreenMediator::onBuy), subscribing);
    screen.onEquip.watch(bind(this, &MonsterDetailsScreenMediator::onEquip), subscribing);
    screen.onEquipmentSelect.watch(bind(this, &MonsterDetailsScreenMediator::onEquipmentSelect), subscribing);
    screen.onHeal.watch(bind(this, &MonsterDetailsScreenMediator::onHeal), subscribing);
    screen.onShowMonster.watch(bind(this, &MonsterDetailsScreenMediator::onShowMonster), subscribing);
    screen.onUnequip.watch(bind(this, &MonsterDetailsScreenMediator::onUnequip), subscribing);
    screen.onUpgrade.watch(bind(this, &MonsterDetailsScreenMediator::onUpgrade), subscribing);
    screen.onEquipmentsSetup.watch(bind(this, &MonsterDetailsScreenMediator::onEquipmentsSetup), subscribing);
}

// Each handler is added before the request it answers is sent, since an answer may come before the
// send returns. The view's own signals are connected first of all.
void MonsterDetailsScreenMediator::onRegister() {
    subscribe(true);
    addHandler(GUINotifications::ADD_TUTORIAL_SCREEN, bind(this, &MonsterDetailsScreenMediator::handleTutorialShown));
    addHandler(GUINotifications::REMOVE_TUTORIAL_SCREEN,
               bind(this, &MonsterDetailsScreenMediator::handleTutorialHidden));
    addKernelHandler(KernelNotifications::UPGRADE_MONSTER_SUCCESS,
                     bind(this, &MonsterDetailsScreenMediator::handleUpgradeSuccess));
    addKernelHandler(KernelNotifications::RESPONSE_MONSTER_LEVELING_OBJECT,
                     bind(this, &MonsterDetailsScreenMediator::handleLevels));
    // Levels, training points and products each hold the loader under a name of their own, so that
    // one answer does not release the lock another is still waiting under.
    sendKernel(KernelNotifications::REQUEST_LOADER,
               {LEVELS_HOLDER, kernel::NoteVO::kernel(KernelNotifications::REQUEST_MONSTER_LEVELING_OBJECT)});
    addKernelHandler(KernelNotifications::RESPONSE_TRAINING_POINTS,
                     bind(this, &MonsterDetailsScreenMediator::handleTrainingPoints));
    sendKernel(KernelNotifications::REQUEST_LOADER,
               {TRAINING_HOLDER, kernel::NoteVO::kernel(KernelNotifications::REQUEST_TRAINING_POINTS, {})});
    // With a product in the opening request there is nothing to look for: wantsProducts_ stays
    // false, and handleProducts ignores answers that others have asked for.
    if (!view().product()) {
        wantsProducts_ = true;
        addKernelHandler(KernelNotifications::RESPONSE_PRODUCTS,
                         bind(this, &MonsterDetailsScreenMediator::handleProducts));
        sendKernel(KernelNotifications::REQUEST_LOADER,
                   {PRODUCTS_HOLDER,
                    kernel::NoteVO::kernel(KernelNotifications::REQUEST_PRODUCTS, {ComplexityE::HIGH, {MONSTER_TAG}})});
    }
    // Takes no loader holder, so handleUserMonsterSkus has none to release and the screen does not
    // wait for this answer.
    if (!userMonsterSkus_) {
        addKernelHandler(KernelNotifications::RESPONSE_USER_MONSTER_SKUS,
                         bind(this, &MonsterDetailsScreenMediator::handleUserMonsterSkus));
        sendKernel(KernelNotifications::REQUEST_USER_MONSTER_SKUS);
    }
    // Has to follow subscribe(true), or a signal fired from here would find no listener.
    view().publishVisibleMonster();
    addHandler(GUINotifications::HIDE_MONSTER_EQUIPMENT_FRAME,
               bind(this, &MonsterDetailsScreenMediator::handleHideEquipmentFrame));
    ScreenMediatorBase::onRegister();
    if (auto* monster = view().monster(); monster && ownedByPlayer(*monster))
        sendKernel(KernelNotifications::REMOVE_ACTIVE_HINT, monster->sku());
    // Gives back the holder taken by ShowMonsterDetailsScreenCommand. The holders of the single
    // requests above stay until their own handlers release them.
    sendKernel(KernelNotifications::RELEASE_LOADER, LOADER_HOLDER);
}

// Sorts the monster into at most one of three lists, each with its own request. An owned monster
// below HIGH goes to own and leads to REQUEST_USER_MONSTERS; the same monster at HIGH fills no
// list, and MONSTER_DETAILS_COMPLETE goes out at once.
void MonsterDetailsScreenMediator::onShowMonster(kernel::MonsterVO* monster) {
    if (!monster) return;
    const bool complete = monster->complexity() == ComplexityE::HIGH;
    std::vector<std::string> own;
    std::vector<std::string> free;
    std::vector<std::string> other;
    // A free monster is asked for even when it is already complete, unlike the other two kinds.
    if (monster->ownership == OwnershipE::FREE)
        free.push_back(monster->id());
    else if (!complete)
        (ownedByPlayer(*monster) ? own : other).push_back(monster->id());
    if (complete) {
        send(GUINotifications::MONSTER_DETAILS_COMPLETE);
    } else {
        // A tutorial waiting for the full monster is let go once the lists show its equipment.
        completeAwaited_ = true;
    }
    if (!own.empty()) sendKernel(KernelNotifications::REQUEST_USER_MONSTERS, fullDetailOf(own));
    if (!free.empty()) sendKernel(KernelNotifications::REQUEST_FREE_MONSTERS, fullDetailOf(free));
    if (!other.empty()) sendKernel(KernelNotifications::REQUEST_PVP_MONSTERS, fullDetailOf(other));
    sendKernel(KernelNotifications::TUTORIAL_MONSTER_DETAILS_SCREEN, monster->sku());
}

// The flag falls before the message goes out, so a setup caused by that message does not announce
// again. Two incomplete monsters shown before one setup still give a single announcement.
void MonsterDetailsScreenMediator::onEquipmentsSetup(MonsterDetailsScreen*) {
    if (!completeAwaited_) return;
    completeAwaited_ = false;
    send(GUINotifications::MONSTER_DETAILS_COMPLETE);
}

// Successes arrive for whichever monster was upgraded, so the id is compared with the shown one.
// The message that follows carries the sku, not the id.
void MonsterDetailsScreenMediator::handleUpgradeSuccess(const std::string& id) {
    auto* monster = view().monster();
    if (monster && monster->id() == id)
        sendKernel(KernelNotifications::TUTORIAL_MONSTER_DETAILS_SCREEN, monster->sku());
}

// The view gets the table before the holder is released, so it is filled by the time the lock can
// go.
void MonsterDetailsScreenMediator::handleLevels(kernel::MonsterLevelingVO* levels) {
    view().setLevels(levels);
    sendKernel(KernelNotifications::RELEASE_LOADER, LEVELS_HOLDER);
}

// Points are kept by sku. A sku without an entry, or a screen without a monster, counts as 0
// points, and the loader is released in either case.
void MonsterDetailsScreenMediator::handleTrainingPoints(const kernel::TrainingPoints& points) {
    auto* monster = view().monster();
    const std::uint32_t* held = monster ? points.find(monster->sku()) : nullptr;
    view().setTrainingPoints(held ? *held : 0);
    sendKernel(KernelNotifications::RELEASE_LOADER, TRAINING_HOLDER);
}

// Takes the first answer and ignores later ones, which may be meant for other askers. The holder
// is released once, with the answer that is taken.
void MonsterDetailsScreenMediator::handleProducts(const kernel::ProductMap& products) {
    if (!wantsProducts_ || view().product() || products_) return;
    products_ = products;
    searchProduct();
    sendKernel(KernelNotifications::RELEASE_LOADER, PRODUCTS_HOLDER);
}

void MonsterDetailsScreenMediator::handleUserMonsterSkus(const std::vector<std::string>& skus) {
    if (userMonsterSkus_) return;
    userMonsterSkus_ = skus;
    searchProduct();
}

// Called after each of the two answers. The first call finds the other part missing and returns;
// the second does the search.
void MonsterDetailsScreenMediator::searchProduct() {
    auto* monster = view().monster();
    if (!userMonsterSkus_ || !products_ || view().product() || !monster) return;
    // Compared by sku, so a monster whose sku the player already has gets no offer, even if the
    // one shown is another individual.
    if (lists::contains(*userMonsterSkus_, monster->sku())) return;
    for (const auto& product : products_->values()) {
        // Entries that are no products, and products without a price, cannot sell the monster.
        if (!product || !product->price()) continue;
        // One matching item is enough, whatever else the product contains, and the first match in
        // the map's order wins.
        for (const auto& item : product->items()) {
            if (item->type() == kernel::ProductItemVO::MONSTER && item->id() == monster->sku())
                return view().setProduct(product);
        }
    }
}

void MonsterDetailsScreenMediator::onAnimate(kernel::MonsterVO* monster) {
    if (monster) sendKernel(KernelNotifications::PLAY_RANDOM_ANIMATION, monster);
}

// With 80 of 100 HP the check is sent; with 100 of 100 nothing happens.
void MonsterDetailsScreenMediator::onHeal(kernel::MonsterVO* monster) {
    if (monster && monster->HP() < monster->MAXHP())
        sendKernel(KernelNotifications::HEAL_MONSTER_INSTANTLY_CHECK, monster);
}

void MonsterDetailsScreenMediator::onUpgrade(kernel::MonsterVO* monster) {
    if (monster) sendKernel(KernelNotifications::UPGRADE_MONSTER_CHECK, monster);
}

// A product alone is not enough, the monster must also be free. This opens the purchase popup and
// buys nothing itself.
void MonsterDetailsScreenMediator::onBuy(kernel::MonsterVO* monster, kernel::ProductVO* product) {
    if (monster && product && monster->ownership == OwnershipE::FREE)
        send(GUINotifications::SHOW_BUY_PRODUCT_POPUP, product);
}

// Looking at a piece of an owned monster clears its mark right away, so markSeen skips it when the
// screen closes.
void MonsterDetailsScreenMediator::onEquipmentSelect(kernel::MonsterEquipmentVO* equipment) {
    if (!equipment || !equipment->newUnseen()) return;
    const auto* monster = equipment->parent.get();
    if (!monster || !ownedByPlayer(*monster)) return;
    equipment->setNewUnseen(false);
    sendKernel(KernelNotifications::ADD_NEW_FLAG, equipment->seenId());
}

// An editable skill opens its popup whether or not it is equipped. If it is equipped, that is all;
// if not, it is equipped as well.
void MonsterDetailsScreenMediator::onEquip(kernel::MonsterEquipmentVO* equipment) {
    if (!equipment) return;
    auto* skill = dynamic_cast<kernel::MonsterSkillVO*>(equipment);
    if (skill && MonsterEquipmentListUtils::isSkillEditable(*skill)) send(GUINotifications::SHOW_SKILL_POPUP, skill);
    if (equipment->equipped()) return;
    sendKernel(KernelNotifications::EQUIP_MONSTER_EQUIPMENT, equipment);
}

void MonsterDetailsScreenMediator::onUnequip(kernel::MonsterEquipmentVO* equipment) {
    if (equipment && equipment->equipped()) sendKernel(KernelNotifications::UNEQUIP_MONSTER_EQUIPMENT, equipment);
}

// The signals are cut first, so nothing below can come back through the view. The Ref keeps the
// monster alive while the announcements run.
void MonsterDetailsScreenMediator::onRemove() {
    subscribe(false);
    ScreenMediatorBase::onRemove();
    const Ref<kernel::MonsterVO> monster = view().monster();
    // On leaving, all skills, talents and items count as seen, including those never selected.
    // Other players' and free monsters keep their marks.
    if (monster && ownedByPlayer(*monster)) {
        const auto announce = [this](const std::string& id) { sendKernel(KernelNotifications::ADD_NEW_FLAG, id); };
        markSeen(monster->skills(), announce);
        markSeen(monster->talents(), announce);
        markSeen(monster->items(), announce);
        monster->equipmentHintData.clear();
        monster->setEquipmentHint(false);
    }
    // onRegister asks for the skus only while this is empty, and handleProducts accepts an answer
    // only while products_ is, so both are cleared for a later registration.
    userMonsterSkus_.reset();
    products_.reset();
    // Sent last and for any monster, owned or not.
    sendKernel(KernelNotifications::CHANGE_MONSTER_EQUIPMENT);
}

void mapDetailsCommands(const mvc::Actor& module) {
    // Equipment that a level-up has made available is announced wherever the player is when the rewards end.
    if (auto* animator = RewardAnimator::instance()) {
        // The animator is looked up again when an unlock happens instead of being captured, so one
        // that has gone by then is not touched. Without a layer to draw on, the overlay is left
        // out.
        animator->unlockOverlay = [](kernel::MonsterEquipmentVO& equipment) {
            if (auto* animator = RewardAnimator::instance(); animator && animator->layer())
                make<MonsterEquipmentUnlockOverlayAnimation>(*animator->layer(), equipment);
        };
    }
    // The two halves of the opening listen on different channels: the first on a GUI message, the
    // second on the kernel message that the first packs into its loader request.
    module.map<ShowMonsterDetailsScreenCommand>(GUINotifications::SHOW_MONSTER_DETAILS_SCREEN);
    module.mapKernel<MonsterDetailsScreenCommand>(KernelNotifications::INITIALIZE_MONSTER_PREVIEW);
    mapSkillPopupCommands(module);
    module.map<ShowMonsterPopupCommand>(GUINotifications::SHOW_MONSTER_POPUP);
}

}  // namespace gui
