/*
 * Runs real net and impact modules against the test server, with a `FightStage` sending the
 * messages that start, play and end a fight. `startAs` prepares the player and then `startClient`
 * builds the modules, signs in and waits for the start-up phase to end; the fight methods need
 * that to have happened. Waiting is done with `runUntil`, which lets the simulation go on until a
 * condition holds.
 */
#include "support/net/FightFixture.h"

#include <filesystem>

#include "impact/ImpactModule.h"
#include "kernel/combat/AnimationList.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/messages/combatMessages.h"
#include "kernel/phases/PhaseCommands.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/vo/combat/CombatDataVO.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/combat/CombatResultVO.h"
#include "kernel/vo/common/StartupVO.h"
#include "kernel/vo/item/FunctionalItemVO.h"
#include "kernel/vo/world/BossVO.h"
#include "kernel/vo/world/DungeonVO.h"
#include "kernel/vo/world/StageVO.h"
#include "net/NetModule.h"
#include "net/model/config/FunctionalItemConfigLoaderProxy.h"
#include "net/model/inventory/InventoryProxy.h"
#include "net/model/user/UserProxy.h"
#include "net/model/world/WorldProxy.h"
#include "support/folders.h"
#include "support/kernel/assetService.h"

namespace support {

using namespace kernel;
using K = KernelNotifications;

namespace {

// Closes the start-up phase that `Startup` opens; `startClient` waits for the phase state to be
// empty again.
class StartupDone final : public DisposePhaseCommand {};

/// The shell's way into the game, with the parameters that the sign-in found.
class Startup final : public BuildPhaseCommand<StartupDone, StartupVO*> {
    NoteVO createExecutionNote(StartupVO* startup) override { return NoteVO::kernel(K::PHASE_STARTUP, startup); }
};

}  // namespace

FightFixture::FightFixture() {
    // Everything is installed: the fights need no download.
    std::filesystem::create_directories(tempFolder() / "package");
    // A link instead of a copy: the package folder shows the built data as it stands in the build
    // folder.
    std::filesystem::create_directory_symlink(buildFolder() + "/content/all/data", tempFolder() / "package" / "data");
    startAssetService();
    // The sample content has no animation trees yet: every action plays the idle animation.
    log.allow("missing or malformed animation");
}

FightFixture::~FightFixture() {
    // The stage goes first and net last, the reverse of the order in which they were made. A
    // pointer is null when the test never started the client.
    for (mvc::Module* module : std::initializer_list<mvc::Module*>{stage, impact, net}) {
        if (module) module->dispose();
    }
}

void FightFixture::startAs(const devserver::Game::Setup& player) {
    server.prepare(player);
    startClient();
}

void FightFixture::restartClient(const std::function<void()>& beforeStart) {
    // No null check here: a restart needs an earlier `startAs`.
    for (mvc::Module* module : std::initializer_list<mvc::Module*>{stage, impact, net}) module->dispose();
    stage = nullptr;
    impact = nullptr;
    net = nullptr;
    // The modules are gone before the simulation restarts. The asset service must then be set up
    // again, and `beforeStart` runs before any new module exists, so the client finds what it
    // stored.
    restart();
    startAssetService();
    if (beforeStart) beforeStart();
    startClient();
}

void FightFixture::startClient() {
    server.signInClient(*this);
    ResourceManager::getInstance().setLocales({"en_US"});
    ResourceManager::getInstance().setLocaleChain({"en_US"});
    net = make<net::NetModule>(server.apiUrl(), "dev");
    impact = make<impact::ImpactModule>();
    // `addSceneModules` runs while net and impact already exist but `stage` is still null, so an
    // override cannot use the stage.
    stage = make<FightStage>(addSceneModules());
    const auto startup = make<StartupVO>(
        stage,
        StartParameters{.affiliate = "android", .apiUrl = server.apiUrl(), .environment = "dev", .locale = "en_US"},
        nullptr, nullptr);
    stage->run<Startup>(startup);
    // As the download does once the player's state has come and it finds everything installed.
    ASSERT_TRUE(runUntil([this] { return net->proxy<net::UserProxy>().bootstrap != nullptr; }));
    stage->sendKernel(K::DOWN_LOAD_STATE, -1);
    ASSERT_TRUE(runUntil([] { return !BasePhaseCommand::state(); })) << "the start-up did not end";
}

void FightFixture::enter(const std::string& kindId, bool asTutorial) {
    // The location has to be stored before the fight is opened, as the second message carries
    // none.
    stage->sendKernel(K::STORE_COMBAT_LOCATION, {&location(kindId), asTutorial});
    stage->sendKernel(K::INIT_COMBAT);
}

void FightFixture::fightAgain(const std::string& kindId) {
    stage->sendKernel(K::STORE_COMBAT_LOCATION, {&location(kindId), false});
    stage->sendKernel(K::REPLAY_COMBAT_PRE);
}

bool FightFixture::fightToTheEnd() {
    // Two separate events: the fight ends on the client first, and the server's verdict comes as
    // an answer later.
    return runUntil([this] { return stage->isOver() && stage->isJudged(); });
}

// Fills the item in two steps, each skipped when already done: the inventory entry first, then its
// rules from the config file. An empty `impactId` marks an item whose rules have not been read, so
// a second call returns at once.
FunctionalItemVO& FightFixture::item(const std::string& id) {
    net::InventoryProxy& inventory = netProxy<net::InventoryProxy>();
    if (!inventory.functionalItems().get(id)) {
        bool counted = false;
        inventory.loadFunctionalItems({id}, unowned([&counted] { counted = true; }));
        EXPECT_TRUE(runUntil([&] { return counted; }));
    }
    FunctionalItemVO& held = *inventory.functionalItems().get(id);
    if (!held.impactId.empty()) return held;
    auto& configs = netProxy<net::FunctionalItemConfigLoaderProxy>();
    bool loaded = false;
    configs.loadItems({id}, unowned([&loaded] { loaded = true; }));
    EXPECT_TRUE(runUntil([&] { return loaded; }));
    const runtime::Xml file = configs.getItem(id);
    held.precondition = file.attribute("precondition");
    held.impactId = file.attribute("impact");
    held.animation = make<ActiveAnimations>(file);
    return held;
}

FightStage::Move FightFixture::use(const std::string& id) {
    // The monster is read when the move is made, so call this at the moment of choosing, not
    // before a swap.
    return UseFunctionalItemVO{.monster = fight().playerActive(), .item = &item(id)};
}

const mvc::Module& FightFixture::messagesOfNet() const {
    return *net;
}

CombatLocationVO& FightFixture::location(const std::string& kindId) {
    net::WorldProxy& world = net->proxy<net::WorldProxy>();
    // For "s_1_1_2" the id is "1_1_2", and cutting at its last underscore gives the continent
    // "1_1".
    const std::string id = kindId.substr(2);
    const std::string continent = id.substr(0, id.rfind('_'));
    if (!world.hasContinent(continent)) {
        // Continents are loaded on demand, so the first fight on one has to wait for the server.
        world.requestContinent(continent);
        if (!runUntil([&] { return world.hasContinent(continent); }))
            throw std::logic_error("No continent " + continent);
    }
    // Only "d_" and "b_" are told apart; any other prefix is looked up as a stage.
    CombatLocationVO* found = kindId.starts_with("d_")   ? static_cast<CombatLocationVO*>(world.getDungeon(id))
                              : kindId.starts_with("b_") ? static_cast<CombatLocationVO*>(world.getBoss(id))
                                                         : static_cast<CombatLocationVO*>(world.getStage(id));
    if (!found) throw std::logic_error("No such location on the map: " + kindId);
    return *found;
}

}  // namespace support
