#include <fstream>
#include <sstream>

#include "gui/components/generic/combat/CombatActivityCallout.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/vo/combat/ActionAndEffectSourceVO.h"
#include "kernel/vo/combat/ActionVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "support/folders.h"
#include "support/gui/GuiFixture.h"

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

class ActivityCalloutTest : public support::GuiFixture, public testing::WithParamInterface<const char*> {};
using CooldownWordsTest = support::GuiFixture;

/// The facts stand in two columns, the rarity and damage on the left, the element, charges and cooldown on the right.
/// Where a language words a pair of them too long for one line, they still do not lie over one another.
TEST_P(ActivityCalloutTest, NoTwoFactsOfASkillLieOverOneAnother) {
    for (const auto* bundle : {"ui", "callouts"}) {
        addTexts(bundle, textsOf(GetParam(), bundle));
    }
    const auto monster = make<kernel::MonsterVO>("Cindercub", "Cindercub", kernel::OwnershipE::USER);
    auto action = make<kernel::ActionVO>();
    action->uid = "Mend";
    action->source = make<kernel::ActionAndEffectSourceVO>(kernel::ActionAndEffectSourceVO::Fields{
        .id = "Mend", .activityCharges = 2, .activityCooldownMax = 3, .activityDamage = 20});
    action->setElement(kernel::ElementE::NEUTRAL);
    action->setRarity(kernel::RarityE::COMMON);
    const auto callout = make<CombatActivityCallout>(*action, *monster);
    layers->popupLayer().addChild(*callout);
    settle();

    std::vector<std::pair<std::string, display::Rect>> labels;
    collectLabels(*callout, labels);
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

INSTANTIATE_TEST_SUITE_P(EveryLanguage, ActivityCalloutTest,
                         testing::Values("en_US", "de_DE", "fr_FR", "it_IT", "es_ES", "pl_PL", "tr_TR", "pt_PT",
                                         "el_GR", "lt_LT"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace gui
