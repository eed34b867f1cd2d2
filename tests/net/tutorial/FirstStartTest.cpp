// A newcomer's first start: the intro story plays, and its end starts the first tutorial.

#include "kernel/messages/KernelNotifications.h"
#include "kernel/vo/quest/SetStepVO.h"
#include "kernel/vo/quest/StoryVO.h"
#include "kernel/vo/quest/TutorialVO.h"
#include "net/model/quest/StoryProxy.h"
#include "net/model/quest/TutorialProxy.h"
#include "support/net/NetFixture.h"

using kernel::KernelNotifications;
using testing::Contains;

namespace {

// Takes a new player through the whole start-up before the test body runs. The messages are
// watched before the server is prepared and the start begins, so that those sent during the
// start-up count too.
class FirstStart : public support::NetFixture {
protected:
    FirstStart() {
        messages->watch(KernelNotifications::SHOW_STORY, KernelNotifications::SHOW_TUTORIAL,
                        KernelNotifications::BLOCK_NEXT_DOWN_LOAD, KernelNotifications::START_DOWN_LOAD);
        server.prepare(support::players::newcomer);
        startUpCompletely();
    }
};

TEST_F(FirstStart, TheIntroStoryLeadsIntoTheFirstTutorial) {
    ASSERT_TRUE(runUntil([&] { return messages->count(KernelNotifications::SHOW_STORY) == 1; }));
    EXPECT_EQ(messages->last(KernelNotifications::SHOW_STORY)->id, "Intro");
    EXPECT_THAT(messages->payloads(KernelNotifications::BLOCK_NEXT_DOWN_LOAD), Contains(true));
    // The tutorials are ready at this point and still none shows, so the checks below prove that
    // the story holds the first one back, not a slow load.
    ASSERT_TRUE(runUntil([&] { return proxy<net::TutorialProxy>().initialized(); }));
    EXPECT_EQ(messages->count(KernelNotifications::START_DOWN_LOAD), 2);
    EXPECT_EQ(messages->count(KernelNotifications::SHOW_TUTORIAL), 0);

    // Step -1 ends the story, as the last slide would. The tutorial follows from this message
    // alone.
    messages->sendKernel(KernelNotifications::SET_STORY_STEP, kernel::SetStepVO{"Intro", -1});
    ASSERT_TRUE(runUntil([&] { return messages->count(KernelNotifications::SHOW_TUTORIAL) == 1; }));
    EXPECT_EQ(messages->last(KernelNotifications::SHOW_TUTORIAL)->id, "FirstFight");
    // The tutorial knows the story that led into it, and the next one starts afresh.
    EXPECT_EQ(messages->last(KernelNotifications::SHOW_TUTORIAL)->lastStory, "Intro");
    // The name moves from the story proxy to the tutorial: it is cleared here once the tutorial
    // carries it, so that a later tutorial does not inherit it.
    EXPECT_TRUE(proxy<net::StoryProxy>().lastStory.empty());
    EXPECT_TRUE(proxy<net::TutorialProxy>().hasActive());
    EXPECT_FALSE(proxy<net::StoryProxy>().stories().find("Intro"));
    // The story's end goes to the server.
    ASSERT_TRUE(
        runUntil([&] { return lists::contains(server.callNames(), std::string("QuestService/setStoryStep")); }));
}

}  // namespace
