/*
 * Plays animation trees in a running fight and checks that they end properly, whether played,
 * skipped or cut off by the end of the fight. turnOf turns a JSON description into a turn result,
 * RESPONSE_ATTACK hands it to the engine, and the clock is then moved on by hand. Two signals are
 * watched: ANIMATION_NODE_COMPLETE for single nodes, and the tree's callback, which raises
 * completions. The tests hold the result in a local variable while its tree plays.
 */
#include "SceneFixture.h"
#include "assets/Asset.h"
#include "engine/EngineModule.h"
#include "engine/model/scene/Scene3DProxy.h"
#include "kernel/combat/AnimationList.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/combat/TurnActionResultVO.h"
#include "kernel/vo/combat/TurnTrend.h"
#include "libraries/animationTree/AnimationTreeVO.h"
#include "platform/gpu/Bitmap.h"
#include "platform/gpu/Surface.h"
#include "platform/scene3d/graph/Scene.h"
#include "platform/scene3d/render/Viewport.h"
#include "support/display.h"

namespace engine {
namespace {

using K = kernel::KernelNotifications;
using libraries::AnimationTreeVO;

/// One node of every kind the scene plays, some after others, some in parallel.
constexpr auto EVERY_KIND = R"({"next": [
    {"type": "3D", "target": "SELF", "animationSet": "action_0", "next": [
        {"type": "3D", "target": "OTHER", "animationSet": "hurt_0"},
        {"type": "text", "target": "OTHER", "kind": "damage"}]},
    {"type": "trigger", "target": "SELF", "peak": "action_0", "next": [
        {"type": "particles", "target": "OTHER", "duration": 600, "libraryID": "sparks", "origin": "middle"}]},
    {"type": "mover", "target": "SELF", "destination": "opponent", "sync": {"animationSet": "action_0", "factor": 0.5},
     "next": [{"type": "mover", "target": "SELF", "destination": "home", "sync": {"animationSet": "jump_0"}}]},
    {"type": "projectile", "projectile": "mesh", "mesh": "orb_fire", "duration": 400, "delay": 200, "bezier": true},
    {"type": "projectile", "particle": "hit_water", "duration": 300, "curve": true, "bezier": "true"},
    {"type": "2D", "target": "OTHER", "animation": "spark"},
    {"type": "split", "trend": "critical", "next": [{"type": "3D", "target": "OTHER", "animationSet": "stun_0"}]},
    {"type": "split", "trend": "default", "delay": 100, "next": [{"type": "text", "kind": "dodge"}]}]})";

// Brings the fight to the point where a turn can be played, with the camera entrance over, before
// each test body runs. Messages from that entry are already in the recorder's counts.
class TurnAnimation : public SceneFixture {
protected:
    TurnAnimation() {
        enterFight();
        shell->sendKernel(K::COMBAT_VISIBLE);
        advance(1100);
    }

    /// A turn of the player's monster against the opponent, whose action plays the description.
    Ref<kernel::TurnActionResultVO> turnOf(const std::string& description, bool skip = false,
                                           std::string_view trend = kernel::TurnTrend::DEFAULT) {
        auto result = make<kernel::TurnActionResultVO>();
        // The trend decides which split nodes play their branch.
        result->setTurnTrend(trend);
        // The player's monster is the source of the turn, and so the one that a node with the
        // target SELF moves.
        result->sources.emplace_back(&player());
        result->destinations.emplace_back(&opponent());
        // The name marks this tree as the turn's action, which sets it apart from the trees of
        // passives that may be played around it.
        result->animationTree = AnimationTreeVO::getObject(result.get(), AnimationTreeVO::ACTION_NAME, "");
        result->animationTree->buildTree(runtime::Json::parse(description).value(), unowned([this] {
                                             completions += 1;
                                             AnimationTreeVO::dumpActives();
                                         }));
        // Has to be set before the result is sent, because a skipped tree must not start any of
        // its nodes.
        result->animationTree->setSkipTree(skip);
        return result;
    }

    // The model is the first child of its slot's group. Movers shift the model and not the group,
    // so a position of zero means that it stands at home.
    scene3d::Node& playerModel() const {
        return *module->proxy<Scene3DProxy>().getGroupBySlot("player_0")->children().front();
    }

    // Rises by one whenever a tree's callback runs and is not reset within a test, so a second or
    // third turn has to be compared with the earlier count.
    int completions = 0;
};

