#include <gmock/gmock.h>

#include <map>
#include <set>
#include <sstream>

#include "kernel/enums/enums.h"
#include "support/gui/builtContent.h"

namespace gui {
namespace {

using kernel::CombatInfoTypeE;

/// The texts of a built bundle in a language, by key.
std::map<std::string, std::string> builtTexts(const std::string& locale, const std::string& bundle) {
    std::map<std::string, std::string> texts;
    std::istringstream lines(support::builtContentFile("locale/" + locale + "/" + bundle + ".properties"));
    for (std::string line; std::getline(lines, line);) {
        const auto end = line.find('=');
        if (end != std::string::npos) texts[line.substr(0, end)] = line.substr(end + 1);
    }
    return texts;
}

/// The keys of a built bundle that are the prefix and a number, as in "combatInfo_12".
std::set<std::string> numberedKeys(const std::string& bundle, const std::string& prefix) {
    std::set<std::string> keys;
    std::istringstream lines(support::builtContentFile("locale/en_US/" + bundle + ".properties"));
    for (std::string line; std::getline(lines, line);) {
        const auto end = line.find('=');
        if (!line.starts_with(prefix) || end == std::string::npos || end == prefix.size()) continue;
        const std::string key = line.substr(0, end);
        if (key.find_first_not_of("0123456789", prefix.size()) == std::string::npos) keys.insert(key);
    }
    return keys;
}

// A floating text is worded under its kind's number: a kind without its text would show the bare key, and a text that
// no kind names is words that a kind renumbered has left behind, or that the next kind would show by mistake.
TEST(CombatInfoTexts, EveryKindHasItsTextAndEveryTextOfTheKeyAKind) {
    std::set<std::string> texts = numberedKeys("ui", "combatInfo_");
    for (const CombatInfoTypeE kind : CombatInfoTypeE::members()) {
        EXPECT_EQ(texts.erase(kind.textKey()), 1U) << "the kind numbered " << kind.value() << " has no text";
    }
    EXPECT_THAT(texts, testing::IsEmpty()) << "texts that no kind of floating text names";
}

// A mini-game's grade shows on its clock and, at the same time, floats over the monster: the two say it in the same
// words, or the player reads two verdicts.
TEST(CombatInfoTexts, AMiniGamesGradeOverTheMonsterReadsAsOnTheGamesClock) {
    constexpr int GRADES = 5;
    for (const char* locale : support::LANGUAGES) {
        SCOPED_TRACE(locale);
        const auto texts = builtTexts(locale, "ui");
        for (int grade = 1; grade <= GRADES; ++grade) {
            const CombatInfoTypeE floating(CombatInfoTypeE::Member(CombatInfoTypeE::MINI_GAME_RESULT_1 + grade - 1));
            const auto clock = texts.find("miniGameResult_" + std::to_string(grade));
            const auto over = texts.find(floating.textKey());
            ASSERT_NE(clock, texts.end()) << "grade " << grade;
            ASSERT_NE(over, texts.end()) << "grade " << grade;
            EXPECT_EQ(over->second, clock->second) << "grade " << grade;
        }
    }
}

struct KeyedTexts {
    const char* bundle;
    const char* prefix;
    std::vector<int> values;
};

template <class Enumeration>
std::vector<int> valuesOf(const std::vector<Enumeration>& members) {
    std::vector<int> values;
    for (const Enumeration& member : members) values.push_back(member.value());
    return values;
}

// Elements and rarities are worded under their numbers in the same way, on the screens and in their callouts.
TEST(KeyedTexts, EveryElementAndRarityHasItsTextsAndEveryTextOfTheirKeysAMember) {
    const std::vector<int> elements = valuesOf(kernel::ElementE::members());
    const std::vector<int> rarities = valuesOf(kernel::RarityE::members());
    const KeyedTexts keyed[] = {{"ui", "element_", elements},
                                {"callouts", "element_", elements},
                                {"ui", "rarity_", rarities},
                                {"callouts", "rarity_", rarities},
                                {"ui", "chestRarity_", rarities}};
    for (const KeyedTexts& texts : keyed) {
        SCOPED_TRACE(std::string(texts.bundle) + " " + texts.prefix);
        std::set<std::string> keys = numberedKeys(texts.bundle, texts.prefix);
        for (const int value : texts.values) {
            EXPECT_EQ(keys.erase(texts.prefix + std::to_string(value)), 1U) << "the member numbered " << value;
        }
        EXPECT_THAT(keys, testing::IsEmpty()) << "texts that no member names";
    }
}

}  // namespace
}  // namespace gui
