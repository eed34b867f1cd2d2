#pragma once

// Tweens of numeric properties, and delayed calls on the same clock:
//
//     tween::to(*icon, 0.3, {tween::alpha(0), tween::scale(2)},
//               {.delay = 0.1, .ease = tween::easeOut(tween::Curve::Back), .onComplete = bind(this, &Badge::onGone)});

#include "platform/tween/Animation.h"
#include "platform/tween/properties.h"

namespace tween {

/// Moves properties of one target, which it holds weakly. When its delay ends it reads their start values and takes
/// them over from the target's running tweens; a tween that so loses all its properties never completes.
///
/// One with neither duration nor delay completes inside the call that makes it.
class Tween final : public Animation {
public:
    /// The target as the class that the channels were made for.
    struct Subject {
        template <class Target>
        Subject(Target& target) : object(&target), typed(&target) {}
        Subject(std::nullptr_t) {}

        Weak<Object> object;
        void* typed = nullptr;
    };

    Tween(const Subject& subject, double duration, std::vector<Channel> channels, Options options);

    const Object* target() const override { return subject_.object; }

    /// Sets the start values at once, even when the tween is delayed.
    Tween& startingAt(const std::vector<Channel>& starts);
    /// Makes the goals the start values, and the target's present values the goals.
    Tween& reversed();
    /// Completes it now if it takes no time at all.
    Ref<Tween> launched();
    /// Moves those properties of the target by the amounts that the channels give as their goals, and with them the
    /// starts, waypoints and goals of every tween of the target that has not ended.
    static void shift(const Subject& subject, const std::vector<Channel>& amounts);

private:
    void begin() override;
    void render(int run, double time) override;
    bool abandoned() const override { return subject_.object.expired(); }
    void surrender(const std::vector<Channel>& taken);

    Subject subject_;
    std::vector<Channel> channels_;
};

template <class Target>
Ref<Tween> to(Target& target, double seconds, Goals<Target> goals, Options options = {}) {
    return make<Tween>(target, seconds, std::move(goals.channels), std::move(options))->launched();
}

/// From the given values, which are set at once, to those that the target has now.
template <class Target>
Ref<Tween> from(Target& target, double seconds, Goals<Target> starts, Options options = {}) {
    return make<Tween>(target, seconds, std::move(starts.channels), std::move(options))->reversed().launched();
}

template <class Target>
Ref<Tween> fromTo(Target& target, double seconds, Goals<Target> starts, Goals<Target> goals, Options options = {}) {
    const auto tween = make<Tween>(target, seconds, std::move(goals.channels), std::move(options));
    return tween->startingAt(starts.channels).launched();
}

/// Moves the target by the given amounts, `shiftTweensOf(*icon, {tween::x(8)})`, together with every tween of it that
/// moves those properties, running or still waiting: each goes on along its own course and ease, only displaced, and
/// ends when it would have.
template <class Target>
void shiftTweensOf(Target& target, Goals<Target> amounts) {
    Tween::shift(target, amounts.channels);
}

/// Calls back at the first frame after the delay, never inside this call, and keeps the receiver alive until then.
Ref<Tween> delayedCall(double seconds, const Callback<>& callback);

/// Cancels every delayed call of an equal callback. `kill()` on the handle cancels one.
void killDelayedCallsTo(const Callback<>& callback);

}  // namespace tween
