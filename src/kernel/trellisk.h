#pragma once

/// Opens the setters of the static service holders, and the combat cache's key. They take a `const trellisk::Access&`
/// that their headers only declare, so that a caller must include this file and pass `trellisk::ACCESS`, and a search
/// for it finds every one: the start-up code, the combat cache, and the tests that put stand-ins in place.
namespace trellisk {

struct Access {};

inline constexpr Access ACCESS;

}  // namespace trellisk
