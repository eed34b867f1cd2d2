/*
 * Checks how combat effects reach the player: as an icon with a badge and shade, as a grouped row
 * on a monster's status panel, and as a callout with the time left. The tests of icons and panel
 * layout use a stub effect with a chosen type and progress. Those of grouping and duration text
 * build real kernel effects from an action, a caster and a target held by the fixture. The panel
 * tests load the combat art first, put the panel on the stage, show it and let it settle before
 * they tap or measure.
 */
#include "assets/Asset.h"
#include "gui/components/generic/combat/CombatEffectCallout.h"
#include "gui/components/generic/combat/CombatEffectProvider.h"
#include "gui/components/generic/combat/monsterStatus/MonsterStatusComponent.h"
#include "gui/view/combat/monsterStatus/MonsterStatusMediators.h"
#include "kernel/combatEffects/CombatEffect.h"
#include "kernel/combatEffects/lists/CombatEffectList.h"
#include "kernel/vo/combat/ActionAndEffectSourceVO.h"
#include "kernel/vo/combat/ActionVO.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "platform/display/Quad.h"
#include "support/gui/GuiFixture.h"
#include "support/gui/builtContent.h"

namespace gui {
namespace {

using kernel::EffectTypeE;

/// An icon's effect with a type and a progress of our choosing.
class FixedEffect final : public kernel::ICombatEffect {
public:
    FixedEffect(EffectTypeE type, double progress) : type_(type), progress_(progress) {}
    EffectTypeE getType() const override { return type_; }
    double progress() const override { return progress_; }
    std::string headline() const override { return "Sharp"; }
    // Empty, so the stub stands for a single effect and not for a group.
    kernel::CombatEffects sources() override { return {}; }
    std::uint32_t getEffectIndex() const override { return 0; }
    std::string atlasName() const override { return "combat/effects"; }
    std::string textureName() const override { return "damage"; }

private:
    EffectTypeE type_;
    double progress_;
};

// The cast is to a reference, so a layer that is no container throws std::bad_cast and fails the
// test instead of giving a null to follow.
DisplayObject& innerOf(DisplayObject& layer) {
    return dynamic_cast<display::Container&>(layer).childAt(0);
}

class CombatEffectsTest : public support::GuiFixture {
protected:
    // An empty `listId` leaves the effect outside any list. `source` serves as both the id and the
    // resource id of the action's source, so two effects made with the same string count as coming
    // from one source.
    Ref<kernel::CombatEffect> effect(const std::string& id, const std::string& source, kernel::CombatMonsterVO& target,
                                     const std::string& listId = {}, EffectTypeE type = EffectTypeE::BUFF) {
        auto avo = make<kernel::ActionVO>();
        avo->source = make<kernel::ActionAndEffectSourceVO>(
            kernel::ActionAndEffectSourceVO::Fields{.id = source, .bundleName = "effects", .resourceId = source});
        // The effect is handed the action by reference, so the fixture keeps a Ref to it that
        // outlasts this function.
        actions.push_back(avo);
        kernel::EffectDefinition definition{.id = id, .type = type};
        definition.listId = listId;
        return make<kernel::CombatEffect>(kernel::CombatEffect::buildKey(id, *caster, &target, "none"),
                                          std::move(definition), *avo, *caster, &target);
    }

    /// The opponent's status panel with the built combat art, on the stage but not shown yet.
    Ref<OpponentMonsterStatusComponent> opponentPanel() {
        support::installBuiltAtlases(*this, {"combat"});
        // Interest is declared once the atlases are installed, and a step of no time follows
        // before the panel is made.
        assets::Asset::atlasInterest({}, {"assets/{X}/combat"});
        advance(0);
        auto panel = make<OpponentMonsterStatusComponent>();
        panel->setLayoutData({.top = 40, .left = 40});
        layers->interactionLayer().addChild(*panel);
        return panel;
    }

