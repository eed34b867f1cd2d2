#pragma once

#include "platform/tween/Tween.h"

namespace tween {

/// Runs tweens one after another, and may repeat the whole:
///
///     pulse_ = make<tween::Timeline>(tween::Options{.repeat = tween::ENDLESS, .repeatDelay = 2});
///     pulse_->to(*icon, 0.2, {tween::scale(1.2)}).to(*icon, 0.2, {tween::scale(1)});
///
/// A step keeps the start values of its first run. The timeline ends when all its tweens have been killed or have
/// lost their targets.
class Timeline final : public Animation {
public:
    explicit Timeline(Options options = {}) : Animation(0, std::move(options)) {}

    template <class Target>
    Timeline& to(Target& target, double seconds, Goals<Target> goals, Options options = {}) {
        return append(*make<Tween>(target, seconds, std::move(goals.channels), std::move(options)), true);
    }

    Timeline& wait(double seconds);
    Timeline& call(const Callback<>& callback);

    void kill() override;

private:
    struct Step {
        double startsAt;
        Ref<Animation> animation;
        bool hasTarget;
    };

    Timeline& append(Animation& step, bool hasTarget);
    void render(int run, double time) override;
    bool abandoned() const override;
    void seekSteps(double time);

    std::vector<Step> steps_;
    int run_ = 0;
};

}  // namespace tween
