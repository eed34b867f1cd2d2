/*
 * Checks pure rule helpers against fixed tables: prices, counter steps, element relations, list
 * wording, number formats and shuffling. Most tests walk rows of input and expected output, so a
 * changed rule shows up as a failing row. The wording and format tests first fill the shared text
 * bundle through the fixture, and the two locale tests also register locales and then switch the
 * locale chain row by row. The helpers read that shared state when they are called, so the texts
 * and the chain must be set before the formatting call.
 */
#include <array>

#include "kernel/resources/ResourceManager.h"
#include "kernel/utils/ArrayUtils.h"
#include "kernel/utils/BalanceUtils.h"
#include "kernel/utils/ConfigUtils.h"
#include "kernel/utils/Languages.h"
#include "kernel/utils/NumberUtils.h"
#include "kernel/utils/StringUtils.h"
#include "platform/runtime/Xml.h"
#include "support/kernel/KernelFixture.h"

namespace kernel {
namespace {

using testing::ElementsAre;

using RuleUtilsTest = support::KernelFixture;

// A row holds seconds, the premium price and the free price. The pairs 60/61 and 3600/3601 pin the
// rounding: one second past a full minute already costs more. The free price is not simply ten
// times the rounded premium price: 13743 seconds cost 50 premium but 495 free, and 1209600 cost
// 1864 but 18634.
TEST_F(RuleUtilsTest, SkipPricesAreTheServers) {
    const int cases[][3] = {
        {0, 0, 0},       {1, 1, 10},       {60, 1, 10},        {61, 2, 11},           {3600, 20, 200},
        {3601, 21, 201}, {13743, 50, 495}, {86400, 260, 2600}, {604800, 1000, 10000}, {1209600, 1864, 18634}};
    for (const auto& [seconds, premium, free] : cases) {
        EXPECT_EQ(BalanceUtils::calculateSkipTimePremium(seconds)->amount(), premium) << seconds;
        EXPECT_EQ(BalanceUtils::calculateSkipTimeFree(seconds)->amount(), free) << seconds;
    }
}

// The rate gets better with size: 50 free cost 5 premium, ten for one, while 40000 cost 3063,
// about thirteen for one. The pair 10 and 11 shows that a small excess does not push the price up
// to 2.
TEST_F(RuleUtilsTest, FreeCurrencyIsPricedAlongTheExchangeCurve) {
    const int cases[][2] = {{0, 0}, {10, 1}, {11, 1}, {50, 5}, {500, 44}, {3000, 250}, {20000, 1563}, {40000, 3063}};
    for (const auto& [free, premium] : cases) EXPECT_EQ(BalanceUtils::premiumPriceForFreeCurrency(free), premium);
}

// An amount of -1 yields an empty result, while an element without attributes still yields a
// price, with the currency EXTERNAL. A caller therefore has to test for the empty result before
// reading the price. The capital in "Premium" shows that the currency is matched regardless of
// that case.
TEST_F(RuleUtilsTest, ANegativeAmountMeansNoPrice) {
    const auto read = [](const char* xml) { return BalanceUtils::convertPriceConfig(runtime::Xml::parse(xml)); };
    EXPECT_FALSE(read(R"(<price currency="free" amount="-1"/>)"));
    EXPECT_EQ(read(R"(<price currency="Premium" amount="7"/>)")->toString(), "7 premium");
    EXPECT_EQ(read("<price/>")->currency(), CurrencyE::EXTERNAL);
}

// A step is taken only while it does not pass the target, then a smaller one follows. From 898 to
// 1000, one step of 100 gives 998; a step of 10 would give 1008, so single steps finish. A target
// below the start gives just the target.
TEST_F(RuleUtilsTest, CountersClimbInEverSmallerSteps) {
    EXPECT_THAT(NumberUtils::generateCountAmountsList(0, 213), ElementsAre(100, 200, 210, 211, 212, 213));
    EXPECT_THAT(NumberUtils::generateCountAmountsList(898, 1000), ElementsAre(998, 999, 1000));
    EXPECT_THAT(NumberUtils::generateCountAmountsList(9, 3), ElementsAre(3));
    // Near the largest int, adding a step before comparing would overflow, so this pins that the
    // list still ends exactly on the target.
    EXPECT_EQ(NumberUtils::generateCountAmountsList(0, INT32_MAX).back(), INT32_MAX);
}

TEST_F(RuleUtilsTest, EachElementBeatsTheNextInTheCircle) {
    // Water stands at both ends, so the pair air and water closes the circle without index
    // arithmetic.
    const char* circle[] = {"water", "fire", "earth", "air", "water"};
    for (int i = 0; i < 4; ++i) {
        // The result is 1 when the second argument beats the first: ("fire", "water") gives 1 and
        // the swapped call -1. An unknown element is neutral towards all four.
        EXPECT_EQ(ConfigUtils::getElementalDependency(circle[i + 1], circle[i]), 1);
        EXPECT_EQ(ConfigUtils::getElementalDependency(circle[i], circle[i + 1]), -1);
        EXPECT_EQ(ConfigUtils::getElementalDependency(circle[i], "plasma"), 0);
    }
}

TEST_F(RuleUtilsTest, ListsAndLargeNumbersAreWordedByTheBundle) {
    // The underscores come out as spaces, which keeps the blanks at the ends of a separator
    // visible in the text.
    addTexts("ui", "listSeparator=,_\nlastListSeparator=_and_\noverThousand={0}k\noverMillion={0}M");
    EXPECT_EQ(StringUtils::buildList({"a", "b", "c"}), "a, b and c");
    EXPECT_EQ(StringUtils::buildList({"a"}), "a");

    // Shortening starts at 10000, and halves round up in decimal: 12350 must give 12.4k although
    // 12.35 as a double lies slightly below the half. The unit is chosen before rounding, so
    // 999999 stays in thousands and reads 1,000.0k instead of 1.0M.
    const std::pair<int, std::string> cases[] = {{9999, "9,999"},  {10000, "10.0k"},     {12250, "12.3k"},
                                                 {12350, "12.4k"}, {999999, "1,000.0k"}, {1250000, "1.3M"}};
    for (const auto& [number, expected] : cases) EXPECT_EQ(StringUtils::shortenThousand(number), expected);
    EXPECT_EQ(StringUtils::shortenMillion(999999), "999,999");
}

/// A balance or a bar, shortened or not, writes its digits with the marks of the language: the header once read
/// "20000" in Greek and "1.5 mln" in Polish.
TEST_F(RuleUtilsTest, ShortenedNumbersTakeTheFormOfTheLanguage) {
    addTexts("ui", "overThousand={0}k\noverMillion={0}M");
    const std::string nbsp = "\xC2\xA0";
    const std::string narrow = "\xE2\x80\xAF";
    // Column i of both arrays in a row belongs to values[i]. A value added here needs an entry in
    // each row, because a missing one becomes an empty string and fails the comparison.
    static constexpr double values[] = {999, 9999, 10000, 12250, 999999, 1250000};
    struct Case {
        const char* locale;
        std::array<std::string, std::size(values)> thousand;
        std::array<std::string, std::size(values)> million;
    };
    // Polish leaves four digits ungrouped, also after shortening: 999999 becomes 1000,0k, whereas
    // Lithuanian writes the same number with a mark after the 1.
    const Case cases[] = {
        {"en_US",
         {"999", "9,999", "10.0k", "12.3k", "1,000.0k", "1.3M"},
         {"999", "9,999", "10,000", "12,250", "999,999", "1.3M"}},
        {"de_DE",
         {"999", "9.999", "10,0k", "12,3k", "1.000,0k", "1,3M"},
         {"999", "9.999", "10.000", "12.250", "999.999", "1,3M"}},
        {"el_GR",
         {"999", "9.999", "10,0k", "12,3k", "1.000,0k", "1,3M"},
         {"999", "9.999", "10.000", "12.250", "999.999", "1,3M"}},
        {"fr_FR",
         {"999", "9" + narrow + "999", "10,0k", "12,3k", "1" + narrow + "000,0k", "1,3M"},
         {"999", "9" + narrow + "999", "10" + narrow + "000", "12" + narrow + "250", "999" + narrow + "999", "1,3M"}},
        {"pl_PL",
         {"999", "9999", "10,0k", "12,3k", "1000,0k", "1,3M"},
         {"999", "9999", "10" + nbsp + "000", "12" + nbsp + "250", "999" + nbsp + "999", "1,3M"}},
        {"lt_LT",
         {"999", "9" + nbsp + "999", "10,0k", "12,3k", "1" + nbsp + "000,0k", "1,3M"},
         {"999", "9" + nbsp + "999", "10" + nbsp + "000", "12" + nbsp + "250", "999" + nbsp + "999", "1,3M"}},
    };
    auto& texts = ResourceManager::getInstance();
    std::vector<std::string> locales;
    for (const Language& language : languages()) locales.emplace_back(language.locale);
    texts.setLocales(locales);
    for (const auto& [locale, thousand, million] : cases) {
        // The chain is replaced for each row, so a row does not depend on the locale of the one
        // before it.
        texts.setLocaleChain({locale, "en_US"});
        for (std::size_t i = 0; i < std::size(values); ++i) {
            SCOPED_TRACE(std::string(locale) + " " + numbers::toText(values[i]));
            EXPECT_EQ(StringUtils::shortenThousand(values[i]), thousand[i]);
            EXPECT_EQ(StringUtils::shortenMillion(values[i]), million[i]);
        }
    }
}

/// Numbers in sentences take the grouping and the decimal mark of the language; Spanish, Polish and Portuguese group
/// only from five digits on. A language without forms of its own, as the device's may be, writes them as English does.
TEST_F(RuleUtilsTest, NumbersInTextTakeTheFormOfTheLanguage) {
    const std::string nbsp = "\xC2\xA0";
    const std::string narrow = "\xE2\x80\xAF";
    struct Case {
        const char* locale;
        std::string thousand;
        std::string large;
    };
    // The second number covers the sign, two grouping marks and the decimal mark in one string. It
    // also shows that the languages which leave 1000 bare do group longer numbers.
    const Case cases[] = {
        {"en_US", "1,000", "-1,234,567.5"},
        {"de_DE", "1.000", "-1.234.567,5"},
        {"fr_FR", "1" + narrow + "000", "-1" + narrow + "234" + narrow + "567,5"},
        {"it_IT", "1.000", "-1.234.567,5"},
        {"es_ES", "1000", "-1.234.567,5"},
        {"pl_PL", "1000", "-1" + nbsp + "234" + nbsp + "567,5"},
        {"tr_TR", "1.000", "-1.234.567,5"},
        {"pt_PT", "1000", "-1" + nbsp + "234" + nbsp + "567,5"},
        {"el_GR", "1.000", "-1.234.567,5"},
        {"lt_LT", "1" + nbsp + "000", "-1" + nbsp + "234" + nbsp + "567,5"},
        {"de", "1.000", "-1.234.567,5"},
        {"nl_NL", "1,000", "-1,234,567.5"},
    };
    auto& texts = ResourceManager::getInstance();
    // These two are registered by hand for their rows: the bare "de" must format like de_DE, and
    // "nl_NL" takes the English forms.
    std::vector<std::string> locales{"de", "nl_NL"};
    for (const Language& language : languages()) locales.emplace_back(language.locale);
    texts.setLocales(locales);
    for (const auto& [locale, thousand, large] : cases) {
        SCOPED_TRACE(locale);
        texts.setLocaleChain({locale, "en_US"});
        EXPECT_EQ(StringUtils::formatNumber(1000), thousand);
        EXPECT_EQ(StringUtils::formatNumber(-1234567.5), large);
        // Three digits never reach a grouping mark, so one expectation serves all rows.
        EXPECT_EQ(StringUtils::formatNumber(999), "999");
    }
}

TEST_F(RuleUtilsTest, ShufflingKeepsEveryElement) {
    const std::vector<int> sorted = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // The shuffle works in place, so the sorted original is kept to compare both the order and the
    // contents.
    auto shuffled = sorted;
    ArrayUtils::randomize(shuffled);
    EXPECT_NE(shuffled, sorted);
    EXPECT_THAT(shuffled, testing::UnorderedElementsAreArray(sorted));
    // An empty list has no element to pick, and the answer must be empty instead of an index out
    // of range.
    EXPECT_FALSE(ArrayUtils::getRandomElement(std::vector<int>()));
}

}  // namespace
}  // namespace kernel
