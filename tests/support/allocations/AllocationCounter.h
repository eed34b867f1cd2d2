#pragma once

#include <cstddef>

// Counts every allocation through `operator new` in the program that links this library, so that a test can show
// that a hot path allocates nothing. Only the suites that need the count link it.
namespace support {

std::size_t allocationCount();

}  // namespace support
