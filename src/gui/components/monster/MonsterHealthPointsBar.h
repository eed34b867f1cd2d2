#pragma once

#include "gui/components/core/LayoutGroupLocaled.h"
#include "gui/components/rewards/IRewardAnimationParticipant.h"
#include "kernel/enums/PlayerEnums.h"

namespace kernel {
class TimerVO;
}

namespace gui {

class ClockComponent;
class ProgressBarComponent;

/// A monster's health as a green bar over a yellow one, with the health and its maximum written on it. A change runs
/// in two steps: the bar that moves first shows the difference in yellow and the other follows. While the monster
/// regenerates, the countdown to full health shows and a light sweeps over the bar. The owner hands it every value;
/// it reads no monster itself.
class MonsterHealthPointsBar : public LayoutGroupLocaled, public IRewardAnimationParticipant {
public:
    static constexpr double HEIGHT = 12;
    static constexpr double MIN_SECONDS = 0.25;
    static constexpr double MAX_SECONDS = 1;
    static constexpr double REWARD_SECONDS = 0.5;

    MonsterHealthPointsBar();
    void dispose() override;

    /// With a delta the change from `animateStart` (else `current`) is animated, within `animateMax` (else `max`).
    void setHp(double current, double max, double animateDelta = numbers::NOT_SET,
               double animateStart = numbers::NOT_SET, double animateMax = numbers::NOT_SET);
    kernel::TimerVO* regeneration() const { return regeneration_; }
    void setRegeneration(kernel::TimerVO* timer);

    void initRewardAnimation(kernel::AnimatedRewardE kind) override;
    void startRewardAnimation(int delta) override;
    void completeRewardAnimation(bool force) override;

    ProgressBarComponent& backBar() const { return *back_; }
    ProgressBarComponent& frontBar() const { return *front_; }
    std::string text() const;
    bool clockShown() const;
    bool shimmerShown() const;
    bool animating() const { return animating_; }

protected:
    void initialize() override;
    void draw() override;

private:
    /// The numbers that the tweens move.
    class Runner final : public Object {
    public:
        double start = 0;
        double value = 0;
        double maximum = 0;
        double goal = 0;
    };

    void redraw();
    void animateHealth();
    void firstStep();
    void firstEnd();
    void secondStep();
    void secondEnd();
    void rewardStep();
    void rewardEnd();
    void showText(double value, double maximum);
    void applyRegeneration();
    void setupShimmer();
    /// Whether the health and the countdown changed their size or place to stay apart.
    bool fitTexts();
    void killTweens();

    double health_ = numbers::NOT_SET;
    double maximum_ = numbers::NOT_SET;
    bool healthPending_ = false;
    double delta_ = numbers::NOT_SET;
    double start_ = numbers::NOT_SET;
    double animationMaximum_ = numbers::NOT_SET;
    Ref<Runner> runner_ = make<Runner>();
    bool animating_ = false;
    double seconds_ = 0;
    Weak<ProgressBarComponent> first_;
    Weak<ProgressBarComponent> second_;
    Ref<kernel::TimerVO> regeneration_;
    bool regenerationPending_ = false;
    std::optional<kernel::AnimatedRewardE> rewardKind_;
    double shimmerWidth_ = numbers::NOT_SET;

    Ref<ProgressBarComponent> back_;
    Ref<ProgressBarComponent> front_;
    Ref<Label> label_;
    Ref<ClockComponent> clock_;
    Ref<LayoutGroup> shimmer_;
    Ref<AtlasImageLoader> leftReflection_;
    Ref<AtlasImageLoader> rightReflection_;
};

}  // namespace gui
