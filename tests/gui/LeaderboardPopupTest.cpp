/*
 * Drives the leaderboard popup from the command that opens it to the rows it draws, then checks
 * single rows on their own. The popup tests send the show command through a small module, let the
 * popup come up, and answer its list request with a made-up board, in that order. After that they
 * compare scroll positions and on-screen boxes. The later tests skip the command: one hands lists
 * straight to a popup, the others reuse one row with changing data and read its medal, flag and
 * name after layout.
 */
#include "gui/components/leaderboard/LeaderboardEntryItemRenderer.h"
#include "gui/components/leaderboard/LeaderboardPopup.h"
#include "gui/view/leaderboard/LeaderboardPopupMediator.h"
#include "kernel/vo/user/LeaderboardVO.h"
#include "kernel/vo/user/PersonVO.h"
#include "support/gui/GuiFixture.h"
#include "support/gui/LayoutCheck.h"

namespace gui {
namespace {

using kernel::KernelNotifications;

/// Shows the leaderboard through its command, as the home screen's menu does.
class LeaderboardModule final : public mvc::Module {
public:
    LeaderboardModule() : Module("MODULE_LEADERBOARD") {}

private:
    // The tests send SHOW_LEADERBOARD_POPUP through this module, so the commands have to be mapped
    // before a test body runs.
    void onInit() override {
        joinScope(mvc::KERNEL_SCOPE);
        mapLeaderboardCommands(*this);
    }
};

class LeaderboardPopupTest : public support::GuiFixture {
protected:
    // Watching starts before the test body, so the request sent while the popup opens is counted.
    LeaderboardPopupTest() { messages->watch(KernelNotifications::REQUEST_LEADERBOARD); }

    /// A board of `size` rows with the player at `userRank`, or without the player for 0.
    std::vector<Ref<kernel::LeaderboardVO>> board(int size, int userRank) {
        std::vector<Ref<kernel::LeaderboardVO>> rows;
        // Picked by rank % 4: rank 1 gets "fr", 2 "xx", 3 the empty code and 4 "de", so a board of
        // four rows or more mixes every case.
        const std::string countries[] = {"de", "fr", "xx", ""};
        for (int rank = 1; rank <= size; ++rank) {
            // Ranks start at 1, so a userRank of 0 matches no row and the board has no player.
            const auto person = make<kernel::PersonVO>(std::to_string(rank), "Player " + std::to_string(rank),
                                                       runtime::Xml{}, rank == userRank);
            person->setLevel(30 - rank);
            rows.push_back(make<kernel::LeaderboardVO>(*person, countries[rank % 4], rank, rank));
        }
        return rows;
    }

