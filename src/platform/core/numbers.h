#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

/// The one way to convert, round and print reals. The server replays every fight, so these rules are protocol.
namespace numbers {

inline constexpr double NOT_SET = std::numeric_limits<double>::quiet_NaN();
inline constexpr double INFINITE = std::numeric_limits<double>::infinity();
inline constexpr double PI = 3.141592653589793;

/// Towards zero, wrapping modulo 2^32. NaN and the infinities give 0.
std::int32_t toInt32(double value);
std::uint32_t toUint32(double value);
/// The same for times, seeds and whole JSON numbers, which need more than 32 bits: towards zero, wrapping modulo 2^64.
std::int64_t toInt64(double value);

/// To the nearest whole number; halves go up, so -2.5 gives -2.
double round(double value);

/// These give NaN when any operand is NaN.
double min(double a, double b);
double max(double a, double b);
double clamp(double value, double lowest, double highest);

/// Whether two reals are equal, counting NaN as equal to NaN: the test for a setter whose NaN means "not set".
bool same(double a, double b);

/// The shortest text that reads back as `value`: "5", "0.25", "1e+21", "NaN", "Infinity"; never "-0".
std::string toText(double value);

/// A real as a person should read it: `toText` of the value cut to the 15 significant digits that a real always
/// holds, so that the trace of binary arithmetic stays out of sight: 12 * 1.35 gives "16.2", not "16.200000000000003".
/// Never for a text that must read back as the same real.
std::string toShownText(double value);

/// With exactly `decimals` digits after the point.
std::string toFixed(double value, int decimals);

/// Reads a whole text as a decimal or "0x" number. Blanks around it are ignored, an empty text is 0, and anything
/// else is NaN.
double fromText(std::string_view text);

/// `fromText`, then `toInt32`: what is no number gives 0.
std::int32_t intFromText(std::string_view text);

/// These read the number that a text begins with ("12px" is 12), and give NaN when it begins with none.
double parseFloat(std::string_view text);
double parseInt(std::string_view text, int radix = 10);

}  // namespace numbers
