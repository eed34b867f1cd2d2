/*
 * Runs the medi-pack and convert groups of the combat screen against a simulated fight and checks
 * what they list, when they are enabled or highlighted and which messages they send. The fixture
 * mediates both groups first. Each test then adjusts the monsters or the items and calls
 * startFight, which sends the fight's data, its start and the item list in that order. Results are
 * read from the groups themselves, from the message recorder or from popups and callouts found on
 * the stage.
 */
#include "assets/Asset.h"
#include "gui/components/combat/items/BaseGroupedFunctionalItemsComponent.h"
#include "gui/components/combat/popups/PreconditionUnfulfilledPopup.h"
#include "gui/components/core/LayerList.h"
#include "gui/components/generic/combat/CombatActivityCallout.h"
#include "gui/components/popout/DropDownLayerList.h"
#include "gui/components/tutorial/TutorialComponents.h"
#include "gui/view/combat/items/FunctionalItemMediators.h"
#include "gui/view/combat/popups/PreconditionUnfulfilledMediator.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/vo/combat/CombatDataVO.h"
#include "kernel/vo/combat/CombatFunctionalItemVO.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/item/FunctionalItemVO.h"
#include "kernel/vo/item/PreconditionVO.h"
#include "kernel/vo/item/UseFunctionalItemVO.h"
#include "kernel/vo/pvp/PvpOpponentVO.h"
#include "kernel/vo/user/PersonVO.h"
#include "support/display.h"
#include "support/gui/GuiFixture.h"
#include "support/gui/builtContent.h"
#include "support/gui/monsters.h"

namespace gui {
namespace {

using kernel::KernelNotifications;
using kernel::PreconditionVO;
using testing::ElementsAre;

// The defaults describe an item that is for sale and has no precondition, so a call names just
// what differs from that. An amount of 0 with buyable set stands for an item that is not owned but
// can still be listed.
Ref<kernel::FunctionalItemVO> item(const std::string& id, int amount, bool buyable = true,
                                   const std::string& precondition = {}) {
    auto made = make<kernel::FunctionalItemVO>(id);
    made->setAmount(amount);
    made->buyable = buyable;
    made->precondition = precondition;
    return made;
}

Ref<kernel::CombatMonsterTeamVO> team(kernel::MonsterVO& monster) {
    auto made = make<kernel::CombatMonsterTeamVO>();
    const auto fighter = make<kernel::CombatMonsterVO>(monster);
    // The fighter is cleaned before it becomes active, so the team never holds a fighter whose
    // fight health is unset.
    fighter->clean(true);
    made->setActive(fighter);
    return made;
}

class FunctionalItemsTest : public support::GuiFixture {
protected:
    FunctionalItemsTest() {
        support::installBuiltAtlases(*this, {"fi"});
        assets::Asset::atlasInterest({}, {"assets/{X}/fi"});
        advance(0);
        // Watching has to start before the groups are mediated below, because mediating them
        // already sends the requests for the item list that the first test counts.
        messages->watch(KernelNotifications::REQUEST_FULL_FUNCTIONAL_ITEMS_LIST);
        messages->watchInside(*module, GUINotifications::USE_FUNCTIONAL_ITEM);
        // Bottom right, as on the combat screen.
        converts->setLayoutData({.right = 60, .bottom = 10});
        mediPacks->setLayoutData({.right = 20, .bottom = 10});
        layers->interactionLayer().addChild(*converts);
        layers->interactionLayer().addChild(*mediPacks);
        mediateFunctionalItemGroups(*module, *converts, *mediPacks);
    }

    /// The fight's data, its start and the items, as the combat flow and the shop send them.
    void startFight(kernel::PvpOpponentVO* pvp = nullptr) {
        // The teams are built from the player and opponent members at this moment, so a test has
        // to change their health or replace them before it calls startFight. Without an argument
        // the fight is against no other player, which keeps the converts in play.
        data = make<kernel::CombatDataVO>(nullptr, pvp);
        data->playerTeam = team(*player);
        data->opponentTeam = team(*opponent);
        // Medi-packs act on the player's active monster and converts on the opponent's. Both are
        // set before the messages go out, so the groups know their monster when the list arrives.
        mediPacks->monster = data->playerActive();
        converts->monster = data->opponentActive();
        messages->sendKernel(KernelNotifications::RESPONSE_COMBAT_DATA, data.get());
        messages->sendKernel(KernelNotifications::COMBAT_STARTED);
        messages->sendKernel(KernelNotifications::RESPONSE_FULL_FUNCTIONAL_ITEMS_LIST, items);
        frames();
    }

