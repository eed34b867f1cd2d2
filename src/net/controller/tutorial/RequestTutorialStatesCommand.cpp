/*
 * Collects a snapshot of the game as named values, which tutorial conditions can be checked
 * against, and sends it as one RESPONSE_TUTORIAL_STATES. The requested kinds are worked off one at
 * a time by next(), and the add methods append their results to the shared states_. Person,
 * combat, inventory and chamber are read on the spot; monsters, achievements and stages wait for
 * callbacks, which resume the chain by calling next() again. The answer goes out when no kind is
 * left.
 */
#include "net/controller/tutorial/RequestTutorialStatesCommand.h"

#include "kernel/messages/KernelNotifications.h"
#include "kernel/vo/chest/ChamberSlotVO.h"
#include "kernel/vo/chest/ChestVO.h"
#include "kernel/vo/combat/ActionVO.h"
#include "kernel/vo/combat/CombatDataVO.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/combat/CombatResultVO.h"
#include "kernel/vo/equipment/MonsterItemVO.h"
#include "kernel/vo/equipment/MonsterSkillVO.h"
#include "kernel/vo/equipment/MonsterTalentVO.h"
#include "kernel/vo/item/FunctionalItemVO.h"
#include "kernel/vo/monster/MonsterLevelingVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/quest/AchievementVO.h"
#include "kernel/vo/quest/TutorialStateVO.h"
#include "kernel/vo/user/PersonVO.h"
#include "kernel/vo/user/UserVO.h"
#include "kernel/vo/world/ContinentVO.h"
#include "kernel/vo/world/StageVO.h"
#include "kernel/vo/world/WorldVO.h"
#include "net/model/combat/CombatProxy.h"
#include "net/model/inventory/InventoryProxy.h"
#include "net/model/monsters/MonsterProxy.h"
#include "net/model/monsters/TrainingProxy.h"
#include "net/model/services/CombatServicesProxy.h"
#include "net/model/services/MonsterServicesProxy.h"
#include "net/model/user/UserProxy.h"
#include "net/model/world/WorldProxy.h"

