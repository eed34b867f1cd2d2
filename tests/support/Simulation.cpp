#include "support/Simulation.h"

#include <fstream>
#include <thread>

#include "platform/core/numbers.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/EventLoop.h"
#include "platform/runtime/File.h"
#include "platform/runtime/HttpClient.h"
#include "platform/runtime/loop.h"
#include "support/HeldReplies.h"

namespace support {
namespace {

namespace fs = std::filesystem;
namespace loop = runtime::loop;
using namespace std::chrono_literals;
using RealClock = std::chrono::steady_clock;

/// An endless chain of immediate timeouts must not stop time.
constexpr int MAX_TURNS_PER_MOMENT = 1000;
/// Nor must an endless chain of transfers hang a test.
constexpr auto REAL_TIME_LIMIT = 300s;
constexpr auto POLL_PERIOD = 200us;

fs::path makeTempFolder() {
    std::string pattern = fs::temp_directory_path() / "quorbits-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("Unable to make a temporary folder.");
    return pattern;
}

void writeFile(const fs::path& path, std::string_view bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

runtime::Clock::Duration toDuration(double ms) {
    return runtime::Clock::Duration(numbers::toInt64(numbers::round(ms * 1000)));
}

Callback<std::string> appendTo(std::vector<std::string>& lines) {
    return unowned([&lines](const std::string& line) { lines.push_back(line); });
}

/// The address, without its query, of the first transfer that has neither ended nor been held back by a server of the
/// test.
std::optional<std::string> awaitedTransfer() {
    for (const runtime::HttpClient::Unfinished& transfer : runtime::HttpClient::instance().unfinished()) {
        if (!HeldReplies::held(transfer.localPort)) return text::split(transfer.url, "?").front();
    }
    return std::nullopt;
}

/// As `awaitedTransfer`, and any other source at work, such as an unzip.
std::optional<std::string> awaitedWork() {
    if (std::optional<std::string> transfer = awaitedTransfer()) return transfer;
    if (loop::sourcesBusy(&runtime::HttpClient::instance())) return "an unzip";
    return std::nullopt;
}

}  // namespace

Simulation::Simulation() : folder_(makeTempFolder()) {
    runtime::setClock(&clock);
    runtime::File::setRoot(runtime::File::Root::Package, folder_ / "package");
    runtime::File::setRoot(runtime::File::Root::Storage, folder_ / "storage");
    runtime::seedRandom(1);
    boot();
}

Simulation::~Simulation() {
    core::resetStatics();
    runtime::setClock(nullptr);
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

void Simulation::advance(double ms) {
    runTo(clock.time + toDuration(ms), true);
}

void Simulation::skip(double ms) {
    runTo(clock.time + toDuration(ms), false);
    runTo(clock.time, true);
}

void Simulation::frames(int count) {
    for (int i = 0; i < count; ++i) {
        if (!runtime::isActive()) throw std::logic_error("There are no frames in the background.");
        runTo(loop::nextFrameDue(), true);
    }
}

bool Simulation::runUntil(const std::function<bool()>& condition, double limitMs) {
    const Duration end = clock.time + toDuration(limitMs);
    const RealTime deadline = RealClock::now() + REAL_TIME_LIMIT;
    lastNews_ = RealClock::now();
    while (!awaitTransfers(condition, deadline)) {
        if (clock.time >= end || RealClock::now() > deadline) return false;
        clock.time = nextStop(end, true);
        if (turn()) lastNews_ = RealClock::now();
        loop::frameIfDue();
    }
    return true;
}

void Simulation::finishTransfers() {
    lastNews_ = RealClock::now();
    awaitTransfers([] { return false; }, RealClock::now() + REAL_TIME_LIMIT);
}

void Simulation::restart() {
    clock.wallTimeAtStart = clock.wallTime();
    clock.bootTimeAtStart = clock.sinceBoot();
    clock.time = {};
    boot();
}

void Simulation::writePackageFile(const std::string& path, std::string_view bytes) const {
    writeFile(folder_ / "package" / path, bytes);
}

void Simulation::writeStorageFile(const std::string& path, std::string_view bytes) const {
    writeFile(folder_ / "storage" / path, bytes);
}

void Simulation::boot() {
    core::resetStatics();
    runtime::Device& device = runtime::device();
    device.preferredLanguages = {"en-US"};
    device.debugOutput = appendTo(traces);
    device.warningOutput = appendTo(platformWarnings);
    device.openUrl = appendTo(openedUrls);
}

bool Simulation::turn() {
    if (repeatable) endTransfers();
    return loop::turn();
}

void Simulation::endTransfers() {
    const RealTime start = RealClock::now();
    runtime::HttpClient& http = runtime::HttpClient::instance();
    while (!http.moveQuietly()) {
        const std::optional<std::string> awaited = awaitedTransfer();
        if (!awaited) return;
        guardAgainstHang(*awaited, start);
        std::this_thread::sleep_for(POLL_PERIOD);
    }
}

void Simulation::runTo(Duration end, bool withFrames) {
    while (true) {
        runDueWork();
        if (withFrames) loop::frameIfDue();
        if (clock.time >= end) return;
        clock.time = nextStop(end, withFrames);
    }
}

void Simulation::runDueWork() {
    for (int count = 0; count < MAX_TURNS_PER_MOMENT; ++count) {
        turn();
        if (loop::nextTimerDue().value_or(Duration::max()) > clock.time) return;
    }
}

Simulation::Duration Simulation::nextStop(Duration end, bool withFrames) const {
    Duration stop = loop::nextTimerDue().value_or(end);
    if (withFrames && runtime::isActive()) stop = std::min(stop, loop::nextFrameDue());
    return std::min(stop > clock.time ? stop : clock.time + 1ms, end);
}

/// Does all that can be done without time passing, and returns whether the condition came to hold.
bool Simulation::awaitTransfers(const std::function<bool()>& condition, RealTime deadline) {
    int turnsWithoutNews = 0;
    while (true) {
        const RealTime realNow = RealClock::now();
        // The transfers are looked at before the condition. A server of the test takes a request and holds its reply
        // back in one step, on its own thread, so a reply that is held back here has its request seen by the
        // condition, and time cannot go on past the moment at which the request came.
        const std::optional<std::string> awaited = awaitedWork();
        if (condition()) return true;
        if (awaited) {
            guardAgainstHang(*awaited, lastNews_);
        } else {
            lastNews_ = realNow;
        }
        const bool timerDue = loop::nextTimerDue().value_or(Duration::max()) <= clock.time;
        const bool hasWork = timerDue && ++turnsWithoutNews < MAX_TURNS_PER_MOMENT;
        if (realNow > deadline || !(hasWork || awaited)) return false;

        if (turn()) {
            lastNews_ = RealClock::now();
        } else if (!hasWork) {
            std::this_thread::sleep_for(POLL_PERIOD);
        }
    }
}

void Simulation::guardAgainstHang(const std::string& awaited, RealTime since) const {
    if (RealClock::now() - since <= hangLimit) return;
    throw std::runtime_error(
        fmt::format("Waited {} ms in real time for {}, which neither ended nor was held back by "
                    "a server of the test.",
                    hangLimit.count(), awaited));
}

}  // namespace support
