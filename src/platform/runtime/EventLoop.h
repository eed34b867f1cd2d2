#pragma once

// The client's one event thread, as game code sees it: timeouts, the application's events, and unseeded chance.

#include <cstdint>
#include <exception>
#include <string>

#include "platform/core/core.h"
#include "platform/runtime/Clock.h"

namespace runtime {

inline constexpr int FRAMES_PER_SECOND = 60;

/// A handle to a timeout or an interval. It is a plain value: dropping it cancels nothing.
class Timer {
public:
    Timer() = default;
    explicit Timer(std::uint64_t id) : id_(id) {}

    /// False once it has been cancelled, and for a timeout from the moment it begins to run.
    bool pending() const;
    /// Harmless when nothing is pending.
    void cancel();

private:
    std::uint64_t id_ = 0;
};

/// Calls back once, in a later turn even for 0 ms, and keeps the receiver alive until then. Timers that are due
/// together run in the order in which they were set.
Timer setTimeout(const Callback<>& callback, double delayMs);

/// Calls back again and again, until cancelled or until the receiver, which it holds weakly, is gone. Periods that were
/// missed are not made up for.
Timer setInterval(const Callback<>& callback, double periodMs);

struct ApplicationEvents {
    /// 60 times a second while the application is active, with the seconds that the previous frame lasted.
    Event<double> frame;
    /// After each frame, with the real milliseconds that this thread spent on it: the frame's listeners and the
    /// deletions that followed. For measuring only; nothing in the game may depend on it.
    Event<double> frameHandled;
    Event<> activate;
    Event<> deactivate;
    /// An exception left a callback. The loop goes on; without a listener, the exception leaves the loop instead.
    Event<const std::exception&> uncaughtError;
    /// The loop has ended: the last chance to store something.
    Event<> exiting;
};

ApplicationEvents& events();

/// An event by which parts of the application that know nothing of each other meet, such as "client_constructed".
Event<>& namedEvent(const std::string& name);

/// False while the application is in the background.
bool isActive();
/// Raises `activate` or `deactivate` on a change. The window calls it when it is restored or minimised.
void setActive(bool active);

/// Runs the loop in real time until `requestExit`.
void run();
/// Ends the loop after the current turn; the program then ends with `status`.
void requestExit(int status = 0);
bool exitRequested();
int exitStatus();

/// Uniform in [0, 1). Never for anything that the server replays.
double random();
/// Makes the draws repeatable. A run starts from QUORBITS_RANDOM_SEED if that is set.
void seedRandom(std::uint64_t seed);
/// 128 bits of the system's entropy as 32 hexadecimal digits, for names that no other run or device may give again.
/// They never come from `random`, which a setting can seed and which 32 bits of seed start.
std::string uniqueKey();

}  // namespace runtime
