/*
 * Loads a small chest configuration and announces chests through NEW_CHEST_AVAILABLE, then reads
 * what the command has written into them: waiting time, training points and rewards. The chest is
 * looked up by rarity and level, with a fallback when the level has no entry. The command works on
 * the announced object itself, so the tests inspect the same chest that they sent.
 */
#include "kernel/messages/KernelNotifications.h"
#include "kernel/vo/chest/ChamberSlotVO.h"
#include "kernel/vo/common/RewardVO.h"
#include "net/controller/chest/ChestCommands.h"
#include "net/model/config/UserConfigLoaderProxy.h"
#include "support/net/NetStateFixture.h"

namespace net {
namespace {

using namespace kernel;
using K = KernelNotifications;

class ApplyChestConfigCommandTest : public support::NetStateFixture {
protected:
    ApplyChestConfigCommandTest() {
        // Durations are given in minutes and applied in seconds: 120 becomes 7200. Level 10 is
        // listed twice, and the first entry counts, since 240 gives the expected 14400 where 999
        // would give 59940.
        writeXml("chests", R"(<chests>
            <chest rarity="rare" level="1" duration="60"><reward type="currency" subtype="free" amount="4" chance="5"/></chest>
            <chest rarity="rare" level="5" duration="120"><reward type="monster" subtype="Cindercub" amount="1"/>
                <reward type="functionalItem" subtype="Convert_Small" amount="2-5" chance="30"/></chest>
            <chest rarity="rare" level="10" duration="240"><reward type="trainingBook" subtype="" amount="1"/></chest>
            <chest rarity="rare" level="10" duration="999"/></chests>)");
        writeXml("trainingBooks", R"(<books><book level="5" rarity="rare" tpMin="10" tpMax="20"/>
            <book level="10" rarity="rare" tpMin="30" tpMax="60"/></books>)");
        // The remaining files get a bare root, so that loadConfigs finds something to read for
        // them.
        for (const auto* file : {"userlevel", "chamber", "dailyBonus"}) writeXml(file, "<root/>");
        start();
        get<UserConfigLoaderProxy>().loadConfigs();
        settle();
        mapChestCommands(*net);
    }

    ChestVO& announce(RarityE rarity, int level) {
        auto slot = make<ChamberSlotVO>(0);
        auto chest = make<ChestVO>();
        chest->setRarity(rarity);
        chest->setLevel(level);
        slot->setChest(chest);
        // Keeps the slot alive beyond this call: the message carries a plain pointer, and the
        // caller goes on using the returned chest.
        slots.push_back(slot);
        messages->sendKernel(K::NEW_CHEST_AVAILABLE, slot.get());
        return *chest;
    }

    std::vector<Ref<ChamberSlotVO>> slots;
};

TEST_F(ApplyChestConfigCommandTest, AnUnconfiguredLevelTakesTheHighestOfItsRarity) {
    struct Case {
        int level;
        int waitTotal;
        int maxTrainingPoints;
    };
    // Level 7 lies between two entries and goes to 10, not down to 5, and 0 goes there as well.
    // The training points follow the same choice, 60 from the book of level 10.
    for (const auto& [level, waitTotal, maxPoints] : {Case{5, 7200, 20}, Case{7, 14400, 60}, Case{0, 14400, 60}}) {
        const ChestVO& chest = announce(RarityE::RARE, level);
        EXPECT_EQ(chest.waitTotal, waitTotal) << level;
        EXPECT_EQ(chest.maxTrainingPoints(), maxPoints) << level;
    }
}

TEST_F(ApplyChestConfigCommandTest, RewardsReadTheirRangesAndChancesAndAreNotCollectedTwice) {
    ChestVO& chest = announce(RarityE::RARE, 5);
    // Announces the same slot again; the rewards have to stay at two instead of growing to four.
    messages->sendKernel(K::NEW_CHEST_AVAILABLE, slots.back().get());
    ASSERT_EQ(chest.rewards().size(), 2u);
    const RewardVO& monster = *chest.rewards()[0];
    EXPECT_EQ(monster.upperAmount(), RewardVO::NO_RANGE);
    EXPECT_EQ(monster.chance, 0) << "a monster without a chance has none";
    const RewardVO& items = *chest.rewards()[1];
    // The amount 2-5 is split into a lower bound of 2 and an upper bound of 5.
    EXPECT_EQ(items.amount(), 2);
    EXPECT_EQ(items.upperAmount(), 5);
    EXPECT_EQ(items.chance, 30);

    ChestVO& small = announce(RarityE::RARE, 1);
    // The entry does have a chance of 5, which is not taken over for currency. NaN equals nothing,
    // itself included, hence isnan.
    EXPECT_TRUE(std::isnan(small.rewards().at(0)->chance)) << "currency carries no chance";
}

TEST_F(ApplyChestConfigCommandTest, ARarityWithoutEntriesIsReportedAndLeftWithoutRewards) {
    // The configuration holds rare chests only, so there is no level to fall back to.
    log.expect("Unable to configure a chest with level '3' and rarity 'epic'!");
    ChestVO& chest = announce(RarityE::EPIC, 3);
    EXPECT_TRUE(chest.rewards().empty());
}

}  // namespace
}  // namespace net
