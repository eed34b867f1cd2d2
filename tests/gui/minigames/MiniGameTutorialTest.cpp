#include "assets/Scale.h"
#include "gui/components/minigames/DrawingScreen.h"
#include "gui/components/minigames/MiniGameTutorialPopups.h"
#include "gui/components/minigames/TimingScreen.h"
#include "gui/minigames/MiniGameFixture.h"

namespace gui::testing {
namespace {

using kernel::DifficultyE;

class MiniGameTutorialTest : public MiniGameFixture {
protected:
    MiniGameTutorialTest() {
        const std::string folder = "assets/" + std::to_string(assets::Scale::FACTOR()) + "x/";
        for (const auto& pattern : DrawingScreen::patternsOf(DifficultyE::NORMAL)) {
            writePackageFile("data/" + folder + pattern + ".png", support::builtContentFile(folder + pattern + ".png"));
        }
    }

    BaseMiniGamesTutorialPopup& open(const std::string& gameId) {
        request(gameId, DifficultyE::NORMAL, 5, true);
        answerUser();
        answerUser();  // the popup's own request
        settle();
        auto* popup = find<BaseMiniGamesTutorialPopup>();
        if (!popup) throw std::runtime_error("no tutorial popup");
        return *popup;
    }

    void tapTickBox(BaseMiniGamesTutorialPopup& popup) { tapOn(*popup.tickBox()); }

    /// The names of the mark and the go, in the order in which they went out.
    std::vector<std::string> markAndGo() const {
        std::vector<std::string> found;
        for (const auto& name : messages->names()) {
            if (name == "MARK_MINI_TUTORIAL" || name == "START_MINI_GAME") found.push_back(name);
        }
        return found;
    }
};

TEST_F(MiniGameTutorialTest, EachGameShowsItsDemonstrationAndStartsOnlyOnceThePopupCloses) {
    for (const std::string id : {"whackamole", "timing", "rapidclicking", "drawing"}) {
        auto& popup = open(id);
        EXPECT_EQ(popup.gameId(), id);
        advance(1500);
        screenshot("minigame-tutorial-" + id);
        EXPECT_TRUE(markAndGo().empty()) << id;
        popup.goBack();  // the close button, the back key and the overlay all end here
        settle();
        EXPECT_EQ(markAndGo(), std::vector<std::string>{"START_MINI_GAME"}) << "no mark without the tick";
        EXPECT_EQ(find<BaseMiniGamesTutorialPopup>(), nullptr);
        module->unmediate(*find<BaseMiniGameScreen>());
        messages->clear();
        frames();
    }
}

TEST_F(MiniGameTutorialTest, ATickedBoxMarksTheTutorialBeforeTheGameStarts) {
    auto& popup = open("timing");
    tapTickBox(popup);
    tapTickBox(popup);
    EXPECT_FALSE(popup.seen()) << "ticking twice unticks";
    tapTickBox(popup);
    EXPECT_TRUE(popup.seen());
    // A finger that slides off the box before lifting changes nothing.
    const Point inside = support::centerOf(*popup.tickBox());
    support::press(inside);
    support::moveFinger({inside.x, inside.y + 60});
    support::lift({inside.x, inside.y + 60});
    frames();
    EXPECT_TRUE(popup.seen());
    tapOn(*findText("OK"));
    settle();
    EXPECT_EQ(markAndGo(), (std::vector<std::string>{"MARK_MINI_TUTORIAL", "START_MINI_GAME"}));
    EXPECT_EQ(messages->last(KernelNotifications::MARK_MINI_TUTORIAL), "timing");
}

}  // namespace
}  // namespace gui::testing