namespace net {

using namespace kernel;

namespace {
// The one functional item that the inventory state reports on.
constexpr auto CONVERT_TUTORIAL_ITEM = "Convert_Tutorial";
constexpr auto UNKNOWN = "null";
}  // namespace

void RequestTutorialStatesCommand::execute(const std::vector<TutorialStateTypeE>& kinds) {
    // Stored in reverse so that next() can take kinds cheaply from the back and still keep the
    // requested order: PERSON, STAGE is held as STAGE, PERSON, and PERSON is popped first. An
    // empty request is answered at once with an empty list.
    kinds_.assign(kinds.rbegin(), kinds.rend());
    next();
}

// A kind that waits for a callback must lead to exactly one further call of next(): without it the
// answer is never sent, and with two it could be sent twice.
void RequestTutorialStatesCommand::next() {
    while (!kinds_.empty()) {
        const auto kind = kinds_.back();
        kinds_.pop_back();
        switch (kind.value()) {
            // Returns where the kinds read on the spot break. If the callback runs at once, the
            // nested next() has already handled the remaining kinds and sent the answer, so
            // carrying on with the loop here would send it again.
            case TutorialStateTypeE::MONSTER: addMonsters(); return;
            case TutorialStateTypeE::ACHIEVEMENT:
                sendKernel(KernelNotifications::REQUEST_ACHIEVEMENTS,
                           bind(this, &RequestTutorialStatesCommand::addAchievements));
                return;
            case TutorialStateTypeE::STAGE:
                proxy<WorldProxy>().requestAll(bind(this, &RequestTutorialStatesCommand::addStages));
                return;
            case TutorialStateTypeE::PERSON: addPerson(); break;
            case TutorialStateTypeE::COMBAT: addCombat(); break;
            case TutorialStateTypeE::INVENTORY: addInventory(); break;
            case TutorialStateTypeE::CHAMBER: addChamber(); break;
            // An unknown kind is skipped and adds no state.
            default: break;
        }
    }
    sendKernel(KernelNotifications::RESPONSE_TUTORIAL_STATES, make<TutorialStatesVO>(states_));
}

// The reference is to the state itself and not to its place in the list, so callers may keep it
// while further states are added, as addAchievements does.
TutorialStateVO& RequestTutorialStatesCommand::addState(TutorialStateTypeE type, const std::string& id) {
    return *states_.emplace_back(make<TutorialStateVO>(type, id));
}

// Works in three stages: the monsters are requested, then the leveling data, and then each owned
// monster is waited for. The list handed to the first callback is ignored; the monsters are read
// from the inventory once the leveling data is there.
void RequestTutorialStatesCommand::addMonsters() {
    proxy<MonsterProxy>().requestUserMonsters(
        ComplexityE::LOW, std::nullopt, bind(this, [this](const MonsterList&) {
            proxy<TrainingProxy>().requestMonsterLevelingObject(bind(this, [this](MonsterLevelingVO* leveling) {
                // Without leveling data the highest level counts as 0, and addMonster then writes
                // none of the values that are numbered by level.
                const int maxLevel = leveling ? leveling->maxLevel() : 0;
                MonsterList owned;
                for (const auto& monster : proxy<InventoryProxy>().monsters().values()) {
                    if (monster->ownership == OwnershipE::USER) owned.push_back(monster);
                }
                // One more than the monsters, so that callbacks that run at once cannot finish the kind early.
                monstersPending_ = lists::count(owned) + 1;
                // With three owned monsters the count starts at 4; their callbacks bring it to 1
                // and the call after the loop to 0, which continues the chain. With none it starts
                // at 1, and that last call alone continues it.
                const Callback<> arrived = bind(this, [this] {
                    if (--monstersPending_ == 0) next();
                });
                for (const auto& monster : owned) {
                    // The values are read inside the callback and not in this loop, so the states
                    // appear in the order in which the callbacks run.
                    proxy<MonsterServicesProxy>().whileMonsterIsChanging(
                        monster->id(), bind(this, [this, monster, maxLevel, arrived](const std::string&) {
                            addMonster(*monster, maxLevel);
                            arrived();
                        }));
                }
                arrived();
            }));
        }));
}

// The state is filed under the monster's sku, while the question about manually equipped skills
// further down uses its id.
void RequestTutorialStatesCommand::addMonster(MonsterVO& monster, int maxLevel) {
    auto& state = addState(TutorialStateTypeE::MONSTER, monster.sku());
    auto& values = state.values;
    const int level = monster.level();
    values.set("level", level);
    values.set("canUpgrade", monster.trainingProgress() >= 1);
    values.set("hasTeam", monster.hasTeam());
    // Writes three values for each level from 1 to maxLevel. For a monster at level 3 with a
    // maximum of 5, hasLevel3, hasHigherLevelThan1 and 2, and hasLowerLevelThan4 and 5 are true,
    // and the rest are false.
    for (int l = 1; l <= maxLevel; ++l) {
        const auto number = std::to_string(l);
        values.set("hasLevel" + number, level == l);
        values.set("hasHigherLevelThan" + number, level > l);
        values.set("hasLowerLevelThan" + number, level < l);
    }
    const std::optional<bool> manually = proxy<MonsterProxy>().hasSkillManuallyEquipped(monster.id());
    // Before the monster's first change in this run a check can expect neither "true" nor "false" of it.
    values.set("hasSkillManuallyEquipped", manually ? TutorialStateVO::Value(*manually) : std::string(UNKNOWN));
    for (const auto& skill : monster.skills().values()) {
        values.set("hasSkillEquipped_" + skill->sku, skill->equipped());
        // One mastery within reach is enough: with minimum levels 5 and 10, a monster at level 7
        // qualifies through the first. A skill without masteries, or one that is not equipped,
        // gives false.
        bool masteryFits = false;
        for (const auto& mastery : skill->masteries.values()) masteryFits = masteryFits || mastery->minLevel() <= level;
        values.set("canEquipMasteriesFor_" + skill->sku, skill->equipped() && masteryFits);
    }
    for (const auto& talent : monster.talents().values())
        values.set("hasTalentEquipped_" + talent->sku, talent->equipped());
    for (const auto& item : monster.items().values()) values.set("hasItemEquipped_" + item->sku, item->equipped());
}

void RequestTutorialStatesCommand::addPerson() {
    const auto& user = *proxy<UserProxy>().userVO();
    auto& values = addState(TutorialStateTypeE::PERSON, "user").values;
    // A real holds every unsigned 32-bit count exactly, and reads as the same text as the count.
    values.set("stars", static_cast<double>(user.level()));
    values.set("side", user.person().side().value());
    values.set("rating", static_cast<double>(user.person().rating()));
    values.set("initialTutorialDone", user.initialTutorialDone);
    values.set("wonLastCombat", user.wonLastCombat);
}

void RequestTutorialStatesCommand::addAchievements(const AchievementMap& achievements) {
    // Created first so that it precedes the single achievements, but filled after the loop, when
    // it is known whether any of them has a reward to collect. Without achievements it says false.
    auto& all = addState(TutorialStateTypeE::ACHIEVEMENT, "all");
    bool anyCollectable = false;
    for (const auto& achievement : achievements.values()) {
        const bool collectable = achievement->collectableRewards() > 0;
        anyCollectable = anyCollectable || collectable;
        addState(TutorialStateTypeE::ACHIEVEMENT, achievement->id()).values.set("collectable", collectable);
    }
    all.values.set("collectable", anyCollectable);
    next();
}

void RequestTutorialStatesCommand::addStages(const WorldMap& worlds) {
    for (const auto& world : worlds.values()) {
        for (const auto& continent : world->continents.values()) {
            // Continents can be null in this map and are passed over.
            if (!continent) continue;
            for (const auto& stage : continent->stages.values()) {
                auto& values = addState(TutorialStateTypeE::STAGE, stage->id()).values;
                const auto* level = stage->levelRestriction();
                const auto* location = stage->locationRestriction();
                values.set("stars", stage->stars());
                values.set("maxStars", stage->maxStars());
                // A stage without a level restriction reports 0, and one without a location
                // restriction an empty text, so both values are present for each stage.
                values.set("unlockLevel", level ? level->unlockLevel() : 0);
                values.set("unlockLocation",
                           location && location->location() ? location->location()->kindId() : std::string());
                values.set("availableForPvp", stage->availableForPvp());
            }
        }
    }
    next();
}

// The running state exists only while a CombatProxy is mapped, which is why it is looked up with
// findProxy. The over state is added in either case, and without a last result it counts as not
// won.
void RequestTutorialStatesCommand::addCombat() {
    if (auto* fight = findProxy<CombatProxy>()) addRunningCombat(*fight);
    const auto* result = proxy<CombatServicesProxy>().lastResult.get();
    addState(TutorialStateTypeE::COMBAT, "over").values.set("won", result && result->won);
}

void RequestTutorialStatesCommand::addRunningCombat(CombatProxy& fight) {
    auto& values = addState(TutorialStateTypeE::COMBAT, "running").values;
    // The fight counts as over as soon as one side can no longer fight, even if
    // combatOverTriggered is not set yet.
    const bool over = !fight.playerCanFight() || !fight.opponentCanFight();
    values.set("onGoing", !over && !fight.combatOverTriggered);
    values.set("combatOverSuggested", fight.combatOverSuggested);
    const auto* opponent = fight.data().opponentActive();
    // The opponent is convertible if its active monster is alive and free, and the player does not
    // already own one with the same sku.
    bool convertible = opponent && opponent->getCurrentHP() > 0 && opponent->monster &&
                       opponent->monster->ownership == OwnershipE::FREE;
    if (convertible) {
        for (const auto& owned : proxy<InventoryProxy>().monsters().values()) {
            if (owned->ownership == OwnershipE::USER && owned->sku() == opponent->monster->sku()) convertible = false;
        }
    }
    values.set("opponentConvertible", convertible);
    const auto* player = fight.data().playerActive();
    // Without an active monster on the player's side, no hasAction values are written at all, not
    // even false ones.
    if (!player) return;
    for (int slot = 1; slot <= ACTION_SLOTS; ++slot) {
        const bool usable = std::any_of(player->actions.begin(), player->actions.end(), [slot](const auto& action) {
            // Slots are counted from 1 but sortIndex from 0, so hasAction1 looks for the action
            // with sortIndex 0. Any count other than 0 passes, negative ones included, and an
            // action with a mini-game does not make its slot usable.
            return action->sortIndex() == slot - 1 && action->listedInFight && !action->isPassive &&
                   action->availableCount() != 0 && action->allowedByPreconditions() && action->miniGame().empty();
        });
        values.set("hasAction" + std::to_string(slot), usable);
    }
}

void RequestTutorialStatesCommand::addInventory() {
    // The item may be absent from the inventory; that reads the same as an amount of 0.
    const auto* item = proxy<InventoryProxy>().functionalItems().get(CONVERT_TUTORIAL_ITEM).get();
    addState(TutorialStateTypeE::INVENTORY, "fi").values.set("hasConvertTutorial", item && item->amount() > 0);
}

// Sums up the slots in two states, one for free slots and one for the others. Each flag tells
// whether at least one slot meets its condition, and with no slots at all both states are still
// added with every flag false.
void RequestTutorialStatesCommand::addChamber() {
    bool hasOne = false, canOpenOne = false, isDecrypting = false, isCollecting = false, canStartOne = false;
    bool occupiedOpen = false, occupiedDecrypting = false;
    for (const auto& slot : proxy<InventoryProxy>().chamber().values()) {
        const auto* chest = slot->chest();
        if (slot->free) {
            hasOne = hasOne || chest;
            // Asked before the check for a chest, so a free slot without one can count here too.
            canStartOne = canStartOne || slot->canStart();
            if (!chest) continue;
            canOpenOne = canOpenOne || chest->open();
            isDecrypting = isDecrypting || (!chest->open() && chest->waitTimer());
            isCollecting = isCollecting || chest->collect();
        } else if (chest) {
            occupiedOpen = occupiedOpen || chest->open();
            // Unlike in the free slots, an open chest counts here as well: it sets both canOpenOne
            // and isDecrypting of the occupied state. A closed chest sets only isDecrypting, and
            // only while its wait is above 0.
            occupiedDecrypting = occupiedDecrypting || chest->open() || chest->wait() > 0;
        }
    }
    auto& free = addState(TutorialStateTypeE::CHAMBER, "free").values;
    free.set("hasOne", hasOne);
    free.set("canOpenOne", canOpenOne);
    free.set("isDecrypting", isDecrypting);
    free.set("isCollecting", isCollecting);
    free.set("isDecryptingOrCollecting", isDecrypting || isCollecting);
    free.set("canStartOne", canStartOne);
    auto& occupied = addState(TutorialStateTypeE::CHAMBER, "occupied").values;
    occupied.set("canOpenOne", occupiedOpen);
    occupied.set("isDecrypting", occupiedDecrypting);
}

}  // namespace net
