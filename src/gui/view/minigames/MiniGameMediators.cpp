/*
 * Takes a mini-game from placement to its reported result. The game starts once two things have
 * happened in either order: START_MINI_GAME has arrived and the monster's screen position is
 * known. A result is then clamped, graded, shown and logged, and reported after a delay; an
 * unplayable game is reported at once. Reporting sends the score to the kernel and detaches the
 * mediator, whose removal also takes the screen away.
 */
#include "gui/view/minigames/MiniGameMediators.h"

#include "gui/components/minigames/DrawingScreen.h"
#include "gui/components/minigames/RapidClickingScreen.h"
#include "gui/components/minigames/TimingScreen.h"
#include "gui/components/minigames/WhackAMoleScreen.h"
#include "kernel/analysis/Dudiz.h"
#include "kernel/combat/AnimatedCombatInfo.h"
#include "kernel/combat/BattleLog.h"
#include "kernel/log/QualityAssuranceTest.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/combat/MiniGameVO.h"
#include "kernel/vo/user/PersonVO.h"
#include "kernel/vo/user/UserVO.h"
#include "platform/display/Stage.h"

namespace gui {
namespace {

using kernel::KernelNotifications;

constexpr double LOWEST_RESULT = 0.1;
/// The upper bounds of the grades 1 to 5.
constexpr double GRADE_LIMITS[] = {0.25, 0.5, 0.75, 0.95, 1};
constexpr double GO_DELAY_SECONDS = 1;

}  // namespace

// Each limit belongs to the grade below it: 0.25 gives 1, 0.26 gives 2, 0.95 gives 4 and 1 gives
// 5. Anything above the last limit also gets 5.
int BaseMiniGameScreenMediator::grade(double result) {
    int grade = 1;
    for (const double limit : GRADE_LIMITS) {
        if (result <= limit) return grade;
        ++grade;
    }
    return std::size(GRADE_LIMITS);
}

// Works only through an override; MiniGameMediator returns its ID template argument.
std::string BaseMiniGameScreenMediator::gameId() const {
    throw std::logic_error("You have to overwrite the getter 'gameId' in " + className() + "!");
}

void BaseMiniGameScreenMediator::onRegister() {
    MediatorWithUser::onRegister();
    view().onResult.add(bind(this, &BaseMiniGameScreenMediator::onResult));
    view().onUnplayable.add(bind(this, &BaseMiniGameScreenMediator::giveUp));
    addHandler(GUINotifications::START_MINI_GAME, bind(this, &BaseMiniGameScreenMediator::onGo));
    addKernelHandler(KernelNotifications::RESPONSE_MONSTER_2D_POINT,
                     bind(this, &BaseMiniGameScreenMediator::onPosition));
    // Asked last, so the handler for the answer is already in place.
    sendKernel(KernelNotifications::REQUEST_MONSTER_2D_POINT, monsterLink());
}

void BaseMiniGameScreenMediator::onRemove() {
    view().onResult.remove(bind(this, &BaseMiniGameScreenMediator::onResult));
    view().onUnplayable.remove(bind(this, &BaseMiniGameScreenMediator::giveUp));
    // A go that is still counting down must not start a game that is being removed.
    if (startCall_) startCall_->kill();
    reportTimer_.cancel();
    // Fetched while the screen is still in place and held by a Ref, so the guard can be added
    // after the screen is removed. A game without a guard adds nothing.
    const Ref<MiniGameTapGuard> guard = view().tapGuard();
    send(GUINotifications::REMOVE_INTERACTION_SCREEN, &view());
    if (guard) send(GUINotifications::ADD_INTERACTION_SCREEN_BACK, guard.get());
    MediatorWithUser::onRemove();
}

std::string BaseMiniGameScreenMediator::monsterLink() const {
    return view().combatMonster ? view().combatMonster->presentation : std::string();
}

void BaseMiniGameScreenMediator::onPosition(const kernel::MonsterScreenPositionVO& position) {
    // Answers about other monsters arrive under the same notification and are told apart by name.
    if (position.screenName != monsterLink()) return;
    const display::Stage* stage = display::Stage::current();
    const double scale = stage ? stage->contentScale() : 1;
    // Only x comes from the monster, converted from screen to stage units: 600 at a scale of 2
    // becomes 300. The height is the middle of the stage.
    view().setPosition({position.point.x / scale, stage ? stage->stageHeight() / 2 : 0});
    if (!startRequested_) return;
    // Cleared so that a later position only moves the game and does not start it again.
    startRequested_ = false;
    goNow();
}

void BaseMiniGameScreenMediator::onGo() {
    if (!view().position()) {
        // The go came before the position; onPosition will carry it out.
        startRequested_ = true;
        return;
    }
    goNow();
}

void BaseMiniGameScreenMediator::goNow() {
    kernel::AnimatedCombatInfo::instance().addInfo(kernel::CombatInfoTypeE::GO, monsterLink());
    startCall_ = tween::delayedCall(GO_DELAY_SECONDS, bind(this, [this] { view().start(); }));
}

void BaseMiniGameScreenMediator::onResult(double result) {
    // Even a complete failure counts as 0.1, and a result of 1.3 is cut to 1.
    double score = numbers::clamp(result, LOWEST_RESULT, 1);
    BaseMiniGameScreen& game = view();
    kernel::Dudiz::hook().commit(kernel::Dudiz::MiniGame{.id = gameId(),
                                                         .result = score,
                                                         .timeLeft = game.timeLeft(),
                                                         .difficulty = game.difficulty.value(),
                                                         .tutorial = game.tutorial});
    const int shown = grade(score);
    const std::string key = "miniGameResult_" + std::to_string(shown);
    game.displayResult(localized("ui", key));
    // Without a user the title falls back to the default side.
    const std::string side = game.user() ? game.user()->person().side().pathAbbr() : kernel::UserSideE().pathAbbr();
    const std::string title = miniGameTitle(gameId(), side, false);
    kernel::BattleLog::instance().addToLog(localized("battlelog", key, {title}), kernel::BattleLog::PLAYER);
    // Counts on the five result members following one another: grade 3 becomes MINI_GAME_RESULT_1
    // + 2.
    const auto info = kernel::CombatInfoTypeE::Member(kernel::CombatInfoTypeE::MINI_GAME_RESULT_1 + shown - 1);
    kernel::AnimatedCombatInfo::instance().addInfo(kernel::CombatInfoTypeE(info), monsterLink());
    // Testers swap the best and the worst score, so that both ends of a skill are easy to reach.
    if (kernel::QualityAssuranceTest::miniGame()) score = 1.1 - score;
    // The lambda copies the score after the swap above. For testers a played 0.1 is therefore
    // reported as 1, although the grade, the log and the analysis used the played value.
    reportTimer_ = runtime::setTimeout(bind(this, [this, score] { report(score); }), REPORT_DELAY_MS);
}

void BaseMiniGameScreenMediator::giveUp() {
    // Skips the grade, the log entry and the delay, since nothing was played.
    report(kernel::MiniGameResultVO::FALLBACK);
}

void BaseMiniGameScreenMediator::report(double result) {
    // Once the mediator is no longer registered, a late call has no game left to report on.
    if (!isRegistered()) return;
    kernel::MiniGameResultVO vo;
    vo.result = result;
    vo.combatMonster = view().combatMonster;
    vo.turnActionResult = view().turnActionResult;
    sendKernel(KernelNotifications::MINI_GAME_RESULT, vo);
    // Must come last, as the result is filled from the view.
    unmediate(view());
}

}  // namespace gui
