#include "assets/Asset.h"
#include "gui/components/chest/ChamberSlotComponent.h"
#include "gui/components/common/LevelXpComponent.h"
#include "gui/components/monster/MonsterCardComponent.h"
#include "gui/components/screens/combat/CombatOverScreen.h"
#include "kernel/vo/chest/ChamberSlotVO.h"
#include "kernel/vo/chest/ChestVO.h"
#include "kernel/vo/combat/CombatResultVO.h"
#include "kernel/vo/user/PersonVO.h"
#include "kernel/vo/user/UserVO.h"
#include "kernel/vo/world/ContinentVO.h"
#include "kernel/vo/world/StageVO.h"
#include "kernel/vo/world/WorldVO.h"
#include "support/display.h"
#include "support/gui/GuiFixture.h"
#include "support/gui/builtContent.h"
#include "support/gui/monsters.h"

namespace gui {
namespace {

using kernel::OwnershipE;

/// The combat-over screen after a fight against a wild monster new to the player and one of a kind the player owns.
class CombatOverScreenTest : public support::GuiFixture {
protected:
    CombatOverScreenTest() {
        support::installBuiltAtlases(*this, {"chests", "monstercards", "monsterstuff"});
        assets::Asset::atlasInterest({}, {"assets/{X}/chests", "assets/{X}/monstercards", "assets/{X}/monsterstuff"});
        advance(0);
        slot->setChest(make<kernel::ChestVO>());
        place(*screen);
    }

    void place(CombatOverScreen& shown) {
        shown.setSize((*stage).stageWidth(), (*stage).stageHeight());
        layers->screenLayer().addChild(shown);
    }

    static Ref<kernel::CombatResultVO> freshResult() {
        auto made = make<kernel::CombatResultVO>();
        made->opponents = {support::sampleMonster("Mossling", OwnershipE::FREE),
                           support::sampleMonster("Cindercub", OwnershipE::FREE)};
        made->userMonsterSkus = {"Cindercub"};
        return made;
    }

    /// Hands over what the mediator would, and lets the reveal run to its end.
    void show(bool won, int trainingPointsAfter = 13) {
        result->won = won;
        result->trainingPoints.set("Cindercub", {.before = 10, .after = trainingPointsAfter, .max = 100});
        screen->setUser(user);
        if (won) screen->setSlot(slot);
        screen->setResult(result);
        frames();
    }

    /// The names of the reward lines, in their order.
    std::vector<std::string> lines() const {
        std::vector<std::string> names;
        std::vector<display::DisplayObject*> open{screen.get()};
        for (std::size_t next = 0; next < open.size(); ++next) {
            if (open[next]->name().starts_with("COMBAT_REWARD_")) names.push_back(open[next]->name());
            if (const auto* container = dynamic_cast<display::Container*>(open[next])) {
                for (const auto& child : container->children()) open.push_back(child.get());
            }
        }
        return names;
    }

