/*
 * Plays whole fights against the engine module by sending it kernel messages, then checks what it
 * sends back, what stands in the scene graph and what an offscreen frame shows. The usual path is
 * enterFight, then COMBAT_VISIBLE, then enough time for the camera entrance, after which
 * COMBAT_READY arrives. A fight is ended with COMBAT_OVER, followed by the result where the
 * closing shot matters, and exitFight frees the module for another enterFight. The recorder's
 * counts run on through a test, so later checks expect running totals or compare with a count
 * taken earlier. Two helpers repeat the skinning on the processor, so that a pose can be measured
 * instead of judged from a picture.
 */
#include <numeric>

#include "SceneFixture.h"
#include "assets/Asset.h"
#include "engine/EngineModule.h"
#include "engine/EngineNotifications.h"
#include "engine/model/scene/Scene3DProxy.h"
#include "engine/utils/Asset3D.h"
#include "engine/utils/Asset3DManager.h"
#include "engine/utils/Scene3DUtils.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/messages/playerMessages.h"
#include "kernel/vo/combat/CombatDataVO.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/combat/CombatResultVO.h"
#include "kernel/vo/combat/MonsterScreenPositionVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/world/CombatLocationVO.h"
#include "platform/core/text.h"
#include "platform/gpu/Bitmap.h"
#include "platform/scene3d/animation/Skeleton.h"
#include "platform/scene3d/geometry/Geometry.h"
#include "platform/scene3d/graph/Mesh.h"
#include "platform/scene3d/graph/Scene.h"
#include "platform/scene3d/material/Material.h"
#include "platform/scene3d/material/TextureResource.h"
#include "support/display.h"

