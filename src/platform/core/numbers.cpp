/*
 * Reading and printing go in opposite directions here. The readers trim a copy of the text, then
 * pass one shrinking view from sign to prefix to digits, each step consuming from the front what
 * it recognises. What is left over tells `fromText` whether the whole text was a number;
 * `parseFloat` and `parseInt` ignore it. To print, `toText` takes digits and an exponent from
 * `std::to_chars`, and `placePoint` sets them out. NaN marks a failed reading and survives the
 * multiplication by the sign.
 */
#include "platform/core/numbers.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/core/text.h"

namespace numbers {
namespace {

constexpr double TWO_TO_THE_32 = 4294967296.0;
constexpr double TWO_TO_THE_63 = 9223372036854775808.0;
constexpr double TWO_TO_THE_64 = 18446744073709551616.0;
// These two limits decide when `placePoint` turns to an exponent: 1e20 is written out in 21 digits
// while 1e21 is "1e+21", and 0.000001 is plain while a tenth of it is "1e-7".
constexpr int MOST_PLAIN_DIGITS = 21;
constexpr int MOST_LEADING_ZEROS = 6;
// Higher than any digit value, so one comparison with the radix rejects both foreign characters
// and digits too large.
constexpr int NO_DIGIT = 99;

int digitValue(char letter) {
    if (letter >= '0' && letter <= '9') return letter - '0';
    if (letter >= 'a' && letter <= 'z') return letter - 'a' + 10;
    if (letter >= 'A' && letter <= 'Z') return letter - 'A' + 10;
    return NO_DIGIT;
}

bool take(std::string_view& rest, std::string_view prefix) {
    if (!rest.starts_with(prefix)) return false;
    rest.remove_prefix(prefix.size());
    return true;
}

double takeSign(std::string_view& rest) {
    if (take(rest, "-")) return -1;
    take(rest, "+");
    return 1;
}

bool takeHexPrefix(std::string_view& rest) {
    return take(rest, "0x") || take(rest, "0X");
}

double takeDigits(std::string_view& rest, int radix) {
    // Without a single digit the result is NaN, not 0, so "0x" alone is no number.
    if (rest.empty() || digitValue(rest.front()) >= radix) return NOT_SET;
    double value = 0;
    for (; !rest.empty() && digitValue(rest.front()) < radix; rest.remove_prefix(1)) {
        value = value * radix + digitValue(rest.front());
    }
    return value;
}

double takeDecimal(std::string_view& rest) {
    if (take(rest, "Infinity")) return INFINITE;
    // `std::from_chars` would itself accept a minus sign, "inf" or "nan"; this test keeps "--5"
    // and "inf" from being numbers.
    if (rest.empty() || (digitValue(rest.front()) > 9 && rest.front() != '.')) return NOT_SET;
    double value = NOT_SET;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    // Out of range, `from_chars` leaves `value` untouched but still finds the end of the number.
    // `strtod` then tells the two cases apart: "1e999" gives infinity and "1e-999" gives 0.
    if (error == std::errc::result_out_of_range) value = std::strtod(std::string(rest.data(), end).c_str(), nullptr);
    rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
    return value;
}

/// Lays out the digits of a positive number whose decimal point stands `point` places after their start.
std::string placePoint(const std::string& digits, int point) {
    // With the digits "15", a `point` of 3 gives "150", 1 gives "1.5", -1 gives "0.015" and 23
    // gives "1.5e+22".
    const int count = static_cast<int>(digits.size());
    if (point > MOST_PLAIN_DIGITS || point <= -MOST_LEADING_ZEROS) {
        return fmt::format("{}{}{}e{:+}", digits.front(), count > 1 ? "." : "", digits.substr(1), point - 1);
    }
    if (point >= count) return digits + std::string(point - count, '0');
    if (point > 0) return digits.substr(0, point) + "." + digits.substr(point);
    return "0." + std::string(-point, '0') + digits;
}

}  // namespace

std::uint32_t toUint32(double value) {
    if (!std::isfinite(value)) return 0;
    // The signed 64-bit step is needed because casting a negative real straight to an unsigned
    // type is undefined. -1 stays -1 through `fmod` and becomes 4294967295.
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(std::fmod(value, TWO_TO_THE_32)));
}

