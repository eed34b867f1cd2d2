/*
 * Turns kernel notifications about monsters, teams and training into calls on the net proxies.
 * mapMonsterCommands ties each notification to a command, and the command unpacks the payload,
 * guards it where needed and passes it on. Answers go back either through a callback carried in
 * the request or as a RESPONSE notification sent from here. Actions that cost something come in
 * pairs: a check command works out the price and hands over the proceed notification as the
 * follow-up, and a proceed command does the work. The commands hold no fields of their own, so
 * state that outlasts a call sits in the proxies and value objects.
 */
#include "net/controller/monsters/MonsterCommands.h"

#include "kernel/messages/KernelNotifications.h"
#include "kernel/utils/BalanceUtils.h"
#include "kernel/vo/monster/MonsterLevelingVO.h"
#include "kernel/vo/monster/MonsterRequests.h"
#include "kernel/vo/monster/MonsterTeamVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/pvp/PvpOpponentVO.h"
#include "kernel/vo/user/UserVO.h"
#include "kernel/vo/world/CombatLocationVO.h"
#include "net/controller/common/BaseConsumeBalanceCommand.h"
#include "net/controller/monsters/EquipmentCommands.h"
#include "net/model/config/MonsterConfigLoaderProxy.h"
#include "net/model/inventory/InventoryProxy.h"
#include "net/model/monsters/MonsterProxy.h"
#include "net/model/monsters/TrainingProxy.h"
#include "net/model/user/UserProxy.h"

