#include <cmath>
#include <fstream>
#include <sstream>

#include "gui/components/generic/combat/CombatActivityCallout.h"
#include "gui/components/text/MultiLineLabel.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/vo/combat/ActionAndEffectSourceVO.h"
#include "kernel/vo/combat/ActionVO.h"
#include "kernel/vo/item/FunctionalItemVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "support/folders.h"
#include "support/gui/GuiFixture.h"
#include "support/gui/builtContent.h"

namespace gui {
namespace {

std::string textsOf(const std::string& locale, const std::string& bundle) {
    std::ifstream file(support::buildFolder() + "/content/all/data/locale/" + locale + "/" + bundle + ".properties");
    std::stringstream texts;
    texts << file.rdbuf();
    return texts.str();
}

/// The labels under `root` that show a text, in the stage's coordinates.
void collectLabels(const display::DisplayObject& root, std::vector<std::pair<std::string, display::Rect>>& found) {
    if (const auto* label = dynamic_cast<const controls::Label*>(&root); label && !label->text().empty()) {
        found.emplace_back(label->text(), label->boundsIn(nullptr));
    }
    if (const auto* container = dynamic_cast<const display::Container*>(&root)) {
        for (const auto& child : container->children()) collectLabels(*child, found);
    }
}

/// The texts of the blocks of lines under `root`, as a player reads each whole.
void collectBlocks(const display::DisplayObject& root, std::vector<std::string>& found) {
    if (const auto* block = dynamic_cast<const MultiLineLabel*>(&root); block && !block->text().empty()) {
        found.push_back(block->text());
    }
    if (const auto* container = dynamic_cast<const display::Container*>(&root)) {
        for (const auto& child : container->children()) collectBlocks(*child, found);
    }
}

bool contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::ranges::find(texts, text) != texts.end();
}

std::vector<std::string> textsOfLabels(const display::DisplayObject& root) {
    std::vector<std::pair<std::string, display::Rect>> labels;
    collectLabels(root, labels);
    std::vector<std::string> texts;
    for (const auto& [text, box] : labels) texts.push_back(text);
    return texts;
}

/// A skill with every fact that the callout shows, explained in the language of the test.
class ActivityCalloutTest : public support::GuiFixture, public testing::WithParamInterface<const char*> {
protected:
    /// The callout's labels that show a text, in the order that they were made: the type line, then the facts.
    std::vector<std::pair<std::string, display::Rect>> showSkill() {
        for (const auto* bundle : {"ui", "callouts"}) {
            addTexts(bundle, textsOf(GetParam(), bundle));
        }
        const auto monster = make<kernel::MonsterVO>("Cindercub", "Cindercub", kernel::OwnershipE::USER);
        auto action = make<kernel::ActionVO>();
        action->uid = "Mend";
        action->source =
            make<kernel::ActionAndEffectSourceVO>(kernel::ActionAndEffectSourceVO::Fields{.id = "Mend",
                                                                                          .activityKind = "skill",
                                                                                          .activityCharges = 2,
                                                                                          .activityCooldownMax = 3,
                                                                                          .activityDamage = 20});
        action->setElement(kernel::ElementE::NEUTRAL);
        action->setRarity(kernel::RarityE::COMMON);
        callout = make<CombatActivityCallout>(*action, *monster);
        layers->popupLayer().addChild(*callout);
        settle();
        std::vector<std::pair<std::string, display::Rect>> labels;
        collectLabels(*callout, labels);
        return labels;
    }