namespace engine {
namespace {

using K = kernel::KernelNotifications;

// Adds nothing to the fixture and just names the suite. Inside this namespace the plain name now
// means the suite, so the graph's class has to be written scene3d::Scene.
class Scene : public SceneFixture {};

TEST_F(Scene, TheArenaAndBothMonstersStandReadyAfterTheCameraEntrance) {
    enterFight();
    // The pending flag goes up once and comes down once, so the load is already over when
    // enterFight returns.
    EXPECT_THAT(shell->payloads(K::SET_COMBAT_PRELOAD_PENDING), testing::ElementsAre(true, false));
    EXPECT_EQ(shell->count(K::REQUEST_TURN), 1);

    shell->sendKernel(K::COMBAT_VISIBLE);
    // Checked before any time passes: becoming visible starts the entrance, and readiness must not
    // be announced until it has ended.
    EXPECT_EQ(shell->count(K::COMBAT_READY), 0);
    advance(1100);
    EXPECT_EQ(shell->count(K::COMBAT_READY), 1);
    // One message goes out for each monster, and positions may be sent again, hence a lower bound
    // instead of an exact count.
    EXPECT_GE(shell->count(K::RESPONSE_MONSTER_2D_POINT), 2);

    const gpu::Bitmap picture = draw();
    support::saveScreenshot(picture, "scene-arena-with-monsters");
    EXPECT_GT(detailOf(picture), 0.5);
    // A point in the middle column, four rows below the upper edge. Its lowest byte must be above
    // 128, which a background left black would fail even if the arena below gave enough detail.
    const std::uint32_t sky = picture.pixel(640, 4);
    EXPECT_GT(sky & 0xFF, 0x80u) << "the inside of the sky is seen above the arena";

    // The interface finds the monsters on the screen: the player's on the left, its head above its feet.
    const auto points = shell->payloads(K::RESPONSE_MONSTER_2D_POINT);
    // The last two messages are the latest pair, the player's monster first and the opponent's
    // second. Earlier ones may date from before the camera came to rest.
    const kernel::MonsterScreenPositionVO& own = points[points.size() - 2];
    const kernel::MonsterScreenPositionVO& other = points.back();
    EXPECT_EQ(own.screenName, "player_0");
    EXPECT_LT(own.point.x, 640);
    EXPECT_GT(other.point.x, 640);
    // Screen y grows downwards, so the head has the smaller value.
    EXPECT_LT(own.top.y, own.bottom.y);
    EXPECT_GT(own.bottom.y, 360);
}

// Well formed, so nothing else would notice: the monsters had no place to stand and the fight waited for ever.
TEST_F(Scene, AnArenaWithoutItsSlotsAndCamerasIsReportedDamagedAndTheFightStandsOnPlacesOfItsOwn) {
    // The damage is made from the real arena, by renaming alone: "player_0" becomes "nobody_0" and
    // so on. The file still parses, and just the lookups by name fail.
    const std::string intact = support::builtContentText("mk/worlds/stage_1_1_1.mk");
    const std::string spoilt = text::replaceAll(text::replaceAll(intact, R"("name":"player_)", R"("name":"nobody_)"),
                                                R"("name":"Camera_)", R"("name":"Lenses_)");
    // If the built files were ever written with other spacing, the replacements would match
    // nothing and the test would run on an intact arena. This stops it there.
    ASSERT_NE(spoilt, intact);
    writePackageFile("data/mk/worlds/stage_1_1_1.mk", spoilt);
    std::vector<std::string> damaged;
    assets::Asset::onFileDamaged().add(
        unowned([&damaged](const std::string& location) { damaged.push_back(location); }));
    log.expect("lacks the group player_0");
    log.expect("lacks the group player_1");

    enterFight();
    // One report for the file, although both slots and the cameras are gone from it.
    EXPECT_THAT(damaged, testing::ElementsAre("app:/data/mk/worlds/stage_1_1_1.mk"));
    EXPECT_EQ(shell->count(K::REQUEST_TURN), 1);
    shell->sendKernel(K::COMBAT_VISIBLE);
    advance(1100);
    EXPECT_EQ(shell->count(K::COMBAT_READY), 1);
    support::saveScreenshot(draw(), "scene-arena-without-its-nodes");

    // Both monsters stand, each on its own side, where the interface finds them.
    std::map<std::string, kernel::MonsterScreenPositionVO> points;
    // Positions can be sent several times, so the map keeps the latest one under each screen name.
    // Two entries then mean two different monsters, not one reported twice.
    for (const auto& point : shell->payloads(K::RESPONSE_MONSTER_2D_POINT)) points[point.screenName] = point;
    ASSERT_EQ(points.size(), 2u);
    EXPECT_LT(points["player_0"].point.x, 640);
    EXPECT_GT(points["player_1"].point.x, 640);
    EXPECT_LT(points["player_0"].top.y, points["player_0"].bottom.y);
}

TEST_F(Scene, OneFightAtATimeAndEachReadsTheAnimationPace) {
    // Has to be in place before enterFight, because the pace is read when a fight is entered.
    writePackageFile("data/assets/xml/animationConfig.xml", R"(<animationConfig speedFactor="3"/>)");
    shell->watch(K::PRELOADED_3D_ASSET_AVAILABLE);
    shell->sendKernel(K::CHECK_3D_LIBRARY_LOADED, std::string("mk/library/emitter_library.json"));
    // Before the first fight the question gets no answer at all, so a sender must not wait for a
    // refusal.
    EXPECT_EQ(shell->count(K::PRELOADED_3D_ASSET_AVAILABLE), 0) << "nothing is loaded before the first fight";

    enterFight();
    EXPECT_EQ(Scene3DUtils::ANIMATION_SCALE_FACTOR, 3);
    EXPECT_FALSE(module->isKernelMapped(K::PHASE_COMBAT_INIT)) << "a second fight cannot start while one runs";
    // Entering the fight may have announced libraries by itself. Counting from here leaves the one
    // answer to the question that follows.
    const int before = shell->count(K::PRELOADED_3D_ASSET_AVAILABLE);
    shell->sendKernel(K::CHECK_3D_LIBRARY_LOADED, std::string("mk/library/emitter_library.json"));
    EXPECT_EQ(shell->count(K::PRELOADED_3D_ASSET_AVAILABLE), before + 1);
}

// A node describes its own loop in its user data: here rotationY from 0 to 360 degrees in 6000 ms,
// while the transform holds radians.
TEST_F(Scene, ArenaNodesLoopTheirPropertiesForGood) {
    const auto arena = make<scene3d::Group>();
    const auto windmill = make<scene3d::Group>("windmill");
    for (const auto& [key, value] :
         std::initializer_list<std::pair<const char*, scene3d::Value>>{{"animate", "true"},
                                                                       {"numProperties", 1},
                                                                       {"property_0", "rotationY"},
                                                                       {"property_0_start", 0},
                                                                       {"property_0_end", 360},
                                                                       {"duration", 6000}}) {
        windmill->userData().set(key, value);
    }
    const auto still = make<scene3d::Group>("still");
    for (const auto& [key, value] : windmill->userData().values()) still->userData().set(key, value);
    // A copy of the windmill that differs in one capital letter. The flag has to be exactly
    // "true", so this node must stay at rest.
    still->userData().set("animate", "True");
    arena->addChild(*windmill);
    arena->addChild(*still);
    scene->addChild(*arena);
    // Called twice on purpose: the second call must not add a second loop to the node, which the
    // controller count at the end confirms.
    Scene3DUtils::initSceneAnimations(*arena);
    Scene3DUtils::initSceneAnimations(*arena);
    advance(1500);
    // A quarter of the pass, 1500 of 6000 ms, is 90 degrees or PI / 2. The tolerance of 0.05
    // radians is worth about 48 ms of turning.
    EXPECT_NEAR(windmill->transform.rotation.y, numbers::PI / 2, 0.05);
    // At 7500 ms in all the node is a quarter into its second pass. An angle that went on adding
    // up would stand at 5 PI / 2 instead.
    advance(6000);
    EXPECT_NEAR(windmill->transform.rotation.y, numbers::PI / 2, 0.05) << "each pass starts again at 0";
    EXPECT_EQ(still->transform.rotation.y, 0);
    EXPECT_EQ(windmill->controllers().size(), 1u);
}

TEST_F(Scene, ARematchPlacesTheMonstersAgainOnTheSameArenaAndStartsTheFight) {
    enterFight();
    shell->sendKernel(K::COMBAT_VISIBLE);
    advance(1100);
    // Kept to compare addresses after the rematch: the same pointer shows that the arena stayed in
    // use and was not built anew.
    scene3d::Group* arena = module->proxy<Scene3DProxy>().currentArena();
    shell->sendKernel(K::COMBAT_OVER, std::string("userDefeated"));
    shell->sendKernel(K::RESPONSE_COMBAT_RESULT, make<kernel::CombatResultVO>().get());
    advance(2000);
    support::saveScreenshot(draw(), "scene-lost-fight");

    shell->sendKernel(K::REPLAY_COMBAT_POST);
    EXPECT_EQ(shell->count(K::REQUEST_COMBAT_DATA), 1);
    // Marks the team as not yet placed, so that the combat data sent next puts its monsters into
    // the slots again. The swap test shows the engine setting the flag back.
    combat->playerTeam->teamValidated = false;
    shell->sendKernel(K::RESPONSE_COMBAT_DATA, combat.get());
    // The first COMBAT_START came from enterFight, so the rematch brings the total to two and the
    // fight after exitFight to three.
    EXPECT_TRUE(runUntil([this] { return shell->count(K::COMBAT_START) == 2; }));
    EXPECT_EQ(module->proxy<Scene3DProxy>().currentArena(), arena);
    EXPECT_NE(module->proxy<Scene3DProxy>().getMonsterMeshFor("player_1"), nullptr);

    exitFight();
    EXPECT_NO_THROW(enterFight("1_1_2", "Sproutle", "Sproutle"));
    EXPECT_EQ(shell->count(K::COMBAT_START), 3);
}

// The checks run inside each fight, since scenes of earlier fights may be dropped from the cache
// but those of the running one may not. Stage 1_1_6 comes third and again last, so an arena is
// also asked for after others have been loaded in between.
TEST_F(Scene, EveryFightFindsAllItsScenesCachedAsFightsOnManyArenasFillTheCache) {
    const struct {
        const char* stage;
        const char* opponent;
    } fights[] = {{"1_1_1", "Puddlefin"}, {"1_1_3", "Sproutle"},  {"1_1_6", "Pyrowing"},
                  {"1_1_8", "Gloomoth"},  {"1_1_5", "Thornback"}, {"1_1_6", "Stormowl"}};
    for (const auto& fight : fights) {
        enterFight(fight.stage, "Cindercub", fight.opponent);
        // Lists the arena and the model of each member of both teams, those in reserve included.
        std::vector<std::string> scenes{combat->location->presentation3d()};
        for (const kernel::CombatMonsterTeamVO* team : {combat->playerTeam.get(), combat->opponentTeam.get()}) {
            for (const auto& member : team->members()) scenes.push_back(member->monster->path3D());
        }
        // The reserve is shown only when it is swapped in, so it is looked up long after the load.
        for (const std::string& path : scenes)
            EXPECT_TRUE(Asset3D::manager().hasScene(path)) << path << " at " << fight.stage;
        exitFight();
    }
}

// The fight is left after the rematch was asked for but before any combat data has answered, so
// the restart is cut off halfway.
TEST_F(Scene, LeavingWhileARematchLoadsLeavesTheNextFightFreeToStart) {
    enterFight();
    shell->sendKernel(K::COMBAT_OVER, std::string("surrender"));
    shell->sendKernel(K::REPLAY_COMBAT_POST);
    exitFight();
    // A mapping that outlived the abandoned rematch would still react when the next fight's screen
    // becomes ready.
    EXPECT_FALSE(module->isMapped(EngineNotifications::ENGINE_SCREEN_READY));
    EXPECT_NO_THROW(enterFight());
}

TEST_F(Scene, AWonFightEndsWithTheVictoryShot) {
    enterFight("1_1_1", "Sproutle", "Sproutle");
    shell->sendKernel(K::COMBAT_VISIBLE);
    advance(1100);
    auto result = make<kernel::CombatResultVO>();
    result->won = true;
    shell->sendKernel(K::COMBAT_OVER, std::string("opponentDefeated"));
    // The outcome arrives in two messages, first the end of the fight and then the result, whose
    // won flag tells which side is celebrated.
    shell->sendKernel(K::RESPONSE_COMBAT_RESULT, result.get());
    advance(1600);
    const gpu::Bitmap picture = draw();
    support::saveScreenshot(picture, "scene-won-fight");
    EXPECT_GT(detailOf(picture), 0.5);
}

/// Where the vertices of a skinned mesh stand in the world, in the pose that it shows now.
std::vector<scene3d::Vec3> posedVertices(const scene3d::Mesh& mesh) {
    using scene3d::VertexLayout;
    // One matrix for each joint, at the time the mesh is showing. The vertices in the geometry
    // stay in their rest pose, so reading them directly would never show a fall.
    const std::vector<scene3d::Mat4> pose = mesh.skeleton()->poseAt(mesh.poseTime);
    const scene3d::Geometry& geometry = *mesh.geometry();
    const VertexLayout& layout = geometry.layout();
    const std::vector<float>& data = geometry.vertices();
    const auto stride = static_cast<std::size_t>(layout.stride());
    std::vector<scene3d::Vec3> placed;
    // Vertices lie one after another as runs of stride floats. With a stride of 16, for example,
    // they begin at 0, 16, 32 and so on, and the condition keeps an incomplete run at the end from
    // being read.
    for (std::size_t first = 0; first + stride <= data.size(); first += stride) {
        const auto at = [&](int slot, int index) { return double(data[first + layout.offsetOf(slot) + index]); };
        const scene3d::Vec4 position(at(VertexLayout::POSITION, 0), at(VertexLayout::POSITION, 1),
                                     at(VertexLayout::POSITION, 2), 1);
        scene3d::Vec4 skinned(0);
        for (int k = 0; k < 4; ++k) {
            // Joint numbers are stored as floats among the other attributes and have to become
            // whole indices. A number beyond the skeleton makes at() throw instead of reading past
            // the pose.
            const auto joint = static_cast<std::size_t>(numbers::toUint32(at(VertexLayout::JOINTS, k)));
            // Up to four joints pull on a vertex, each by its weight. Weights of 0.75 and 0.25 put
            // it three quarters of the way towards where the first joint alone would take it.
            skinned += at(VertexLayout::WEIGHTS, k) * (pose.at(joint) * position);
        }
        // Skinning ends in the mesh's own space. The mesh's place in the scene is applied last, so
        // that heights are true world heights.
        placed.push_back(scene3d::transformPoint(mesh.localToWorld(), scene3d::Vec3(skinned)));
    }
    return placed;
}

/// The middle of the vertices whose indices are given.
scene3d::Vec3 middleOf(const std::vector<scene3d::Vec3>& vertices, const std::vector<std::size_t>& chosen) {
    // At least one index must be given: with none the division is by zero and the result is not a
    // number.
    scene3d::Vec3 sum(0);
    for (const std::size_t index : chosen) sum += vertices[index];
    return sum / double(chosen.size());
}

/// A beaten monster sinks where it stands: the top of its head stays above its feet. It once rolled over onto its
/// side with its legs in the air, which a player read as lying upside down, its face turned on its side.
TEST_F(Scene, ABeatenMonsterSinksWhereItStandsWithTheTopOfItsHeadAboveItsFeet) {
    // Both outcomes are played, so each side is beaten once: player_1 when the fight is won,
    // player_0 when it is lost. The exitFight at the end of the pass lets the next one enter.
    for (const bool won : {false, true}) {
        SCOPED_TRACE(won ? "the opponent is beaten" : "the player's monster is beaten");
        enterFight();
        shell->sendKernel(K::COMBAT_VISIBLE);
        advance(1100);
        scene3d::Mesh* beaten = module->proxy<Scene3DProxy>().getMonsterMeshFor(won ? "player_1" : "player_0");
        ASSERT_TRUE(beaten && beaten->skeleton());

        // The tenth of its vertices that stand highest at rest, its head's top, and the tenth that stand lowest.
        const std::vector<scene3d::Vec3> standing = posedVertices(*beaten);
        // Indices are sorted, not positions, so that the same vertices can be found again after
        // the fall. Of 2000 vertices the first 200 indices become the feet and the last 200 the
        // top.
        std::vector<std::size_t> byHeight(standing.size());
        std::iota(byHeight.begin(), byHeight.end(), 0);
        std::ranges::sort(byHeight, {}, [&](std::size_t index) { return standing[index].y; });
        const auto tenth = static_cast<std::ptrdiff_t>(byHeight.size() / 10);
        const std::vector<std::size_t> feet(byHeight.begin(), byHeight.begin() + tenth);
        const std::vector<std::size_t> top(byHeight.end() - tenth, byHeight.end());

        auto result = make<kernel::CombatResultVO>();
        result->won = won;
        shell->sendKernel(K::COMBAT_OVER, std::string(won ? "opponentDefeated" : "userDefeated"));
        shell->sendKernel(K::RESPONSE_COMBAT_RESULT, result.get());
        advance(3000);
        support::saveScreenshot(draw(), won ? "scene-opponent-beaten" : "scene-player-beaten");

        const std::vector<scene3d::Vec3> lying = posedVertices(*beaten);
        // The direction has length 1, so its y is the cosine of the lean from upright. More than
        // 0.5 allows less than 60 degrees; a body on its side gives about 0 and one upside down a
        // negative value.
        const scene3d::Vec3 up = glm::normalize(middleOf(lying, top) - middleOf(lying, feet));
        EXPECT_GT(up.y, 0.5) << "from its feet to the top of its head points " << up.x << " " << up.y << " " << up.z;
        exitFight();
    }
}

// Both sides field the same monster, the case in which sharing one cached model would show.
TEST_F(Scene, MonstersOfOneKindOnBothSidesAreTwoModelsInTheirOwnSkins) {
    enterFight("1_1_1", "Sproutle", "Sproutle");
    Scene3DProxy& scene = module->proxy<Scene3DProxy>();
    scene3d::Mesh* own = scene.getMonsterMeshFor("player_0");
    scene3d::Mesh* other = scene.getMonsterMeshFor("player_1");
    ASSERT_TRUE(own && other);
    EXPECT_NE(own, other);
    // Separate meshes would not be enough: the skin hangs on the material, so a shared one would
    // dress both monsters alike. The names end in _p for the player's side and _e for the
    // opponent's.
    EXPECT_NE(own->material(), other->material());
    EXPECT_EQ(own->material()->get("diffuseMap").texture()->name, "3d-monsters/Sproutle_p");
    EXPECT_EQ(other->material()->get("diffuseMap").texture()->name, "3d-monsters/Sproutle_e");
}

TEST_F(Scene, ASwapPutsTheIncomingMonsterIntoTheSlot) {
    enterFight();
    // Changes the team's data alone; the scene still holds the old model until the combat data is
    // sent.
    combat->playerTeam->swapIn(*combat->playerTeam->rest.front());
    combat->playerTeam->teamValidated = false;

    shell->sendKernel(K::RESPONSE_COMBAT_DATA, combat.get());
    Scene3DProxy& scene = module->proxy<Scene3DProxy>();
    EXPECT_EQ(scene.getGroupBySlot("player_0")->children().front()->name, "Zapkit.mk")
        << "the reserve's model was loaded with the fight";
    EXPECT_TRUE(combat->playerTeam->teamValidated);
    support::saveScreenshot(draw(), "scene-after-swap");
}

TEST_F(Scene, TheFightsLoadingDecodesThePagesOfAllItMayShowAndNoOther) {
    // The player's reserve may come in and either side may change colour in mid-fight: those skins are decoded now
    // too, as are the particles, which hits look up only when they start.
    enterFight();
    std::set<std::string> decoded = support::regionsOnDecodedPages();
    // One region stands for all the particles. They are then taken out, so that the exact list
    // below need not name them.
    EXPECT_TRUE(decoded.contains("3d-particles/hit/1"));
    std::erase_if(decoded, [](const std::string& name) { return name.starts_with("3d-particles/"); });
    // A set comes out in byte order, so the expected names must be written that way too: "3d-"
    // stands before "3d/" because the hyphen sorts before the slash.
    EXPECT_THAT(decoded,
                testing::ElementsAre("3d-monsters/Cindercub_e", "3d-monsters/Cindercub_p", "3d-monsters/Puddlefin_e",
                                     "3d-monsters/Puddlefin_p", "3d-monsters/Zapkit_e", "3d-monsters/Zapkit_p",
                                     "3d-skybox/sky01", "3d/element_circles/air", "3d/element_circles/earth",
                                     "3d/element_circles/fire", "3d/element_circles/neutral",
                                     "3d/element_circles/water", "shared/meadow"));
}

TEST_F(Scene, ThePreviewLoadsAMonsterOutsideAFightAndHandsOutItsModel) {
    shell->watch(K::COMBAT_ASSETS_LOADED, K::RESPONSE_3D_PREVIEW_MONSTER_MESH);
    const auto monster = make<kernel::MonsterVO>("m-1", "Zapkit", kernel::OwnershipE::USER);
    monster->setSide(kernel::UserSideE::PRIME);
    shell->sendKernel(K::REQUEST_3D_PREVIEW_MONSTER_MESH, monster.get());
    // A request made too early gets no reply, not an empty one.
    EXPECT_EQ(shell->count(K::RESPONSE_3D_PREVIEW_MONSTER_MESH), 0) << "nothing is loaded yet";

    // What the preview's own initialisation queues: its backdrop and skins.
    for (const char* atlas : {"assets/{D}x/3d", "assets/{D}x/3d-monsters"}) Asset3D::enqueueAtlas(atlas);
    shell->sendKernel(K::SHOW_3D_PREVIEW_MONSTER, monster.get());
    EXPECT_TRUE(runUntil([this] { return shell->count(K::COMBAT_ASSETS_LOADED) > 0; }));
    // The model has to be asked for again after loading. The total of one reply shows that the
    // early request was not kept and answered later.
    shell->sendKernel(K::REQUEST_3D_PREVIEW_MONSTER_MESH, monster.get());
    ASSERT_EQ(shell->count(K::RESPONSE_3D_PREVIEW_MONSTER_MESH), 1);
    EXPECT_EQ(shell->last(K::RESPONSE_3D_PREVIEW_MONSTER_MESH).mesh->name, "Zapkit.mk");
}

}  // namespace
}  // namespace engine