// The description holds fourteen nodes. The critical split itself reports although the trend is
// default, but the stun below it does not play, which leaves thirteen reports.
TEST_F(TurnAnimation, EveryNodeKindCompletesAndTheTreeReportsOnce) {
    const auto turn = turnOf(EVERY_KIND);
    shell->sendKernel(K::RESPONSE_ATTACK, turn.get());
    EXPECT_EQ(shell->count(K::TURN_ANIMATION_START), 1);
    // Early enough to catch the mover away from home, before the second mover has brought the
    // model back.
    advance(250);
    EXPECT_NE(playerModel().transform.position, scene3d::Vec3(0)) << "the mover has set off towards the opponent";
    support::saveScreenshot(draw(), "scene-turn-in-progress");

    advance(5000);
    // Several branches run side by side and end at different times, yet the tree as a whole
    // reports a single time.
    EXPECT_EQ(completions, 1);
    // Every node but the unplayed branch of the critical split reports itself; the dodge text of the other branch does.
    EXPECT_EQ(shell->count(K::ANIMATION_NODE_COMPLETE), 13);
    EXPECT_EQ(shell->count(K::UPDATE_HEALTH_BAR), 0) << "no damage was recorded for this tree";
    EXPECT_EQ(playerModel().transform.position, scene3d::Vec3(0)) << "the tree's end puts the monsters back";
}

// Twelve descriptions from the built content, each on three trends, make 36 turns in one fight. A
// tree that left something behind could therefore disturb those after it.
TEST_F(TurnAnimation, TheGamesAnimationsPlayToTheirEndOnEveryTrend) {
    for (const char* name : {"strike_fire", "slam_earth", "bolt_water", "burst_air", "catch", "heal", "debuff", "drain",
                             "tick", "buff", "medipack", "empty"}) {
        for (const std::string_view trend :
             {kernel::TurnTrend::DEFAULT, kernel::TurnTrend::CRITICAL, kernel::TurnTrend::DODGE}) {
            const int before = completions;
            const auto turn =
                turnOf(support::builtContentText(std::string("assets/animations/") + name + ".json"), false, trend);
            shell->sendKernel(K::RESPONSE_ATTACK, turn.get());
            // Waits for as long as the animation needs, up to 8000 ms, since the descriptions
            // differ in length. The check after it makes sure that the callback did not run twice.
            EXPECT_TRUE(runUntil([&] { return completions > before; }, 8000)) << name << " " << trend;
            EXPECT_EQ(completions, before + 1) << name << " " << trend;
            advance(100);
        }
    }
}

TEST_F(TurnAnimation, ProjectilesParticlesAndSpriteSheetsShowInTheScene) {
    const auto bolt = turnOf(support::builtContentText("assets/animations/bolt_water.json"));
    shell->sendKernel(K::RESPONSE_ATTACK, bolt.get());
    advance(420);
    support::saveScreenshot(draw(), "scene-projectile-in-flight");
    // The bolt has to be finished before the burst is sent, or the total of two further down could
    // not tell which tree had ended.
    EXPECT_TRUE(runUntil([this] { return completions == 1; }, 8000));

    const auto burst = turnOf(support::builtContentText("assets/animations/burst_fire.json"));
    shell->sendKernel(K::RESPONSE_ATTACK, burst.get());
    advance(330);
    const gpu::Bitmap charging = draw();
    support::saveScreenshot(charging, "scene-particles-and-sheet");
    EXPECT_GT(detailOf(charging), 0.5);
    EXPECT_TRUE(runUntil([this] { return completions == 2; }, 8000));
}

