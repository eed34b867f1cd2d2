/*
 * Serves the world map: it loads worlds, continents and stages, remembers the target of the next
 * fight, harvests spots, sells the end of a cooldown and works out team chances. Most commands are
 * thin and pass the request to a proxy, which does the work or answers. Ids are joined with
 * underscores, and several commands cut a parent's id out of a child's. StartCombatProxy carries
 * the chosen target from here to the start of the fight.
 */
#include "net/controller/world/WorldCommands.h"

#include "domain/proto/world.pb.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/messages/combatMessages.h"
#include "kernel/messages/worldMessages.h"
#include "kernel/utils/BalanceUtils.h"
#include "kernel/vo/common/BalanceVO.h"
#include "kernel/vo/monster/MonsterTeamVO.h"
#include "kernel/vo/pvp/PvpOpponentVO.h"
#include "kernel/vo/user/PersonVO.h"
#include "kernel/vo/user/UserVO.h"
#include "kernel/vo/world/ContinentVO.h"
#include "kernel/vo/world/SpotVO.h"
#include "kernel/vo/world/StageVO.h"
#include "net/controller/common/BaseConsumeBalanceCommand.h"
#include "net/model/config/UniverseConfigLoaderProxy.h"
#include "net/model/monsters/MonsterProxy.h"
#include "net/model/services/UniverseServicesProxy.h"
#include "net/model/user/UserProxy.h"
#include "net/model/world/StartCombatProxy.h"
#include "net/model/world/WorldProxy.h"
#include "platform/core/numbers.h"

