#pragma once

#include <string>
#include <string_view>

namespace text {

/// The plural category that a language puts a count in, by the standard rules that the system's Unicode library
/// carries: "zero", "one", "two", "few", "many" or "other". Polish puts 2 in "few" and 5 in "many"; Lithuanian puts
/// 21 in "one"; French puts 0 in "one". `locale` is a language code ("pl") or a locale ("pl_PL"); a language that the
/// library does not know puts every count in "other".
std::string pluralCategory(std::string_view locale, double count);

}  // namespace text