    static std::vector<std::string> ids(const BaseGroupedFunctionalItemsComponent& group) {
        std::vector<std::string> found;
        // Keeps the order of the group, since the tests compare the ids as a sequence.
        for (const auto& each : group.list()) found.push_back(each->item()->id);
        return found;
    }

    const PreconditionVO& precondition(const std::string& type) const {
        for (const auto& each : mediPacks->preconditions) {
            if (each->type() == type) return *each;
        }
        // Throwing lets the helper return a reference and names the missing type in the failure.
        throw std::runtime_error("no precondition " + type);
    }

    Ref<GroupedConvertsComponent> converts = make<GroupedConvertsComponent>(false);
    Ref<GroupedMediPacksComponent> mediPacks = make<GroupedMediPacksComponent>(false);
    Ref<kernel::MonsterVO> player = support::sampleMonster();
    Ref<kernel::MonsterVO> opponent = support::sampleMonster("Mossling", kernel::OwnershipE::FREE);
    Ref<kernel::CombatDataVO> data;
    // The five items cover the cases of the list: owned with a precondition, for sale but not
    // owned, neither owned nor for sale (MediPack_Medium), and owned without a precondition
    // (MediPack_Spare).
    kernel::FunctionalItemMap items{{"MediPack_Small", item("MediPack_Small", 2, true, "selfHealable")},
                                    {"Convert_Small", item("Convert_Small", 0)},
                                    {"MediPack_Large", item("MediPack_Large", 0, true, "selfHealable")},
                                    {"MediPack_Medium", item("MediPack_Medium", 0, false)},
                                    {"MediPack_Spare", item("MediPack_Spare", 1)}};
};

TEST_F(FunctionalItemsTest, EachGroupListsItsKindUnsizedFirstThenLargeToSmallAndLeavesOutWhatCannotBeHad) {
    // Two groups are mediated by the fixture and each asks once, before any fight has started.
    EXPECT_EQ(messages->count(KernelNotifications::REQUEST_FULL_FUNCTIONAL_ITEMS_LIST), 2);
    EXPECT_FALSE(mediPacks->visible()) << "hidden until it has a list";
    startFight();
    EXPECT_THAT(ids(*mediPacks), ElementsAre("MediPack_Spare", "MediPack_Large", "MediPack_Small"));
    EXPECT_THAT(ids(*converts), ElementsAre("Convert_Small")) << "not owned, but for sale";
    EXPECT_TRUE(mediPacks->visible());
    // The count adds up the owned amounts, not the rows: 1 spare, 0 large and 2 small make 3. The
    // converts show one row and still count 0.
    EXPECT_EQ(mediPacks->count(), 3);
    EXPECT_EQ(converts->count(), 0);
    // Three rows of 30 with two gaps of 2 between them make 94. The single convert below has no
    // gap, so its list is 30 high.
    EXPECT_DOUBLE_EQ(mediPacks->dropList()->list().height(), 3 * 30 + 2 * 2);
    EXPECT_DOUBLE_EQ(converts->dropList()->list().height(), 30);
    mediPacks->dropList()->open();
    advance(1000);
    screenshot("combat-medipacks");
}

TEST_F(FunctionalItemsTest, AFightAgainstAnotherPlayerListsNoCatchItems) {
    const auto person = make<kernel::PersonVO>("9", "Rival", runtime::Xml{}, false);
    const auto rival = make<kernel::PvpOpponentVO>(*person, nullptr, nullptr, kernel::MonsterList{});
    // The rival goes into the combat data, and that alone empties and hides the converts. The
    // medi-packs keep their three rows.
    startFight(rival);
    EXPECT_TRUE(converts->list().empty());
    EXPECT_FALSE(converts->visible());
    EXPECT_EQ(mediPacks->list().size(), 3u);
}

TEST_F(FunctionalItemsTest, PreconditionsFollowTheActiveMonstersAndExplainTheirReason) {
    // This health makes the self-heal precondition fail with the reason hasFullHealth, which
    // becomes the last part of the resource id checked below.
    player->setHP(100);
    const auto boss = support::sampleMonster("bGrimfang", kernel::OwnershipE::FREE);
    // Replaced before startFight, because the opponent's team is built from this member there.
    opponent = boss;
    startFight();
    ASSERT_EQ(mediPacks->preconditions.size(), 7u);
    EXPECT_EQ(mediPacks->preconditions[0]->type(), PreconditionVO::SELF_KO);
    EXPECT_FALSE(precondition(PreconditionVO::SELF_KO).fulfilled());
    EXPECT_EQ(precondition(PreconditionVO::SELF_HEALABLE).resourceId(),
              "preconditionUnfulfilled_selfHealable_hasFullHealth");
    EXPECT_EQ(precondition(PreconditionVO::TARGET_CATCHABLE).resourceId(),
              "preconditionUnfulfilled_targetCatchable_bossMonster");
    EXPECT_TRUE(precondition(PreconditionVO::TARGET_HEALABLE).fulfilled());
    // One item that can be used is enough to keep the group enabled, although
    // unfulfilledPrecondition still reports a failing one for the others.
    EXPECT_TRUE(mediPacks->enabledByPrecondition()) << "the spare medi-pack has no precondition";
    ASSERT_TRUE(mediPacks->unfulfilledPrecondition());

    const auto other = make<kernel::MonsterVO>("x-1", "Mossling", kernel::OwnershipE::OTHER);
    EXPECT_EQ(other->uncatchableReason(), "otherMonster");
}

TEST_F(FunctionalItemsTest, ItemsWhosePreconditionsAllFailDisableTheButton) {
    player->setHP(100);
    // Replaces the fixture's items, so no spare medi-pack without a precondition is left to keep
    // the group enabled. Both remaining items need selfHealable, which fails at full health.
    items = {{"MediPack_Small", item("MediPack_Small", 2, true, "selfHealable")},
             {"MediPack_Large", item("MediPack_Large", 1, true, "selfHealable")}};
    startFight();
    EXPECT_FALSE(mediPacks->enabledByPrecondition());
    EXPECT_FALSE(mediPacks->dropList()->isEnabled());
    // The disabled button explains itself with the same precondition that the group reports as
    // unfulfilled.
    EXPECT_EQ(mediPacks->dropList()->disabledCallout(), *mediPacks->unfulfilledPrecondition());
}

// The list reports taps while it is disabled: a disabled group must not use an item out of turn.
TEST_F(FunctionalItemsTest, AnOwnedItemIsUsedOnlyWhileTheGroupIsEnabled) {
    startFight();
    mediPacks->dropList()->open();
    advance(1000);
    mediPacks->setIsEnabled(false);
    frames();
    // Index 0 is MediPack_Spare, the owned item without a precondition, so nothing but the
    // disabled group can stop the first tap. The same point is tapped again once the group is
    // enabled.
    const auto firstSlot = mediPacks->dropList()->list().getBoundsOf(*mediPacks->list()[0]);
    ASSERT_TRUE(firstSlot);
    const Point centre = mediPacks->dropList()->list().localToGlobal(
        {firstSlot->x + firstSlot->width / 2, firstSlot->y + firstSlot->height / 2});
    support::tap(centre);
    frames();
    EXPECT_EQ(messages->count(GUINotifications::USE_FUNCTIONAL_ITEM), 0);

    mediPacks->setIsEnabled(true);
    frames();
    support::tap(centre);
    frames();
    ASSERT_EQ(messages->count(GUINotifications::USE_FUNCTIONAL_ITEM), 1);
    const kernel::UseFunctionalItemVO use = messages->last(GUINotifications::USE_FUNCTIONAL_ITEM);
    EXPECT_EQ(use.item->id, "MediPack_Spare");
    EXPECT_EQ(use.monster, data->playerActive());
    EXPECT_EQ(use.preconditions, mediPacks->preconditions) << "the group's own objects";
}

TEST_F(FunctionalItemsTest, ALongPressExplainsTheItemInAFullCalloutAndUsesNothing) {
    startFight();
    mediPacks->dropList()->open();
    advance(1000);
    const auto slot = mediPacks->dropList()->list().getBoundsOf(*mediPacks->list()[0]);
    ASSERT_TRUE(slot);
    const Point centre =
        mediPacks->dropList()->list().localToGlobal({slot->x + slot->width / 2, slot->y + slot->height / 2});
    support::press(centre);
    // Holding for 100 longer than the threshold makes sure that the press counts as long before
    // the finger is lifted.
    advance(LayerList::longPressDuration + 100);
    support::lift(centre);
    advance(500);
    EXPECT_NE(find<CombatActivityCallout>(), nullptr);
    // Lifting the finger after a long press must not count as a tap as well, or explaining an item
    // would also use it up.
    EXPECT_EQ(messages->count(GUINotifications::USE_FUNCTIONAL_ITEM), 0);
}

TEST_F(FunctionalItemsTest, AnOpponentNearlyKnockedOutMakesCatchingTheSuggestedMove) {
    // The health is set before startFight so that the fight's record starts from it. The converts
    // turn primary at 9 although the fixture owns none of them.
    opponent->setHP(9);
    startFight();
    EXPECT_TRUE(converts->primary()) << "even without an orb in hand";
    EXPECT_FALSE(mediPacks->primary());
}

TEST_F(FunctionalItemsTest, ATutorialFightCanPointAtTheButtonAndTheSlotsAndNeverPulses) {
    const auto tutorialGroup = make<GroupedConvertsComponent>(true);
    tutorialGroup->setLayoutData({.right = 100, .bottom = 10});
    layers->interactionLayer().addChild(*tutorialGroup);
    // Mediated before startFight, since this group has to be listening when the fight's messages
    // are sent. startFight sets a monster directly on the fixture's two groups, not on this one.
    module->mediate<GroupedConvertsMediator>(*tutorialGroup);
    opponent->setHP(5);
    startFight();
    EXPECT_TRUE(tutorialGroup->primary());
    // The group is primary, yet its button keeps the secondary decorator, and its list does not
    // close by itself, so the slots stay there to be pointed at.
    EXPECT_EQ(tutorialGroup->dropList()->decorator(), "secondary");
    EXPECT_FALSE(tutorialGroup->dropList()->autoClose());
    tutorialGroup->dropList()->open();
    advance(1000);
    std::vector<std::string> found;
    TutorialComponents::instance().onHighlight.add(
        unowned([&found](ITutorialComponent& component) { found.push_back(component.highlightId()); }));
    // The ids are built from a fixed prefix and the kind for the button, or the item's id for a
    // slot. Both components report back through onHighlight in the order of the requests.
    TutorialComponents::instance().requestHighlight("COMBAT_FI_OPEN_BUTTON_Convert");
    TutorialComponents::instance().requestHighlight("COMBAT_FI_PROVIDER_Convert_Small");
    frames();
    EXPECT_THAT(found, ElementsAre("COMBAT_FI_OPEN_BUTTON_Convert", "COMBAT_FI_PROVIDER_Convert_Small"));
    // The registry is a single instance shared by the whole process, so the requests are ended
    // here rather than left for the next test.
    TutorialComponents::instance().stopTutorials();
}

TEST_F(FunctionalItemsTest, TheRefusalPopupNamesTheTypeTheReasonAndTheMonster) {
    mapPreconditionPopupCommands(*module);
    // The keys are formed from the precondition's type and, if it has one, its reason. {0} takes
    // the monster's title.
    addTexts("ui",
             "preconditionUnfulfilledPopupTitle=Not now!\n"
             "preconditionUnfulfilled_selfHealable_hasFullHealth={0} is in full health already.\n"
             "preconditionUnfulfilled_targetKo={0} is still standing.");
    const auto full = make<PreconditionVO>(PreconditionVO::SELF_HEALABLE);
    full->setup(false, player, "hasFullHealth");
    const auto plain = make<PreconditionVO>(PreconditionVO::TARGET_KO);
    // Without a reason the key ends after the type, which gives preconditionUnfulfilled_targetKo.
    plain->setup(false, opponent);
    messages->sendKernel(KernelNotifications::SHOW_PRECONDITION_UNFULFILLED, full.get());
    settle();
    auto* popup = find<PreconditionUnfulfilledPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->text(), player->title() + " is in full health already.");
    screenshot("combat-precondition");
    // The first popup must be gone before the second message, or the search below could find the
    // old one and its text.
    popup->goBack();
    settle();
    messages->sendKernel(KernelNotifications::SHOW_PRECONDITION_UNFULFILLED, plain.get());
    settle();
    EXPECT_EQ(find<PreconditionUnfulfilledPopup>()->text(), opponent->title() + " is still standing.");
}

}  // namespace
}  // namespace gui