    Ref<kernel::MonsterVO> playerRecord = make<kernel::MonsterVO>("a", "a", kernel::OwnershipE::USER);
    Ref<kernel::MonsterVO> opponentRecord = make<kernel::MonsterVO>("b", "b", kernel::OwnershipE::OTHER);
    // Members are initialised in the order of their declaration, and both combat monsters
    // dereference a record, so the records must stay above them.
    Ref<kernel::CombatMonsterVO> caster = make<kernel::CombatMonsterVO>(*playerRecord);
    Ref<kernel::CombatMonsterVO> opponent = make<kernel::CombatMonsterVO>(*opponentRecord);
    std::vector<Ref<kernel::ActionVO>> actions;
};

TEST_F(CombatEffectsTest, AnIconShowsTheKindsBadgeAndAShadeThatGrowsWithTheProgressUpToTheFullInside) {
    struct Case {
        EffectTypeE type;
        double progress;
        const char* badge;
        double shade;  // 0 for none
    };
    // The shade is 18 high at full progress: 0.5 gives 9, and 2 is capped at 1 and gives 18. At 0
    // there is no shade object at all, not one of height 0. A persistent buff shares the buff's
    // badge, and a direct effect the debuff's.
    for (const Case& each : {Case{EffectTypeE::BUFF_PERSISTENT, 0, "combat/icons/buff", 0},
                             Case{EffectTypeE::DIRECT, 0.5, "combat/icons/debuff", 9},
                             Case{EffectTypeE::DEBUFF, 2, "combat/icons/debuff", 18}}) {
        SCOPED_TRACE(each.badge + std::to_string(each.progress));
        CombatEffectProvider provider;
        const auto shown = make<FixedEffect>(each.type, each.progress);
        provider.setVo(shown.get());
        // Content 2 holds the badge and content 3 the shade, each one container deeper than the
        // layer returned.
        auto& badgeBox = dynamic_cast<display::Container&>(innerOf(*provider.createContent(2)));
        EXPECT_EQ(dynamic_cast<AtlasImageLoader&>(badgeBox.childAt(0)).textureName(), each.badge);
        auto& shadeBox = dynamic_cast<display::Container&>(innerOf(*provider.createContent(3)));
        auto* shade = shadeBox.childByName("COMBAT_EFFECT_SHADE");
        if (each.shade == 0) {
            EXPECT_EQ(shade, nullptr);
        } else {
            ASSERT_NE(shade, nullptr);
            EXPECT_DOUBLE_EQ(shade->height(), each.shade);
            // The bottom edge stays at 19 while the top moves: a shade 9 high starts at y 10, one
            // 18 high at y 1.
            EXPECT_DOUBLE_EQ(shade->y() + shade->height(), 19);  // rises from 1 above the bottom
        }
        // `shown` is declared after the provider and so is released before it; this call comes
        // while the effect behind the provider's raw pointer is still alive.
        provider.destructor();
    }
}

TEST_F(CombatEffectsTest, ThePanelsRowGroupsListsBySourceAndTypeAndSkipsOtherSlotsAndRepeats) {
    // The slot belongs to the target monster, so `elsewhere`, cast on the player's own monster,
    // must drop out of the opponent's row.
    caster->presentation = kernel::CombatMonsterVO::PLAYER_SLOT;
    opponent->presentation = kernel::CombatMonsterVO::OPPONENT_SLOT;
    const auto lone = effect("poison", "bite", *opponent);
    const auto first = effect("sharp", "claw", *opponent, "damage");
    const auto sameSource = effect("sharper", "claw", *opponent, "damage");
    const auto second = effect("keen", "fang", *opponent, "damage");
    const auto otherType = effect("dull", "claw", *opponent, "damage", EffectTypeE::DEBUFF);
    const auto elsewhere = effect("shield", "claw", *caster);
    // `lone` is passed twice but gets one place. The groups first appear in the order lone, buffs,
    // debuffs, and the row turns that round.
    const auto row = effectsInSlot({lone, first, sameSource, lone, second, otherType, elsewhere},
                                   kernel::CombatMonsterVO::OPPONENT_SLOT);

    ASSERT_EQ(row.size(), 3u);
    // Newest first; a group stands where its oldest member does.
    auto* debuffs = dynamic_cast<kernel::CombatEffectList*>(row[0].get());
    // `dull` is alone in its group yet still comes as a list, because it has a list id. It shares
    // list and source with `sharp`, so the type alone keeps them apart.
    ASSERT_TRUE(debuffs);
    EXPECT_EQ(debuffs->getType(), EffectTypeE::DEBUFF);
    auto* buffs = dynamic_cast<kernel::CombatEffectList*>(row[1].get());
    ASSERT_TRUE(buffs);
    // `sharper` is missing because `sharp` already stands for the source "claw"; `keen` comes from
    // "fang" and is added.
    EXPECT_EQ(buffs->list, (kernel::CombatEffects{first, second}));
    EXPECT_EQ(buffs->textureName(), "damage");
    EXPECT_EQ(row[2].get(), lone.get());
}

TEST_F(CombatEffectsTest, TheCalloutCountsWhatIsLeftWithTheTextForThatCountWhereThereIsOne) {
    addTexts("ui",
             "effectContinuous_round={0} turns left\neffectContinuous_round_1=Last turn\n"
             "effectContinuous_infinite=Until removed");
    // Nothing has used up a turn of these new effects, so what is left equals `max`.
    const auto counted = [&](int max, kernel::ContinuousTypeE type = kernel::ContinuousTypeE::ROUND) {
        kernel::EffectDefinition definition{.id = "r", .continuousType = type, .maxContinuous = max};
        auto avo = make<kernel::ActionVO>();
        actions.push_back(avo);
        return make<kernel::CombatEffect>("r|a|b", std::move(definition), *avo, *caster, &*opponent);
    };
    EXPECT_EQ(CombatEffectCallout::durationText(*counted(3)), "3 turns left");
    // A count of 1 finds the key ending in `_1`, which wins over the general text; 3 has no such
    // key and fills the general one's placeholder.
    EXPECT_EQ(CombatEffectCallout::durationText(*counted(1)), "Last turn");
    // The infinite type picks its own text, and its count of 0 is not shown.
    EXPECT_EQ(CombatEffectCallout::durationText(*counted(0, kernel::ContinuousTypeE::INFINITE)), "Until removed");
}

TEST_F(CombatEffectsTest, TappingAnEffectIconExplainsItWithoutOpeningTheMonster) {
    const auto panel = opponentPanel();
    int tapped = 0;
    panel->onTapped.add(unowned([&tapped] { ++tapped; }));
    panel->setCombatEffects({make<FixedEffect>(EffectTypeE::BUFF, 0)});
    panel->show();
    settle();

    // One effect was set, so the row holds a single icon to tap.
    tapOn(*panel->effectRow());
    frames();
    EXPECT_TRUE(find<CombatEffectCallout>());
    // The panel's own tap signal must stay silent, or the same tap would also open the monster.
    EXPECT_EQ(tapped, 0);
}

TEST_F(CombatEffectsTest, ThePanelsNameKeepsClearOfItsEffectIcons) {
    const auto panel = opponentPanel();
    panel->setMonsterTitle("Thunderclaw");
    panel->show();
    settle();
    auto* name = findText("Thunderclaw");
    ASSERT_NE(name, nullptr);
    // Measured before any icon is set, as the width to which the name must return at the end.
    const double fullWidth = name->boundsIn(nullptr).width;

    for (const std::size_t icons : {1u, 3u, 4u}) {
        SCOPED_TRACE(icons);
        // The vector repeats one Ref, so the same effect fills the row 1, 3 or 4 times; for this
        // test just the row's width matters.
        panel->setCombatEffects(
            std::vector<Ref<kernel::ICombatEffect>>(icons, make<FixedEffect>(EffectTypeE::BUFF, 0)));
        settle();
        const Rect row = panel->effectRow()->boundsIn(nullptr);
        const Rect shown = name->boundsIn(nullptr);
        EXPECT_FALSE(shown.intersects(row)) << "the name ends at " << shown.right() << ", the icons begin at " << row.x;
        // These two checks close the easy ways out: a name pushed past the panel's left edge, or
        // shrunk to nothing, would keep clear of the icons too.
        EXPECT_GE(shown.x, panel->boundsIn(nullptr).x);
        EXPECT_GT(shown.width, 0);
    }
    // Clearing the effects after the widest row shows that the name's narrowing is undone and does
    // not build up from one change to the next.
    panel->setCombatEffects({});
    settle();
    EXPECT_DOUBLE_EQ(name->boundsIn(nullptr).width, fullWidth) << "without icons the name has its whole room again";
    screenshot("status-panel-name");
}

}  // namespace
}  // namespace gui
