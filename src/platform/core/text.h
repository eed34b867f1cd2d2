#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Operations on UTF-8 text.
namespace text {

/// Keeps empty parts, so there is always at least one. An empty separator splits into code points.
std::vector<std::string> split(std::string_view whole, std::string_view separator);
std::string join(const std::vector<std::string>& parts, std::string_view separator);

/// Without the blanks, tabs and line breaks at either end.
std::string trim(std::string_view whole);

bool contains(std::string_view whole, std::string_view part);
std::string replaceFirst(std::string_view whole, std::string_view part, std::string_view replacement);
std::string replaceAll(std::string_view whole, std::string_view part, std::string_view replacement);

/// Letter by letter, in every alphabet, whatever the user's language.
std::string toUpper(std::string_view whole);
std::string toLower(std::string_view whole);

/// Bytes that are not valid UTF-8 become U+FFFD.
std::u32string toCodePoints(std::string_view whole);
std::string fromCodePoints(std::u32string_view codePoints);

/// The number of code points.
int length(std::string_view whole);
/// The text up to its `count`th code point, or all of it if it is shorter. It never ends inside a character.
std::string_view firstCodePoints(std::string_view whole, std::size_t count);
/// The longest start of the text that takes at most `bytes` bytes. It never ends inside a character.
std::string_view firstBytes(std::string_view whole, std::size_t bytes);

/// Makes a text safe as one component of an address.
std::string percentEncode(std::string_view whole);

}  // namespace text
