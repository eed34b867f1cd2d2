#include "kernel/resources/ResourceManager.h"
#include "platform/core/text.h"
#include "support/Fixture.h"
#include "support/gui/builtContent.h"

namespace gui {
namespace {

/// A text of a bundle.
struct Text {
    const char* bundle;
    const char* key;
};

/// A currency's word as the chests and the map show it, and the texts of the other screens that name the currency.
struct Naming {
    const char* word;
    std::vector<Text> texts;
};

/// Letters two to four of the word: they stand for it when it is declined or opens a sentence in upper case.
std::string stemOf(const std::string& word) {
    const std::u32string letters = text::toCodePoints(word);
    return text::fromCodePoints(letters.substr(1, 3));
}

using CurrencyWordingTest = support::Fixture;

// The shop once headed its coins "Quorbites", the daily bonus spoke of gems as gold and, in Turkish, of coins as
// money: each currency goes by one word on every screen, in every language.
TEST_F(CurrencyWordingTest, EachCurrencyGoesByOneWordOnEveryScreenInEveryLanguage) {
    const Naming namings[] = {
        {"currencyLabel_0",
         {{"ui", "shopHeadline_currency"},
          {"dailyBonus", "description_4"},
          {"ui", "needMoreCashTitle_0"},
          {"ui", "wantMoreCashQuestion_0"},
          {"callouts", "currency_0"},
          {"tutorials/Harvest", "description_2"}}},
        {"currencyLabel_1",
         {{"ui", "shopHeadline_payment"},
          {"dailyBonus", "description_7"},
          {"ui", "needMoreCashTitle_1"},
          {"ui", "wantMoreCashQuestion_1"},
          {"callouts", "currency_1"},
          {"ui", "chestRunningHint"}}},
    };
    auto& resources = kernel::ResourceManager::getInstance();
    for (const char* locale : support::LANGUAGES) {
        SCOPED_TRACE(locale);
        for (const char* bundle : {"ui", "callouts", "dailyBonus", "tutorials/Harvest"})
            support::addBuiltTexts(locale, bundle);
        resources.setLocaleChain({locale, "en_US"});
        for (const Naming& naming : namings) {
            const std::string stem = stemOf(kernel::localized("ui", naming.word));
            for (const Text& shown : naming.texts) {
                EXPECT_THAT(kernel::localized(shown.bundle, shown.key), ::testing::HasSubstr(stem))
                    << shown.key << " names the currency of " << naming.word;
            }
        }
    }
}

// "Dir fehlen 1 Münzen", "Il te manque 1 pièces", "Hai 1 monete": the texts that count a currency had one form for any
// count. In German, French and Italian one of a currency takes the singular, and in French so does none.
TEST_F(CurrencyWordingTest, OneOfACurrencyReadsInTheSingular) {
    const Text counted[] = {
        {"ui", "needMoreCashTitle_0"},    {"ui", "needMoreCashTitle_1"},    {"ui", "needMoreCashTitle_2"},
        {"ui", "wantMoreCashQuestion_0"}, {"ui", "wantMoreCashQuestion_1"}, {"ui", "wantMoreCashQuestion_2"},
        {"ui", "wantToProceedQuestion"},  {"callouts", "currency_0"},       {"callouts", "currency_1"},
        {"callouts", "currency_2"},
    };
    auto& resources = kernel::ResourceManager::getInstance();
    const auto shown = [](const Text& text, int count) {
        return kernel::localizedCount(text.bundle, text.key, count, {std::to_string(count)});
    };
    for (const char* locale : {"de_DE", "fr_FR", "it_IT"}) {
        SCOPED_TRACE(locale);
        for (const char* bundle : {"ui", "callouts"}) support::addBuiltTexts(locale, bundle);
        resources.setLocaleChain({locale, "en_US"});
        const std::vector<int> singular = std::string_view(locale) == "fr_FR" ? std::vector{0, 1} : std::vector{1};
        for (const Text& text : counted) {
            const std::string plural = shown(text, 5);
            for (int count : singular) {
                EXPECT_NE(shown(text, count), text::replaceAll(plural, "5", std::to_string(count)))
                    << text.key << " for " << count;
            }
        }
    }
}

}  // namespace
}  // namespace gui
