#include "gui/components/core/LayerList.h"
#include "gui/components/generic/combat/ActionComponent.h"
#include "gui/components/generic/combat/ActionProvider.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/vo/combat/ActionAndEffectSourceVO.h"
#include "kernel/vo/combat/ActionVO.h"
#include "support/gui/GuiFixture.h"
#include "support/gui/builtContent.h"

namespace gui {
namespace {

using kernel::ActionVO;

/// A skill with charges and a cooldown of three rounds, played in round 0.
Ref<ActionVO> cooledSkill(int charges) {
    auto action = make<ActionVO>();
    action->uid = "Ember";
    action->source = make<kernel::ActionAndEffectSourceVO>(
        kernel::ActionAndEffectSourceVO::Fields{.id = "Ember",
                                                .atlasName = "monsterdetails/skill",
                                                .atlasNameDisabled = "monsterdetails/skill_grey",
                                                .textureName = "Ember",
                                                .activityCharges = charges});
    action->maxCooldown = 3;
    action->useIt();
    return action;
}

/// The label under `root` that shows that text; null when there is none.
const controls::Label* labelShowing(const display::DisplayObject& root, const std::string& text) {
    if (const auto* label = dynamic_cast<const controls::Label*>(&root); label && label->text() == text) return label;
    const auto* container = dynamic_cast<const display::Container*>(&root);
    if (!container) return nullptr;
    for (const auto& child : container->children()) {
        if (const auto* found = labelShowing(*child, text)) return found;
    }
    return nullptr;
}

class ActionSlotTest : public support::GuiFixture {
protected:
    ActionSlotTest() {
        slot->setSize(50, 50);
        layers->screenLayer().addChild(*slot);
    }

    Ref<ActionComponent> slot = make<ActionComponent>();
};

TEST_F(ActionSlotTest, TheColouredIconShowsTheShareOfTheCooldownThatHasPassed) {
    const auto action = cooledSkill(3);
    struct Case {
        int round;
        double colouredHeight;
    };
    slot->setAction(action);
    for (const Case& each : {Case{1, 50.0 / 3}, Case{2, 50.0 * 2 / 3}, Case{3, 50}}) {
        SCOPED_TRACE(each.round);
        action->setCombatRound(each.round);
        action->validateNowIfNeeded();
        advance(0);
        EXPECT_NEAR(slot->colouredHeight(), each.colouredHeight, 1e-9);
        EXPECT_TRUE(slot->colouredVisible()) << "charges are left, so the share shows";
    }
    slot->setIsEnabled(false);
    EXPECT_FALSE(slot->colouredVisible()) << "a disabled slot is grey";
}

TEST_F(ActionSlotTest, AnotherActionLeavesTheSlotFollowingOnlyTheNewOne) {
    const auto first = cooledSkill(3);
    const auto second = cooledSkill(1);
    slot->setAction(first);
    slot->setAction(second);
    EXPECT_EQ(first->radio.numCallbacks(), 0);
    EXPECT_EQ(second->radio.numCallbacks(), 1);
    second->setCombatRound(1);
    second->validateNowIfNeeded();
    EXPECT_FALSE(slot->colouredVisible()) << "its only charge is used";
}

/// The count under the icon shrinks into its slot where a language words it long, in each size that a slot comes in:
/// the slot that flies into the bar, the bar's own and the combat monster popup's small tile.
TEST_F(ActionSlotTest, ALongCountShrinksIntoItsSlot) {
    addTexts("ui", "chargesLeft=Μένουν {0}");
    const std::string count = "Μένουν 2";
    const auto action = cooledSkill(3);  // One of them is used.
    slot->setAction(action);
    auto list = [this, &action](LayerList::ProviderFactory provider, int layers, double side, double x) {
        auto tiles = make<LayerList>(provider, layers, HorizontalLayout{});
        tiles->setSize(side, side);
        tiles->setX(x);
        this->layers->screenLayer().addChild(*tiles);
        tiles->setData({action});
        return tiles;
    };
    const auto bar = list(&LayerList::provide<ActionProvider>, ActionProvider::LAYERS, ActionProvider::SIZE, 100);
    const auto popup =
        list(&LayerList::provide<PopupActionProvider>, PopupActionProvider::LAYERS, PopupActionProvider::TILE, 200);
    settle();
    struct Case {
        const char* slot;
        const display::DisplayObject& root;
        double side;
    };
    for (const Case& each : {Case{"flying", *slot, 50}, Case{"bar", *bar, ActionProvider::SIZE},
                             Case{"popup", *popup, PopupActionProvider::TILE}}) {
        SCOPED_TRACE(each.slot);
        const auto* label = labelShowing(each.root, count);
        ASSERT_TRUE(label);
        const display::Point corner = each.root.localToGlobal({0, 0});
        const display::Rect tile{corner.x, corner.y, each.side, each.side};
        const display::Rect shown = label->boundsIn(nullptr);
        EXPECT_GE(shown.x, tile.x);
        EXPECT_LE(shown.right(), tile.right());
    }
}

/// The uses left under the icon agree with their count, in the slot that flies into the bar and in the bar's own:
/// Spanish says "Queda 1" but "Quedan 2", Polish "Zostały 2" and "Zostały 22" but "Zostało 5".
TEST_F(ActionSlotTest, TheUsesLeftAgreeWithTheirCount) {
    struct Case {
        const char* locale;
        int charges;  // One of them is used.
        const char* shown;
    };
    const Case cases[] = {{"es_ES", 2, "Queda 1"},   {"es_ES", 3, "Quedan 2"},  {"el_GR", 2, "Μένει 1"},
                          {"pt_PT", 2, "Resta 1"},   {"pl_PL", 3, "Zostały 2"}, {"pl_PL", 23, "Zostały 22"},
                          {"pl_PL", 6, "Zostało 5"}, {"de_DE", 2, "Noch 1"}};
    for (const Case& each : cases) {
        SCOPED_TRACE(std::string(each.locale) + " " + each.shown);
        support::addBuiltTexts(each.locale);
        kernel::ResourceManager::getInstance().setLocaleChain({each.locale});
        const auto action = cooledSkill(each.charges);
        slot->setAction(action);
        auto bar = make<LayerList>(&LayerList::provide<ActionProvider>, ActionProvider::LAYERS, HorizontalLayout{});
        bar->setSize(ActionProvider::SIZE, ActionProvider::SIZE);
        layers->screenLayer().addChild(*bar);
        bar->setData({action});
        settle();
        EXPECT_TRUE(labelShowing(*slot, each.shown));
        EXPECT_TRUE(labelShowing(*bar, each.shown));
        bar->removeFromParent(true);
    }
}

}  // namespace
}  // namespace gui
