/*
 * Advances one shared state per draw, turns it into a fraction and records each draw in the battle
 * log and the logger. Seed and draw count are set separately, so synchronising with the server
 * takes both setters.
 */
#include "kernel/combat/Seed.h"

#include <fmt/format.h>

#include "kernel/combat/BattleLog.h"
#include "kernel/log/Logger.h"

namespace kernel {
namespace {

constexpr std::int64_t MULTIPLIER = 16807;
constexpr std::int64_t MODULUS = 2147483647;
constexpr std::int32_t RESOLUTION = 100000;

const core::OnReset forgetState([] { Seed::instance() = {}; });

}  // namespace

Seed& Seed::instance() {
    static Seed generator;
    return generator;
}

// The product is taken in 16-bit halves, exactly as the server does. A plain multiplication and remainder would
// disagree with it for negative states and for the modulus itself.
std::int32_t Seed::step(std::int32_t state) {
    const std::int64_t high = MULTIPLIER * (state >> 16);
    std::int64_t next = MULTIPLIER * (state & 0xFFFF);
    next += (high & 0x7FFF) << 16;
    // Bits from 2^31 upwards are added back at the bottom, because 2^31 leaves remainder 1 for
    // this modulus. For state 131072, high is 33614; its low 15 bits, 846, shifted give 55443456,
    // and the carry of 1 makes 55443457.
    next += high >> 15;
    if (next > MODULUS) next -= MODULUS;
    return static_cast<std::int32_t>(next);
}

std::int32_t Seed::fromServer(std::uint64_t seed) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(seed));
}

void Seed::setSeed(std::int32_t seed) {
    seed_ = seed;
    logPosition("set seed value");
}

void Seed::setIterator(std::uint32_t iterator) {
    iterator_ = iterator;
    logPosition("set seed index");
}

double Seed::random() {
    seed_ = step(seed_);
    // From seed 1 the first draw moves the state to 16807 and returns 0.16807.
    const double value = static_cast<double>(seed_ % RESOLUTION) / RESOLUTION;
    ++iterator_;
    BattleLog::instance().addToLog(
        fmt::format("Seed index: {} | value: {} | random: {}", iterator_, seed_, numbers::toText(value)),
        BattleLog::NEUTRAL, BattleLog::TECHNICAL);
    logPosition("last used seed");
    return value;
}

void Seed::logPosition(const char* event) const {
    Logger::instance().log(LogLevelE::INFO, "Seed", fmt::format("{} - {}: {}", event, iterator_, seed_));
}

}  // namespace kernel
