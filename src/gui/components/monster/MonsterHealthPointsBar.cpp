/*
 * Shows a monster's health as two bars on top of each other with a text, and a countdown with a
 * shimmer while it regenerates. `setHp` and `setRegeneration` just store their values and mark
 * them pending; the next `draw` takes them up through `redraw`, at once or as a run in two steps,
 * where one bar goes ahead and the other follows. Reward animations use the same bars and the same
 * `runner_`, so from `initRewardAnimation` to `completeRewardAnimation` new health stays pending.
 * Whoever takes over the runner stops its old tween first, and `animating_` keeps late callbacks
 * of a stopped health run from drawing.
 */
#include "gui/components/monster/MonsterHealthPointsBar.h"

#include <cmath>

#include "gui/components/common/ClockComponent.h"
#include "gui/components/common/ProgressBarComponent.h"
#include "kernel/time/TimerVO.h"
#include "platform/tween/Tween.h"

namespace gui {
namespace {

// The reflections start this far outside the bar's left and right ends.
constexpr double REFLECTION_OVERHANG = 12;
constexpr double SWEEP_SECONDS = 2;
constexpr double SWEEP_DELAY = 1;
constexpr double CLOCK_RIGHT = 1;
/// Between the health and the countdown, where the bar is too narrow for the health in its middle.
constexpr double TEXT_GAP = 3;
constexpr int CLOCK_UNITS = 2;

bool isNumber(double value) {
    return !std::isnan(value);
}

}  // namespace

MonsterHealthPointsBar::MonsterHealthPointsBar() : LayoutGroupLocaled(AnchorLayout{}) {
    setHeight(HEIGHT);
}

void MonsterHealthPointsBar::initialize() {
    LayoutGroupLocaled::initialize();
    back_ = add<ProgressBarComponent>(fill(), false, false);
    back_->setStyle("yellow");
    back_->setLabelEnabled(false);
    // Added second, the green bar lies over the yellow one; while the two differ, the stretch
    // between their ends shows yellow.
    front_ = add<ProgressBarComponent>(fill(), false, false);
    front_->setStyle("greenNoBkg");
    front_->setLabelEnabled(false);
    label_ = add<Label>(centered(0, -1), "small_bold");
    clock_ = add<ClockComponent>({.right = CLOCK_RIGHT, .centerY = 0}, "small", false);
    clock_->setEntities(CLOCK_UNITS);
    clock_->setVisible(false);

    shimmer_ = add<LayoutGroup>(fill(), NoLayout{});
    leftReflection_ = shimmer_->add<AtlasImageLoader>("hud/frg/upgrade_reflection");
    rightReflection_ = shimmer_->add<AtlasImageLoader>("hud/frg/upgrade_reflection");
    rightReflection_->setScaleX(-1);
    shimmer_->setVisible(false);
    // Values handed over before this point are still pending, because `redraw` keeps them until
    // the parts exist; this mark lets the next `draw` show them.
    invalidate(Invalid::Data);
}

void MonsterHealthPointsBar::dispose() {
    // Comes first, while the reflections can still be reached: their sweeps repeat without end and
    // would not stop by themselves.
    killTweens();
    LayoutGroupLocaled::dispose();
    regeneration_ = nullptr;
    back_ = front_ = nullptr;
    label_ = nullptr;
    clock_ = nullptr;
    shimmer_ = nullptr;
    leftReflection_ = rightReflection_ = nullptr;
}

void MonsterHealthPointsBar::killTweens() {
    tween::killTweensOf(*runner_);
    if (leftReflection_) tween::killTweensOf(*leftReflection_);
    if (rightReflection_) tween::killTweensOf(*rightReflection_);
}

// A delta of NaN shows `current` at once and drops the values of an earlier animation. With a
// delta, a start or maximum that is NaN leaves the one from an earlier call in place. If there is
// no start at all, the run begins at `current`, which is then the health before the change.
void MonsterHealthPointsBar::setHp(double current, double max, double animateDelta, double animateStart,
                                   double animateMax) {
    animating_ = false;
    tween::killTweensOf(*runner_);
    health_ = current;
    maximum_ = max;
    if (!isNumber(animateDelta)) {
        delta_ = start_ = animationMaximum_ = numbers::NOT_SET;
    } else {
        delta_ = animateDelta;
        if (isNumber(animateStart)) start_ = animateStart;
        if (isNumber(animateMax)) animationMaximum_ = animateMax;
    }
    // Health and timer have a pending flag each, so a new timer does not start the health run
    // again, nor new health set the timer again.
    healthPending_ = true;
    invalidate(Invalid::Data);
}

void MonsterHealthPointsBar::setRegeneration(kernel::TimerVO* timer) {
    regeneration_ = timer;
    regenerationPending_ = true;
    invalidate(Invalid::Data);
}

void MonsterHealthPointsBar::draw() {
    if (isInvalid(Invalid::Data)) redraw();
    // Read before the base class draws, while the mark is sure to be there; the shimmer follows
    // after it, when the new width is known.
    const bool resized = isInvalid(Invalid::Size);
    LayoutGroupLocaled::draw();
    if (resized && clock_) setupShimmer();
    // The texts are measured in this pass; moved or shrunk ones are laid out again in the next.
    if (fitTexts()) invalidate(Invalid::Layout);
}

bool MonsterHealthPointsBar::fitTexts() {
    // On a narrow bar, such as the details' card on a 4:3 screen, the centred health would run into the countdown at
    // the right end: the health then keeps to the middle of the room left of the countdown, and both shrink as far as
    // they need to fit side by side.
    if (!label_ || !clock_) return false;
    const double width = actualWidth();
    const double text = label_->actualWidth();
    const double countdown = clock_->actualWidth();
    double scale = 1;
    double centre = 0;
    // With a width of 100, a text of 50 and a countdown of 30, the centred text would need 50 + 25
    // + 3 = 78, but the countdown starts at 69. The scale stays 1, as 95 / 80 is more than that;
    // the room ends at 66, and the text's centre moves by 33.5 - 50 = -16.5. On a bar 60 wide both
    // shrink to 55 / 80 = 0.6875.
    if (clock_->visible() && width > 0 && width / 2 + text / 2 + TEXT_GAP > width - CLOCK_RIGHT - countdown) {
        scale = std::min(1.0, (width - 2 * CLOCK_RIGHT - TEXT_GAP) / (text + countdown));
        const double roomRight = width - CLOCK_RIGHT - countdown * scale - TEXT_GAP;
        centre = (CLOCK_RIGHT + roomRight) / 2 - width / 2;
    }
    LayoutData data = label_->layoutData();
    // `draw` asks for another layout pass after a true, so unchanged values must give false, or
    // the passes would never end.
    if (scale == label_->scaleX() && centre == data.centerX) return false;
    label_->setScale(scale);
    clock_->setScale(scale);
    data.centerX = centre;
    label_->setLayoutData(data);
    return true;
}

void MonsterHealthPointsBar::redraw() {
    // During a reward the flag stays set, and `completeRewardAnimation` calls `redraw` again to
    // pick the health up.
    if (healthPending_ && !rewardKind_ && back_) {
        healthPending_ = false;
        if (!isNumber(delta_)) {
            for (auto* bar : {back_.get(), front_.get()}) {
                bar->setMax(maximum_);
                bar->setCurrent(health_);
            }
            showText(health_, maximum_);
        } else {
            animateHealth();
        }
    }
    if (regenerationPending_ && clock_) {
        regenerationPending_ = false;
        clock_->setVisible(regeneration_ && regeneration_->count() != 0);
        clock_->setTimer(regeneration_);
        // Must follow `setVisible`, because the shimmer is shown exactly while the clock is.
        setupShimmer();
    }
}

void MonsterHealthPointsBar::animateHealth() {
    auto& runner = *runner_;
    runner.start = isNumber(start_) ? start_ : health_;
    runner.value = runner.start;
    runner.maximum = isNumber(animationMaximum_) ? animationMaximum_ : maximum_;
    // The goal stays within the bar: start 90, delta 30 and maximum 100 end at 100, not at 120.
    runner.goal = numbers::clamp(runner.start + delta_, 0, runner.maximum);
    // Nothing to run when the back bar already stands at the result, as with healing at full
    // health.
    if (runner.goal == back_->current() && runner.maximum == back_->max()) return;

    // On a gain the yellow bar runs ahead and the green one fills up to it. On a loss the green
    // bar drops first, and the yellow one shows the lost part until it follows.
    first_ = runner.goal > runner.start ? back_ : front_;
    second_ = runner.goal > runner.start ? front_ : back_;
    // Twice the changed share of the bar, in seconds and within the limits: from 40 to 70 of 100
    // gives 30 * 2 / 100 = 0.6. The second step takes the same time again.
    seconds_ = numbers::clamp(std::abs(runner.goal - runner.start) * 2 / runner.maximum, MIN_SECONDS, MAX_SECONDS);
    for (auto* bar : {back_.get(), front_.get()}) {
        bar->setMax(runner.maximum);
        bar->setCurrent(runner.start);
    }
    showText(runner.start, runner.maximum);
    animating_ = true;
    tween::to(runner, seconds_, {tween::field<&Runner::value>(runner.goal)},
              {.ease = tween::easeOut(tween::Curve::Quad),
               .onUpdate = bind(this, &MonsterHealthPointsBar::firstStep),
               .onComplete = bind(this, &MonsterHealthPointsBar::firstEnd)});
}

void MonsterHealthPointsBar::firstStep() {
    if (!animating_ || !first_) return;
    first_->setCurrent(runner_->value);
    // The text goes with the first bar, so it has reached its final number before the second bar
    // moves.
    showText(runner_->value, runner_->maximum);
}

void MonsterHealthPointsBar::firstEnd() {
    if (!animating_ || !first_) return;
    auto& runner = *runner_;
    first_->setCurrent(runner.goal);
    showText(runner.goal, runner.maximum);
    // The one runner serves both steps: it goes back to the start and covers the same way for the
    // other bar, this time without touching the text.
    runner.value = runner.start;
    tween::to(runner, seconds_, {tween::field<&Runner::value>(runner.goal)},
              {.ease = tween::easeOut(tween::Curve::Quad),
               .onUpdate = bind(this, &MonsterHealthPointsBar::secondStep),
               .onComplete = bind(this, &MonsterHealthPointsBar::secondEnd)});
}

void MonsterHealthPointsBar::secondStep() {
    if (animating_ && second_) second_->setCurrent(runner_->value);
}

void MonsterHealthPointsBar::secondEnd() {
    if (!animating_ || !second_) return;
    second_->setCurrent(runner_->goal);
    animating_ = false;
    // A reward's own run leaves alone what `setHp` handed over meanwhile.
    if (!rewardKind_) delta_ = start_ = animationMaximum_ = numbers::NOT_SET;
}

void MonsterHealthPointsBar::showText(double value, double maximum) {
    // A run passes through fractions; cutting them off shows 70.9 as 70.
    if (label_) label_->setText(localized("ui", "proportionValue", {std::trunc(value), std::trunc(maximum)}));
}

void MonsterHealthPointsBar::setupShimmer() {
    const bool shown = clock_->visible();
    const double width = actualWidth();
    // Called after each resize and each new timer; unless visibility or width has changed, the
    // running sweeps go on instead of jumping back to their start.
    if (shimmer_->visible() == shown && numbers::same(width, shimmerWidth_)) return;
    shimmer_->setVisible(false);
    shimmerWidth_ = width;
    // The targets and the mask depend on the width, so the old sweeps end before new ones are
    // made.
    tween::killTweensOf(*leftReflection_);
    tween::killTweensOf(*rightReflection_);
    if (!shown) return;
    shimmer_->setVisible(true);
    const auto mask = make<AtlasImageLoader>("hud/bars/bar_monster_level_background", SCALED);
    mask->setSize(width, actualHeight());
    mask->validate();
    // The reflections begin outside the bar, and the mask cuts them off at its shape.
    shimmer_->setMask(mask);
    for (auto* reflection : {leftReflection_.get(), rightReflection_.get()}) reflection->setHeight(actualHeight());
    const tween::Options sweep{.ease = tween::easeInOut(tween::Curve::Quart), .repeat = tween::ENDLESS};
    leftReflection_->setX(-REFLECTION_OVERHANG);
    tween::to(*leftReflection_, SWEEP_SECONDS, {tween::x(width)}, sweep);
    rightReflection_->setX(width + REFLECTION_OVERHANG);
    auto delayed = sweep;
    // The right reflection sets off one second later, halfway through the left one's first sweep
    // of two seconds.
    delayed.delay = SWEEP_DELAY;
    tween::to(*rightReflection_, SWEEP_SECONDS, {tween::x(0)}, delayed);
}

// From here on `redraw` holds back new health, even before the animation itself starts.
void MonsterHealthPointsBar::initRewardAnimation(kernel::AnimatedRewardE kind) {
    rewardKind_ = kind;
}

void MonsterHealthPointsBar::startRewardAnimation(int delta) {
    if (!rewardKind_ || !back_) return;
    tween::killTweensOf(*runner_);
    auto& runner = *runner_;
    // A health run may have been stopped midway, so both bars go back to the stored values before
    // the reward counts on from them.
    for (auto* bar : {back_.get(), front_.get()}) {
        bar->setMax(maximum_);
        bar->setCurrent(health_);
    }
    showText(health_, maximum_);
    const tween::Options options{.onUpdate = bind(this, &MonsterHealthPointsBar::rewardStep),
                                 .onComplete = bind(this, &MonsterHealthPointsBar::rewardEnd)};
    runner.start = health_;
    runner.maximum = maximum_;
    // Plain health uses the same two steps as `setHp`, with a fixed time, and stays between 0 and
    // the maximum.
    if (*rewardKind_ == kernel::AnimatedRewardE::MONSTER_HP) {
        runner.value = health_;
        runner.goal = numbers::clamp(health_ + delta, 0, maximum_);
        first_ = delta > 0 ? back_ : front_;
        second_ = delta > 0 ? front_ : back_;
        animating_ = true;
        tween::to(runner, REWARD_SECONDS, {tween::field<&Runner::value>(runner.goal)},
                  {.onUpdate = bind(this, &MonsterHealthPointsBar::firstStep),
                   .onComplete = bind(this, &MonsterHealthPointsBar::firstEnd)});
        // `firstEnd` reads this for the second step, long after this method has returned.
        seconds_ = REWARD_SECONDS;
        return;
    }
    if (*rewardKind_ == kernel::AnimatedRewardE::MONSTER_MAXHP) {
        // Just the range grows here, and the health stays: 40 of 100 with a delta of 20 ends as 40
        // of 120.
        tween::to(runner, REWARD_SECONDS, {tween::field<&Runner::maximum>(maximum_ + delta)}, options);
        return;
    }
    // For the other kinds the value counts up from 0 and is added to health and maximum alike: 40
    // of 100 with a delta of 20 ends as 60 of 120.
    runner.value = 0;
    tween::to(runner, REWARD_SECONDS, {tween::field<&Runner::value>(delta)}, options);
}

void MonsterHealthPointsBar::rewardStep() {
    // `completeRewardAnimation` clears the kind, which turns a late callback into a no-op.
    if (!rewardKind_) return;
    const auto& runner = *runner_;
    if (*rewardKind_ == kernel::AnimatedRewardE::MONSTER_MAXHP) {
        for (auto* bar : {back_.get(), front_.get()}) bar->setMax(runner.maximum);
        showText(health_, runner.maximum);
        return;
    }
    for (auto* bar : {back_.get(), front_.get()}) {
        bar->setMax(maximum_ + runner.value);
        bar->setCurrent(health_ + runner.value);
    }
    showText(health_ + runner.value, maximum_ + runner.value);
}

void MonsterHealthPointsBar::rewardEnd() {
    rewardStep();
}

void MonsterHealthPointsBar::completeRewardAnimation(bool) {
    // The kind has to be cleared before `redraw`, which would otherwise go on holding back health
    // that came in during the reward.
    rewardKind_.reset();
    animating_ = false;
    tween::killTweensOf(*runner_);
    redraw();
}

// Usable before `initialize` and after `dispose` too, when there is no label and the text is
// empty.
std::string MonsterHealthPointsBar::text() const {
    return label_ ? label_->text() : std::string();
}

bool MonsterHealthPointsBar::clockShown() const {
    return clock_ && clock_->visible();
}

bool MonsterHealthPointsBar::shimmerShown() const {
    return shimmer_ && shimmer_->visible();
}

}  // namespace gui