    Ref<LeaderboardModule> module = make<LeaderboardModule>();
};

TEST_F(LeaderboardPopupTest, AsksForTheListAndShowsThePlayersRowFifthFromTheTop) {
    module->send(GUINotifications::SHOW_LEADERBOARD_POPUP);
    settle();
    EXPECT_EQ(messages->count(KernelNotifications::REQUEST_LEADERBOARD), 1);
    auto* popup = find<LeaderboardPopup>();
    ASSERT_NE(popup, nullptr);

    messages->sendKernel(KernelNotifications::RESPONSE_LEADERBOARD, board(30, 20));
    settle();
    // Rank 20 as the fifth row puts rank 16 at the top, which leaves 15 rows of 17 above the view:
    // 255.
    EXPECT_DOUBLE_EQ(*popup->playerScrollPosition(), 15 * 17);
    // The first check covers the position the popup works out, this one that the board really
    // scrolled there.
    EXPECT_DOUBLE_EQ(popup->board()->verticalScrollPosition(), 15 * 17);
    EXPECT_NE(findText("Player 20"), nullptr);
    screenshot("leaderboard");
}

// A board a little shorter than its rows once scrolled to the player at its end and showed half of the first row.
TEST_F(LeaderboardPopupTest, TheBoardShowsNoRowCutInHalf) {
    // The player is last on a longer board, in the middle, last on a long one, and last on a board
    // of fewer than five rows.
    for (const auto& [size, userRank] : {std::pair{8, 8}, std::pair{30, 20}, std::pair{30, 30}, std::pair{3, 3}}) {
        SCOPED_TRACE(std::to_string(size) + " rows, the player at " + std::to_string(userRank));
        module->send(GUINotifications::SHOW_LEADERBOARD_POPUP);
        settle();
        auto* popup = find<LeaderboardPopup>();
        ASSERT_NE(popup, nullptr);
        messages->sendKernel(KernelNotifications::RESPONSE_LEADERBOARD, board(size, userRank));
        settle();
        const auto& view = *popup->board();
        const Point topLeft = view.localToGlobal({0, 0});
        const Point bottomRight = view.localToGlobal({view.width(), view.height()});
        const Rect shown{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
        int whole = 0;
        for (int rank = 1; rank <= size; ++rank) {
            // The search finds the text itself, so the loop climbs its parents to the row that
            // holds it. It ends with null when there is no such text or no row around it, and that
            // rank is skipped.
            DisplayObject* row = findText("Player " + std::to_string(rank));
            while (row && !dynamic_cast<LeaderboardEntryItemRenderer*>(row)) row = row->parent();
            if (!row) continue;
            const Rect box = row->boundsIn(nullptr);
            const Rect seen = box.intersection(shown);
            // Half a pixel or less counts as hidden. Of a row 17 high, 0.4 showing is skipped,
            // 16.6 passes as whole and 9 fails as cut.
            if (seen.height <= 0.5) continue;
            // Scroll positions snap to whole pixels, which may hide a sliver of a row.
            EXPECT_GT(seen.height, box.height - 0.5) << "row " << rank << " is cut: " << box.y << " in " << shown.y;
            ++whole;
        }
        // Without a minimum the loop would pass if it found no rows. A board of 3 must show all 3,
        // longer ones at least 5.
        EXPECT_GE(whole, std::min(size, 5));
        // The file name holds only the size, so the board of 30 with the player at 20 takes no
        // picture and the name stays unique.
        if (userRank == size) screenshot("leaderboard-" + std::to_string(size));
        // Each round opens the popup again and finds it by type alone, so this one gets a second
        // to go away first.
        popup->goBack();
        advance(1000);
        settle();
    }
}

TEST_F(LeaderboardPopupTest, ScrollsOnlyAsFarAsThePlayerNeeds) {
    const auto popup = make<LeaderboardPopup>();
    popup->setList(board(30, 3));
    // Rank 3 is already among the first five rows, so the position stops at 0 and does not turn
    // negative.
    EXPECT_DOUBLE_EQ(*popup->playerScrollPosition(), 0);
    popup->setList(board(30, 0));
    // No player gives no position at all, which differs from 0, the top of the list.
    EXPECT_FALSE(popup->playerScrollPosition());
    popup->setList({});
    EXPECT_FALSE(popup->playerScrollPosition());
}

TEST_F(LeaderboardPopupTest, ARowShowsItsMedalBesideTheRankAndItsFlagAfterTheName) {
    auto row = layers->interactionLayer().add<LeaderboardEntryItemRenderer>({.top = 20, .right = 0, .left = 0});
    // Stays 0 until the first, short name is measured; the long name is compared with it after the
    // loop.
    double flagAfterShortName = 0;
    for (const std::string name : {"Al", "Alexandra Longname"}) {
        SCOPED_TRACE(name);
        const auto person = make<kernel::PersonVO>("1", name, runtime::Xml{}, false);
        row->setData(make<kernel::LeaderboardVO>(*person, "xx", 3, 3).get());
        row->validate();
        EXPECT_EQ(row->rank().text(), "3.");
        EXPECT_TRUE(row->rank().visible()) << "the number stays beside the medal";
        EXPECT_TRUE(row->medal().visible());
        EXPECT_EQ(row->medal().textureName(), "hud/icons/icon_rank_bronz");
        EXPECT_EQ(row->flag().textureName(), "hud/flags/other") << "no flag is drawn for that country";
        EXPECT_NEAR(row->flag().x(), row->name().x() + row->name().width() + 5, 0.5);
        if (flagAfterShortName == 0) flagAfterShortName = row->flag().x();
    }
    EXPECT_GT(row->flag().x(), flagAfterShortName + 40) << "a longer name moves the flag to the right";
    screenshot("leaderboard-medal-row");

    const auto fourth = make<kernel::PersonVO>("4", "Dee", runtime::Xml{}, true);
    row->setData(make<kernel::LeaderboardVO>(*fourth, "de", 4, 4).get());
    row->validate();
    // The row is the one that just showed a medal, so this also checks that new data for rank 4
    // hides it again.
    EXPECT_FALSE(row->medal().visible());
    EXPECT_EQ(row->flag().textureName(), "hud/flags/de");
}

// The longest name that the name field takes, in wide letters, ran over the side's icon and the level's column.
TEST_F(LeaderboardPopupTest, ANameOfAnyLengthKeepsToItsColumn) {
    const std::string longest = "WMWMWMWMWMWMWMWMWMWMWMWMWMWMWMWM";
    const support::BundleKeys keys;
    // Anchored on the left only, so that setWidth below decides the width.
    auto row = layers->interactionLayer().add<LeaderboardEntryItemRenderer>({.top = 20, .left = 10});
    // The widths of a row in the popup at 4:3 and at 16:9.
    for (const double width : {230.0, 310.0}) {
        for (const std::string& name : {longest, std::string("Perihel")}) {
            SCOPED_TRACE(fmt::format("{} in a row {} wide", name, width));
            row->setWidth(width);
            const auto person = make<kernel::PersonVO>("1", name, runtime::Xml{}, false);
            row->setData(make<kernel::LeaderboardVO>(*person, "de", 4, 4).get());
            advance(100);
            const auto faults = support::findLayoutFaults(*stage, keys);
            EXPECT_TRUE(faults.empty()) << support::describe(faults);
            // The flag follows the name as shown, so a shortened name must report its shortened
            // width.
            EXPECT_NEAR(row->flag().x(), row->name().x() + row->name().width() + 5, 0.5);
            if (name != longest) {
                EXPECT_EQ(row->name().text(), name) << "a name that fits shows whole";
                continue;
            }
            // The start and the ellipsis together show that the name was cut at its end.
            EXPECT_TRUE(row->name().text().starts_with("WMWM")) << row->name().text();
            EXPECT_TRUE(row->name().text().ends_with("\u2026")) << row->name().text();
        }
    }
    screenshot("leaderboard-longest-name");
}

}  // namespace
}  // namespace gui
