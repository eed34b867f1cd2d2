/*
 * Sends the log of a fight to the server and turns the answer into a combat result, and also makes
 * two PvP calls. The answer is worked through in a fixed order, because applying it overwrites the
 * state it has to be compared with: first the old state is recorded, then the backpack is applied,
 * then progress and analytics are worked out against the old stage, and only then is the world
 * updated. At the end the outcome is stored in `lastResult` and, if the order expects it,
 * announced.
 */
#include "net/model/services/CombatServicesProxy.h"

#include "domain/proto/backpack.pb.h"
#include "domain/proto/combat.pb.h"
#include "domain/proto/common.pb.h"
#include "domain/proto/pvp.pb.h"
#include "domain/proto/world.pb.h"
#include "kernel/analysis/Dudiz.h"
#include "kernel/log/Logger.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/messages/combatMessages.h"
#include "kernel/time/TimerVO.h"
#include "kernel/vo/combat/CombatDataVO.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/combat/CombatResultVO.h"
#include "kernel/vo/item/FunctionalItemVO.h"
#include "kernel/vo/monster/MonsterLevelingVO.h"
#include "kernel/vo/monster/MonsterTeamVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/pvp/PvpConfigVO.h"
#include "kernel/vo/user/UserVO.h"
#include "kernel/vo/world/BossVO.h"
#include "kernel/vo/world/DungeonVO.h"
#include "kernel/vo/world/StageVO.h"
#include "net/model/config/PvpConfigLoaderProxy.h"
#include "net/model/inventory/InventoryProxy.h"
#include "net/model/monsters/MonsterProxy.h"
#include "net/model/monsters/TrainingProxy.h"
#include "net/model/settings/SharedObjectProxy.h"
#include "net/model/user/UserProxy.h"
#include "net/model/world/WorldProxy.h"
#include "net/utils/MonsterUtils.h"

