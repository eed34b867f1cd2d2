#include <cstdlib>

#include "kernel/log/LogVO.h"
#include "support/journey/Journey.h"
#include "support/journey/Monkey.h"

namespace {

using support::players::afterTutorial;
using support::players::veteran;

/// The suite plays a short run; the soak sets QUORBITS_MONKEY_EVENTS for the long one, and QUORBITS_MONKEY_SEED to
/// play other events than the suite's.
constexpr int SHORT_RUN_EVENTS = 500;

int eventsToPlay() {
    const char* events = std::getenv("QUORBITS_MONKEY_EVENTS");
    return events ? std::max(1, std::atoi(events)) : SHORT_RUN_EVENTS;
}

std::uint64_t seedOffset() {
    const char* seed = std::getenv("QUORBITS_MONKEY_SEED");
    return seed ? std::strtoull(seed, nullptr, 10) : 0;
}

/// A careless player on every screen. Warnings are the game's answer to what the monkey does (a tap on something that
/// the player cannot afford, a lost context); an error is a fault.
class Monkey : public support::Journey {
protected:
    Monkey() { log.allow(""); }

    void play(const devserver::DevServer::Setup& player, std::uint64_t seed) {
        game.startAs(player);
        ASSERT_TRUE(game.waitForScreen("home"));
        support::Monkey monkey(game, *this, seed + seedOffset());
        ASSERT_TRUE(monkey.reachMap()) << "The map never took taps.";
        monkey.play(eventsToPlay());
        EXPECT_EQ(monkey.played(), eventsToPlay()) << monkey.recent() << "The log ends with:\n" << lastRecords();
        EXPECT_TRUE(monkey.onMap()) << "The log ends with:\n" << lastRecords();
        for (const kernel::LogVO& record : log.records()) {
            if (record.level >= kernel::LogLevelE::ERROR) ADD_FAILURE() << "Logged: " << record.message;
        }
        std::cout << "Monkey played " << monkey.played() << " events and reached the map " << monkey.mapVisits()
                  << " times.\n";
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

}  // namespace
