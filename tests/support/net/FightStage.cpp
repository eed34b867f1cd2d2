/*
 * Plays the part of the shell, the screens and, without a scene, the engine in a fight.
 * `INIT_COMBAT` runs a phase in which the stage opens its fight routes, and `COMBAT_START`
 * follows. From then on each permission to select leads to `choose`, which asks `chooser` for a
 * move and sends it; the turn's animation callback is fired after a delay. Replies go out through
 * timeouts, so the message being delivered reaches its other receivers first. `over_` stops timers
 * that outlive the fight.
 */
#include "support/net/FightStage.h"

#include "kernel/messages/KernelNotifications.h"
#include "kernel/messages/combatMessages.h"
#include "kernel/phases/PhaseCommands.h"
#include "kernel/vo/combat/ActionVO.h"
#include "kernel/vo/combat/CombatDataVO.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/combat/CombatResultVO.h"
#include "kernel/vo/combat/TurnActionResultVO.h"
#include "kernel/vo/item/PreconditionVO.h"
#include "libraries/animationTree/AnimationTreeVO.h"
#include "platform/mvc/Route.h"
#include "platform/runtime/EventLoop.h"

namespace support {

using namespace kernel;
using K = KernelNotifications;

namespace {

/// The members that the engine and the screens would register. Like them, the stage listens to a fight's messages
/// from its own member of the way in, and so after the net and impact modules.
class EnterMember final : public PhaseCommand<> {
    // The cast holds because only `FightStage` maps this command.
    std::string_view memberKey() const override { return static_cast<const FightStage&>(module()).memberKey(); }
    bool executePhase() override {
        static_cast<FightStage&>(module()).openFightRoutes();
        return true;
    }
};

class LeaveMember final : public PhaseCommand<> {
    std::string_view memberKey() const override { return static_cast<const FightStage&>(module()).memberKey(); }
    bool executePhase() override {
        static_cast<FightStage&>(module()).closeFightRoutes();
        return true;
    }
};

class InitDone final : public DisposePhaseCommand {
    // The fight starts only once the entering phase has been disposed of, when each member has had
    // its turn.
    void executeAfterDispose() override { sendKernel(K::COMBAT_START); }
};

class InitCombat final : public BuildPhaseCommand<InitDone> {
    NoteVO createExecutionNote() override { return NoteVO::kernel(K::PHASE_COMBAT_INIT); }
};

class ExitDone final : public DisposePhaseCommand {
    void executeAfterDispose() override { sendKernel(K::COMBAT_FINISHED); }
};

class ExitCombat final : public BuildPhaseCommand<ExitDone> {
    NoteVO createExecutionNote() override { return NoteVO::kernel(K::PHASE_COMBAT_EXIT); }
};

/// As long as a turn's animation plays. The simulation's clock stands still while a call is under way, so the
/// server's answer to a turn comes before the next turn, as it does on a device.
constexpr double ANIMATION_MS = 300;

bool isUsable(const ActionVO& action) {
    // A negative `totalCount` means no limit. With a total of 2, an action used once still passes
    // and one used twice does not.
    return !action.isPassive && action.listedInFight && !action.isEmpty() &&
           (action.totalCount < 0 || action.usageCount < action.totalCount) &&
           action.activityCooldown() == ActionVO::READY && action.allowedByPreconditions();
}

}  // namespace

FightStage::FightStage(bool withScene) : Module("MODULE_FIGHT_STAGE"), withScene_(withScene) {}

std::string_view FightStage::memberKey() const {
    // With a real scene the engine key belongs to the engine, so the stage registers under the UI
    // key instead.
    return withScene_ ? ScopeNames::SCOPE_UI : ScopeNames::SCOPE_ENGINE;
}

void FightStage::onInit() {
    joinScope(ScopeNames::SCOPE_KERNEL);
    mapKernel<InitCombat>(K::INIT_COMBAT);
    mapKernel<ExitCombat>(K::EXIT_COMBAT);
    mapKernel<EnterMember>(K::PHASE_COMBAT_INIT);
    mapKernel<LeaveMember>(K::PHASE_COMBAT_EXIT);
    // Kept apart from the fight routes: `COMBAT_FINISHED` is sent after the exit phase, when
    // `closeFightRoutes` has already run.
    on(routes_, K::COMBAT_FINISHED, [this](const mvc::Parcel&) { finished = true; });
}

void FightStage::openFightRoutes() {
    finished = false;
    over_ = false;
    // Verdicts pile up over several fights; this marks where the new fight's begin.
    verdictsBefore_ = verdicts.size();
    // Without this, entering a second time while routes are still open would deliver each message
    // twice.
    closeFightRoutes();
    on(fightRoutes_, K::RESPONSE_COMBAT_DATA, [this](const mvc::Parcel& p) { onCombatData(p.open<CombatDataVO*>()); });
    on(fightRoutes_, K::RESPONSE_ATTACK,
       [this](const mvc::Parcel& p) { onAttackResponse(p.open<TurnActionResultVO*>()); });
    on(fightRoutes_, K::COMBAT_USER_CAN_SELECT, [this](const mvc::Parcel& p) { onUserCanSelect(p.open<bool>()); });
    on(fightRoutes_, K::START_MINI_GAME, [this](const mvc::Parcel& p) { onMiniGame(p.open<StartMiniGameVO>()); });
    on(fightRoutes_, K::COMBAT_OVER, [this](const mvc::Parcel& p) { onCombatOver(p.open<std::string>()); });
    on(fightRoutes_, K::RESPONSE_COMBAT_RESULT,
       [this](const mvc::Parcel& p) { verdicts.push_back(p.open<CombatResultVO*>()->won); });
    on(fightRoutes_, K::SHOW_PRECONDITION_UNFULFILLED, [this](const mvc::Parcel& p) {
        refusedPreconditions.push_back(p.open<PreconditionVO*>()->type());
        // A refused move does not use up the choice, so the chooser is asked again. It must come
        // up with another move at some point, or the refusals repeat.
        runtime::setTimeout(bind(this, &FightStage::choose), 0);
    });
    on(fightRoutes_, K::REPLAY_COMBAT_PRE, [this](const mvc::Parcel&) {
        replaying_ = true;
        // The mark moves before the new fight begins, so the last fight's verdict is not taken for
        // the next one's.
        verdictsBefore_ = verdicts.size();
    });
    on(fightRoutes_, K::REPLAY_COMBAT_POST,
       [this](const mvc::Parcel&) { runtime::setTimeout(bind(this, &FightStage::onReplay), 0); });
}

void FightStage::closeFightRoutes() {
    for (const auto& route : fightRoutes_) route->close();
    fightRoutes_.clear();
}

// The list passed in decides how long the route lives: those in `fightRoutes_` end with the fight,
// while `closeFightRoutes` leaves those in `routes_` alone.
template <class Payload>
void FightStage::on(Routes& routes, Message<Payload> message, std::function<void(const mvc::Parcel&)> receiver) {
    routes.push_back(make<mvc::Route>(*this, mvc::KERNEL_SCOPE, message,
                                      Callback<mvc::Parcel>(bind(this, std::move(receiver))).weak()));
}

FightStage::Move FightStage::firstSkill(const CombatDataVO& fight) {
    CombatMonsterVO* active = fight.playerActive();
    for (const auto& action : active->actions) {
        if (isUsable(*action)) return make<TurnActionVO>(action, active);
    }
    // With nothing usable the turn is still taken, with the empty action, so the fight goes on.
    return make<TurnActionVO>(&ActionVO::emptyAction(), active);
}

FightStage::Move FightStage::swapTo(const CombatDataVO& fight, const std::string& monsterId) {
    // The swap action is the incoming monster's own, not the active one's, so `monsterId` has to
    // name a member of the player's team.
    CombatMonsterVO* incoming = fight.playerTeam->findTeamMemberByID(monsterId);
    for (const auto& action : incoming->actions) {
        if (action->logType == CombatActionTypeE::SWAP_MONSTER) return make<TurnActionVO>(action, incoming);
    }
    throw std::logic_error("The monster has no swap action.");
}

void FightStage::surrender() const {
    sendKernel(K::COMBAT_OVER, CombatOverReason::SURRENDER);
}

void FightStage::exit() const {
    sendKernel(K::EXIT_COMBAT);
}

void FightStage::onCombatData(CombatDataVO* fight) {
    fight_ = fight;
    if (withScene_) return;
    // As the scene does: the player's team first, one team per publication.
    for (CombatMonsterTeamVO* team : {fight->playerTeam.get(), fight->opponentTeam.get()}) {
        // The first publication validates the player's team, the second the opponent's, and later
        // ones change nothing. A missing team is passed over.
        if (!team || team->teamValidated) continue;
        team->teamValidated = true;
        return;
    }
}

void FightStage::onAttackResponse(TurnActionResultVO* turn) {
    if (withScene_ || !turn->animationTree || over_) return;
    // The reference keeps the tree object alive until the timer fires; the raw `turn` is not used
    // after this method.
    const Ref<libraries::AnimationTreeVO> tree = turn->animationTree;
    runtime::setTimeout(bind(this,
                             [this, tree] {
                                 // A fight that ended meanwhile has released the tree.
                                 if (over_ || !tree->data()) return;
                                 // Counted before the callback, which may set off the next step of
                                 // the fight at once.
                                 ++turnsAnimated;
                                 tree->triggerCallback();
                             }),
                        ANIMATION_MS);
}

void FightStage::onUserCanSelect(bool canSelect) {
    // A message with false needs no reaction, as choices are made only on request.
    if (canSelect) runtime::setTimeout(bind(this, &FightStage::choose), 0);
}

void FightStage::choose() {
    // Checked when the timer fires, because a surrender or the end of the fight may have come
    // since it was set.
    if (!fight_ || over_) return;
    const Move move = chooser(*fight_);
    if (const auto* action = std::get_if<Ref<TurnActionVO>>(&move)) {
        sendKernel(K::REQUEST_ATTACK, *action);
    } else {
        sendKernel(K::USE_FUNCTIONAL_ITEM, std::get<UseFunctionalItemVO>(move));
    }
}

void FightStage::onMiniGame(const StartMiniGameVO& request) {
    miniGames.push_back(request.gameId);
    runtime::setTimeout(
        bind(this,
             [this, request] {
                 // The request is copied into the timer, and its monster and turn go back with the
                 // result so the answer matches the turn that asked. `miniGameScore` is read only
                 // now, so a test may still set it after the request.
                 sendKernel(K::MINI_GAME_RESULT, {miniGameScore, request.combatMonster, request.turnActionResult});
             }),
        0);
}

void FightStage::onCombatOver(const std::string& reason) {
    overReasons.push_back(reason);
    // Set before the timer below, so that choices and animations already waiting find the fight
    // ended and do nothing.
    over_ = true;
    // The combat-over screen opens and asks for what it may have missed.
    runtime::setTimeout(bind(this, [this] { sendKernel(K::REQUEST_COMBAT_RESULT); }), 0);
}

void FightStage::onReplay() {
    replaying_ = false;
    // Cleared only now: until the replay is ready, timers left from the old fight still see it as
    // over.
    over_ = false;
    // A real engine asks for the new data itself, and starts the fight once its scene stands again.
    if (withScene_) return;
    // The data is requested before the start, so the stage can receive the new fight before it has
    // to choose in it.
    sendKernel(K::REQUEST_COMBAT_DATA);
    sendKernel(K::COMBAT_START);
}

}  // namespace support
