/*
 * Runs the application's work on one thread. Each round of `run` takes turns until no work is left
 * or a short budget is spent, raises a frame if one is due, then sleeps until the next timer,
 * frame or poll. A turn polls the sources, fires the due timers and collects garbage. Timers sit
 * in two tables that must change together, one by id and one by due time. These tables, the
 * listeners and the flags are reset as one, while the last timer id and the random generator carry
 * on.
 */
#include "platform/runtime/EventLoop.h"

#include <random>
#include <thread>

#include "platform/core/numbers.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/loop.h"

namespace runtime {
namespace {

using namespace std::chrono_literals;
using Duration = Clock::Duration;

// Times 1000 this makes 1e18, which fits a signed 64-bit count and leaves room to add the clock's
// time.
constexpr double MAX_DELAY_MS = 1e15;
// `fire` divides by the period, so a period of zero must never be scheduled.
constexpr Duration MIN_PERIOD = 1ms;
/// How long a chain of immediate timeouts may hold up a frame.
constexpr Duration CATCH_UP_BUDGET = 4ms;
constexpr Duration BUSY_POLL_PERIOD = 1ms;
constexpr Duration IDLE_POLL_PERIOD = 100ms;

struct Scheduled {
    Callback<> callback;
    Duration due;
    std::optional<Duration> period;
};

struct LoopState {
    std::unordered_map<std::uint64_t, Scheduled> timers;
    // Sorted by due time, then by id; as ids only grow, timers due together fire in the order they
    // were set.
    std::set<std::pair<Duration, std::uint64_t>> agenda;
    std::vector<Weak<loop::Source>> sources;
    ApplicationEvents events;
    std::map<std::string, Event<>> namedEvents;
    std::optional<Duration> lastFrame;
    bool active = true;
    bool exitRequested = false;
    int exitStatus = 0;
};

LoopState& state() {
    static LoopState instance;
    return instance;
}

const core::OnReset forgetLoop([] { state() = {}; });

/// Not part of the state that is reset, so that a stale handle never names a newer timer.
std::uint64_t lastTimerId = 0;

// Zero, negative and NaN delays all fail the comparison and give 0; 16.6667 ms gives 16667.
Duration toDuration(double ms) {
    return Duration(ms > 0 ? numbers::toInt64(numbers::round(std::min(ms, MAX_DELAY_MS) * 1000)) : 0);
}

Timer schedule(std::uint64_t id, const Scheduled& timer) {
    state().agenda.emplace(timer.due, id);
    state().timers.emplace(id, timer);
    return Timer(id);
}

// The agenda's entry is looked up by the timer's own `due`, so that value may change only while
// the timer is unscheduled, as in `fire`.
std::optional<Scheduled> unschedule(std::uint64_t id) {
    const auto node = state().timers.extract(id);
    if (!node) return std::nullopt;
    state().agenda.erase({node.mapped().due, id});
    return node.mapped();
}

void fire(std::uint64_t id, Duration time) {
    std::optional<Scheduled> timer = unschedule(id);
    if (!timer || !timer->callback) return;
    if (const auto period = timer->period) {
        // Steps past the missed periods: due at 100 with period 30 and fired at 175, it moves by
        // 30 * (75 / 30 + 1) = 90 to 190. It is scheduled again before the callback runs, so that
        // the callback can cancel it.
        timer->due += *period * ((time - timer->due) / *period + 1);
        schedule(id, *timer);
    }
    loop::runGuarded(timer->callback);
}

void runDueTimers() {
    const Duration time = clock().elapsed();
    // The ids are copied first because callbacks change the agenda. A timer they set waits for the
    // next turn, and one they cancel is no longer found by `fire`.
    std::vector<std::uint64_t> due;
    for (const auto& [when, id] : state().agenda) {
        if (when > time) break;
        due.push_back(id);
    }
    for (const std::uint64_t id : due) fire(id, time);
}

template <class Work>
void guarded(Work work) {
    try {
        work();
    } catch (const std::exception& error) {
        if (events().uncaughtError.empty()) throw;
        events().uncaughtError.emit(error);
    }
}

void catchUp() {
    const Duration end = clock().elapsed() + CATCH_UP_BUDGET;
    bool more = true;
    while (more && clock().elapsed() < end) {
        more = loop::turn() || loop::nextTimerDue().value_or(Duration::max()) <= clock().elapsed();
    }
}

void sleepUntilWork() {
    const Duration time = clock().elapsed();
    Duration wake = time + (loop::sourcesBusy() ? BUSY_POLL_PERIOD : IDLE_POLL_PERIOD);
    if (const auto due = loop::nextTimerDue()) wake = std::min(wake, *due);
    if (isActive()) wake = std::min(wake, loop::nextFrameDue());
    // An overdue timer makes this span negative, which does not sleep at all.
    std::this_thread::sleep_for(wake - time);
}

std::mt19937_64& chance() {
    static std::mt19937_64 generator([] {
        const auto seed = environmentVariable("QUORBITS_RANDOM_SEED");
        return seed ? numbers::toUint32(numbers::fromText(*seed)) : std::random_device()();
    }());
    return generator;
}

}  // namespace

bool Timer::pending() const {
    return state().timers.contains(id_);
}

void Timer::cancel() {
    unschedule(std::exchange(id_, 0));
}

Timer setTimeout(const Callback<>& callback, double delayMs) {
    return schedule(++lastTimerId, {callback.strong(), clock().elapsed() + toDuration(delayMs), std::nullopt});
}

Timer setInterval(const Callback<>& callback, double periodMs) {
    const Duration period = std::max(toDuration(periodMs), MIN_PERIOD);
    return schedule(++lastTimerId, {callback.weak(), clock().elapsed() + period, period});
}

ApplicationEvents& events() {
    return state().events;
}

Event<>& namedEvent(const std::string& name) {
    return state().namedEvents[name];
}

bool isActive() {
    return state().active;
}

void setActive(bool active) {
    if (active == state().active) return;
    state().active = active;
    // Without this, the first frame after a pause would report the whole pause as its length
    // instead of 1/60 s.
    state().lastFrame.reset();
    (active ? events().activate : events().deactivate).emit();
}

void run() {
    while (!exitRequested()) {
        catchUp();
        loop::frameIfDue();
        sleepUntilWork();
    }
    events().exiting.emit();
}

void requestExit(int status) {
    state().exitRequested = true;
    state().exitStatus = status;
}

bool exitRequested() {
    return state().exitRequested;
}

int exitStatus() {
    return state().exitStatus;
}

double random() {
    constexpr int MANTISSA_BITS = std::numeric_limits<double>::digits;
    // The top 53 bits are scaled by 2^-53, so even a draw of all ones gives 1 - 2^-53 and never
    // rounds up to 1.
    return std::ldexp(static_cast<double>(chance()() >> (64 - MANTISSA_BITS)), -MANTISSA_BITS);
}

void seedRandom(std::uint64_t seed) {
    chance().seed(seed);
}

std::string uniqueKey() {
    std::random_device entropy;
    return fmt::format("{:08x}{:08x}{:08x}{:08x}", entropy(), entropy(), entropy(), entropy());
}

void loop::addSource(Source& source) {
    if (!lists::contains(state().sources, &source)) state().sources.emplace_back(source);
}

bool loop::sourcesBusy(const Source* besides) {
    const auto& sources = state().sources;
    return std::any_of(sources.begin(), sources.end(),
                       [besides](const Source* source) { return source && source != besides && source->busy(); });
}

bool loop::turn() {
    std::erase_if(state().sources, [](const Source* source) { return !source; });
    bool news = false;
    for (std::size_t i = 0, count = state().sources.size(); i < count; ++i) {
        // `poll` stands first so that earlier news cannot skip it, and each source has its own
        // guard so that one exception does not keep the others from their turn.
        guarded([&] { news = state().sources[i]->poll() || news; });
    }
    runDueTimers();
    core::collectGarbage();
    return news;
}

void loop::frameIfDue() {
    const Duration time = clock().elapsed();
    if (!isActive() || time < nextFrameDue()) return;
    const std::optional<Duration> previous = std::exchange(state().lastFrame, time);
    const double seconds = previous ? std::chrono::duration<double>(time - *previous).count() : 1.0 / FRAMES_PER_SECOND;
    const auto began = std::chrono::steady_clock::now();
    guarded([seconds] { events().frame.emit(seconds); });
    core::collectGarbage();
    events().frameHandled.emit(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count());
}

std::optional<Duration> loop::nextTimerDue() {
    if (state().agenda.empty()) return std::nullopt;
    return state().agenda.begin()->first;
}

Duration loop::nextFrameDue() {
    // Frames lie on a fixed grid, rounded up to the clock's unit, so that a second always holds exactly 60 of them.
    using Frames = std::chrono::duration<std::int64_t, std::ratio<1, FRAMES_PER_SECOND>>;
    // In microseconds, a frame at 20000 lies in slot 1, so the next is due at slot 2, 33334.
    // Rounded down to 33333, that time would still count as slot 1 and the same slot would come
    // due twice.
    const Frames last = std::chrono::floor<Frames>(state().lastFrame.value_or(Duration::zero()));
    return std::max(std::chrono::ceil<Duration>(last + Frames(1)), clock().elapsed());
}

void loop::runGuarded(const Callback<>& callback) {
    guarded(callback);
}

}  // namespace runtime