    Ref<CombatActivityCallout> callout;
};
using CooldownWordsTest = support::GuiFixture;
using CalloutFactsTest = support::GuiFixture;

/// The facts stand in two columns, the rarity and damage on the left, the element, charges and cooldown on the right.
/// Where a language words a pair of them too long for one line, they still do not lie over one another.
TEST_P(ActivityCalloutTest, NoTwoFactsOfASkillLieOverOneAnother) {
    const auto labels = showSkill();
    ASSERT_GE(labels.size(), 5U);
    for (std::size_t one = 0; one < labels.size(); ++one) {
        for (std::size_t other = one + 1; other < labels.size(); ++other) {
            const auto& [text, box] = labels[one];
            const auto& [otherText, otherBox] = labels[other];
            const bool apart = box.right() <= otherBox.x || otherBox.right() <= box.x || box.bottom() <= otherBox.y ||
                               otherBox.bottom() <= box.y;
            EXPECT_TRUE(apart) << '"' << text << "\" lies over \"" << otherText << '"';
        }
        EXPECT_LE(labels[one].second.right() - callout->boundsIn(nullptr).x, CombatActivityCallout::WIDTH + 0.5)
            << '"' << labels[one].first << "\" runs out of the callout";
    }
}

/// Where the two columns cannot share their lines, the facts stand one under another, and then they read as one list
/// with one left edge. The right column's lines once kept to the right there, under the left column's, so that a Greek
/// or German callout had its lines centred, on the left and on the right at once.
TEST_P(ActivityCalloutTest, FactsThatStandOneUnderAnotherShareTheirLeftEdge) {
    const auto labels = showSkill();
    // The skill has no texts of its own here: the type line and its five facts.
    ASSERT_EQ(labels.size(), 6U);
    const std::vector facts(labels.begin() + 1, labels.end());
    bool sideBySide = false;
    for (std::size_t one = 0; one < facts.size(); ++one) {
        for (std::size_t other = one + 1; other < facts.size(); ++other) {
            sideBySide = sideBySide || std::abs(facts[one].second.y - facts[other].second.y) < 0.5;
        }
    }
    if (sideBySide) return;
    for (const auto& [text, box] : facts) {
        EXPECT_NEAR(box.x, facts.front().second.x, 0.5) << '"' << text << "\" is not in line with the facts above it";
    }
}

/// An orb's callout once read "Rodzaj:" with nothing after it, as no language had a word for the kind of a consumable,
/// and "Użycia na walkę: 7" for the seven orbs in the bag, which are no uses per fight. In every language it now names
/// its kind, counts what the bag holds, and says what a tap on it does.
TEST_P(ActivityCalloutTest, AnOrbNamesItsKindAndCountsWhatTheBagHolds) {
    for (const auto* bundle : {"ui", "callouts"}) addTexts(bundle, textsOf(GetParam(), bundle));
    const auto monster = make<kernel::MonsterVO>("Sproutle", "Sproutle", kernel::OwnershipE::FREE);
    const auto orb = make<kernel::FunctionalItemVO>("Convert_Small");
    orb->setAmount(7);
    const auto callout = make<CombatActivityCallout>(*orb, *monster);
    layers->popupLayer().addChild(*callout);
    settle();

    const auto labels = textsOfLabels(*callout);
    const std::string kind = kernel::localized("callouts", "combatType_fi");
    const std::string held = kernel::localized("callouts", "combatCharges.fi", {7});
    ASSERT_FALSE(kind.empty());
    ASSERT_FALSE(held.empty());
    EXPECT_EQ(labels.front(), kernel::localized("callouts", "combatType", {kind}));
    EXPECT_TRUE(contains(labels, held)) << held;
    EXPECT_FALSE(contains(labels, kernel::localized("callouts", "combatCharges", {7})));
    std::vector<std::string> blocks;
    collectBlocks(*callout, blocks);
    EXPECT_TRUE(contains(
        blocks, kernel::localized("callouts", "combatActivity_fi_usable", {orb->title(), monster->title(), -1})))
        << "what a tap does";
}

/// A fact whose value the language has no text for is left out, rather than shown as its label alone ("Kind: ");
/// the heading of a mastery without a word for its kind is its title alone.
TEST_F(CalloutFactsTest, AFactWithoutItsValueIsLeftOutRatherThanShownAsALabelAlone) {
    addTexts("ui", "element_1=fire\n");
    addTexts("callouts",
             "combatType=Kind: {0}\ncombatRarity=Rarity: {0}\ncombatElement=Element: {0}\n"
             "combatCharges=Uses per fight: {0}\n");
    const auto monster = make<kernel::MonsterVO>("Cindercub", "Cindercub", kernel::OwnershipE::USER);
    auto action = make<kernel::ActionVO>();
    action->uid = "Mend";
    const auto mastery = make<kernel::ActionVO>();
    mastery->source = make<kernel::ActionAndEffectSourceVO>(
        kernel::ActionAndEffectSourceVO::Fields{.id = "Soothe", .activityKind = "mastery"});
    action->source = make<kernel::ActionAndEffectSourceVO>(kernel::ActionAndEffectSourceVO::Fields{
        .id = "Mend", .activityKind = "skill", .activityCharges = 2, .expanded = mastery});
    action->setRarity(kernel::RarityE::COMMON);
    action->setElement(kernel::ElementE::FIRE);
    const auto callout = make<CombatActivityCallout>(*action, *monster);
    layers->popupLayer().addChild(*callout);
    settle();

    const auto labels = textsOfLabels(*callout);
    EXPECT_TRUE(contains(labels, "Element: fire"));
    EXPECT_TRUE(contains(labels, "Uses per fight: 2"));
    for (const std::string& text : labels) {
        EXPECT_FALSE(text.starts_with("Kind") || text.starts_with("Rarity") || text.starts_with(":"))
            << '"' << text << '"';
    }
}

/// "Rzadkość: Pospolity" on a skill, a feminine word in Polish: a skill's or a mastery's rarity agrees with its kind in
/// the languages that have a word for it, and the others keep the one word of a monster's rarity.
TEST_F(CalloutFactsTest, TheRarityAgreesWithTheKindOfWhatItQualifies) {
    const struct {
        const char* locale;
        const char* kind;
        kernel::RarityE rarity;
        const char* shown;
    } cases[] = {
        {"pl_PL", "skill", kernel::RarityE::COMMON, "Rzadkość: Pospolita"},
        {"pl_PL", "mastery", kernel::RarityE::RARE, "Rzadkość: Rzadka"},
        {"el_GR", "skill", kernel::RarityE::COMMON, "Σπανιότητα: Κοινή"},
        {"fr_FR", "skill", kernel::RarityE::COMMON, "Rareté\u00a0: Commune"},
        {"es_ES", "mastery", kernel::RarityE::LEGENDARY, "Rareza: Legendaria"},
        {"de_DE", "skill", kernel::RarityE::COMMON, "Seltenheit: Gewöhnlich"},
    };
    const auto monster = make<kernel::MonsterVO>("Cindercub", "Cindercub", kernel::OwnershipE::USER);
    for (const auto& each : cases) {
        for (const auto* bundle : {"ui", "callouts"}) support::addBuiltTexts(each.locale, bundle);
        kernel::ResourceManager::getInstance().setLocaleChain({each.locale, "en_US"});
        auto action = make<kernel::ActionVO>();
        action->uid = "Mend";
        action->source = make<kernel::ActionAndEffectSourceVO>(
            kernel::ActionAndEffectSourceVO::Fields{.id = "Mend", .activityKind = each.kind});
        action->setRarity(each.rarity);
        const auto callout = make<CombatActivityCallout>(*action, *monster);
        layers->popupLayer().addChild(*callout);
        settle();
        const auto labels = textsOfLabels(*callout);
        EXPECT_TRUE(contains(labels, each.shown))
            << each.locale << ", " << each.kind << ": " << testing::PrintToString(labels);
        callout->removeFromParent(true);
    }
}

/// A skill that cools down for 5 turns, picked in turn 3, is missed for four turns and can be picked again in turn 8.
/// Its slot counts "4 turns" from the pick; the callout and the skill's card once said that it rests 5 "rounds".
TEST_F(CooldownWordsTest, TheSkillsTextsSayWhenItIsReadyAgainInTheSlotsWordsAndCount) {
    for (const auto* bundle : {"ui", "callouts"}) addTexts(bundle, textsOf("en_US", bundle));
    auto action = make<kernel::ActionVO>();
    action->uid = "Rally";
    action->maxCooldown = 5;
    action->source = make<kernel::ActionAndEffectSourceVO>(
        kernel::ActionAndEffectSourceVO::Fields{.id = "Rally", .activityCooldownMax = 5});
    const kernel::ActionList actions{action};
    action->setCombatRound(3);
    EXPECT_EQ(kernel::localized("callouts", "combatCooldown_inactive_X", {action->activityCooldownMax()}),
              "Ready again 5 turns after use");

    action->stackIt(actions);
    action->useIt();
    const int count = action->activityCooldown();
    EXPECT_EQ(kernel::localized("ui", "combatCooldown_X", {count}), "4 turns");
    EXPECT_EQ(cooldownText(*action), "Ready in 4 turns; ready again 5 turns after use");

    int readyIn = 0;
    for (int round = 4; round <= 10 && readyIn == 0; ++round) {
        action->setCombatRound(round);
        if (action->activityCooldown() == -1) readyIn = round;
    }
    EXPECT_EQ(readyIn, 3 + action->activityCooldownMax());
}

/// Polish says "za 3 tury" but "za 5 tur", Lithuanian "po 21 ėjimo" but "po 11 ėjimų", German "1 Münze" but "2 Münzen",
/// Spanish "queda 1" but "quedan 2": the built bundles have those forms, and a count finds its own. Turkish writes a
/// noun after a number alike for every count, and needs no form.
TEST_F(CooldownWordsTest, TheBuiltTextsOfACountAreInTheFormOfItsLanguage) {
    struct Case {
        const char* locale;
        const char* bundle;
        const char* stem;
        std::vector<double> counts;
        const char* key;
    };
    const Case cases[] = {
        {"pl_PL", "callouts", "actionCooldown", {1}, "actionCooldown_1"},
        {"pl_PL", "callouts", "actionCooldown", {3}, "actionCooldown_few"},
        {"pl_PL", "callouts", "actionCooldown", {5}, "actionCooldown_X"},
        {"pl_PL", "callouts", "actionCooldown", {12}, "actionCooldown_X"},
        {"pl_PL", "callouts", "actionCooldown", {22}, "actionCooldown_few"},
        {"pl_PL", "callouts", "combatCooldown_active", {2, 5}, "combatCooldown_active_few_X"},
        {"pl_PL", "callouts", "combatCooldown_active", {1, 3}, "combatCooldown_active_1_few"},
        {"pl_PL", "callouts", "currency_0", {1}, "currency_0_one"},
        {"pl_PL", "callouts", "currency_0", {24}, "currency_0_few"},
        {"pl_PL", "callouts", "currency_0", {25}, "currency_0"},
        {"lt_LT", "callouts", "actionCooldown", {1}, "actionCooldown_1"},
        {"lt_LT", "callouts", "actionCooldown", {21}, "actionCooldown_one"},
        {"lt_LT", "callouts", "actionCooldown", {11}, "actionCooldown_X"},
        {"lt_LT", "callouts", "combatCooldown_active", {21, 1}, "combatCooldown_active_one_1"},
        {"lt_LT", "ui", "consecutiveLogins", {3}, "consecutiveLogins_few"},
        {"lt_LT", "ui", "consecutiveLogins", {10}, "consecutiveLogins_X"},
        {"de_DE", "callouts", "actionCooldown", {1}, "actionCooldown_1"},
        {"de_DE", "callouts", "actionCooldown", {21}, "actionCooldown_X"},
        {"de_DE", "callouts", "combatCooldown_active", {3, 1}, "combatCooldown_active_X_1"},
        {"de_DE", "callouts", "currency_0", {1}, "currency_0_one"},
        {"de_DE", "callouts", "currency_0", {2}, "currency_0"},
        {"fr_FR", "callouts", "currency_0", {0}, "currency_0_one"},
        {"tr_TR", "callouts", "currency_0", {1}, "currency_0"},
        {"es_ES", "ui", "effectContinuous_every_X_rounds", {1}, "effectContinuous_every_X_rounds_one"},
        {"el_GR", "ui", "effectContinuous_every_X_rounds", {1}, "effectContinuous_every_X_rounds_one"},
        {"pl_PL", "ui", "effectContinuous_every_X_rounds", {22}, "effectContinuous_every_X_rounds_few"},
        {"pl_PL", "ui", "effectContinuous_every_X_rounds", {1}, "effectContinuous_every_X_rounds"},
        {"el_GR", "achievements", "description_reachStars", {1}, "description_reachStars_one"},
        {"es_ES", "callouts", "enoughTrainingPoints", {1}, "enoughTrainingPoints_one"},
    };
    auto& texts = kernel::ResourceManager::getInstance();
    for (const Case& each : cases) {
        support::addBuiltTexts(each.locale, each.bundle);
        texts.setLocaleChain({each.locale});
        kernel::TextParameters numbers(std::vector<std::string>(each.counts.size(), "7"));
        const std::string expected = texts.getString(each.bundle, each.key, numbers);
        EXPECT_FALSE(expected.empty()) << each.key;
        EXPECT_EQ(kernel::localizedCount(each.bundle, each.stem, each.counts, numbers), expected)
            << each.locale << " " << each.stem << " " << each.counts[0];
    }

    // The callout of a skill that is ready in 2 turns and cools down for 5 again, as a Polish player sees it.
    for (const auto* bundle : {"ui", "callouts"}) support::addBuiltTexts("pl_PL", bundle);
    texts.setLocaleChain({"pl_PL"});
    const auto monster = make<kernel::MonsterVO>("Cindercub", "Cindercub", kernel::OwnershipE::USER);
    auto action = make<kernel::ActionVO>();
    action->uid = "Rally";
    action->maxCooldown = 5;
    action->source = make<kernel::ActionAndEffectSourceVO>(
        kernel::ActionAndEffectSourceVO::Fields{.id = "Rally", .activityCooldownMax = 5});
    const kernel::ActionList actions{action};
    action->setCombatRound(3);
    action->stackIt(actions);
    action->useIt();
    action->setCombatRound(6);
    ASSERT_EQ(action->activityCooldown(), 2);
    EXPECT_EQ(cooldownText(*action), texts.getString("callouts", "combatCooldown_active_few_X", {2, 5}));
    action->setElement(kernel::ElementE::NEUTRAL);
    action->setRarity(kernel::RarityE::COMMON);
    const auto callout = make<CombatActivityCallout>(*action, *monster);
    callout->setPosition(200, 60);
    layers->popupLayer().addChild(*callout);
    settle();
    screenshot("skill-cooldown-polish");
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, ActivityCalloutTest, testing::ValuesIn(support::LANGUAGES),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace gui