std::int64_t toInt64(double value) {
    if (!std::isfinite(value)) return 0;
    if (std::abs(value) < TWO_TO_THE_63) return static_cast<std::int64_t>(value);
    // So large a real is whole, and so is its remainder, which fits the unsigned range once made positive.
    double wrapped = std::fmod(value, TWO_TO_THE_64);
    // `fmod` keeps the sign of the value. For -2^63 the sum is 2^63, which the casts turn back
    // into -2^63.
    if (wrapped < 0) wrapped += TWO_TO_THE_64;
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(wrapped));
}

std::int32_t toInt32(double value) {
    return static_cast<std::int32_t>(toUint32(value));
}

double round(double value) {
    const double below = std::floor(value);
    // Comparing the fraction avoids adding 0.5 first, which would lift 0.49999999999999994 to 1.
    // NaN and the infinities come back unchanged.
    return value - below >= 0.5 ? below + 1 : below;
}

double min(double a, double b) {
    // A NaN in `b` makes the comparison false and so is returned as `b`; only a NaN in `a` needs
    // its own test.
    return a < b || std::isnan(a) ? a : b;
}

double max(double a, double b) {
    return a > b || std::isnan(a) ? a : b;
}

double clamp(double value, double lowest, double highest) {
    // If the bounds are crossed, `lowest` wins.
    return max(lowest, min(value, highest));
}

bool same(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

std::string toText(double value) {
    if (std::isnan(value)) return "NaN";
    // This holds for -0 too. After the next line only positive values remain, as `placePoint`
    // requires.
    if (value == 0) return "0";
    if (value < 0) return "-" + toText(-value);
    if (std::isinf(value)) return "Infinity";

    char buffer[32];
    const std::string scientific(buffer,
                                 std::to_chars(buffer, std::end(buffer), value, std::chars_format::scientific).ptr);
    const auto exponentAt = scientific.find('e');
    std::string digits = scientific.substr(0, exponentAt);
    std::erase(digits, '.');
    // 0.25 arrives as "2.5e-01": digits "25" and exponent -1, so the point stands 0 places after
    // their start.
    return placePoint(digits, std::stoi(scientific.substr(exponentAt + 1)) + 1);
}

std::string toShownText(double value) {
    if (!std::isfinite(value)) return toText(value);
    constexpr int SURE_DIGITS = 15;
    char buffer[32];
    const auto end = std::to_chars(buffer, std::end(buffer), value, std::chars_format::scientific, SURE_DIGITS - 1).ptr;
    double shown = value;
    // If cutting the digits rounds the largest reals out of range, `shown` keeps the original
    // value.
    std::from_chars(buffer, end, shown);
    return toText(shown);
}

std::string toFixed(double value, int decimals) {
    if (!std::isfinite(value)) return toText(value);
    const double unit = std::pow(10.0, decimals);
    // Rounding the magnitude sends halves away from zero, unlike `round`: -2.5 with no decimals
    // gives "-3". The sign is dropped when nothing but zero is left, so -0.001 with two decimals
    // gives "0.00".
    const double magnitude = round(std::abs(value) * unit) / unit;
    return fmt::format("{}{:.{}f}", value < 0 && magnitude > 0 ? "-" : "", magnitude, decimals);
}

double fromText(std::string_view text) {
    const std::string trimmed = text::trim(text);
    if (trimmed.empty()) return 0;
    std::string_view rest = trimmed;
    const double sign = takeSign(rest);
    const double magnitude = takeHexPrefix(rest) ? takeDigits(rest, 16) : takeDecimal(rest);
    // Anything left over spoils the whole text: "12px" is NaN here, though `parseFloat` reads 12.
    return rest.empty() ? sign * magnitude : NOT_SET;
}

std::int32_t intFromText(std::string_view text) {
    return toInt32(fromText(text));
}

double parseFloat(std::string_view text) {
    const std::string trimmed = text::trim(text);
    std::string_view rest = trimmed;
    const double sign = takeSign(rest);
    return sign * takeDecimal(rest);
}

double parseInt(std::string_view text, int radix) {
    const std::string trimmed = text::trim(text);
    std::string_view rest = trimmed;
    const double sign = takeSign(rest);
    // A prefix overrides the default radix, so "0x1F" gives 31. With radix 8 the prefix is not
    // taken, and reading stops at the "x" with 0.
    if ((radix == 10 || radix == 16) && takeHexPrefix(rest)) radix = 16;
    return sign * takeDigits(rest, radix);
}

}  // namespace numbers
