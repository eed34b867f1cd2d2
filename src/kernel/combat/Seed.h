#pragma once

#include <cstdint>

namespace kernel {

/// The source of every random decision that the server replays: the minimal standard generator of Park and Miller,
/// with a count of its draws. The server hands out both and checks them after each round, so one draw too many or too
/// few invalidates a fight.
class Seed {
public:
    static Seed& instance();

    /// The state that follows `state`.
    static std::int32_t step(std::int32_t state);

    /// The generator's state from a seed as the server sends it, in 64 bits: its low 32 bits as a signed number. A
    /// conversion through a double would round away the low bits of a seed above 2^53.
    static std::int32_t fromServer(std::uint64_t seed);

    std::int32_t seed() const { return seed_; }
    void setSeed(std::int32_t seed);

    /// The number of draws.
    std::uint32_t iterator() const { return iterator_; }
    void setIterator(std::uint32_t iterator);

    /// One draw: a whole number of hundred-thousandths in [0, 1), or in (-1, 0] while the state is negative.
    double random();

private:
    void logPosition(const char* event) const;

    std::int32_t seed_ = 0;
    std::uint32_t iterator_ = 0;
};

}  // namespace kernel
