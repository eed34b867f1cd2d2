/*
 * Drives one reserve card of each side through simulated time and checks that its health bar
 * tracks the fight's record. The fixture fills two lists on the screen layer, one with the
 * player's fight record and one with an opponent entry that pairs a fight record with its monster.
 * The tests change those records, advance the clock and read the bar back through the card's
 * provider.
 */
#include "gui/components/common/ProgressBarComponent.h"
#include "gui/components/core/LayerList.h"
#include "gui/components/generic/monster/providers/CombatMonsterProviders.h"
#include "gui/components/monster/MonsterItemParts.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "support/gui/GuiFixture.h"
#include "support/gui/monsters.h"

namespace gui {
namespace {

using kernel::CombatMonsterVO;
using kernel::OwnershipE;

/// One reserve card of each side, in lists as the combat screen makes them.
class CombatReserveCardsTest : public support::GuiFixture {
protected:
    CombatReserveCardsTest() {
        writePackageFile("data/xml/monsters/Cindercub.xml", "<monster/>");
        // Cleaned before its list is filled, so the opponent's card has a fight health from the
        // start, while the player's reserve is left unset for its test to clean.
        opponent->clean(false);
        auto entry = make<CombatOpponentEntry>();
        entry->combatMonster = opponent;
        entry->monster = opponentRecord;
        for (const auto& list : {userList, opponentList}) {
            list->setSize(70, 100);
            layers->screenLayer().addChild(*list);
        }
        userList->setData({reserve});
        opponentList->setData({entry});
        advance(0);
    }

    static ProgressBarComponent& healthOf(LayerList& list) {
        // A cast to a reference throws std::bad_cast when the card is of another kind, so a wrong
        // provider ends the test instead of giving a null pointer.
        auto& provider = dynamic_cast<MonsterProvider&>(list.providerAt(0));
        return *provider.parts().healthBar();
    }

    // Members are initialised in the order of their declaration, so each monster must stay above
    // the fight record built from it.
    Ref<kernel::MonsterVO> record = support::sampleMonster("Cindercub");
    /// Its fight health is unset until the fight cleans it.
    Ref<CombatMonsterVO> reserve = make<CombatMonsterVO>(*record);
    Ref<kernel::MonsterVO> opponentRecord = support::sampleMonster("Mossling", OwnershipE::FREE);
    Ref<CombatMonsterVO> opponent = make<CombatMonsterVO>(*opponentRecord);
    Ref<LayerList> userList = make<LayerList>(&LayerList::provide<CombatUserMonsterProvider>, 5);
    Ref<LayerList> opponentList = make<LayerList>(&LayerList::provide<CombatOpponentMonsterProvider>, 5);
};

TEST_F(CombatReserveCardsTest, APlayerCardShowsItsHealthOnceKnownAndThenStopsLooking) {
    ASSERT_TRUE(std::isnan(reserve->getCurrentHP()));
    // Time passes while the health is still NaN, so the card must pick up a value that turns up
    // late.
    advance(300);
    reserve->clean(false);
    const double maximum = reserve->getMaxHealth();
    ASSERT_GT(maximum, 0);
    advance(200);
    EXPECT_EQ(healthOf(*userList).max(), maximum);
    EXPECT_EQ(healthOf(*userList).current(), reserve->getCurrentHP());

    int redraws = 0;
    // The listener joins after the bar has been found correct, so the signals that filled the bar
    // are not counted and one second must bring none.
    record->radio.add(unowned([&redraws] { ++redraws; }));
    advance(1000);
    EXPECT_EQ(redraws, 0) << "one redraw per monster, then no more";
}

TEST_F(CombatReserveCardsTest, AnOpponentCardFollowsTheFightHealthOfItsReserveMonster) {
    advance(300);
    const double before = opponent->getCurrentHP();
    ASSERT_EQ(healthOf(*opponentList).current(), before);
    // A heal in the reserve changes the fight's record only, not the monster that the card watches.
    opponent->applyHealthPointChanges(10, "heal");
    advance(200);
    EXPECT_EQ(healthOf(*opponentList).current(), before + 10);
}

}  // namespace
}  // namespace gui
