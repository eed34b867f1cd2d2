/*
 * Fixes the exact results of the core's value helpers: number conversion, rounding, printing and
 * parsing, text by code point, and a map that remembers insertion order. Many cases sit in tables
 * that one loop runs through a single function, so a new case is one more row, and a failure names
 * the input where the loop streams it.
 */
#include <gmock/gmock.h>

#include "platform/core/core.h"

namespace {

using numbers::NOT_SET;
using testing::ElementsAre;

TEST(Numbers, RealsBecomeIntegersTowardsZeroAndWrap) {
    // The fraction is dropped, then the rest wraps modulo 2^32: 4294967297.5 becomes 2^32 + 1 and
    // so 1, while 2^31 lands on the lowest int. NaN and infinity give 0.
    const std::pair<double, int> cases[] = {{2.9, 2},     {-2.9, -2},        {2147483648.0, -2147483647 - 1},
                                            {NOT_SET, 0}, {4294967297.5, 1}, {numbers::INFINITE, 0}};
    for (const auto& [real, integer] : cases) EXPECT_EQ(numbers::toInt32(real), integer) << real;
    EXPECT_EQ(numbers::toUint32(-1), 4294967295U);
}

TEST(Numbers, RealsBecome64BitIntegersTowardsZeroAndWrap) {
    constexpr std::int64_t LOWEST = std::numeric_limits<std::int64_t>::min();
    // At 2^64 neighbouring doubles lie 4096 apart, so 2^64 + 2^12 is the next one up and wraps to
    // 4096; 2^65 is a whole multiple and leaves 0.
    const std::pair<double, std::int64_t> cases[] = {
        {2.9, 2},         {-2.9, -2},        {1767000000000.5, 1767000000000}, {-1.5e15 - 0.5, -1500000000000000},
        {0x1p63, LOWEST}, {-0x1p63, LOWEST}, {0x1p64 + 0x1p12, 4096},          {-0x1p64 - 0x1p12, -4096},
        {0x1p65, 0},      {NOT_SET, 0},      {numbers::INFINITE, 0},           {-numbers::INFINITE, 0}};
    for (const auto& [real, integer] : cases) EXPECT_EQ(numbers::toInt64(real), integer) << real;
}

TEST(Numbers, HalvesRoundUpAndNaNPropagates) {
    EXPECT_EQ(numbers::round(2.5), 3);
    EXPECT_EQ(numbers::round(-2.5), -2);
    // This is the largest double below one half: adding 0.5 and taking the floor would give 1, as
    // the sum itself rounds up.
    EXPECT_EQ(numbers::round(0.49999999999999994), 0);
    // Both argument orders are tried because comparisons with NaN are false, so a plain < would
    // return NaN in one order and 1 in the other.
    for (const double result :
         {numbers::min(NOT_SET, 1), numbers::min(1, NOT_SET), numbers::max(NOT_SET, 1), numbers::max(1, NOT_SET)}) {
        EXPECT_TRUE(std::isnan(result));
    }
}

TEST(Numbers, PrintAsTheShortestRoundTrip) {
    const std::pair<double, std::string> cases[] = {{5, "5"},
                                                    {-0.0, "0"},
                                                    {-12.5, "-12.5"},
                                                    {0.1 + 0.2, "0.30000000000000004"},
                                                    {1e-6, "0.000001"},
                                                    {1.5e-7, "1.5e-7"},
                                                    {1e20, "100000000000000000000"},
                                                    {1e21, "1e+21"},
                                                    {NOT_SET, "NaN"}};
    for (const auto& [real, printed] : cases) EXPECT_EQ(numbers::toText(real), printed);
    EXPECT_EQ(numbers::toFixed(2.5, 0), "3");
    // For a person, the noise of binary arithmetic goes and every digit that was meant stays.
    const std::pair<double, std::string> shown[] = {{12 * 1.35, "16.2"},
                                                    {0.1 + 0.2, "0.3"},
                                                    {-0.1 - 0.2, "-0.3"},
                                                    {12.7, "12.7"},
                                                    {123456.789012345, "123456.789012345"},
                                                    {1e21, "1e+21"},
                                                    {-0.0, "0"},
                                                    {NOT_SET, "NaN"}};
    // Fifteen significant digits survive, as in 123456.789012345, while the error in 0.1 + 0.2
    // first shows in the seventeenth.
    for (const auto& [real, printed] : shown) EXPECT_EQ(numbers::toShownText(real), printed);
    // A negative value that rounds to zero loses its sign.
    EXPECT_EQ(numbers::toFixed(-0.001, 2), "0.00");
}

TEST(Numbers, AreReadLeniently) {
    const std::pair<std::string, double> cases[] = {{" 12 ", 12},      {"", 0},          {"-.5", -0.5},
                                                    {"+1e3", 1000},    {"0x1F", 31},     {"-", NOT_SET},
                                                    {"12px", NOT_SET}, {"nan", NOT_SET}, {"1e999", numbers::INFINITE}};
    // NaN is unequal to itself, so == could not confirm the rows that expect NOT_SET.
    for (const auto& [written, real] : cases) EXPECT_TRUE(numbers::same(numbers::fromText(written), real)) << written;
    // Unlike fromText(), which rejects "12px" as a whole, these two read the leading number and
    // ignore the rest.
    EXPECT_EQ(numbers::parseFloat("1.5px"), 1.5);
    EXPECT_EQ(numbers::parseInt("-17.9"), -17);
}

TEST(Text, WorksByCodePoint) {
    EXPECT_THAT(text::split("a,,b,", ","), ElementsAre("a", "", "b", ""));
    EXPECT_THAT(text::split("α+β", ""), ElementsAre("α", "+", "β"));
    // Whole, part, replacement and result. Parts are taken from the left and never overlap.
    const std::array<std::string_view, 4> replacements[] = {{"a<br>b<br>", "<br>", "\n", "a\nb\n"},
                                                            {"aaa", "aa", "b", "ba"},
                                                            {"abc", "x", "y", "abc"},
                                                            {"", "a", "b", ""},
                                                            {"αβ", "", "-", "α-β"},
                                                            {"{0}{1}", "{0}", "{1}", "{1}{1}"}};
    // In "aaa" the first two letters match and the last is left over. Inserted text is not
    // searched again, so "{0}{1}" ends as "{1}{1}". An empty part matches between code points but
    // not at the ends.
    for (const auto& [whole, part, replacement, result] : replacements)
        EXPECT_EQ(text::replaceAll(whole, part, replacement), result) << whole << " " << part;
    EXPECT_EQ(text::toUpper("żółć αβ"), "ŻÓŁĆ ΑΒ");
    EXPECT_EQ(text::toCodePoints("a\xE2\x82"), U"a\uFFFD");
    EXPECT_EQ(text::percentEncode("a b&ü#"), "a%20b%26%C3%BC%23");
}

TEST(Text, IsCutAtTheEndOfACharacter) {
    const std::tuple<std::string_view, std::size_t, std::string_view> cases[] = {
        {"abc", 2, "ab"}, {"abc", 9, "abc"}, {"abc", 0, ""}, {"", 3, ""}, {"a\xE2\x82", 2, "a\xE2\x82"}};
    for (const auto& [whole, count, cut] : cases) EXPECT_EQ(text::firstCodePoints(whole, count), cut) << whole;

    // Two, three and four bytes to a character: a cut after any of them is valid UTF-8 and as long as asked.
    const std::string mixed = "żó€😀x😀";
    // The text has 6 characters in 2 + 2 + 3 + 4 + 1 + 4 = 16 bytes; a count of 7 asks for more
    // than there is.
    for (std::size_t count = 0; count <= 7; ++count) {
        const std::string cut(text::firstCodePoints(mixed, count));
        EXPECT_EQ(text::fromCodePoints(text::toCodePoints(cut)), cut) << count;
        EXPECT_EQ(text::length(cut), std::min<int>(count, 6)) << count;
    }

    // Cut to a number of bytes, it keeps as many whole characters as fit in them.
    const std::pair<std::size_t, std::string_view> byteCuts[] = {
        {0, ""},     {1, ""},      {2, "ż"},      {3, "ż"},      {4, "żó"},      {6, "żó"},     {7, "żó€"},
        {10, "żó€"}, {11, "żó€😀"}, {12, "żó€😀x"}, {15, "żó€😀x"}, {16, "żó€😀x😀"}, {99, "żó€😀x😀"}};
    // Six bytes hold ż and ó, which take 4, but not €, which would end at 7.
    for (const auto& [bytes, cut] : byteCuts) EXPECT_EQ(text::firstBytes(mixed, bytes), cut) << bytes;
    EXPECT_EQ(text::firstBytes("a\xE2\x82", 2), "a") << "a broken character is kept whole or not at all";
}

TEST(OrderedMap, KeepsInsertionOrderThroughChanges) {
    OrderedMap<std::string, int> map{{"z", 1}, {"a", 2}, {"m", 3}};
    // Setting a present key keeps its place, while erasing a key and adding it again moves it to
    // the end.
    map.set("z", 4);
    map.erase("a");
    map["a"] = 5;
    EXPECT_THAT(map.keys(), ElementsAre("z", "m", "a"));
    EXPECT_THAT(map.values(), ElementsAre(4, 3, 5));
    EXPECT_EQ(map.get("m"), 3);
}

}  // namespace
