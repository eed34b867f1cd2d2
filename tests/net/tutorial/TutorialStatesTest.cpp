// The states that the checks in front of tutorials and slides ask for, gathered from a started client.

#include "kernel/messages/KernelNotifications.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/quest/TutorialStateVO.h"
#include "net/controller/tutorial/RequestTutorialStatesCommand.h"
#include "net/model/inventory/InventoryProxy.h"
#include "net/model/monsters/MonsterProxy.h"
#include "support/net/NetFixture.h"

using kernel::KernelNotifications;
using kernel::TutorialStateTypeE;

namespace {

class TutorialStates : public support::NetFixture {
protected:
    TutorialStates() {
        server.prepare(support::players::afterTutorial);
        startUpCompletely();
        messages->watch(KernelNotifications::RESPONSE_TUTORIAL_STATES);
        messages->clear();
    }

    /// The states of these kinds, once all have arrived.
    kernel::TutorialStatesVO& ask(const std::vector<TutorialStateTypeE>& kinds) {
        net->run<net::RequestTutorialStatesCommand>(kinds);
        [&] {
            ASSERT_TRUE(runUntil([&] { return messages->count(KernelNotifications::RESPONSE_TUTORIAL_STATES); }));
        }();
        answer = messages->last(KernelNotifications::RESPONSE_TUTORIAL_STATES);
        return *answer;
    }

    Ref<kernel::TutorialStatesVO> answer;
};

TEST_F(TutorialStates, ChecksOnThePlayerAndTheirMonstersAndStages) {
    auto& states = ask({TutorialStateTypeE::MONSTER, TutorialStateTypeE::PERSON, TutorialStateTypeE::STAGE});
    EXPECT_TRUE(states.has("person:user|stars:2"));
    EXPECT_FALSE(states.has("person:user|stars:5"));
    EXPECT_TRUE(states.has("monster:Cindercub|level:2,hasLevel2:true,hasHigherLevelThan1:true"));
    // Both conditions must hold, each by a state of its own.
    EXPECT_FALSE(states.has("monster:Cindercub|hasTeam:true;monster:Gloomoth|hasTeam:true"));
    EXPECT_TRUE(states.has("stage:1_1_1|stars:1"));
    EXPECT_TRUE(states.has("stage:1_1_2|unlockLocation:s_1_1_1"));
}

TEST_F(TutorialStates, AManualSkillChoiceIsUnknownUntilTheMonsterIsFirstChanged) {
    std::string id;
    for (const auto& [key, monster] : proxy<net::InventoryProxy>().monsters()) {
        if (monster->sku() == "Cindercub") id = key;
    }
    ASSERT_FALSE(id.empty());
    // Neither answer holds before the first change.
    EXPECT_FALSE(ask({TutorialStateTypeE::MONSTER}).has("monster:Cindercub|hasSkillManuallyEquipped:false"));
    EXPECT_FALSE(answer->has("monster:Cindercub|hasSkillManuallyEquipped:true"));

    // A change that puts no skill into a slot.
    proxy<net::MonsterProxy>().changeMonsterEquipment(id, {}, {}, {}, {});
    messages->clear();
    EXPECT_TRUE(ask({TutorialStateTypeE::MONSTER}).has("monster:Cindercub|hasSkillManuallyEquipped:false"));
}

TEST_F(TutorialStates, KindsWithoutWaitsAnswerAtOnce) {
    net->run<net::RequestTutorialStatesCommand>(
        {TutorialStateTypeE::CHAMBER, TutorialStateTypeE::COMBAT, TutorialStateTypeE::INVENTORY});
    ASSERT_EQ(messages->count(KernelNotifications::RESPONSE_TUTORIAL_STATES), 1);
    auto& states = *messages->last(KernelNotifications::RESPONSE_TUTORIAL_STATES);
    // Before the first fight of the run no fight has been won, and none runs.
    EXPECT_TRUE(states.has("combat:over|won:false"));
    EXPECT_FALSE(states.has("combat:running|onGoing:true"));
    EXPECT_TRUE(states.has("chamber:free|hasOne:false"));
    EXPECT_TRUE(states.has("inventory:fi|hasConvertTutorial:false"));

    // A kind that checks cannot name gives nothing.
    net->run<net::RequestTutorialStatesCommand>({TutorialStateTypeE::DUNGEON});
    EXPECT_TRUE(messages->last(KernelNotifications::RESPONSE_TUTORIAL_STATES)->states.empty());
}

}  // namespace
