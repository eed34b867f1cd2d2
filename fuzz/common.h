#pragma once

// What every fuzz target shares: the entry point that libFuzzer calls, and a quiet runtime.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz {

/// Sets the storage and the package to an empty temporary folder of its own, once.
void prepare();
/// Deletes what the input let go of, as the event loop would between two turns.
void endTurn();

}  // namespace fuzz

/// Each target defines this one function, which reads one input.
void fuzzOne(std::string_view bytes);

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
