#include "support/net/FightFixture.h"

#include <filesystem>

#include "impact/ImpactModule.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/messages/combatMessages.h"
#include "kernel/phases/PhaseCommands.h"
#include "kernel/vo/combat/CombatResultVO.h"
#include "kernel/vo/common/StartupVO.h"
#include "kernel/vo/world/BossVO.h"
#include "kernel/vo/world/DungeonVO.h"
#include "kernel/vo/world/StageVO.h"
#include "net/NetModule.h"
#include "net/model/world/WorldProxy.h"
#include "support/folders.h"
#include "support/kernel/assetService.h"

namespace support {

using namespace kernel;
using K = KernelNotifications;

namespace {

class StartupDone final : public DisposePhaseCommand {};

/// The shell's way into the game, with the parameters that the sign-in found.
class Startup final : public BuildPhaseCommand<StartupDone, StartupVO*> {
    NoteVO createExecutionNote(StartupVO* startup) override { return NoteVO::kernel(K::PHASE_STARTUP, startup); }
};

}  // namespace

FightFixture::FightFixture() {
    std::filesystem::create_directory_symlink(buildFolder() + "/content/all/data", tempFolder() / "package" / "data");
    startAssetService();
    server.signInClient(*this);
    messages->watch(K::COMBAT_OVER, K::RESPONSE_COMBAT_RESULT);
}

FightFixture::~FightFixture() {
    for (mvc::Module* module : std::initializer_list<mvc::Module*>{stage, impact, net}) {
        if (module) module->dispose();
    }
}

void FightFixture::startAs(const devserver::Game::Setup& player) {
    server.prepare(player);
    net = make<net::NetModule>(server.apiUrl(), "dev");
    impact = make<impact::ImpactModule>();
    stage = make<FightStage>();
    const auto startup = make<StartupVO>(
        stage, StartParameters{.affiliate = "web", .apiUrl = server.apiUrl(), .environment = "dev", .locale = "en_US"},
        nullptr, nullptr);
    stage->run<Startup>(startup);
    ASSERT_TRUE(runUntil([] { return !BasePhaseCommand::state(); })) << "the start-up did not end";
}

void FightFixture::enter(const std::string& kindId, bool asTutorial) {
    stage->sendKernel(K::STORE_COMBAT_LOCATION, {&location(kindId), asTutorial});
    stage->sendKernel(K::INIT_COMBAT);
}

void FightFixture::fightAgain(const std::string& kindId) {
    stage->sendKernel(K::STORE_COMBAT_LOCATION, {&location(kindId), false});
    stage->sendKernel(K::REPLAY_COMBAT_PRE);
}

bool FightFixture::fightToTheEnd() {
    return runUntil([this] { return stage->isOver() && !stage->verdicts.empty(); });
}

const mvc::Module& FightFixture::messagesOfNet() const {
    return *net;
}

CombatLocationVO& FightFixture::location(const std::string& kindId) const {
    const net::WorldProxy& world = net->proxy<net::WorldProxy>();
    const std::string id = kindId.substr(2);
    CombatLocationVO* found = kindId.starts_with("d_")   ? static_cast<CombatLocationVO*>(world.getDungeon(id))
                              : kindId.starts_with("b_") ? static_cast<CombatLocationVO*>(world.getBoss(id))
                                                         : static_cast<CombatLocationVO*>(world.getStage(id));
    if (!found) throw std::logic_error("No such location on the map: " + kindId);
    return *found;
}

}  // namespace support