    Ref<kernel::PersonVO> person = make<kernel::PersonVO>("7", "Kira", runtime::Xml{}, true);
    Ref<kernel::UserVO> user = make<kernel::UserVO>(*person);
    Ref<kernel::CombatResultVO> result = freshResult();
    Ref<kernel::ChamberSlotVO> slot = make<kernel::ChamberSlotVO>(0);
    Ref<CombatOverScreen> screen = make<CombatOverScreen>();
};

TEST_F(CombatOverScreenTest, AVictoryMeetsTheNewMonsterAndTrainsTheOwnedOneBeforeTheChest) {
    struct Case {
        int trainingPointsAfter;
        std::vector<std::string> lines;
    };
    for (const Case& each : {Case{13,
                                  {"COMBAT_REWARD_xp", "COMBAT_REWARD_monster_Mossling",
                                   "COMBAT_REWARD_trainingpoints_Cindercub", "COMBAT_REWARD_chest"}},
                             // Without new points the owned monster's line gives way to the new one.
                             Case{10, {"COMBAT_REWARD_xp", "COMBAT_REWARD_monster_Mossling", "COMBAT_REWARD_chest"}}}) {
        SCOPED_TRACE(each.trainingPointsAfter);
        result = freshResult();
        screen = make<CombatOverScreen>();
        place(*screen);
        show(true, each.trainingPointsAfter);
        EXPECT_EQ(lines(), each.lines);
        ASSERT_EQ(screen->cards().size(), 2u);
        EXPECT_TRUE(screen->cards()[0]->monsterHidden()) << "a monster never owned";
        EXPECT_FALSE(screen->cards()[1]->monsterHidden());
        EXPECT_TRUE(screen->cards()[1]->monsterLocked());
        layers->screenLayer().removeChild(*screen, true);
    }
}

TEST_F(CombatOverScreenTest, TheRevealUnlocksTheTrainedCardAndLetsTheChestBeTapped) {
    show(true);
    int chestTaps = 0;
    screen->onChest.add(unowned([&chestTaps] { ++chestTaps; }));
    advance(5000);
    ASSERT_TRUE(screen->done());
    EXPECT_FALSE(screen->cards()[1]->monsterLocked());
    EXPECT_DOUBLE_EQ(screen->cards()[1]->monster()->trainingProgress(), 0.13);
    ASSERT_TRUE(screen->chest());
    EXPECT_EQ(screen->chest()->slot(), slot.get());
    EXPECT_EQ(screen->chest()->parent()->parent()->alpha(), 1) << "faded in";
    support::tap(support::centerOf(*screen->chest()));
    frames();
    EXPECT_EQ(chestTaps, 1);
    screenshot("combat-over-victory");

    // Once its rewards are in, the chest is only a picture.
    screen->disableChest();
    frames();
    support::tap(support::centerOf(*screen->chest()));
    frames();
    EXPECT_EQ(chestTaps, 1);
}

TEST_F(CombatOverScreenTest, ADefeatShowsNoCardsAndAGreyChestWithoutWaitingForASlot) {
    show(false, 10);
    EXPECT_TRUE(screen->cards().empty());
    EXPECT_EQ(lines(),
              (std::vector<std::string>{"COMBAT_REWARD_xp", "COMBAT_REWARD_monster_Mossling", "COMBAT_REWARD_chest"}));
    EXPECT_EQ(screen->chest(), nullptr);
    advance(5000);
    EXPECT_TRUE(screen->done());
    EXPECT_TRUE(screen->againHighlighted());
}

TEST_F(CombatOverScreenTest, TheHeaderTellsTheExperienceFromBeforeTheFightAndCountsItUp) {
    person->setXp(30);
    result->prePerson = person->clone();
    result->prePerson->setXp(12);
    result->postPerson = person;
    show(false, 10);
    auto* header = find<LevelXpComponent>();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->person(), result->prePerson.get()) << "never the live person";
    EXPECT_EQ(header->person()->xp(), 12);
    advance(5000);
    EXPECT_EQ(header->person()->xp(), 30);
}

TEST_F(CombatOverScreenTest, TheStageFillsItsProgressGainsAStarAndGoesOnFromNought) {
    const auto world = make<kernel::WorldVO>("1");
    const auto continent = make<kernel::ContinentVO>(world.get(), "1_1");
    const kernel::StageVO::Thresholds thresholds{{1, 50}, {2, 100}, {3, 150}};
    const auto before = make<kernel::StageVO>(*continent, "1_1_1", kernel::CombatLocationConfig{}, thresholds);
    before->setStars(1);
    before->setStarProgress(40);
    const auto after = make<kernel::StageVO>(*continent, "1_1_1", kernel::CombatLocationConfig{}, thresholds);
    after->setStars(2);
    after->setStarProgress(20);
    result->location = before;
    result->original = after;
    result->progressDetails = kernel::ProgressDetailsVO{.survived = 80};
    show(false, 10);

    // The survival line comes third, after experience and catches, and lands at 1.125 s; the star needs 60 of its 80
    // points, three quarters of a line's time.
    advance(1300);
    EXPECT_EQ(before->stars(), 1);
    EXPECT_GT(before->starProgress(), 40);
    advance(400);
    EXPECT_EQ(before->stars(), 2);
    EXPECT_EQ(before->starProgress(), 20);
    EXPECT_FALSE(screen->progressRunning());
}

}  // namespace
}  // namespace gui
