#include <unicode/numberformatter.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "gui/components/equipment/MonsterEquipmentListComponent.h"
#include "kernel/combatEffects/effectActions/CatchEffectAction.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/time/ClockUtils.h"
#include "kernel/utils/StringUtils.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/item/FunctionalItemFeedback.h"
#include "platform/core/text.h"
#include "support/folders.h"
#include "support/gui/GuiFixture.h"
#include "support/gui/builtContent.h"
#include "support/gui/monsters.h"

namespace gui {
namespace {

constexpr char32_t NO_BREAK_SPACE = U'\u00a0';

/// Writes "~" for a no-break space, so that the tables can show where a line may not break.
std::string shownBreaks(const std::string& shown) {
    return text::replaceAll(shown, "\u00a0", "~");
}

class NumbersInTextsTest : public support::GuiFixture {
protected:
    void speak(const std::string& locale, std::initializer_list<const char*> bundles = {"ui"}) {
        for (const char* bundle : bundles) support::addBuiltTexts(locale, bundle);
        kernel::ResourceManager::getInstance().setLocaleChain({locale, "en_US"});
    }
};

// The clocks on chests, in the shop and in the daily bonus read "0min 03s", "23h 41min" and "23val 20min": a number
// and its unit stand apart, on one line, in the words and marks that each language writes a duration with.
TEST_F(NumbersInTextsTest, DurationsReadAsEachLanguageWritesThem) {
    constexpr int HOUR = 3600;
    constexpr int DAY = 24 * HOUR;
    const struct {
        const char* locale;
        int units;
        int seconds;
        const char* shown;
    } cases[] = {
        {"en_US", 2, 45, "0~min 45~s"},
        {"en_US", 2, HOUR + 125, "1~h 02~min"},
        {"en_US", 3, 7 * DAY + DAY + HOUR + 61, "1~wk 1~d 1~h"},
        {"de_DE", 2, 23 * HOUR + 41 * 60, "23~h 41~min"},
        {"de_DE", 2, 2 * DAY + 5 * HOUR, "2~T 5~h"},
        {"fr_FR", 2, 7 * DAY + 3 * DAY, "1~sem. 3~j"},
        {"pl_PL", 2, 3, "0~min 03~s"},
        {"pl_PL", 1, 2 * DAY + 1, "2~d."},
        {"tr_TR", 2, 45, "0~dk 45~sn"},
        {"el_GR", 3, DAY + HOUR + 61, "1~ημ. 1~ώ. 01~λ."},
        {"lt_LT", 2, 23 * HOUR + 20 * 60, "23~val. 20~min"},
        {"lt_LT", 3, 45, "0:00:45"},
    };
    for (const auto& shown : cases) {
        speak(shown.locale);
        EXPECT_EQ(shownBreaks(kernel::ClockUtils::createTimeString(shown.units, shown.seconds)), shown.shown)
            << shown.locale << ", " << shown.seconds << " s in " << shown.units << " units";
    }
}

// Every duration in every language, with one unit or more: no number is glued to its unit, and none parts from it at
// the end of a line, as a time in a sentence ("Come back in 4 min 59 s!") might.
TEST_F(NumbersInTextsTest, NoDurationGluesANumberToItsUnitOrLetsThemPart) {
    const int durations[] = {0, 45, 605, 3725, 90061, 694861};
    for (const char* locale : support::LANGUAGES) {
        speak(locale);
        for (int units = 1; units <= 3; ++units) {
            for (const int seconds : durations) {
                const std::string shown = kernel::ClockUtils::createTimeString(units, seconds);
                const std::u32string letters = text::toCodePoints(shown);
                for (std::size_t i = 0; i + 1 < letters.size(); ++i) {
                    const bool numberEnds =
                        letters[i] >= U'0' && letters[i] <= U'9' && !(letters[i + 1] >= U'0' && letters[i + 1] <= U'9');
                    if (numberEnds && letters[i + 1] != U':') {
                        EXPECT_EQ(letters[i + 1], NO_BREAK_SPACE)
                            << locale << ": \"" << shownBreaks(shown) << "\" at " << i + 1;
                    }
                }
            }
        }
    }
}

/// A unit's name as a clock shows it, or as the system's Unicode library writes it after a number: without the number,
/// the spaces and the abbreviation's dots ("val." gives "val").
std::string bareUnit(const std::string& shown) {
    std::string bare;
    for (const char32_t letter : text::toCodePoints(shown)) {
        const bool number = letter >= U'0' && letter <= U'9';
        if (!number && letter != U' ' && letter != U'.' && letter != NO_BREAK_SPACE && letter != U'\u202f')
            bare += text::fromCodePoints(std::u32string(1, letter));
    }
    return bare;
}

/// Every name that the library gives a unit in a language, narrow, short and whole, for the counts 1, 2 and 5.
std::vector<std::string> unitNamesOfTheLibrary(const std::string& locale, const icu::MeasureUnit& unit) {
    std::vector<std::string> names;
    for (const auto width : {UNUM_UNIT_WIDTH_NARROW, UNUM_UNIT_WIDTH_SHORT, UNUM_UNIT_WIDTH_FULL_NAME}) {
        for (const int count : {1, 2, 5}) {
            UErrorCode status = U_ZERO_ERROR;
            std::string shown;
            icu::number::NumberFormatter::withLocale(icu::Locale(locale.c_str()))
                .unit(unit)
                .unitWidth(width)
                .formatDouble(count, status)
                .toString(status)
                .toUTF8String(shown);
            if (U_SUCCESS(status)) names.push_back(bareUnit(shown));
        }
    }
    return names;
}

// A clock's units are the language's own abbreviations, those of the system's Unicode library, so that no column of
// the texts shows a unit of another language or another unit: a clock's unit begins one of the library's names of it.
TEST_F(NumbersInTextsTest, EachClockUnitIsOneThatTheLanguageWritesForIt) {
    const struct {
        char letter;
        icu::MeasureUnit unit;
    } units[] = {{'W', icu::MeasureUnit::getWeek()},
                 {'D', icu::MeasureUnit::getDay()},
                 {'H', icu::MeasureUnit::getHour()},
                 {'M', icu::MeasureUnit::getMinute()},
                 {'S', icu::MeasureUnit::getSecond()}};
    // German clocks write the international symbols, which German writes as well, where the library has "Std.",
    // "Min." and "Sek.", which would widen every clock on a narrow card by half.
    const std::set<std::pair<std::string, char>> symbols = {{"de_DE", 'H'}, {"de_DE", 'M'}, {"de_DE", 'S'}};
    const std::vector<std::string> international = {"h", "min", "s"};
    for (const std::string locale : support::LANGUAGES) {
        speak(locale);
        for (const auto& [letter, unit] : units) {
            const std::string shown = bareUnit(kernel::localized("ui", std::string("time_") + letter, {"7"}));
            const std::vector<std::string> names =
                symbols.contains({locale, letter}) ? international : unitNamesOfTheLibrary(locale, unit);
            const bool known = !shown.empty() && std::ranges::any_of(names, [&](const std::string& name) {
                return name.starts_with(shown);
            });
            EXPECT_TRUE(known) << locale << " time_" << letter << " writes \"" << shown << "\", where the library has "
                               << testing::PrintToString(names);
        }
    }
}

/// A percentage as the system's Unicode library writes it in a language, with any no-break space as "~".
std::string percentOfTheLibrary(const std::string& locale, double value) {
    UErrorCode status = U_ZERO_ERROR;
    const auto formatter = icu::number::NumberFormatter::withLocale(icu::Locale(locale.c_str()))
                               .unit(icu::NoUnit::percent())
                               .grouping(UNUM_GROUPING_OFF);
    std::string shown;
    formatter.formatDouble(value, status).toString(status).toUTF8String(shown);
    if (U_FAILURE(status)) return "(" + std::string(u_errorName(status)) + ")";
    return text::replaceAll(shown, "\u202f", "\u00a0");
}

// "45%" beside "85 %": the catch item's chance glued its per-cent sign in code. Every percentage goes through the
// language's one percent text, which places the sign as the system's Unicode library does for that language.
TEST_F(NumbersInTextsTest, EveryPercentageIsWrittenAsTheLanguageWritesIt) {
    auto record = support::sampleMonster("Sproutle", kernel::OwnershipE::FREE);
    auto opponent = make<kernel::CombatMonsterVO>(*record);
    opponent->clean(true);
    auto feedback = make<kernel::FeedbackCatchChanceVO>(make<kernel::CatchEffectAction>().get(), *opponent);
    for (const std::string locale : support::LANGUAGES) {
        speak(locale, {"ui", "generic"});
        const std::string percent = kernel::StringUtils::formatPercent(45);
        EXPECT_EQ(text::replaceAll(shownBreaks(percent), "\u202f", "~"), shownBreaks(percentOfTheLibrary(locale, 45)))
            << locale;
        const std::string chance = feedback->getText("Convert_Small");
        ASSERT_FALSE(chance.empty()) << locale;
        std::smatch number;
        ASSERT_TRUE(std::regex_search(chance, number, std::regex("[0-9]+"))) << locale << ": " << chance;
        EXPECT_EQ(chance, kernel::StringUtils::formatPercent(std::stod(number.str())))
            << locale << ": the catch chance";
        // The catch panel weighs its suggestion by the number that the chance shows.
        EXPECT_EQ(kernel::StringUtils::previewNumber(chance, "%"), std::stoul(number.str()))
            << locale << ": " << chance;
    }
}

/// A number as the system's Unicode library writes it in a language, grouped as the language groups it.
std::string numberOfTheLibrary(const std::string& locale, double value) {
    UErrorCode status = U_ZERO_ERROR;
    std::string shown;
    icu::number::NumberFormatter::withLocale(icu::Locale(locale.c_str()))
        .formatDouble(value, status)
        .toString(status)
        .toUTF8String(shown);
    if (U_FAILURE(status)) return "(" + std::string(u_errorName(status)) + ")";
    return shown;
}

// The marks that group a number's thousands and part its decimals, and the length from which a language groups
// (Spanish and Polish write 1234 but 12 345), come from the table of languages. They are those that the system's
// Unicode library has for each language, so that a price or a score reads as the language writes a number.
TEST_F(NumbersInTextsTest, NumbersAreGroupedAndPointedAsTheLanguageWritesThem) {
    const double values[] = {0, 7, 999, 1234, 12345, 1234.5, 1000000, 98765.25};
    for (const std::string locale : support::LANGUAGES) {
        speak(locale);
        for (const double value : values) {
            EXPECT_EQ(text::replaceAll(shownBreaks(kernel::StringUtils::formatNumber(value)), "\u202f", "^"),
                      text::replaceAll(shownBreaks(numberOfTheLibrary(locale, value)), "\u202f", "^"))
                << locale << ", " << value << " (a no-break space is ~, a narrow one ^)";
        }
    }
}

// "Umiejętności :  do 4 w użyciu": a section's heading put its title and what the section holds apart with a colon of
// its own. The language joins them, with the French space before the colon.
TEST_F(NumbersInTextsTest, ASectionHeadingJoinsItsTitleAndItsValueAsTheLanguageDoes) {
    const struct {
        const char* locale;
        const char* heading;
    } cases[] = {
        {"en_US", "Skills: up to 4 in use"},
        {"fr_FR", "Compétences~: jusqu'à 4 utilisées"},
        {"pl_PL", "Umiejętności: do 4 w użyciu"},
    };
    auto monster = support::sampleMonster();
    monster->setComplexity(kernel::ComplexityE::HIGH);
    for (const auto& shown : cases) {
        speak(shown.locale);
        auto list = make<MonsterEquipmentListComponent>("skill", &MonsterEquipmentListUtils::getSkillMap, 2, 4);
        layers->interactionLayer().addChild(*list);
        list->setMonster(monster.get());
        list->validate();
        EXPECT_EQ(shownBreaks(list->heading()), shown.heading) << shown.locale;
        list->removeFromParent(true);
    }
}

// "Lygis 1" on a card where the player's level reads "1 lygis": a level is written whole by the language's text.
TEST_F(NumbersInTextsTest, ALevelIsWrittenInTheLanguagesOrder) {
    const struct {
        const char* locale;
        const char* shown;
    } cases[] = {{"en_US", "Level 7"}, {"de_DE", "Level 7"}, {"lt_LT", "7 lygis"}, {"el_GR", "Επίπεδο 7"}};
    for (const auto& level : cases) {
        speak(level.locale);
        EXPECT_EQ(kernel::localized("ui", "level", {7}), level.shown) << level.locale;
    }
}

/// Whether a string literal of a line stands beside a "+" that joins it to something else.
bool joined(const std::string& line, std::size_t begin, std::size_t end) {
    const auto before = line.find_last_not_of(' ', begin == 0 ? std::string::npos : begin - 1);
    const auto after = line.find_first_not_of(' ', end);
    return (begin > 0 && before != std::string::npos && line[before] == '+') ||
           (after != std::string::npos && line[after] == '+');
}

/// What a line of the game's code glues to a text that the player reads, or nothing: a unit, an order's mark or a
/// per-cent sign after a number, or a colon between a label and its value.
std::string gluedPiece(const std::string& line) {
    static const std::regex forgiven(R"(log|Log|debug\(|warn|throw|error|trace|technical\(|figure\(|Dudiz)");
    if (std::regex_search(line, forgiven)) return {};
    // A unit, an order's mark or a per-cent sign after a number.
    static const std::regex unit(
        R"((toText|to_string|formatNumber|round)\([^;]*\)\s*\+\s*"\s*(%|\.|s|m|h|d|w|min|sec|x)\s*")");
    std::smatch found;
    if (std::regex_search(line, found, unit)) return found.str();
    // Punctuation of its own beside what the player reads: alone as a label's text, or joined to a text.
    static const std::regex shown(R"(localized|title\(\)|format(Number|Percent)|setText|Label>)");
    if (!std::regex_search(line, shown)) return {};
    static const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
    static const std::regex punctuation(R"(^\s*[:;%]|[:;%]\s*$)");
    for (auto at = std::sregex_iterator(line.begin(), line.end(), literal); at != std::sregex_iterator(); ++at) {
        const std::string content = (*at)[1].str();
        if (!std::regex_search(content, punctuation)) continue;
        const auto begin = static_cast<std::size_t>(at->position());
        const bool alone = content.find_first_not_of(" :;%") == std::string::npos;
        if (alone || joined(line, begin, begin + at->length())) return at->str();
    }
    return {};
}

TEST(GluedTexts, TheCheckFindsAUnitOrAColonThatCodeGluesToAText) {
    const char* glued[] = {
        R"(    subTitleSymbol_ = header->add<Label>("small_bold", ":  ");)",
        R"(    return numbers::toText(numbers::clamp(percentage, 0, 100)) + "%";)",
        R"(        titleExpanded_->setText(localized("callouts", "combatType_" + expanded->kind()) + ": " + title);)",
        R"(    label_->setText(std::to_string(minutes) + "min " + std::to_string(seconds) + "s");)",
        R"(    label_->setText("Rarity: " + kernel::localized("ui", "rarity_" + letter));)",
        R"(    rank_->setText(std::to_string(rank) + ".");)",
    };
    for (const char* line : glued) EXPECT_NE(gluedPiece(line), "") << line;
    const char* fine[] = {
        R"(    label_->setText(localized("generic", "percent", {numbers::round(current_ / max_ * 100)}));)",
        R"(    label_->setText(std::to_string(shown) + "/" + std::to_string(max_));)",
        R"(    debug("background with " + std::to_string(timeLeft()) + "s left");)",
        R"(    return localized("ui", "time_" + letters, texts);)",
    };
    for (const char* line : fine) EXPECT_EQ(gluedPiece(line), "") << line;
}

// What the player reads is put together by the language's texts, not by code that glues a unit, a per-cent sign or a
// colon to them, which no language can then write otherwise.
TEST(GluedTexts, NoCodeGluesAUnitOrAColonToAText) {
    // The start-up splash shows its percentage before any text has been read, and only then with a sign of its own.
    // The staff's performance monitor is English alone.
    const std::set<std::string> forgivenFiles = {"src/shell/view/StartupSplash.cpp", "src/kernel/log/Monitor.cpp"};
    const std::filesystem::path root = support::sourceFolder();
    int files = 0;
    for (const char* folder : {"src/gui", "src/kernel", "src/shell"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            if (entry.path().extension() != ".cpp") continue;
            const std::string name = entry.path().lexically_relative(root).string();
            ++files;
            std::ifstream source(entry.path());
            int number = 0;
            for (std::string line; std::getline(source, line);) {
                ++number;
                const std::string piece = gluedPiece(line);
                if (!piece.empty() && !forgivenFiles.contains(name))
                    ADD_FAILURE() << name << ":" << number << ": " << piece;
            }
        }
    }
    EXPECT_GT(files, 100) << "the sources were not found under " << root;
}

}  // namespace
}  // namespace gui
