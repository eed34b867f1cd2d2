/*
 * Sets up a running engine module for the scene tests: built content copied into the package, an
 * asset service, a scene with its viewport, and small commands that stand in for the rest of the
 * application's phases. The constructor ends by sending the start-up message, and enterFight()
 * then builds two teams and drives the combat-init phase until COMBAT_START arrives. Time passes
 * only while frames run, and SceneDriver passes each frame on to the scene. Two helpers in
 * `support` read built files and list decoded texture regions for other tests.
 */
#include "SceneFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "assets/MobileAssetProvider.h"
#include "engine/EngineModule.h"
#include "engine/utils/Asset3D.h"
#include "engine/utils/Asset3DManager.h"
#include "engine/utils/TextureAtlas3D.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/phases/PhaseCommands.h"
#include "kernel/vo/combat/CombatDataVO.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/combat/HealthChangeVO.h"
#include "kernel/vo/combat/MonsterScreenPositionVO.h"
#include "kernel/vo/combat/TurnActionResultVO.h"
#include "kernel/vo/common/StartupVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/world/ContinentVO.h"
#include "kernel/vo/world/StageVO.h"
#include "libraries/animationTree/AnimationNodeVO.h"
#include "platform/gpu/Context.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/EventLoop.h"
#include "platform/scene3d/graph/Scene.h"
#include "platform/scene3d/render/Viewport.h"
#include "support/display.h"
#include "support/folders.h"
#include "support/kernel/assetService.h"

namespace engine {

namespace fs = std::filesystem;

// The built content has to exist under the build folder before these tests run; both the fixture
// and builtContentText() read from here.
static fs::path contentRoot() {
    return fs::path(support::buildFolder()) / "content" / "all" / "data";
}

namespace {

using K = kernel::KernelNotifications;

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;

class StartupDone final : public kernel::DisposePhaseCommand {};
// COMBAT_START goes out only once the init phase has been disposed, which makes it the signal that
// enterFight() can wait for.
class CombatInitDone final : public kernel::DisposePhaseCommand {
    void executeAfterDispose() override { sendKernel(K::COMBAT_START); }
};
class CombatExitDone final : public kernel::DisposePhaseCommand {};

/// The start parameters of the run, which the start-up phase hands to every module.
Ref<kernel::StartupVO> startup;

// The note is created when the command runs and reads the shared `startup`, so that has to be set
// before SYSTEM_STARTUP_DONE is sent.
class BeginStartup final : public kernel::BuildPhaseCommand<StartupDone> {
    kernel::NoteVO createExecutionNote() override { return kernel::NoteVO::kernel(K::PHASE_STARTUP, startup.get()); }
};
class BeginCombatInit final : public kernel::BuildPhaseCommand<CombatInitDone> {
    kernel::NoteVO createExecutionNote() override { return kernel::NoteVO::kernel(K::PHASE_COMBAT_INIT); }
};
class BeginCombatExit final : public kernel::BuildPhaseCommand<CombatExitDone> {
    kernel::NoteVO createExecutionNote() override { return kernel::NoteVO::kernel(K::PHASE_COMBAT_EXIT); }
};

/// Advances the scene with every frame, as the shell does.
class SceneDriver final : public virtual Object {
public:
    // Registers itself for frames on construction; from then on the scene advances with the
    // runtime clock and needs no call from the test.
    explicit SceneDriver(scene3d::Scene& scene) : scene_(scene) {
        runtime::events().frame.add(bind(this, &SceneDriver::onFrame));
    }

private:
    void onFrame() { scene_->update(runtime::now()); }

    Ref<scene3d::Scene> scene_;
};

// Builds a team around one active fighter whose record id is the sku with "-1" added, such as
// "Sproutle-1". `presentation` names the fighter's place in the scene, "player_0" or "player_1".
Ref<kernel::CombatMonsterTeamVO> teamOf(const std::string& sku, kernel::ElementE element, kernel::OwnershipE owner,
                                        const char* presentation, kernel::UserSideE side) {
    const auto record = make<kernel::MonsterVO>(sku + "-1", sku, owner);
    record->setSide(side);
    record->setEL(element);
    const auto fighter = make<kernel::CombatMonsterVO>(*record);
    fighter->presentation = presentation;
    const auto team = make<kernel::CombatMonsterTeamVO>();
    team->setActive(fighter);
    team->teamValidated = false;
    // Only a team owned by the user gets a reserve, a Zapkit of the air element with the same side
    // and presentation; a wild opponent stands alone.
    if (owner == kernel::OwnershipE::USER) {
        const auto reserve = make<kernel::MonsterVO>("reserve-1", "Zapkit", owner);
        reserve->setSide(side);
        reserve->setEL(kernel::ElementE::AIR);
        team->rest.push_back(make<kernel::CombatMonsterVO>(*reserve));
        team->rest.back()->presentation = presentation;
    }
    return team;
}

}  // namespace
}  // namespace engine

