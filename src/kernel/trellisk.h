#pragma once

/// Opens the setters of the static service holders. They take a `const trellisk::Access&` that their headers only
/// declare, so nothing can call them but the start-up code, which includes this file and passes `trellisk::ACCESS`.
namespace trellisk {

struct Access {};

inline constexpr Access ACCESS;

}  // namespace trellisk
