/*
 * Builds the lists of catch items and medi-packs for the fight, keeps the conditions of their use
 * current and decides when a group is suggested. The base class waits for three things, the items,
 * the combat data and the start of the fight, which may come in any order. Each data answer first
 * lets the subclass note a changed monster, then rebuilds the list if needed, then refreshes
 * preconditions and suggestion. The subclasses supply the monster to watch, the preview and the
 * rule for suggesting. A chosen item leaves as a GUI message, which CombatScreenMediator passes to
 * the kernel.
 */
#include "gui/view/combat/items/FunctionalItemMediators.h"

#include "gui/GUINotifications.h"
#include "kernel/combatEffects/effectActions/CatchEffectAction.h"
#include "kernel/combatEffects/formulas/HealingFormulas.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/utils/StringUtils.h"
#include "kernel/vo/combat/CombatDataVO.h"
#include "kernel/vo/combat/CombatFunctionalItemVO.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/item/FunctionalItemFeedback.h"
#include "kernel/vo/item/FunctionalItemVO.h"
#include "kernel/vo/item/PreconditionVO.h"
#include "kernel/vo/item/UseFunctionalItemVO.h"
#include "kernel/vo/monster/MonsterVO.h"

namespace gui {
namespace {

using kernel::CombatMonsterVO;
using kernel::KernelNotifications;
using kernel::PreconditionVO;
using kernel::StringUtils;

// updatePreconditions reads the side and the test from the text of these types, by prefix and
// suffix. A new type has to fit that pattern or get a branch of its own there.
constexpr const char* PRECONDITION_TYPES[] = {PreconditionVO::SELF_KO,         PreconditionVO::TARGET_KO,
                                              PreconditionVO::SELF_DEBUFF,     PreconditionVO::TARGET_DEBUFF,
                                              PreconditionVO::SELF_HEALABLE,   PreconditionVO::TARGET_HEALABLE,
                                              PreconditionVO::TARGET_CATCHABLE};

// The knock-out and healing tests share this whole number, so they cannot disagree about whether a
// monster is down.
int wholeHp(const CombatMonsterVO& monster) {
    return numbers::toInt32(monster.lastHp());
}

void setKo(PreconditionVO& precondition, const CombatMonsterVO& monster) {
    precondition.setup(wholeHp(monster) <= 0, monster.monster);
}

void setDebuff(PreconditionVO& precondition, const CombatMonsterVO& monster) {
    precondition.setup(!monster.negative().empty(), monster.monster);
}

// Healable means hurt but not down. With a maximum of 120, 50 hp is healable and gives no reason,
// 0 gives "isKo" and 120 gives "hasFullHealth".
void setHealable(PreconditionVO& precondition, const CombatMonsterVO& monster) {
    const int hp = wholeHp(monster);
    const bool healable = hp > 0 && hp < monster.getMaxHealth();
    precondition.setup(healable, monster.monster, healable ? "" : hp <= 0 ? "isKo" : "hasFullHealth");
}

// Without a monster record the answer is not catchable, with an empty reason.
void setCatchable(PreconditionVO& precondition, const CombatMonsterVO& monster) {
    const bool catchable = monster.monster && monster.monster->isCatchable();
    precondition.setup(catchable, monster.monster, monster.monster ? monster.monster->uncatchableReason() : "");
}

}  // namespace

void BaseGroupedFunctionalItemsMediator::onRegister() {
    addKernelHandler(KernelNotifications::RESPONSE_FULL_FUNCTIONAL_ITEMS_LIST,
                     bind(this, &BaseGroupedFunctionalItemsMediator::onItems));
    // This class never asks for combat data itself; it listens to the answers that
    // CombatScreenMediator's requests bring.
    addKernelHandler(KernelNotifications::RESPONSE_COMBAT_DATA,
                     bind(this, &BaseGroupedFunctionalItemsMediator::onCombatData));
    addKernelHandler(KernelNotifications::COMBAT_STARTED,
                     bind(this, &BaseGroupedFunctionalItemsMediator::onCombatStarted));
    sendKernel(KernelNotifications::REQUEST_FULL_FUNCTIONAL_ITEMS_LIST);
    grouped().onSelected.add(bind(this, &BaseGroupedFunctionalItemsMediator::use));
}

void BaseGroupedFunctionalItemsMediator::onRemove() {
    combatData_ = nullptr;
    items_.reset();
    grouped().onSelected.remove(bind(this, &BaseGroupedFunctionalItemsMediator::use));
    grouped().dispose();
}

// Throws so that a subclass that forgets its preview is noticed at the first list built.
Ref<kernel::IFunctionalItemCombatFeedback> BaseGroupedFunctionalItemsMediator::generateFeedback() {
    throw std::logic_error("overwrite me in " + className());
}

// Data and items that came before the start were only stored, so everything they held back is done
// now.
void BaseGroupedFunctionalItemsMediator::onCombatStarted() {
    combatStarted_ = true;
    buildList();
    refreshPreconditions();
    updateSuggestion();
}

void BaseGroupedFunctionalItemsMediator::onCombatData(kernel::CombatDataVO* data) {
    if (!data) return;
    // Must come before buildList, which does nothing unless this call, or an earlier one, has
    // marked the monster as changed.
    trackMonster(*data);
    combatData_ = data;
    buildList();
    refreshPreconditions();
    updateSuggestion();
}

void BaseGroupedFunctionalItemsMediator::onItems(const kernel::FunctionalItemMap& items) {
    items_ = items;
    buildList();
}

void BaseGroupedFunctionalItemsMediator::buildList() {
    // The flag is cleared only once everything needed is there, so an early call does not use up
    // the change. After that, calls return here until a subclass reports another monster.
    if (!combatData_ || !combatStarted_ || !items_ || !changedMonster_) return;
    changedMonster_ = false;
    const Ref<kernel::IFunctionalItemCombatFeedback> feedback = generateFeedback();
    const bool pvp = combatData_->pvp() != nullptr;
    std::vector<Ref<kernel::CombatFunctionalItemVO>> list;
    for (const auto& [id, item] : *items_) {
        if (!item) continue;
        // The kind is the id up to the first underscore: "Convert_2" gives "Convert". An id
        // without an underscore is its own kind.
        const std::string itemKind = id.substr(0, id.find('_'));
        // Fights with pvp data list no catch items, which leaves that group empty.
        if (pvp && itemKind == "Convert") continue;
        // An item the player has run out of stays listed as long as it can be bought.
        if (item->amount() == 0 && !item->buyable) continue;
        if (itemKind != kind_) continue;
        // An item the preview does not apply to is still listed, but without feedback, and so
        // plays no part in the suggestion.
        const bool applicable = feedback && feedback->isApplicable(*item);
        list.push_back(make<kernel::CombatFunctionalItemVO>(item.get(), applicable ? feedback.get() : nullptr));
    }
    // Being stable, the sort keeps items with equal sorting values in the order of the items map.
    std::ranges::stable_sort(list, {}, [](const auto& each) { return each->sorting(); });
    grouped().setList(std::move(list));
}

void BaseGroupedFunctionalItemsMediator::updatePreconditions(std::vector<Ref<PreconditionVO>>& preconditions,
                                                             const kernel::CombatDataVO& data) {
    // The objects are made once and updated in place afterwards, so whoever holds them sees the
    // new state.
    if (preconditions.empty()) {
        for (const char* type : PRECONDITION_TYPES) preconditions.push_back(make<PreconditionVO>(type));
    }
    const CombatMonsterVO* self = data.playerActive();
    const CombatMonsterVO* target = data.opponentActive();
    for (const auto& precondition : preconditions) {
        const std::string& type = precondition->type();
        const bool aboutSelf = type.starts_with("self");
        const CombatMonsterVO* monster = aboutSelf ? self : target;
        // With no active monster on that side, the precondition keeps its last state.
        if (!monster) continue;
        if (type.ends_with("Ko")) setKo(*precondition, *monster);
        if (type.ends_with("Debuff")) setDebuff(*precondition, *monster);
        if (type.ends_with("Healable")) setHealable(*precondition, *monster);
        if (type == PreconditionVO::TARGET_CATCHABLE) setCatchable(*precondition, *monster);
    }
}

void BaseGroupedFunctionalItemsMediator::refreshPreconditions() {
    if (!combatData_ || !combatStarted_) return;
    updatePreconditions(grouped().preconditions, *combatData_);
    grouped().updatedPreconditions();
}

// Sends the item along with the group's monster and the precondition objects kept up to date by
// refreshPreconditions.
void BaseGroupedFunctionalItemsMediator::use(kernel::CombatFunctionalItemVO* item) {
    if (!item || !item->item()) return;
    kernel::UseFunctionalItemVO use;
    use.monster = grouped().monster;
    use.item = item->item();
    use.preconditions = grouped().preconditions;
    send(GUINotifications::USE_FUNCTIONAL_ITEM, use);
}

// Converts ------------------------------------------------------------------------------------------------------------

Ref<kernel::IFunctionalItemCombatFeedback> GroupedConvertsMediator::generateFeedback() {
    // Without an opponent there is no chance to preview, and buildList then lists the items
    // without feedback.
    if (!lastOpponent_) return nullptr;
    return make<kernel::FeedbackCatchChanceVO>(make<kernel::CatchEffectAction>().get(), *lastOpponent_);
}

void GroupedConvertsMediator::trackMonster(const kernel::CombatDataVO& data) {
    CombatMonsterVO* active = data.opponentActive();
    // Compares records, not ids, so a second wild monster of the same kind still brings a new list
    // and a new preview.
    if (active == lastOpponent_.get()) return;
    lastOpponent_ = active;
    monsterChanged();
}

// Suggests a catch when the best chance is above 65 or the opponent's health is below a tenth;
// either is enough. Previews of 40% and 70% give a best of 70 and suggest it, while exactly 65
// does not.
void GroupedConvertsMediator::updateSuggestion() {
    if (!combatData() || !combatStarted()) return;
    const CombatMonsterVO* opponent = combatData()->opponentActive();
    unsigned best = 0;
    for (const auto& each : grouped().list()) {
        kernel::FunctionalItemVO* item = each->item();
        const bool open = opponent && !opponent->isDead && !opponent->isCaught;
        // Items that are only listed because they can be bought do not count, nor does an opponent
        // that is dead or caught. A preview without a readable number counts as 0.
        if (open && item && item->amount() > 0 && each->feedback()) {
            best = std::max(best, StringUtils::previewNumber(each->feedback()->getText(item->id), "%").value_or(0));
        }
    }
    // Every slot shows the chance of the moment.
    for (const auto& each : grouped().list()) {
        if (each->item()) each->item()->radio.execute();
    }
    const bool weak = opponent && opponent->lastHp() / opponent->lastMaxHp() < SUGGESTED_HEALTH;
    grouped().setPrimary(best > SUGGESTED_CHANCE || weak);
}

// Medi-packs ----------------------------------------------------------------------------------------------------------

Ref<kernel::IFunctionalItemCombatFeedback> GroupedMediPacksMediator::generateFeedback() {
    if (!lastPlayer_) return nullptr;
    return make<kernel::FeedbackMediPackHealingVO>(make<kernel::HealingMedipackbasedFormula>().get(), *lastPlayer_);
}

void GroupedMediPacksMediator::trackMonster(const kernel::CombatDataVO& data) {
    CombatMonsterVO* active = data.playerActive();
    if (active == lastPlayer_.get()) return;
    lastPlayer_ = active;
    monsterChanged();
}

// Suggests healing only when even the smallest pack in stock would be used in full without filling
// the bar. With a maximum of 100 and a smallest heal of 20, 70 hp gives 90 and is suggested; 80 hp
// gives 100 and is not.
void GroupedMediPacksMediator::updateSuggestion() {
    if (!combatData() || !combatStarted()) return;
    // Stays empty when no pack has a readable preview, and the group is then not suggested.
    std::optional<unsigned> smallest;
    for (const auto& each : grouped().list()) {
        kernel::FunctionalItemVO* item = each->item();
        if (!item || item->amount() == 0 || !each->feedback()) continue;
        const auto heal = StringUtils::previewNumber(each->feedback()->getText(item->id), "+");
        if (heal) smallest = smallest ? std::min(*smallest, *heal) : *heal;
    }
    const CombatMonsterVO* player = combatData()->playerActive();
    grouped().setPrimary(smallest && player && player->getCurrentHP() + *smallest < player->getMaxHealth());
}

void mediateFunctionalItemGroups(const mvc::Actor& actor, GroupedConvertsComponent& converts,
                                 GroupedMediPacksComponent& mediPacks) {
    // CombatScreenMediator::onRemove unmediates the screen's two groups before it disposes the
    // screen.
    actor.mediate<GroupedConvertsMediator>(converts);
    actor.mediate<GroupedMediPacksMediator>(mediPacks);
}

}  // namespace gui