namespace net {
namespace {

using domain::CombatResult;
using kernel::Dudiz;
using kernel::KernelNotifications;

bool isFinal(const CombatResult& verdict) {
    // INVALID counts as final too; only CONTINUE leaves the fight open.
    return verdict.type() != CombatResult::CONTINUE;
}

kernel::ProgressDetailsVO progressOf(const CombatResult& verdict) {
    const domain::ProgressDetails& details = verdict.progress_details();
    return {.converted = details.converted(), .survived = details.survived(), .challenge = details.challenge()};
}

/// The sum of the amounts of the player's items whose ids contain the word.
std::int64_t itemsLeft(const InventoryProxy& inventory, const std::string& word) {
    std::int64_t amount = 0;
    for (const auto& [id, item] : inventory.functionalItems()) {
        // Only the id is lowered, so the word must be given in lower case. With "medipack", items
        // named "Medipack_S" (3) and "medipack_l" (2) add up to 5.
        if (text::toLower(id).find(word) != std::string::npos) amount += item->amount();
    }
    return amount;
}

}  // namespace

/// What one transfer knows between its request and its reply.
struct CombatServicesProxy::Transfer {
    CombatTransfer order;
    Ref<kernel::CombatResultVO> result;
    // Filled only for a victory, like the training points below, because only addGains and
    // pictureGains compare against them.
    std::vector<std::string> skusBefore;
    kernel::TrainingPoints trainingPointsBefore;
    /// By sku, the records of the monsters that the reply brings the player for the first time.
    OrderedMap<std::string, Ref<kernel::MonsterVO>> gained;
};

void CombatServicesProxy::transferCombatLog(const domain::CombatLogRequest& request, const CombatTransfer& order) {
    auto* combat = service<domain::CombatService>();
    // After a logout there is no stub. The log is then not sent and the order's onComplete does
    // not run.
    if (!combat) return;

    // Shared with the reply handler, because the reply may arrive after this method has returned
    // and its locals are gone.
    auto transfer = std::make_shared<Transfer>(Transfer{.order = order});
    kernel::PvpConfigVO* pvp = order.isPvp ? proxy<PvpConfigLoaderProxy>().pvp() : nullptr;
    transfer->result = make<kernel::CombatResultVO>(Ref(pvp));
    // A chest from an earlier fight must not be taken for one of this fight, so it is forgotten as
    // soon as the new log is sent.
    lastChest = nullptr;
    combat->transferCombatLog(
        request, bind(this, [this, transfer](const domain::Reply& reply) { onLogAnswered(reply, *transfer); }));
}

void CombatServicesProxy::onLogAnswered(const domain::Reply& reply, Transfer& transfer) {
    // Must come before examineResult, which applies the backpack: afterwards the old skus,
    // training points and person could no longer be read. A reply of another type skips this step
    // and is rejected below.
    if (const auto* response = reply.as<domain::CombatLogResponse>()) prepareResult(*response, transfer);

    const auto* response = examineResult<domain::CombatLogResponse>(reply, Receipt::from("combat"));
    if (!response) return;
    const CombatTransfer& order = transfer.order;
    kernel::CombatResultVO& result = *transfer.result;
    auto& users = proxy<UserProxy>();

    // Runs for each accepted answer, even one without results, but not for a rejected one. The
    // backpack has been applied by now, while the stage, dungeon or boss has not been updated yet.
    if (order.onComplete) order.onComplete();
    // A rating of 0 or less is treated as not sent, and the old one stays.
    if (response->has_user_rating() && response->user_rating() > 0) users.updateRating(response->user_rating());
    // This is the user's own record as it is after the reply, whereas prePerson is a clone made
    // before it.
    result.postPerson = &users.userVO()->person();
    if (response->results().empty()) return;

    // The last entry decides the outcome. The earlier ones still count for the world update below.
    const CombatResult& verdict = *response->results().rbegin();
    runtime::Json& analytics = Dudiz::params(Dudiz::COMBAT_COMPLETE);
    if (isFinal(verdict)) analytics.set("result", resultName(verdict, order.surrender));
    // Has to run before updateStage, since the stars gained are the difference to the stage as the
    // world still holds it. It also fills the progress details that commitAnalytics reads next.
    noteProgress(verdict, result, analytics);
    if (isFinal(verdict)) commitAnalytics(*response, result, analytics);

    auto& world = proxy<WorldProxy>();
    // Each entry updates its own location. If there are several, `original` ends up as the
    // location of the last entry that names one.
    for (const CombatResult& entry : response->results()) {
        if (entry.has_stage()) {
            world.updateStage(entry.stage());
            result.original = world.getStage(entry.stage().id());
        } else if (entry.has_dungeon()) {
            world.updateDungeon(entry.dungeon());
            result.original = world.getDungeon(entry.dungeon().id());
        } else if (entry.has_boss()) {
            world.updateBoss(entry.boss());
            result.original = world.getBoss(entry.boss().id());
        }
    }
    // Read after the update, so the timer is that of the updated location. `location` is a clone
    // from before the fight's outcome, so the new wait has to be copied into it, while its other
    // values stay as they were.
    if (kernel::CombatLocationVO* fought = foughtLocation(verdict)) result.timer = fought->waitTimer();
    if (result.timer && result.location) result.location->setWait(result.timer->count());

    switch (verdict.type()) {
        case CombatResult::OVER_VICTORY:
            result.won = true;
            result.key = kernel::CombatResultVO::WON;
            // The gains must be complete before conclude, which may hand the result to its
            // receivers at once.
            addGains(*response, transfer);
            conclude(result, order.expectResult);
            break;
        // An invalid fight is logged and then treated as a defeat, so the player still gets a
        // result and can leave the fight.
        case CombatResult::INVALID:
            kernel::Logger::instance().log(kernel::LogLevelE::ERROR, this, "invalid combat");
            [[fallthrough]];
        case CombatResult::OVER_DEFEAT:
            result.won = false;
            result.key = order.surrender ? kernel::CombatResultVO::SURRENDERED : kernel::CombatResultVO::LOST;
            conclude(result, order.expectResult);
            break;
        // For CONTINUE nothing is concluded, and `lastResult` keeps its previous value.
        default: break;
    }
    sendKernel(KernelNotifications::CHECK_TUTORIAL_STATES_CHANGED, kernel::TutorialStateTypeE::COMBAT);
}

void CombatServicesProxy::prepareResult(const domain::CombatLogResponse& response, Transfer& transfer) {
    if (response.results().empty()) return;
    const CombatResult& verdict = *response.results().rbegin();
    kernel::CombatResultVO& result = *transfer.result;
    kernel::UserVO& user = *proxy<UserProxy>().userVO();
    const auto& inventory = proxy<InventoryProxy>();

    // Cloned, because the reply about to be applied can change the person in place. This is done
    // for a CONTINUE as well.
    result.prePerson = user.person().clone();
    if (verdict.type() == CombatResult::OVER_VICTORY) {
        transfer.skusBefore = inventory.monsterSkus();
        transfer.trainingPointsBefore = inventory.trainingPoints();
        pictureGains(response.back_pack(), transfer);
    }
    // The rest describes the finished fight, so an interim answer stops here.
    if (!isFinal(verdict)) return;

    // The server has ended the fight while it was still going on.
    if (!transfer.order.expectResult) sendKernel(KernelNotifications::COMBAT_OVER, kernel::CombatOverReason::EXTERNAL);
    // The location named by the verdict comes first. If it names none that the world knows, the
    // order's own id is tried, but only as a stage. Either way a clone is kept, so that the later
    // update does not alter it.
    if (kernel::CombatLocationVO* fought = foughtLocation(verdict)) {
        result.location = fought->clone();
    } else if (!transfer.order.locationId.empty()) {
        if (kernel::StageVO* stage = proxy<WorldProxy>().getStage(transfer.order.locationId))
            result.location = stage->clone();
    }
    result.isEmployeeOrAdmin = user.isEmployeeOrAdmin();
    if (const kernel::CombatDataVO* fight = transfer.order.combatData; fight && fight->opponentTeam) {
        for (const Ref<kernel::CombatMonsterVO>& member : fight->opponentTeam->members())
            result.opponents.push_back(member->monster);
    }
    // Taken before the backpack is applied, so monsters won in this fight are not among these
    // skus.
    result.userMonsterSkus = inventory.monsterSkus();
}

void CombatServicesProxy::pictureGains(const domain::BackPack& backPack, Transfer& transfer) const {
    // Applying the reply makes the wild record of a monster won into the player's own, and puts a new wild record
    // under its sku once that one is configured: at once, or after the reply has been read. Either way the sku no
    // longer leads to the record that the player owns, so it is taken now.
    const auto& monsters = proxy<MonsterProxy>();
    for (const domain::Monster& dto : backPack.monster()) {
        // If the player had A and the backpack brings A and B, only B is recorded. A sku for which
        // no record is found is left out as well, and addGains then passes over it.
        if (lists::contains(transfer.skusBefore, dto.sku())) continue;
        if (kernel::MonsterVO* monster = monsters.getMonster(dto.sku())) transfer.gained.set(dto.sku(), monster);
    }
}

// Returns the world's own record, not a copy, so what is read from it depends on whether the
// update has run. The result is null if the verdict names no location or one that the world does
// not know.
kernel::CombatLocationVO* CombatServicesProxy::foughtLocation(const CombatResult& verdict) const {
    const auto& world = proxy<WorldProxy>();
    if (verdict.has_stage()) return world.getStage(verdict.stage().id());
    if (verdict.has_dungeon()) return world.getDungeon(verdict.dungeon().id());
    if (verdict.has_boss()) return world.getBoss(verdict.boss().id());
    return nullptr;
}

std::string CombatServicesProxy::resultName(const CombatResult& verdict, bool surrender) {
    switch (verdict.type()) {
        case CombatResult::OVER_VICTORY: return "won";
        case CombatResult::OVER_DEFEAT: return surrender ? "surrender" : "lost";
        // Called for final verdicts only, so CONTINUE does not get here. INVALID does, and is
        // named "invalid" even if the player had surrendered.
        default: return "invalid";
    }
}

void CombatServicesProxy::noteProgress(const CombatResult& verdict, kernel::CombatResultVO& result,
                                       runtime::Json& analytics) const {
    kernel::StageVO* stage = verdict.has_stage() ? proxy<WorldProxy>().getStage(verdict.stage().id()) : nullptr;
    // Without a known stage the details stay empty unless the server sent some, and
    // commitAnalytics then leaves out scoreReceived. With a stage they are always set, with
    // default values if need be.
    if (!stage) {
        if (verdict.has_progress_details()) result.progressDetails = progressOf(verdict);
        return;
    }
    if (verdict.type() == CombatResult::OVER_VICTORY) {
        const domain::Stage& reached = verdict.stage();
        analytics.set("scoreTotal", reached.progress());
        analytics.set("starsTotal", reached.stars());
        analytics.set("starsReceived", reached.stars() - stage->stars());
        // Looks at the newly reached stars only: going from 1 star to 3 gives starsReceived 2 and
        // visits stars 2 and 3. The first slot of a star's first team names the monster unlocked;
        // a star without such a slot is skipped.
        for (int star = stage->stars() + 1; star <= reached.stars(); ++star) {
            const auto teams = stage->teams.find(star);
            if (teams == stage->teams.end() || teams->second.empty() || teams->second.front()->slots.empty()) continue;
            const std::string& first = teams->second.front()->slots.front()->monsterID;
            if (kernel::MonsterVO* monster = proxy<MonsterProxy>().getMonster(first))
                result.unlockedMonster.set(star, monster);
        }
    }
    result.progressDetails = verdict.has_progress_details() ? progressOf(verdict) : kernel::ProgressDetailsVO{};
}

void CombatServicesProxy::commitAnalytics(const domain::CombatLogResponse& response,
                                          const kernel::CombatResultVO& result, runtime::Json& analytics) const {
    if (result.progressDetails) analytics.set("scoreReceived", result.progressDetails->sum());
    const domain::BackPack& backPack = response.back_pack();
    // Only the first chamber entry is reported, even if the backpack has more.
    if (!backPack.chamber().empty()) {
        const domain::ChamberSlot& chest = backPack.chamber(0);
        analytics.set("chestLevel", chest.level());
        analytics.set("chestRarity", kernel::RarityE::enumToConfig(kernel::RarityE::dtoToEnum(chest.rarity())));
        analytics.set("chestSlot", chest.id());
    }
    const auto& inventory = proxy<InventoryProxy>();
    // Counted after the reply's backpack has been applied, so the amounts are those after the
    // fight's rewards, not before them.
    const std::int64_t healing = itemsLeft(inventory, "medipack");
    analytics.set("healingLeft", healing);
    std::int64_t converts = 0;
    for (const auto& [id, item] : inventory.functionalItems()) {
        const std::string lower = text::toLower(id);
        // An item whose id contains both words counts as healing only. Four of a
        // "medipack_convert" add 4 to healingLeft and nothing to convertsLeft.
        if (lower.find("medipack") == std::string::npos && lower.find("convert") != std::string::npos)
            converts += item->amount();
    }
    analytics.set("convertsLeft", converts);
    Dudiz::hook().commitImpl(kernel::analytics::Filled::CombatComplete, analytics);
}

void CombatServicesProxy::addGains(const domain::CombatLogResponse& response, const Transfer& transfer) {
    kernel::CombatResultVO& result = *transfer.result;
    const domain::BackPack& backPack = response.back_pack();
    const auto& hints = proxy<SharedObjectProxy>().activeHints();
    for (const domain::Monster& dto : backPack.monster()) {
        const Ref<kernel::MonsterVO>* monster = transfer.gained.find(dto.sku());
        // Monsters the player already had, and those without a record, were not pictured and are
        // not listed as won.
        if (!monster) continue;
        // The pictured record is filled from the reply here, because looking the sku up now may no
        // longer lead to it.
        MonsterUtils::applyDTOMonsterToVOMonster(dto, **monster, hints.get(dto.sku(), {}));
        result.monsters.push_back(*monster);
    }
    const auto& inventory = proxy<InventoryProxy>();
    const kernel::MonsterLevelingVO* leveling = proxy<TrainingProxy>().monsterLeveling();
    for (const domain::MonsterTrainingPoints& points : backPack.training_points()) {
        // The server sends the new total, not the increase. With 30 points before and 45 in the
        // reply, the change reads 30 to 45; a sku without earlier points starts from 0.
        kernel::TrainingPointsChange change{.before = transfer.trainingPointsBefore.get(points.sku(), 0),
                                            .after = points.points()};
        // Stops at the first owned monster of the sku, so several of the same kind yield one
        // entry. If there is none, the change is still recorded, but without a maximum of its own.
        for (const auto& [id, owned] : inventory.monsters()) {
            if (owned->sku() != points.sku()) continue;
            if (leveling) change.max = leveling->maxTrainingPoints(*owned);
            result.monsters.push_back(owned);
            break;
        }
        result.trainingPoints.set(points.sku(), change);
    }
}

void CombatServicesProxy::conclude(kernel::CombatResultVO& result, bool expected) {
    // Stored before the notification, so a receiver can already read it. If the order did not
    // expect a result, storing it here is all that happens.
    lastResult = &result;
    if (expected) sendKernel(KernelNotifications::RESPONSE_COMBAT_RESULT, &result);
}

void CombatServicesProxy::enterPvp(const std::string& source,
                                   const Callback<const domain::PvpEnterResponse&>& onComplete) {
    auto* combat = service<domain::CombatService>();
    if (!combat) return;
    combat->pvpEnter(
        noOpRequest(), bind(this, [this, source, onComplete](const domain::Reply& reply) {
            // The callback runs only for the expected reply. After an error the caller hears
            // nothing, even if that error did not log the player out.
            if (const auto* entered = examineResult<domain::PvpEnterResponse>(reply, Receipt::from(source)))
                onComplete(*entered);
        }));
}

void CombatServicesProxy::pvpOpponent(const std::string& id, const std::string& source,
                                      const domain::ResponseHandler& onComplete) {
    auto* combat = service<domain::CombatService>();
    if (!combat) return;
    combat->pvpOpponent(
        idRequest(id), bind(this, [this, source, onComplete](const domain::Reply& reply) {
            // Errors that the examination hands back, such as NO_OPPONENT_FOUND, are passed on
            // too, so the receiver must check which kind of reply it got. Other errors have
            // already led to a logout and are not passed on.
            if (examineResult<domain::PvpOpponentResponse>(reply, Receipt::from(source)) || handedBack(reply))
                onComplete(reply);
        }));
}

void CombatServicesProxy::onRemove() {
    BaseServicesProxy::onRemove();
    // Drops what the last fight left behind, so that it does not outlast the removal of this
    // proxy.
    lastResult = nullptr;
    lastChest = nullptr;
}

}  // namespace net
