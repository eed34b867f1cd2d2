/*
 * Lays lines on a small map and checks which pieces draw them: runs between neighbouring points,
 * corners where one line bends, and joints where separate lines end at the same point. Each test
 * starts with an empty map from the fixture, adds points under a line's id, then reads back
 * directions, piece keys and texture names. Highlight and side are set on the map, and the tests
 * follow them down to the pieces' fills.
 */
#include "gui/components/lines/EdgeSegment.h"
#include "gui/components/lines/LineSegment.h"
#include "gui/components/lines/NetLine.h"
#include "gui/components/lines/NetMap.h"
#include "support/gui/GuiFixture.h"

namespace gui {
namespace {

class NetLinesTest : public support::GuiFixture {
protected:
    // No test validates the map again, so what it reads after addPoints() must be current without
    // another call.
    NetLinesTest() {
        net = make<NetMap>();
        net->setSize(200, 200);
        stage->addChild(*net);
        net->validate();
    }

    // The line must already be laid and bend at this index, as neither is checked here.
    std::string cornerPiece(const std::string& id, int index) const {
        return EdgeSegment::pieceName(net->line(id)->cornerAt(index).backKey());
    }

    Ref<NetMap> net;
};

TEST_F(NetLinesTest, PiecesFollowTheNumberOfPoints) {
    net->addPoints("one", {{10, 10}});
    EXPECT_EQ(net->line("one")->numRuns(), 0);
    EXPECT_EQ(net->line("one")->numCorners(), 0);

    net->addPoints("two", {{10, 20}, {50, 20}});
    EXPECT_EQ(net->line("two")->numRuns(), 1);
    EXPECT_EQ(net->line("two")->numCorners(), 0);
    EXPECT_EQ(net->line("two")->runAt(0).direction(), "horizontal");
    EXPECT_EQ(net->line("two")->runAt(0).back().textureName(), "monstercards/lines/horizontal");

    // A second call extends the line: the old last point is joined to the new first one by a run.
    net->addPoints("two", {{50, 60}, {90, 60}});
    // Four points give three runs and two corners; run 1 is the joining one, from (50, 20) down to
    // (50, 60).
    EXPECT_EQ(net->line("two")->numRuns(), 3);
    EXPECT_EQ(net->line("two")->runAt(1).direction(), "vertical");
    EXPECT_EQ(net->line("two")->numCorners(), 2);
}

TEST_F(NetLinesTest, CornersOfTheTeamLinesTurnTheWayTheLinesGo) {
    // Right, down, right; and right, up, right.
    net->addPoints("slot2", {{40, 55}, {150, 55}, {150, 90}, {198, 90}});
    net->addPoints("slot3", {{40, 150}, {150, 150}, {150, 110}, {198, 110}});
    // The letters name the two sides a corner opens to, with y growing downwards: at (150, 55) the
    // line comes from the left and leaves towards the bottom, hence "lb".
    EXPECT_EQ(cornerPiece("slot2", 0), "round_lb");
    EXPECT_EQ(cornerPiece("slot2", 1), "round_ur");
    EXPECT_EQ(cornerPiece("slot3", 0), "round_ul");
    EXPECT_EQ(cornerPiece("slot3", 1), "round_br");
    // Bends within a line are not joints, and these two lines share no end point.
    EXPECT_EQ(net->numEdges(), 0);
}

TEST_F(NetLinesTest, LinesEndingTogetherShareAJointThatLightsOnlyTheirLitArms) {
    const Point junction{100, 100};
    net->addPoints("a", {{20, 100}, junction});
    net->addPoints("b", {junction, {180, 100}});
    ASSERT_NE(net->edgeAt(junction), nullptr);
    // The joint forms although the point is the last of "a" but the first of "b".
    EXPECT_EQ(EdgeSegment::pieceName(net->edgeAt(junction)->backKey()), "horizontal");

    net->addPoints("c", {{100, 20}, junction});
    EXPECT_EQ(EdgeSegment::pieceName(net->edgeAt(junction)->backKey()), "t_up");
    net->addPoints("d", {{100, 180}, junction});
    auto& edge = *net->edgeAt(junction);
    EXPECT_EQ(EdgeSegment::pieceName(edge.backKey()), "cross");

    // Only the left arm belongs to "a", so the fill differs from the cross behind it.
    net->setHighlight("a", true);
    EXPECT_EQ(edge.fillKey(), "l");
    EXPECT_TRUE(edge.fill().visible());
    EXPECT_EQ(edge.fill().textureName(), "monstercards/lines/horizontal_filled_e");
    net->setHighlight("a", false);
    EXPECT_FALSE(edge.fill().visible());

    // Clearing also forgets the points, so the reused ids start new lines instead of extending the
    // old ones.
    net->clear();
    net->addPoints("a", {{10, 10}, {10, 50}});
    net->addPoints("b", {{10, 50}, {10, 90}});
    EXPECT_EQ(net->edgeAt(junction), nullptr);
    EXPECT_EQ(EdgeSegment::pieceName(net->edgeAt({10, 50})->backKey()), "vertical");
}

TEST_F(NetLinesTest, ALineLitBeforeItIsLaidAndRecolouredByTheSide) {
    // The highlight is kept by id until a line with that id is laid.
    net->setHighlight("late", true);
    net->addPoints("late", {{10, 10}, {60, 10}, {60, 40}});
    auto& line = *net->line("late");
    EXPECT_TRUE(line.runAt(0).fill().visible());
    EXPECT_EQ(line.runAt(1).fill().textureName(), "monstercards/lines/vertical_filled_e");

    // Pieces already lit change their texture's ending from "e" to "p" without being highlighted
    // again.
    net->setSide(kernel::UserSideE::PRIME);
    EXPECT_EQ(line.runAt(0).fill().textureName(), "monstercards/lines/horizontal_filled_p");
    EXPECT_EQ(line.cornerAt(0).fill().textureName(), "monstercards/lines/round_lb_filled_p");
}

}  // namespace
}  // namespace gui
