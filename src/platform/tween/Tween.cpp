/*
 * Moves properties of one target from their starts to their goals, and builds delayed calls from
 * tweens without a target. When a tween begins, it reads the starts that are still unset and takes
 * its properties away from the target's other running tweens, which it finds in the list shared by
 * all animations. Each render then writes the values for the eased progress. A second list
 * remembers delayed calls by callback, so that they can be cancelled.
 */
#include "platform/tween/Tween.h"

#include <cmath>

namespace tween {
namespace {

// Holds both weakly, so the record prolongs the life of neither receiver nor tween. It has its own
// callback because kill clears the tween's.
struct DelayedCall {
    Callback<> callback;
    Weak<Tween> tween;
};

std::vector<DelayedCall> delayedCalls;
const core::OnReset forgetDelayedCalls([] { delayedCalls.clear(); });

const Channel* findProperty(const std::vector<Channel>& channels, const Channel& like) {
    for (const Channel& channel : channels) {
        // Compares addresses: each accessor type has its own IDENTITY variable.
        if (channel.property == like.property) return &channel;
    }
    return nullptr;
}

}  // namespace

Tween::Tween(const Subject& subject, double duration, std::vector<Channel> channels, Options options)
    : Animation(duration, std::move(options)), subject_(subject), channels_(std::move(channels)) {}

Tween& Tween::startingAt(const std::vector<Channel>& starts) {
    for (Channel& channel : channels_) {
        if (const Channel* start = findProperty(starts, channel)) channel.start = start->goal.value;
    }
    // Also sets properties that the tween has no goal for; those are set once and not moved.
    for (const Channel& start : starts) start.set(subject_.typed, start.goal.value);
    return *this;
}

Tween& Tween::reversed() {
    // Copied before the goals are overwritten. With alpha at 1 and a given 0, the goal becomes 1,
    // the start 0, and the target is set to 0.
    const std::vector<Channel> starts = channels_;
    for (Channel& channel : channels_) channel.goal.value = channel.get(subject_.typed);
    return startingAt(starts);
}

Ref<Tween> Tween::launched() {
    if (totalDuration() == 0) seek(0);
    return this;
}

void Tween::shift(const Subject& subject, const std::vector<Channel>& amounts) {
    if (!subject.object) return;
    for (const auto& animation : all()) {
        auto* tween = dynamic_cast<Tween*>(animation.get());
        if (!tween || !tween->active() || tween->target() != subject.object.get()) continue;
        for (Channel& channel : tween->channels_) {
            const Channel* amount = findProperty(amounts, channel);
            if (!amount) continue;
            // One that waits for its delay reads its start from the target, which moves below.
            if (!std::isnan(channel.start)) channel.start += amount->goal.value;
            channel.goal.value += amount->goal.value;
            for (double& point : channel.goal.waypoints) point += amount->goal.value;
        }
    }
    // A tween of x from 0 to 100 that stands at 40, shifted by 8, now runs from 8 to 108 with the
    // target at 48, so the next render makes no jump.
    for (const Channel& amount : amounts) amount.set(subject.typed, amount.get(subject.typed) + amount.goal.value);
}

void Tween::begin() {
    if (!target()) return;
    for (Channel& channel : channels_) {
        // A start that is already set stays, be it from startingAt or from a timeline's earlier
        // run.
        if (std::isnan(channel.start)) channel.start = channel.get(subject_.typed);
    }
    for (const auto& animation : all()) {
        // The cast relies on tweens being the only animations with a non-null target; another
        // class that overrides target() would break it.
        if (animation != this && animation->target() == target()) static_cast<Tween&>(*animation).surrender(channels_);
    }
}

void Tween::surrender(const std::vector<Channel>& taken) {
    // One still waiting for its delay keeps its channels, and takes them over itself when it
    // begins.
    if (!running()) return;
    const auto lost = std::erase_if(channels_, [&](const Channel& channel) { return findProperty(taken, channel); });
    if (lost > 0 && channels_.empty()) kill();
}

void Tween::render(int run, double time) {
    // Without a duration the goal is reached at once, and nothing is divided by zero.
    const double progress = duration_ > 0 ? time / duration_ : 1;
    // Runs count from 0, so a yoyo tween with repeat 1 ends back at its start.
    const bool backwards = options_.yoyo && run % 2 == 1;
    const double ratio = options_.ease(backwards ? 1 - progress : progress);
    // By index, because a setter may start a tween that takes channels away from this one.
    for (std::size_t i = 0; i < channels_.size() && active() && target(); ++i) {
        channels_[i].set(subject_.typed, channels_[i].valueAt(ratio));
    }
}

Ref<Tween> delayedCall(double seconds, const Callback<>& callback) {
    // Drops ended calls here, so the list does not grow with every call ever made.
    std::erase_if(delayedCalls, [](const DelayedCall& call) { return !call.tween || !call.tween->active(); });
    // Not launched, so even a delay of 0 waits for a tick.
    const auto tween =
        make<Tween>(nullptr, 0, std::vector<Channel>(), Options{.delay = seconds, .onComplete = callback});
    delayedCalls.push_back({callback.weak(), tween});
    return tween;
}

void killDelayedCallsTo(const Callback<>& callback) {
    for (const DelayedCall& call : delayedCalls) {
        if (call.tween && call.callback == callback) call.tween->kill();
    }
}

}  // namespace tween