TEST_F(TurnAnimation, ASkippedActionCompletesAMillisecondLaterAndStartsNoAnimation) {
    const auto turn = turnOf(EVERY_KIND, true);
    shell->sendKernel(K::RESPONSE_ATTACK, turn.get());
    // Completion must not happen inside the sending of the message, so the sender has finished its
    // own work before the turn is reported as over.
    EXPECT_EQ(completions, 0);
    advance(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(shell->count(K::TURN_ANIMATION_START), 0);
    EXPECT_EQ(shell->count(K::ANIMATION_NODE_COMPLETE), 0);
}

// With no node to finish, nothing would ever trigger the end, so an empty tree has to complete by
// itself or the fight would wait for good.
TEST_F(TurnAnimation, ATreeWithoutNodesStillCompletes) {
    const auto turn = turnOf("{}");
    shell->sendKernel(K::RESPONSE_ATTACK, turn.get());
    advance(5);
    EXPECT_EQ(completions, 1);
}

TEST_F(TurnAnimation, PassivesPlayAroundTheActionAndTheLastOfThemReports) {
    auto& passives = kernel::PassiveAnimations::animations();
    // An entry reads "source|destination|name". The name ~action~ holds the place of the turn's
    // own tree, so its position decides which passives come before and which after.
    const std::string ids = player().id() + "|" + opponent().id() + "|";
    passives = {ids + "firstPassive", ids + "~action~", ids + "laterPassive"};
    const auto turn = turnOf(R"({"next": [{"type": "3D", "target": "SELF", "animationSet": "action_0"}]})");
    shell->sendKernel(K::RESPONSE_ATTACK, turn.get());
    // The list is shared between turns, so it is emptied as soon as the turn is taken up;
    // otherwise the next turn would play the same passives again.
    EXPECT_TRUE(passives.empty());
    EXPECT_NE(turn->animationTree->name(), AnimationTreeVO::ACTION_NAME) << "a leading passive tree plays first";
    advance(6000);
    // Three trees follow one another but the turn is reported once, after the last of them.
    EXPECT_EQ(completions, 1);
}

TEST_F(TurnAnimation, PassivesAfterASkippedActionStillPlayTheBranchesOfTheTurnsTrend) {
    const std::string path = "assets/animations/onCritical.json";
    writePackageFile("data/" + path, R"({"next": [{"type": "split", "trend": "critical", "next": [
                                           {"type": "text", "kind": "dodge"}]}]})");
    // Queued under its own path as its name, without the "data/" that the package file carries.
    // Loading needs a little time to pass before the turn may look it up.
    assets::Asset::enqueueWithName(path, path);
    assets::Asset::loadQueue();
    advance(10);
    auto& passives = kernel::PassiveAnimations::animations();
    // The passive goes from the opponent to the player, against the direction of the turn, and
    // still has to follow the turn's critical trend.
    const std::string ids = opponent().id() + "|" + player().id() + "|";
    // The action comes first and is skipped, so the passive after it has to be started although
    // nothing was played before it.
    passives = {ids + "~action~", ids + "onCritical"};
    const auto turn = turnOf(R"({"next": [{"type": "3D", "target": "SELF", "animationSet": "action_0"}]})", true,
                             kernel::TurnTrend::CRITICAL);
    shell->sendKernel(K::RESPONSE_ATTACK, turn.get());
    EXPECT_EQ(shell->count(K::TURN_ANIMATION_START), 0);
    advance(2000);
    EXPECT_EQ(completions, 1);
    // The action's movement would have made it three.
    EXPECT_EQ(shell->count(K::ANIMATION_NODE_COMPLETE), 2) << "the split and its text, and nothing of the action";
}

TEST_F(TurnAnimation, ASurrenderInMidTurnReleasesTheNodesWithoutACrashOrAReport) {
    // At 100 ms one movement is playing, with a text waiting behind it, and four nodes are still
    // in their delay of 600 ms. The surrender therefore meets both running and waiting nodes.
    const auto turn = turnOf(R"({"next": [
        {"type": "3D", "target": "SELF", "animationSet": "action_0", "next": [{"type": "text", "kind": "damage"}]},
        {"type": "3D", "target": "OTHER", "animationSet": "hurt_0", "delay": 600},
        {"type": "particles", "target": "OTHER", "duration": 400, "delay": 600},
        {"type": "2D", "target": "OTHER", "animation": "spark", "delay": 600},
        {"type": "split", "trend": "default", "delay": 600, "next": [{"type": "text", "kind": "dodge"}]}]})");
    shell->sendKernel(K::RESPONSE_ATTACK, turn.get());
    advance(100);
    shell->sendKernel(K::COMBAT_OVER, std::string("surrender"));
    // Goes well past the 600 ms, so a delay that had not been cancelled would run out here and
    // show up in the counts.
    advance(3000);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(shell->count(K::ANIMATION_NODE_COMPLETE), 1) << "only the movement that was playing ends";

    exitFight();
    // Leaving must also take the arena and the monsters out of the scene, with nothing of the
    // broken turn still attached.
    EXPECT_TRUE(module->proxy<Scene3DProxy>().scene().children().empty());
}

TEST_F(TurnAnimation, ASkippedTurnThatTheEndOfTheFightReleasedDoesNotComplete) {
    const auto turn = turnOf("{}", true);
    shell->sendKernel(K::RESPONSE_ATTACK, turn.get());
    // Sent before the clock moves, while the skipped turn's completion is still a millisecond
    // away. Ending the fight has to call it off.
    shell->sendKernel(K::COMBAT_OVER, std::string("surrender"));
    advance(10);
    EXPECT_EQ(completions, 0);
}

TEST_F(TurnAnimation, TheSamePictureComesBackAfterTheGpuContextIsLost) {
    shell->sendKernel(K::COMBAT_OVER, std::string("surrender"));
    const gpu::Bitmap before = draw();
    gpu::Surface::instance().loseContext();
    // The viewport is not ready again at once after the loss, so drawing has to wait until it says
    // so.
    EXPECT_TRUE(runUntil([this] { return viewport->isReady(); }));
    advance(100);
    const gpu::Bitmap after = draw();
    support::saveScreenshot(after, "scene-after-context-loss");
    // Equal pixels alone would prove little if both pictures were blank, so the new one must show
    // detail as well.
    EXPECT_GT(detailOf(after), 0.5);
    // Compared bit for bit although time has passed between the pictures, so the two points must
    // lie where nothing moves.
    EXPECT_EQ(before.pixel(640, 300), after.pixel(640, 300));
    EXPECT_EQ(before.pixel(300, 450), after.pixel(300, 450));
}

}  // namespace
}  // namespace engine