namespace net {

using namespace kernel;

namespace {

class RequestContinentCommand final : public mvc::Command<std::string> {
public:
    void execute(const std::string& id) override { proxy<WorldProxy>().requestContinent(id); }
};

class RequestCurrentContinentCommand final : public mvc::Command<> {
public:
    // Runs the ordinary request with the current id, so both requests take the same path through
    // the proxy.
    void execute() override { run<RequestContinentCommand>(proxy<WorldProxy>().currentContinent()); }
};

class SetCurrentContinentCommand final : public mvc::Command<std::string> {
public:
    void execute(const std::string& id) override { proxy<WorldProxy>().setCurrentContinent(id); }
};

class RequestWorldCommand final : public mvc::Command<std::string> {
public:
    void execute(const std::string& id) override { proxy<WorldProxy>().requestWorld(id); }
};

class RequestCurrentWorldCommand final : public mvc::Command<> {
public:
    void execute() override {
        // The world's id is the first part of the continent's: "2_5" requests world "2".
        run<RequestWorldCommand>(text::split(proxy<WorldProxy>().currentContinent(), "_").front());
    }
};

/// Delivers a stage to the tutorial step that asks for it, loading its continent first when needed.
class RequestStageCommand final : public mvc::Command<StageRequest> {
public:
    void execute(const StageRequest& request) override {
        const auto parts = text::split(request.id, "_");
        // An id with fewer than two parts names no continent, so the request ends without a
        // response.
        if (parts.size() < 2) return;
        // Stage "1_4_7" belongs to continent "1_4". The lambda copies the request because the
        // continent may arrive after this call has returned, and the response must still carry the
        // stage's id and the action.
        proxy<WorldProxy>().requestContinent(
            parts[0] + "_" + parts[1], bind(this, [this, request](ContinentVO* continent) {
                sendKernel(KernelNotifications::RESPONSE_STAGE, {continent->stages.get(request.id), request.action});
            }));
    }
};

class StoreContinentElementForCombatCommand final : public mvc::Command<CombatLocationChoice> {
public:
    void execute(const CombatLocationChoice& choice) override {
        auto& target = proxy<StartCombatProxy>();
        target.location = choice.location;
        // Without a tutorial choice the earlier value stays as it is; only the location is
        // replaced on each call.
        if (choice.tutorial) target.tutorialFight = *choice.tutorial;
    }
};

class StorePvpForCombatCommand final : public mvc::Command<PvpOpponentVO*> {
public:
    void execute(PvpOpponentVO* opponent) override { proxy<StartCombatProxy>().pvp = opponent; }
};

class HarvestSpotCommand final : public mvc::Command<SpotVO*> {
public:
    void execute(SpotVO* spot) override {
        // Harvesting needs a spot with no wait left, a resource and no level restriction in force.
        // In every other case, a null spot included, no server call follows that could end the
        // loader, so it is released here.
        if (spot && spot->wait() == 0 && !spot->resource().empty() && !aboveLevel(*spot)) {
            proxy<UniverseServicesProxy>().harvest(*spot);
        } else {
            sendKernel(KernelNotifications::RELEASE_LOADER, UniverseServicesProxy::HARVEST_HOLDER);
        }
    }

private:
    /// The server refuses to harvest such a spot, and a refusal ends the session.
    static bool aboveLevel(const SpotVO& spot) { return spot.restriction() && spot.restriction()->isRestricted(); }
};

/// Prices the end of a location's cooldown in free currency.
class PayToSkipCombatLocationCheckCommand final : public BaseConsumeBalanceCommand<CombatLocationVO*> {
public:
    void execute(CombatLocationVO* location) override {
        // A location whose cooldown has already run out costs nothing, so no check is made and
        // nothing is sent.
        if (!location || location->wait() <= 0) return;
        const auto price = BalanceUtils::calculateSkipTimeFree(location->wait());
        // The note carries the location and the same price that is checked, so the proceeding
        // command charges what was checked and does not calculate again from a shorter wait.
        check(*price, NoteVO::kernel(KernelNotifications::PAY_TO_SKIP_COMBAT_LOCATION_PROCEED, {location, price}));
    }
};

class PayToSkipCombatLocationProceedCommand final : public mvc::Command<SkipLocationRequest> {
public:
    void execute(const SkipLocationRequest& request) override {
        proxy<UniverseServicesProxy>().payToSkip(*request.location, *request.costs);
    }
};

/// The chance of each team, from where its range starts: the last team takes what the integer shares leave over.
void showChances(TeamChances& chances) {
    // Range starts of 0, 33 and 66 give 33, 33 and 34, because the last range ends at 100. The
    // loop stops at the shorter list, so a team without a range start keeps its former chance.
    const auto count = chances.teams.size();
    for (std::size_t i = 0; i < count && i < chances.chances.size(); ++i) {
        const double end = i + 1 < chances.chances.size() ? chances.chances[i + 1] : 100;
        chances.teams[i]->lastCalculatedChance = numbers::toInt32(end - chances.chances[i]);
    }
}

class RequestStageChancesCommand final : public mvc::Command<StageVO*> {
public:
    void execute(StageVO* stage) override {
        if (!stage) return;
        auto chances = MonsterProxy::calculateStageTeamChances(*stage);
        // Has to run before the response, since it writes the percentages into the teams that the
        // response delivers.
        showChances(chances);
        sendKernel(KernelNotifications::RESPONSE_STAGE_CHANCES, chances);
    }
};

class RequestCombatLocationChancesCommand final : public mvc::Command<CombatLocationVO*> {
public:
    void execute(CombatLocationVO* location) override {
        // A null location gets no response.
        if (!location) return;
        auto chances = MonsterProxy::calculateCombatLocationTeamChances(*location);
        showChances(chances);
        sendKernel(KernelNotifications::RESPONSE_COMBAT_LOCATION_CHANCES, chances);
    }
};

/// Once the core content has arrived, builds the continent that the start-up had to park because its content was
/// missing, and puts the player back on it. Runs once per run.
class CheckContinentOnSlidingCommand final : public mvc::Command<> {
public:
    void execute() override {
        // Unmapping first is what limits the command to one run, whichever way it ends below.
        unmapKernel(KernelNotifications::CHECK_CONTINENT_ON_SIDING);
        auto& world = proxy<WorldProxy>();
        if (!world.siding) return;
        // Moving the content out leaves the optional engaged, so it needs the explicit reset to
        // count as empty. The parked data then lives only in this call, and is dropped if the
        // configuration still lacks the continent.
        const ContinentSiding parked = std::move(*world.siding);
        world.siding.reset();
        if (!proxy<UniverseConfigLoaderProxy>().hasContinent(parked.id)) return;
        world.addContinent(parked.id, parked.data);
        // The location has one part ahead of the continent's id: "x_1_4" makes "1_4" current. The
        // continent is added before it becomes current. A shorter location leaves the current
        // continent alone, yet is still stored as the last location.
        const auto parts = text::split(parked.location, "_");
        if (parts.size() >= 3) world.setCurrentContinent(parts[1] + "_" + parts[2]);
        proxy<UserProxy>().userVO()->person().lastLocation = parked.location;
    }
};

}  // namespace

void mapWorldCommands(const mvc::Actor& actor) {
    actor.mapKernel<RequestCurrentContinentCommand>(KernelNotifications::REQUEST_CURRENT_CONTINENT);
    actor.mapKernel<RequestContinentCommand>(KernelNotifications::REQUEST_CONTINENT);
    actor.mapKernel<SetCurrentContinentCommand>(KernelNotifications::SET_CURRENT_CONTINENT);
    actor.mapKernel<RequestWorldCommand>(KernelNotifications::REQUEST_WORLD);
    actor.mapKernel<RequestCurrentWorldCommand>(KernelNotifications::REQUEST_CURRENT_WORLD);
    actor.mapKernel<RequestStageCommand>(KernelNotifications::REQUEST_STAGE);
    actor.mapKernel<StoreContinentElementForCombatCommand>(KernelNotifications::STORE_COMBAT_LOCATION);
    actor.mapKernel<StorePvpForCombatCommand>(KernelNotifications::STORE_COMBAT_PVP);
    actor.mapKernel<HarvestSpotCommand>(KernelNotifications::HARVEST_SPOT);
    actor.mapKernel<PayToSkipCombatLocationCheckCommand>(KernelNotifications::PAY_TO_SKIP_COMBAT_LOCATION_CHECK);
    actor.mapKernel<PayToSkipCombatLocationProceedCommand>(KernelNotifications::PAY_TO_SKIP_COMBAT_LOCATION_PROCEED);
    actor.mapKernel<RequestStageChancesCommand>(KernelNotifications::REQUEST_STAGE_CHANCES);
    actor.mapKernel<RequestCombatLocationChancesCommand>(KernelNotifications::REQUEST_COMBAT_LOCATION_CHANCES);
    // Unlike the other mappings here, this one is taken away by its own command when it first
    // runs.
    actor.mapKernel<CheckContinentOnSlidingCommand>(KernelNotifications::CHECK_CONTINENT_ON_SIDING);
}

}  // namespace net
