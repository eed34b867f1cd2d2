#include <cstdlib>
#include <fstream>

#include "kernel/log/LogVO.h"
#include "platform/core/numbers.h"
#include "support/journey/Journey.h"
#include "support/journey/Monkey.h"

namespace {

using support::players::afterTutorial;
using support::players::veteran;

/// The suite plays a short run; the soak sets QUORBITS_MONKEY_EVENTS for the long one, and QUORBITS_MONKEY_SEED to
/// play other events than the suite's. QUORBITS_MONKEY_TRACE names a file for what was played, to compare two runs.
constexpr int SHORT_RUN_EVENTS = 500;
constexpr int REPLAYED_EVENTS = 300;

/// What the first events of a run take is its working set: screens, pictures and sounds met for the first time, and
/// the sanitizer's quarantine of freed blocks filling up. Memory is judged after them.
constexpr int WARM_UP_EVENTS = 2000;
/// Readings differ by up to 145 MB from one visit of the map to the next, with what the driver has in hand; over fewer
/// events than this their slope says little.
constexpr int JUDGED_EVENTS = 10'000;

int eventsToPlay() {
    const char* events = std::getenv("QUORBITS_MONKEY_EVENTS");
    return events ? std::max(1, numbers::toInt32(numbers::parseInt(events))) : SHORT_RUN_EVENTS;
}

std::uint64_t seedOffset() {
    const char* seed = std::getenv("QUORBITS_MONKEY_SEED");
    return seed ? std::strtoull(seed, nullptr, 10) : 0;
}

/// The resident memory at each visit of the map, and, for a run long enough, the least-squares slope of the readings
/// after the warm-up in MB per 1,000 events, which the soak judges.
std::string memoryReport(const std::vector<support::Monkey::MemoryReading>& readings) {
    std::string report;
    double count = 0, sumX = 0, sumY = 0, sumXX = 0, sumXY = 0;
    for (const auto& [events, residentMb] : readings) {
        report += fmt::format("Monkey memory after {} events: {:.1f} MB\n", events, residentMb);
        if (events < WARM_UP_EVENTS) continue;
        const double thousands = events / 1000.0;
        count += 1;
        sumX += thousands;
        sumY += residentMb;
        sumXX += thousands * thousands;
        sumXY += thousands * residentMb;
    }
    if (readings.empty() || readings.back().events < WARM_UP_EVENTS + JUDGED_EVENTS) return report;
    const double slope = (count * sumXY - sumX * sumY) / (count * sumXX - sumX * sumX);
    return report +
           fmt::format("Monkey memory grew by {:.2f} MB per 1,000 events after the first {}\n", slope, WARM_UP_EVENTS);
}

/// A careless player on every screen. Warnings are the game's answer to what the monkey does (a tap on something that
/// the player cannot afford, a lost context); an error is a fault. Every answer of the server reaches the game at a
/// moment set by the events, so that a seed plays the same game on any machine.
class Monkey : public support::Journey {
public:
    Monkey() {
        log.allow("");
        repeatable = true;
    }

    void TestBody() override {}

    /// Plays that many events, and returns each of them with its moment, then the calls that reached the server and
    /// what the game logged.
    std::vector<std::string> play(const devserver::DevServer::Setup& player, std::uint64_t seed, int events) {
        std::vector<std::string> trace;
        game.startAs(player);
        if (!game.waitForScreen("home")) return trace;
        support::Monkey monkey(game, *this, seed);
        monkey.trace = &trace;
        if (!monkey.reachMap()) {
            ADD_FAILURE() << "The map never took taps.";
            return trace;
        }
        monkey.play(events);
        EXPECT_EQ(monkey.played(), events) << monkey.recent() << "The log ends with:\n" << lastRecords();
        EXPECT_TRUE(monkey.onMap()) << "The log ends with:\n" << lastRecords();
        for (const kernel::LogVO& record : log.records()) {
            if (record.level >= kernel::LogLevelE::ERROR) ADD_FAILURE() << "Logged: " << record.message;
            trace.push_back(fmt::format("logged {} {}: {}", record.level.toString(), record.source, record.message));
        }
        for (const auto& call : server.calls()) {
            trace.push_back(fmt::format("call {} of {} bytes, {:x}", call.name, call.request.size(),
                                        std::hash<std::string_view>()(call.request)));
        }
        std::cout << memoryReport(monkey.memory()) << harnessReport(trace);
        std::cout << "Monkey played " << monkey.played() << " events and reached the map " << monkey.mapVisits()
                  << " times.\n";
        return trace;
    }

    void play(const devserver::DevServer::Setup& player, std::uint64_t seed) {
        const std::vector<std::string> trace = play(player, seed + seedOffset(), eventsToPlay());
        if (const char* file = std::getenv("QUORBITS_MONKEY_TRACE")) {
            std::ofstream out(file);
            for (const std::string& line : trace) out << line << "\n";
        }
    }

    /// What the harness itself holds by the end, and so counts in the memory: every log record, every call that reached
    /// the server and every line of the trace.
    std::string harnessReport(const std::vector<std::string>& trace) const {
        std::size_t bytes = 0;
        for (const kernel::LogVO& record : log.records())
            bytes += sizeof(record) + record.source.size() + record.message.size() + record.stackTrace.size();
        for (const auto& call : server.calls()) bytes += sizeof(call) + call.name.size() + call.request.size();
        for (const std::string& line : trace) bytes += sizeof(std::string) + line.size();
        constexpr double BYTES_PER_MB = 1 << 20;
        return fmt::format("Monkey's harness holds {:.2f} MB of log records, calls and trace lines\n",
                           static_cast<double>(bytes) / BYTES_PER_MB);
    }

    /// What the game said last, which tells why the monkey was stuck.
    std::string lastRecords() const {
        constexpr std::size_t SHOWN = 16;
        const auto& records = log.records();
        std::string lines;
        for (std::size_t index = records.size() > SHOWN ? records.size() - SHOWN : 0; index < records.size(); ++index) {
            lines += "  " + records[index].source + ": " + records[index].message + "\n";
        }
        return lines;
    }
};

TEST_F(Monkey, PlaysANewcomersGameWithoutHarm) {
    play(afterTutorial, 1);
}

TEST_F(Monkey, PlaysAVeteransGameWithoutHarm) {
    play(veteran, 2);
}

// Each run has a game, a server and a storage of its own, so that the second starts where the first did.
TEST(MonkeyReplay, TheSameSeedPlaysTheSameGameAgain) {
    const auto playOnce = [] { return Monkey().play(veteran, 3, REPLAYED_EVENTS); };
    const std::vector<std::string> first = playOnce();
    const std::vector<std::string> second = playOnce();
    const auto [mine, theirs] = std::ranges::mismatch(first, second);
    EXPECT_TRUE(mine == first.end() && theirs == second.end())
        << "The runs part after " << (mine - first.begin()) << " of " << first.size() << " lines: '"
        << (mine == first.end() ? "(end)" : *mine) << "' against '" << (theirs == second.end() ? "(end)" : *theirs)
        << "'";
}

}  // namespace
