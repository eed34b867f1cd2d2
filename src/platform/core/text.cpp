/*
 * UTF-8 handling built on one decoder and one encoder. `takeCodePoint` removes a code point from
 * the front of a view and `appendCodePoint` writes one to the end of a string; splitting into
 * characters, changing case and counting go through them. Searching, trimming and percent-encoding
 * work on bytes instead. The functions that return a `string_view` point into their argument,
 * which must outlive the result.
 */
#include "platform/core/text.h"

#include <fmt/format.h>

#include <bit>
#include <clocale>
#include <cwctype>

namespace text {
namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;
constexpr char32_t LAST_CODE_POINT = 0x10FFFF;
constexpr std::string_view BLANKS = " \t\n\r\f\v";

char32_t takeCodePoint(std::string_view& rest) {
    const auto lead = static_cast<unsigned char>(rest.front());
    rest.remove_prefix(1);
    // The leading one bits give the length of the sequence: none for ASCII, 2 to 4 for a longer
    // sequence, and exactly 1 for a continuation byte, which cannot start one. 0xE2 has three.
    const int size = std::countl_one(lead);
    if (size == 0) return lead;
    if (size == 1 || size > 4) return REPLACEMENT;

    // The shift leaves just the payload bits of the lead byte. For E2 82 AC the value grows from
    // 0x2 to 0x82 to 0x20AC.
    char32_t codePoint = lead & (0x7F >> size);
    for (int i = 1; i < size; ++i) {
        // The byte that breaks a sequence is not consumed, so it is read next as a start of its
        // own: E2 followed by "A" gives U+FFFD and then "A".
        if (rest.empty() || (rest.front() & 0xC0) != 0x80) return REPLACEMENT;
        codePoint = codePoint << 6 | (rest.front() & 0x3F);
        rest.remove_prefix(1);
    }
    return codePoint <= LAST_CODE_POINT ? codePoint : REPLACEMENT;
}

void appendCodePoint(std::string& result, char32_t codePoint) {
    constexpr unsigned char LEADS[] = {0x00, 0xC0, 0xE0, 0xF0};
    // Each threshold passed adds a continuation byte. U+20AC passes two, so its lead is 0xE0 | 0x2
    // and two bytes of six bits follow.
    const int continuations = (codePoint >= 0x80) + (codePoint >= 0x800) + (codePoint >= 0x10000);
    result += static_cast<char>(LEADS[continuations] | codePoint >> 6 * continuations);
    for (int i = continuations - 1; i >= 0; --i) result += static_cast<char>(0x80 | (codePoint >> 6 * i & 0x3F));
}

/// The longest start of `whole` of at most `count` code points and at most `bytes` bytes.
std::string_view startOf(std::string_view whole, std::size_t count, std::size_t bytes) {
    std::string_view rest = whole;
    std::size_t end = 0;
    for (std::size_t taken = 0; taken < count && !rest.empty(); ++taken) {
        takeCodePoint(rest);
        const std::size_t next = whole.size() - rest.size();
        if (next > bytes) break;
        // `end` moves only past whole code points that fit. Of "a€", which takes 1 + 3 bytes, a
        // limit of 3 keeps just "a".
        end = next;
    }
    return whole.substr(0, end);
}

std::string mapLetters(std::string_view whole, std::wint_t (*map)(std::wint_t, locale_t)) {
    // A locale object of its own keeps the mapping independent of the process locale. It is
    // created once and never freed. Since the mapping is one code point to one, no letter can
    // expand into two, though its byte length may change.
    static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    std::string result;
    while (!whole.empty()) appendCodePoint(result, map(takeCodePoint(whole), unicode));
    return result;
}

bool isUnreserved(char letter) {
    const bool alphanumeric =
        (letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z') || (letter >= '0' && letter <= '9');
    // Bytes of multi-byte characters match neither test, so `percentEncode` escapes them.
    return alphanumeric || contains("-_.!~*'()", {&letter, 1});
}

}  // namespace

std::vector<std::string> split(std::string_view whole, std::string_view separator) {
    std::vector<std::string> parts;
    if (separator.empty() && !whole.empty()) {
        while (!whole.empty()) appendCodePoint(parts.emplace_back(), takeCodePoint(whole));
        return parts;
    }
    // The emptiness test matters when text and separator are both empty: `find` would then match
    // at 0 forever. The result is one empty part.
    for (std::size_t end; !whole.empty() && (end = whole.find(separator)) != std::string_view::npos;) {
        parts.emplace_back(whole.substr(0, end));
        whole.remove_prefix(end + separator.size());
    }
    parts.emplace_back(whole);
    return parts;
}

std::string join(const std::vector<std::string>& parts, std::string_view separator) {
    return fmt::format("{}", fmt::join(parts, separator));
}

std::string trim(std::string_view whole) {
    const auto first = whole.find_first_not_of(BLANKS);
    if (first == std::string_view::npos) return {};
    // The second search cannot fail, because a character that is not blank has been found.
    return std::string(whole.substr(first, whole.find_last_not_of(BLANKS) - first + 1));
}

bool contains(std::string_view whole, std::string_view part) {
    return whole.find(part) != std::string_view::npos;
}

std::string replaceFirst(std::string_view whole, std::string_view part, std::string_view replacement) {
    std::string result(whole);
    // An empty `part` is found at 0, so the replacement goes in front of the text.
    if (const auto at = whole.find(part); at != std::string_view::npos) result.replace(at, part.size(), replacement);
    return result;
}

std::string replaceAll(std::string_view whole, std::string_view part, std::string_view replacement) {
    // An empty part puts the replacement between code points, as `split` cuts there.
    if (part.empty()) return join(split(whole, part), replacement);
    std::string result;
    result.reserve(whole.size());
    for (std::size_t at; (at = whole.find(part)) != std::string_view::npos;) {
        result.append(whole.substr(0, at)).append(replacement);
        // The search resumes behind the replaced part and never looks at the replacement, so the
        // loop ends even if that contains `part`. Replacing "aa" by "a" in "aaa" gives "aa".
        whole.remove_prefix(at + part.size());
    }
    return result.append(whole);
}

std::string toUpper(std::string_view whole) {
    return mapLetters(whole, towupper_l);
}

std::string toLower(std::string_view whole) {
    return mapLetters(whole, towlower_l);
}

std::u32string toCodePoints(std::string_view whole) {
    std::u32string codePoints;
    while (!whole.empty()) codePoints += takeCodePoint(whole);
    return codePoints;
}

std::string fromCodePoints(std::u32string_view codePoints) {
    std::string result;
    for (const char32_t codePoint : codePoints) appendCodePoint(result, codePoint);
    return result;
}

int length(std::string_view whole) {
    // Each U+FFFD that stands for malformed bytes counts as one.
    return static_cast<int>(toCodePoints(whole).size());
}

std::string_view firstCodePoints(std::string_view whole, std::size_t count) {
    return startOf(whole, count, std::string_view::npos);
}

std::string_view firstBytes(std::string_view whole, std::size_t bytes) {
    return startOf(whole, std::string_view::npos, bytes);
}

std::string percentEncode(std::string_view whole) {
    std::string result;
    for (const char letter : whole) {
        // Works byte by byte, so "é" becomes "%C3%A9". The unsigned cast keeps bytes above 0x7F
        // from being formatted as negative numbers.
        result +=
            isUnreserved(letter) ? std::string(1, letter) : fmt::format("%{:02X}", static_cast<unsigned char>(letter));
    }
    return result;
}

}  // namespace text
