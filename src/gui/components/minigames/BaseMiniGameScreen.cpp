/*
 * Runs the shared life of a mini-game, from building its content to handing over a checked result.
 * `onInitialized` goes out once both the base's own setup and the game's content are done, in
 * whichever order they finish. `start` then sets the countdown going, and either its end or the
 * game itself leads to `publishResult`, which corrects the number before `onResult` carries it
 * out. `paused_` governs the countdown and the `delayed` calls: leaving the application stores
 * what remains of them, and `goOn` sets them running again. The tap guard takes over the fingers
 * the screen has followed and removes itself after a rest.
 */
#include "gui/components/minigames/BaseMiniGameScreen.h"

#include <fmt/format.h>

#include "gui/components/common/ClockComponent.h"
#include "gui/utils/backdrops.h"
#include "kernel/log/Logger.h"
#include "kernel/time/TimerVO.h"
#include "kernel/vo/user/PersonVO.h"
#include "kernel/vo/user/UserVO.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Clock.h"

namespace gui {
namespace {

constexpr auto TEXTS = "miniGames";
/// The backdrop draws nothing (black, added) and yet takes every touch of the screen.
constexpr double BACKDROP_ALPHA = 0.1;

void makeTouchCatcher(controls::LayoutGroup& group) {
    group.setLayoutData(fill());
    const auto backdrop = makeBlackBackdrop(BACKDROP_ALPHA);
    backdrop->setBlendMode(display::BlendMode::Add);
    group.setBackgroundSkin(backdrop);
}

/// Follows the fingers that come down and lift in the event; returns whether any did.
bool followFingerIds(const TouchEvent& event, std::vector<int>& down) {
    bool changed = false;
    for (const auto& touch : event.touches()) {
        if (touch.phase == TouchPhase::Began) {
            if (std::find(down.begin(), down.end(), touch.id) == down.end()) down.push_back(touch.id);
            changed = true;
        } else if (touch.phase == TouchPhase::Ended) {
            std::erase(down, touch.id);
            changed = true;
        }
    }
    return changed;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}

}  // namespace

// Only the first key is looked up; the other is used without a check. With "drawing", "e" and
// `sideFirst`, that is "title_e_drawing" if the bundle has it, else "title_drawing".
std::string miniGameTitle(const std::string& gameId, const std::string& side, bool sideFirst) {
    const std::string sided = "title_" + side + "_" + gameId;
    const std::string plain = "title_" + gameId;
    const auto& texts = kernel::ResourceManager::getInstance();
    const std::string& first = sideFirst ? sided : plain;
    return localized(TEXTS, texts.hasProperty(TEXTS, first) ? first : (sideFirst ? plain : sided));
}

BaseMiniGameScreen::BaseMiniGameScreen() : constructedAt_(runtime::now()) {}

void BaseMiniGameScreen::constructed() {
    LayoutGroupLocaled::constructed();
    debug("construct " + gameId() + " minigame screen");
    // A screen constructed while the application is away starts out paused, so its delays and
    // countdown wait for `goOn` as well.
    paused_ = !runtime::isActive();
    runtime::events().deactivate.add(bind(this, &BaseMiniGameScreen::toBackground));
    runtime::events().activate.add(bind(this, &BaseMiniGameScreen::toForeground));
    onTouch.add(bind(this, &BaseMiniGameScreen::followFingers));
}

std::string BaseMiniGameScreen::gameId() const {
    throw std::logic_error("You have to overwrite the getter 'gameId' in " + className() + "!");
}

void BaseMiniGameScreen::dispose() {
    onInitialized.removeAll();
    onResult.removeAll();
    onUnplayable.removeAll();
    runtime::events().deactivate.remove(bind(this, &BaseMiniGameScreen::toBackground));
    runtime::events().activate.remove(bind(this, &BaseMiniGameScreen::toForeground));
    onTouch.remove(bind(this, &BaseMiniGameScreen::followFingers));
    goingOn_.cancel();
    for (auto& [handle, call] : delayed_) call.timer.cancel();
    delayed_.clear();
    // The clock lets go of the countdown before `dropCountdown` disposes of it.
    if (clock_) clock_->setTimer(nullptr);
    dropCountdown();
    pausedWith_.reset();
    combatMonster = nullptr;
    turnActionResult = nullptr;
    position_.reset();
    user_ = nullptr;
    history_.clear();
    LayoutGroupLocaled::dispose();
}

void BaseMiniGameScreen::initialize() {
    LayoutGroupLocaled::initialize();
    debug("initialize");
    setLayout(AnchorLayout{});
    makeTouchCatcher(*this);
    initializeGameContent();
    clock_ = add<ClockComponent>({.top = 0, .centerX = 0}, "large_bold");
    clock_->setEntities(1);
    showClock();
    updatePosition();
    updateUser();
    // Set only now, so that content which reports ready from within `initializeGameContent` does
    // not send `onInitialized` before the clock exists. The signal then goes out in the next line.
    gameInitialized_ = true;
    if (contentInitialized_) initializedOnce();
}

void BaseMiniGameScreen::initializeGameContent() {
    debug(fmt::format("initialize game content with difficulty {}", difficulty.value()));
}

void BaseMiniGameScreen::setPosition(Point position) {
    position_ = position;
    updatePosition();
}

void BaseMiniGameScreen::updatePosition() {
    debug("update position");
}

void BaseMiniGameScreen::setUser(kernel::UserVO* user) {
    user_ = user;
    updateUser();
}

std::string BaseMiniGameScreen::sideLetter() const {
    return user_ ? user_->person().side().pathAbbr() : kernel::UserSideE().pathAbbr();
}

// Does nothing until both the clock and the user are there. The user may be set before the screen
// is initialized, which is why `initialize` calls this again once it has made the clock.
void BaseMiniGameScreen::updateUser() {
    if (!clock_ || !user_) return;
    debug("update user");
    clock_->setEmptyText(miniGameTitle(gameId(), sideLetter(), true));
    showClock();
}

void BaseMiniGameScreen::showClock() {
    if (!clock_) return;
    // The tutorial popup bears the game's title itself; the clock's copy would show behind it. Until the user has
    // given the title, the clock knows no time and no text and would read a zero time: it shows nothing then.
    clock_->setVisible(started_ || (!tutorial && user_));
}

// Whichever of this and `initialize` comes second sends the signal. A game should call it once,
// since a further call after `initialize` would send the signal again.
void BaseMiniGameScreen::setInitialized() {
    contentInitialized_ = true;
    debug("initialized");
    if (gameInitialized_) initializedOnce();
}

void BaseMiniGameScreen::initializedOnce() {
    onInitialized.execute();
}

// While the game is away there is no countdown, and the stored seconds answer instead.
int BaseMiniGameScreen::timeLeft() const {
    return countdown_ ? std::max(countdown_->count(), 0) : pausedWith_.value_or(0);
}

void BaseMiniGameScreen::start() {
    debug("start");
    // Must be set before `runCountdown`, which listens for the end of the time only while the game
    // is playing.
    playing_ = true;
    started_ = true;
    dropCountdown();
    pausedWith_.reset();
    // Started while away, the game's time begins once the application is back.
    if (paused_) {
        pausedWith_ = time;
    } else {
        runCountdown(time);
    }
    showClock();
}

void BaseMiniGameScreen::runCountdown(int seconds) {
    dropCountdown();
    countdown_ = kernel::TimerVO::countdown(seconds);
    // A countdown resumed after the result was published only serves the clock; its end must not
    // publish a second result.
    if (playing_) countdown_->onComplete.add(bind(this, &BaseMiniGameScreen::timeOver));
    if (clock_) clock_->setTimer(countdown_);
}

// All timers catch up on the time spent in the background, and timeouts run on through it. A game's countdown instead
// leaves the timers while the game is away and begins anew with the seconds it had; its delays keep what they had left.

void BaseMiniGameScreen::toBackground() {
    // Leaving again before the next turn cancels the return. `paused_` is still true then, so the
    // next line keeps the stored rests as they are instead of taking the time away off them a
    // second time.
    goingOn_.cancel();
    if (std::exchange(paused_, true)) return;
    // Once a result is published the countdown is no longer playing time, and it runs on in the
    // background.
    if (countdown_ && playing_) {
        debug("background with " + std::to_string(timeLeft()) + "s left");
        pausedWith_ = timeLeft();
        if (clock_) clock_->setTimer(nullptr);
        dropCountdown();
    }
    const double now = runtime::now();
    for (auto& [handle, call] : delayed_) {
        // A delay with 1000 ms left that went on at 5000 and is interrupted at 5400 keeps 600. One
        // that is overdue keeps 0 and runs soon after the return.
        call.leftMs = std::max(call.leftMs - (now - call.since), 0.0);
        call.timer.cancel();
    }
}

void BaseMiniGameScreen::toForeground() {
    // At the next turn, once the timers have made up for the time away, so that the countdown misses that catch-up.
    if (paused_) goingOn_ = runtime::setTimeout(bind(this, &BaseMiniGameScreen::goOn), 0);
}

void BaseMiniGameScreen::goOn() {
    if (!std::exchange(paused_, false)) return;
    // Taking the seconds out also clears them, so `timeLeft` reads the new countdown from here on.
    // They are empty if the game had not started or its result was already out.
    if (const std::optional<int> seconds = std::exchange(pausedWith_, std::nullopt)) {
        debug("foreground with " + std::to_string(*seconds) + "s left");
        runCountdown(*seconds);
    }
    for (auto& [handle, call] : delayed_) wait(handle);
}

// While the game is paused the call is only noted down, and `goOn` starts its wait. Handles count
// up from 1, so a field holding 0 can stand for no call.
int BaseMiniGameScreen::delayed(const Callback<>& callback, double delayMs) {
    const int handle = ++lastDelayed_;
    delayed_[handle] = {.callback = callback.weak(), .leftMs = delayMs};
    if (!paused_) wait(handle);
    return handle;
}

void BaseMiniGameScreen::cancelDelayed(int handle) {
    if (const auto call = delayed_.find(handle); call != delayed_.end()) {
        call->second.timer.cancel();
        delayed_.erase(call);
    }
}

// The handle must still be in `delayed_`, or `at` throws. `since` is renewed with each wait, so
// that `toBackground` subtracts only the stretch that has run since then.
void BaseMiniGameScreen::wait(int handle) {
    Delayed& call = delayed_.at(handle);
    call.since = runtime::now();
    call.timer = runtime::setTimeout(bind(this, [this, handle] { runDelayed(handle); }), call.leftMs);
}

void BaseMiniGameScreen::runDelayed(int handle) {
    const auto call = delayed_.find(handle);
    if (call == delayed_.end()) return;
    // The callback is copied and its entry erased before the call, so that it may itself add or
    // cancel delays without touching an entry in use.
    const Callback<> callback = call->second.callback;
    delayed_.erase(call);
    callback();
}

// The 0 is only a starting value: `publishResult` is virtual, and a game can put what the player
// achieved in its place, as the drawing game does with the covered share.
void BaseMiniGameScreen::timeOver() {
    debug("time over");
    publishResult(0);
}

void BaseMiniGameScreen::displayResult(const std::string& text) {
    debug("display result: " + text);
    if (clock_) clock_->setEmptyText(text);
}

void BaseMiniGameScreen::publishResult(double result) {
    debug("publish result: " + numbers::toText(result));
    playing_ = false;
    // The countdown runs on, so that the grade shows once it has ended.
    if (countdown_) countdown_->onComplete.remove(bind(this, &BaseMiniGameScreen::timeOver));
    auto& logger = kernel::Logger::instance();
    // NaN has to be caught first, since it compares false with both limits and would pass the next
    // check. It goes out as 0, while 1.2 goes out as 1 and -0.1 as 0.
    if (std::isnan(result)) {
        logger.log(kernel::LogLevelE::WARNING, "BaseMiniGameScreen", "received NaN result\n" + joined(history_));
        return onResult.execute(0.0);
    }
    if (result < 0 || result > 1) {
        logger.log(kernel::LogLevelE::WARNING, "BaseMiniGameScreen",
                   "received result outside of limits\n" + joined(history_));
        return onResult.execute(numbers::clamp(result, 0, 1));
    }
    onResult.execute(result);
}

// The time counts from construction: a message at 4500 ms on a screen constructed at 2000 ms
// begins with "2.5s: ".
void BaseMiniGameScreen::debug(const std::string& message) {
    const double seconds = (runtime::now() - constructedAt_) / 1000;
    history_.push_back(fmt::format("{:.1f}s: {}", seconds, message));
}

void BaseMiniGameScreen::followFingers(TouchEvent& event) {
    if (followFingerIds(event, fingersDown_)) lastFingerAt_ = runtime::now();
}

Ref<MiniGameTapGuard> BaseMiniGameScreen::tapGuard() const {
    if (!lastFingerAt_) return nullptr;
    // If a finger last came down or lifted 200 ms ago, 300 ms are left. With a finger still down
    // the rest may be negative; the guard is made all the same and waits for the lift.
    const double restLeft = TAPPING_REST_MS - (runtime::now() - *lastFingerAt_);
    if (fingersDown_.empty() && restLeft <= 0) return nullptr;
    return make<MiniGameTapGuard>(fingersDown_, restLeft);
}

MiniGameTapGuard::MiniGameTapGuard(std::vector<int> fingersDown, double restLeftMs)
    : fingersDown_(std::move(fingersDown)), restLeftMs_(restLeftMs) {}

void MiniGameTapGuard::initialize() {
    LayoutGroupLocaled::initialize();
    makeTouchCatcher(*this);
    // With a finger still down no wait begins here; `followFingers` starts it when the last one
    // lifts.
    if (fingersDown_.empty()) waitForRest(restLeftMs_);
}

void MiniGameTapGuard::addedToStage() {
    LayoutGroupLocaled::addedToStage();
    listenToStage(true);
}

void MiniGameTapGuard::removedFromStage() {
    listenToStage(false);
    LayoutGroupLocaled::removedFromStage();
}

void MiniGameTapGuard::dispose() {
    resting_.cancel();
    listenToStage(false);
    LayoutGroupLocaled::dispose();
}

// Leaves the stage it listened to before joining the current one, so repeated calls never listen
// twice. The old stage is held weakly because the guard does not own it.
void MiniGameTapGuard::listenToStage(bool listen) {
    if (auto* stage = listened_.get()) stage->onTouch.remove(bind(this, &MiniGameTapGuard::followFingers));
    listened_ = nullptr;
    if (!listen || !stage() || isDisposed()) return;
    listened_ = stage();
    // On the stage, since a finger that was down on the game still reports to the game's old ancestors.
    stage()->onTouch.add(bind(this, &MiniGameTapGuard::followFingers));
}

void MiniGameTapGuard::followFingers(TouchEvent& event) {
    if (!followFingerIds(event, fingersDown_)) return;
    // Each finger that comes down or lifts ends the running wait. The full rest begins only when
    // the last finger is up, so lifting one of two starts nothing.
    resting_.cancel();
    if (fingersDown_.empty()) waitForRest(BaseMiniGameScreen::TAPPING_REST_MS);
}

void MiniGameTapGuard::waitForRest(double ms) {
    resting_.cancel();
    resting_ = runtime::setTimeout(bind(this, &MiniGameTapGuard::rested), std::max(ms, 0.0));
}

// A guard without a parent has nothing to be removed from and is disposed of directly.
void MiniGameTapGuard::rested() {
    if (parent()) {
        removeFromParent(true);
    } else {
        dispose();
    }
}

// The listener goes first, so that disposing of the countdown cannot count as time over. Does
// nothing without a countdown, so callers need not check.
void BaseMiniGameScreen::dropCountdown() {
    if (!countdown_) return;
    countdown_->onComplete.remove(bind(this, &BaseMiniGameScreen::timeOver));
    countdown_->dispose();
    countdown_ = nullptr;
}

}  // namespace gui