// Reads in binary mode, so the bytes come back unchanged on every platform. A path that cannot be
// opened gives an empty string, not an error.
std::string support::builtContentText(const std::string& path) {
    std::ifstream file(engine::contentRoot() / path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// An atlas whose texture still keeps its file counts as not yet decoded and is left out. The set
// makes two results comparable whatever the order of the atlases, so a test can take one before a
// fight and one after it.
std::set<std::string> support::regionsOnDecodedPages() {
    engine::Asset3DManager& manager = engine::Asset3D::manager();
    std::vector<std::string> names;
    for (const std::string& name : manager.getTextureAtlasNames()) {
        const engine::TextureAtlas3D& atlas = *manager.getTextureAtlas(name);
        if (!atlas.texture().hasKeptFile()) atlas.getNames("", names);
    }
    return {names.begin(), names.end()};
}

namespace engine {

SceneFixture::SceneFixture() {
    for (const char* folder : {"mk", "assets/android/x", "assets/properties/monsters", "assets/animations"}) {
        // Files keep their path below the content root, so `mk/library/projectiles.mk` is written
        // as `data/mk/library/projectiles.mk`. Directories themselves are skipped, and a missing
        // folder makes the iterator throw.
        for (const auto& entry : fs::recursive_directory_iterator(contentRoot() / folder)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream file(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << file.rdbuf();
            writePackageFile("data/" + fs::relative(entry.path(), contentRoot()).string(), bytes.str());
        }
    }
    support::startAssetService();
    Asset3D::setup(*make<assets::MobileAssetProvider>("android"));
    scene = make<scene3d::Scene>();
    viewport = make<scene3d::Viewport>(*scene, "baseline");
    viewport->setSize(WIDTH, HEIGHT);
    viewport->setBackgroundColor(0x000000FF);
    driver = make<SceneDriver>(*scene);
    // Frames have to run for the viewport to become ready, so this wait comes before anything is
    // drawn.
    EXPECT_TRUE(runUntil([this] { return viewport->isReady(); }));

    shell->watch(K::COMBAT_READY, K::COMBAT_START, K::REQUEST_TURN, K::SET_COMBAT_PRELOAD_PENDING,
                 K::ANIMATION_NODE_COMPLETE, K::TURN_ANIMATION_START, K::UPDATE_HEALTH_BAR,
                 K::RESPONSE_MONSTER_2D_POINT, K::COMBAT_PROGRESS, K::REQUEST_COMBAT_DATA);
    // The phase commands are mapped and the module is made before the start-up message at the end;
    // sent earlier, it would find no command to begin the phase.
    shell->mapKernel<BeginStartup>(K::SYSTEM_STARTUP_DONE);
    shell->mapKernel<BeginCombatInit>(K::INIT_COMBAT);
    shell->mapKernel<BeginCombatExit>(K::EXIT_COMBAT);
    module = make<EngineModule>();
    startup = make<kernel::StartupVO>(Weak<Object>(), kernel::StartParameters{}, scene, nullptr);
    shell->sendKernel(K::SYSTEM_STARTUP_DONE);
}

SceneFixture::~SceneFixture() {
    // `combat` is null in a test that never entered a fight.
    if (combat) combat->destructor();
    // `startup` lives at namespace scope and would otherwise outlast the fixture.
    startup = nullptr;
}

void SceneFixture::enterFight(const std::string& stage, const std::string& playerSku, const std::string& opponentSku) {
    const auto continent = make<kernel::ContinentVO>(nullptr, "1");
    const auto location = make<kernel::StageVO>(*continent, stage);
    combat = make<kernel::CombatDataVO>(location);
    combat->playerTeam =
        teamOf(playerSku, kernel::ElementE::FIRE, kernel::OwnershipE::USER, "player_0", kernel::UserSideE::PRIME);
    combat->opponentTeam = teamOf(opponentSku, kernel::ElementE::WATER, kernel::OwnershipE::FREE, "player_1",
                                  kernel::UserSideE::EVOLUTION);
    // Counted before the init message, so that a second fight in the same test waits for its own
    // start and is not satisfied by the first one's.
    const int starts = shell->count(K::COMBAT_START);
    shell->sendKernel(K::INIT_COMBAT);
    shell->sendKernel(K::RESPONSE_COMBAT_DATA, combat.get());
    shell->sendKernel(K::RESPONSE_COMBAT_DATA, combat.get());
    EXPECT_TRUE(runUntil([this, starts] { return shell->count(K::COMBAT_START) > starts; }));
}

void SceneFixture::exitFight() {
    // Sends the message and returns without waiting; a test that needs the phase to finish has to
    // run frames itself.
    shell->sendKernel(K::EXIT_COMBAT);
}

gpu::Bitmap SceneFixture::draw() {
    // One frame lets the driver update the scene, so the picture shows the current state.
    frames(1);
    return support::drawViewport(*viewport);
}

// Gives the share, from 0 to 1, of sampled pixels that show something. Every seventh pixel in both
// directions is read, which makes 183 by 103 samples for a picture of 1280 by 720. The picture
// must have at least one pixel, since the top left one serves as the background.
double SceneFixture::detailOf(const gpu::Bitmap& picture) {
    int lively = 0;
    int total = 0;
    const std::uint32_t first = picture.pixel(0, 0);
    for (int y = 0; y < picture.height(); y += 7) {
        for (int x = 0; x < picture.width(); x += 7) {
            const std::uint32_t pixel = picture.pixel(x, y);
            const int red = static_cast<int>(pixel >> 16 & 0xFF);
            const int green = static_cast<int>(pixel >> 8 & 0xFF);
            const int blue = static_cast<int>(pixel & 0xFF);
            total += 1;
            // A pixel counts if its channels add up to more than 60 and it differs from the
            // corner: 20, 20, 20 is still too dark, while 21, 20, 20 passes.
            if (red + green + blue > 60 && pixel != first) lively += 1;
        }
    }
    return static_cast<double>(lively) / total;
}

// Valid only after enterFight(), which creates `combat`; the same holds for opponent().
kernel::CombatMonsterVO& SceneFixture::player() const {
    return *combat->playerActive();
}

kernel::CombatMonsterVO& SceneFixture::opponent() const {
    return *combat->opponentActive();
}

}  // namespace engine
