#pragma once

#include "platform/core/core.h"

namespace kernel {

/// Knows what the combat scene has under way, so that a rematch or the exit can cancel all of it at once.
struct CombatTimings {
    /// An object that the scene tweens.
    static void addTween(Object& target);
    static void removeTween(Object& target);
    static void killTweens();

    /// A callback that the scene has given to the frame scheduler.
    static void addCall(const Callback<>& call);
    static void removeCall(const Callback<>& call);
    static void killCalls();
};

}  // namespace kernel