namespace net {
namespace {

using namespace kernel;

// Throws both when the source holds another alternative and when it holds a null location, so
// callers can use the result without a test. The reference points into the object that the request
// refers to, not to a copy.
CombatLocationVO& locationOf(const RequestMonstersVO& request) {
    const auto* location = std::get_if<Ref<CombatLocationVO>>(&request.source);
    if (!location || !*location) throw std::logic_error("A request for a location's monsters names no location.");
    return **location;
}

// The stage, dungeon and boss commands differ only in the proxy method. All three need a location
// as the source and answer through mapCallback, not listCallback.
class RequestStageMonstersCommand final : public mvc::Command<RequestMonstersVO> {
public:
    void execute(const RequestMonstersVO& request) override {
        proxy<MonsterProxy>().requestStageMonsters(request.complexity, locationOf(request), request.mapCallback);
    }
};

class RequestDungeonMonstersCommand final : public mvc::Command<RequestMonstersVO> {
public:
    void execute(const RequestMonstersVO& request) override {
        proxy<MonsterProxy>().requestDungeonMonsters(request.complexity, locationOf(request), request.mapCallback);
    }
};

class RequestBossMonstersCommand final : public mvc::Command<RequestMonstersVO> {
public:
    void execute(const RequestMonstersVO& request) override {
        proxy<MonsterProxy>().requestBossMonsters(request.complexity, locationOf(request), request.mapCallback);
    }
};

/// A source that is no list of ids, such as a team, asks for all of the player's monsters.
class RequestUserMonstersCommand final : public mvc::Command<RequestMonstersVO> {
public:
    void execute(const RequestMonstersVO& request) override {
        // An empty list in the request still sets the optional, so asking for no ids stays
        // distinct from the unset value that stands for all monsters.
        std::optional<MonsterProxy::Ids> ids;
        if (const auto* list = std::get_if<std::vector<std::string>>(&request.source)) ids = *list;
        proxy<MonsterProxy>().requestUserMonsters(request.complexity, ids, request.listCallback);
    }
};

class RequestFreeMonstersCommand final : public mvc::Command<RequestMonstersVO> {
public:
    void execute(const RequestMonstersVO& request) override {
        // Here a source of another kind turns into an empty list, so the proxy cannot tell it from
        // a request that names no skus. This differs from the user's monsters above, where the
        // optional keeps the two cases apart.
        const auto* skus = std::get_if<std::vector<std::string>>(&request.source);
        proxy<MonsterProxy>().requestFreeMonsters(request.complexity, skus ? *skus : MonsterProxy::Ids{},
                                                  request.listCallback, request.useUserSide);
    }
};

/// Only an opponent says whose monsters they are; a request for ids alone is not answered.
class RequestPvpMonstersCommand final : public mvc::Command<RequestMonstersVO> {
public:
    void execute(const RequestMonstersVO& request) override {
        const auto* opponent = std::get_if<Ref<PvpOpponentVO>>(&request.source);
        // The tests run from the outside in, because the team is dereferenced in the call below.
        // An opponent without a team ends here too, and mapCallback is then not run.
        if (!opponent || !*opponent || !(*opponent)->team()) return;
        proxy<MonsterProxy>().requestPvpMonster(*(*opponent)->team(), (*opponent)->person(), request.complexity,
                                                request.mapCallback);
    }
};

class RequestMonsterCollectionCommand final : public mvc::Command<bool> {
public:
    void execute(bool withFree) override { proxy<MonsterProxy>().requestMonsterCollection(withFree); }
};

/// A monster's status for a fight, asked for on its own, needs no work here: a fight makes the status of each of its
/// monsters as it builds the teams.
class GenerateMonsterStatusCommand final : public mvc::Command<MonsterVO*> {
public:
    void execute(MonsterVO*) override {}
};

class RequestUserMonsterSkusCommand final : public mvc::Command<> {
public:
    void execute() override {
        sendKernel(KernelNotifications::RESPONSE_USER_MONSTER_SKUS, proxy<InventoryProxy>().monsterSkus());
    }
};

class RequestUserMonsterAmountCommand final : public mvc::Command<> {
public:
    void execute() override {
        // The overview has to be loaded before its children can be counted, so the answer is sent
        // from the callback.
        proxy<MonsterConfigLoaderProxy>().loadMonsterOverview(bind(this, [this] {
            // The number of kinds comes from the configuration's entries, while the amount sent
            // beside it comes from the player's inventory.
            const int kinds = lists::count(proxy<MonsterConfigLoaderProxy>().monsterOverview().children());
            sendKernel(KernelNotifications::RESPONSE_USER_MONSTER_AMOUNT,
                       {proxy<InventoryProxy>().globalMonsterAmount(), kinds});
        }));
    }
};

/// With a sku, only its entry, which is absent when the player has no points for it.
class RequestTrainingPointsCommand final : public mvc::Command<std::string> {
public:
    void execute(const std::string& sku) override {
        // Both forms of the request get the same kind of answer. With points a = 5 and b = 2, an
        // empty sku sends both entries, "b" sends an object with b = 2 alone, and "c" sends an
        // empty object.
        const auto& points = proxy<InventoryProxy>().trainingPoints();
        if (sku.empty()) return sendKernel(KernelNotifications::RESPONSE_TRAINING_POINTS, points);
        kernel::TrainingPoints one;
        if (const std::uint32_t* own = points.find(sku)) one.set(sku, *own);
        sendKernel(KernelNotifications::RESPONSE_TRAINING_POINTS, one);
    }
};

class CalculateCurrentTrainingProgressCommand final : public mvc::Command<MonsterVO*> {
public:
    void execute(MonsterVO* monster) override {
        // The calculation takes a reference, so a null payload has to stop here.
        if (monster) proxy<InventoryProxy>().calculateTrainingProgress(*monster);
    }
};

class HealMonsterInstantlyCheckCommand final : public BaseConsumeBalanceCommand<MonsterVO*> {
public:
    void execute(MonsterVO* monster) override {
        // The price follows from the time left until the monster's health is full, so it is worked
        // out anew for each check.
        const auto price = BalanceUtils::calculateSkipTimeFree(monster->healthRegeneration().timeToMax());
        // The monster travels as the payload of the follow-up notification, so the proceed command
        // needs no lookup. It must not be null in either step.
        check(*price, NoteVO::kernel(KernelNotifications::HEAL_MONSTER_INSTANTLY_PROCEED, monster));
    }
};

class HealMonsterInstantlyProceedCommand final : public mvc::Command<MonsterVO*> {
public:
    void execute(MonsterVO* monster) override { proxy<MonsterProxy>().healInstantly(*monster); }
};

class UpgradeMonsterCheckCommand final : public BaseConsumeBalanceCommand<MonsterVO*> {
public:
    // The training gate is a negated >=, so that a value such as NaN, which fails every ordered
    // comparison, stops the upgrade; a test for progress < 1 would let it pass. A progress of 0.99
    // stops here and 1 goes on.
    void execute(MonsterVO* monster) override {
        // A progress that is not known yet is no progress.
        if (!(monster->trainingProgress() >= 1)) return;
        const MonsterLevelingVO* leveling = proxy<TrainingProxy>().monsterLeveling();
        // Without leveling data there is no price, so the command ends before any check and sends
        // nothing.
        if (!leveling) return;
        check(*leveling->upgradeCosts(*monster), NoteVO::kernel(KernelNotifications::UPGRADE_MONSTER_PROCEED, monster));
    }
};

class UpgradeMonsterProceedCommand final : public mvc::Command<MonsterVO*> {
public:
    void execute(MonsterVO* monster) override { proxy<TrainingProxy>().train(*monster); }
};

class RequestMonsterLevelingObjectCommand final : public mvc::Command<> {
public:
    void execute() override { proxy<TrainingProxy>().requestMonsterLevelingObject(); }
};

/// Fills the free places of one team with monsters that are in no team, in the inventory's order.
class FillUpTeamCommand final : public mvc::Command<std::string> {
public:
    void execute(const std::string& teamType) override {
        UserVO& user = *proxy<UserProxy>().userVO();
        // Any type other than DEFENSE fills the offense team.
        const bool defense = teamType == MonsterTeamVO::DEFENSE;
        std::vector<std::string> offenseIds = user.offenseTeam->allIds();
        std::vector<std::string> defenseIds = user.defenseTeam->allIds();
        // A reference to one of the two lists, so that ids added below land in the list that is
        // handed to changeTeam. A copy would lose them.
        std::vector<std::string>& filled = defense ? defenseIds : offenseIds;
        if (static_cast<int>(filled.size()) >= MonsterTeamSlotVO::MAX) return;

        // The team marks of a monster are only set once it has been configured, so the teams' own lists count too.
        std::vector<std::string> candidates;
        // A monster is skipped if any one of three marks puts it in a team, which keeps it from
        // standing in offense and defense at once.
        for (const auto& [id, monster] : proxy<InventoryProxy>().monsters()) {
            if (monster->hasTeam() || lists::contains(offenseIds, id) || lists::contains(defenseIds, id)) continue;
            candidates.push_back(id);
        }
        // With nobody to add the teams stay as they are, so no change is passed on.
        if (candidates.empty()) return;
        for (const auto& id : candidates) {
            // The size is tested before each addition. With two places free and five candidates,
            // the first two are added and the third round breaks off.
            if (static_cast<int>(filled.size()) >= MonsterTeamSlotVO::MAX) break;
            filled.push_back(id);
        }
        // Both lists go along although only one has grown, because the proxy changes the two teams
        // in one call.
        proxy<MonsterProxy>().changeTeam(*user.offenseTeam, offenseIds, *user.defenseTeam, defenseIds);
    }
};

class ChangeMonsterTeamCommand final : public mvc::Command<ChangeMonsterTeamsVO> {
public:
    // Both teams of the payload are dereferenced, so offense and defense must each name a team
    // even if only one of them changes.
    void execute(const ChangeMonsterTeamsVO& teams) override {
        proxy<MonsterProxy>().changeTeam(*teams.offense.team, teams.offense.idList, *teams.defense.team,
                                         teams.defense.idList);
    }
};

}  // namespace

void mapMonsterCommands(const mvc::Actor& module) {
    using Notes = KernelNotifications;
    module.mapKernel<RequestStageMonstersCommand>(Notes::REQUEST_STAGE_MONSTERS);
    module.mapKernel<RequestDungeonMonstersCommand>(Notes::REQUEST_DUNGEON_MONSTERS);
    module.mapKernel<RequestBossMonstersCommand>(Notes::REQUEST_BOSS_MONSTERS);
    module.mapKernel<RequestUserMonstersCommand>(Notes::REQUEST_USER_MONSTERS);
    module.mapKernel<RequestFreeMonstersCommand>(Notes::REQUEST_FREE_MONSTERS);
    module.mapKernel<RequestPvpMonstersCommand>(Notes::REQUEST_PVP_MONSTERS);
    module.mapKernel<RequestMonsterCollectionCommand>(Notes::REQUEST_MONSTER_COLLECTION);
    module.mapKernel<RequestUserMonsterSkusCommand>(Notes::REQUEST_USER_MONSTER_SKUS);
    module.mapKernel<RequestUserMonsterAmountCommand>(Notes::REQUEST_USER_MONSTER_AMOUNT);
    module.mapKernel<RequestTrainingPointsCommand>(Notes::REQUEST_TRAINING_POINTS);
    module.mapKernel<CalculateCurrentTrainingProgressCommand>(Notes::CALCULATE_CURRENT_TRAINING_PROGRESS);
    module.mapKernel<GenerateMonsterStatusCommand>(Notes::GENERATE_MONSTER_STATUS);
    // The check commands name the proceed notifications as their follow-up, so each pair has to
    // stay mapped together. Without the second mapping here, nothing in this module would take up
    // the step after the check.
    module.mapKernel<HealMonsterInstantlyCheckCommand>(Notes::HEAL_MONSTER_INSTANTLY_CHECK);
    module.mapKernel<HealMonsterInstantlyProceedCommand>(Notes::HEAL_MONSTER_INSTANTLY_PROCEED);
    module.mapKernel<UpgradeMonsterCheckCommand>(Notes::UPGRADE_MONSTER_CHECK);
    module.mapKernel<UpgradeMonsterProceedCommand>(Notes::UPGRADE_MONSTER_PROCEED);
    module.mapKernel<RequestMonsterLevelingObjectCommand>(Notes::REQUEST_MONSTER_LEVELING_OBJECT);
    module.mapKernel<FillUpTeamCommand>(Notes::FILL_UP_TEAM);
    module.mapKernel<ChangeMonsterTeamCommand>(Notes::CHANGE_MONSTER_TEAM);

    // These three commands are declared in EquipmentCommands.h; only their mapping is done here.
    module.mapKernel<EquipMonsterEquipmentCommand>(Notes::EQUIP_MONSTER_EQUIPMENT);
    module.mapKernel<UnequipMonsterEquipmentCommand>(Notes::UNEQUIP_MONSTER_EQUIPMENT);
    module.mapKernel<ForceChangeMonsterEquipmentCommand>(Notes::CHANGE_MONSTER_EQUIPMENT);
}

}  // namespace net
