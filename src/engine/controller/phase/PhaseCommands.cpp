/*
 * Runs the engine's share of start-up, of entering a fight and of leaving it. Start-up maps the
 * proxies that outlive a fight, plus the command that waits for a fight to begin. That command
 * takes itself off, maps the fight's own commands and proxies, queues the shared files and leaves
 * the phase open until the screen reports ready. Leaving the fight undoes those mappings, empties
 * the state held by the lasting proxies and maps the waiting command again, so entry and exit have
 * to stay mirror images of each other.
 */
#include "engine/controller/phase/PhaseCommands.h"

#include "engine/EngineNotifications.h"
#include "engine/controller/combat/CombatCommands.h"
#include "engine/controller/preview/PreviewCommands.h"
#include "engine/model/assets3d/EnvironmentProxy.h"
#include "engine/model/assets3d/Library3DProxy.h"
#include "engine/model/assets3d/MonstersProxy.h"
#include "engine/model/scene/CombatCameraProxy.h"
#include "engine/model/scene/CombatDataProxy.h"
#include "engine/model/scene/Scene3DProxy.h"
#include "engine/model/scene/SkyboxProxy.h"
#include "engine/utils/Asset3D.h"
#include "engine/utils/Asset3DManager.h"
#include "engine/utils/Scene3DUtils.h"
#include "kernel/combat/CombatTimings.h"
#include "kernel/log/DebugUtils.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/phases/PhaseCommands.h"
#include "kernel/vo/common/StartupVO.h"
#include "platform/mvc/CommandTable.h"
#include "platform/scene3d/graph/Scene.h"

namespace engine {
namespace {

using kernel::KernelNotifications;
using mvc::kernelRow;

constexpr auto ANIMATION_CONFIG = "assets/xml/animationConfig.xml";
constexpr const char* SHARED_ATLASES[] = {"assets/{D}x/3d", "assets/{D}x/3d-monsters", "assets/{D}x/3d-stages/shared",
                                          "assets/{D}x/3d-skybox"};

class EnginePhaseCommand : public kernel::PhaseCommand<> {
protected:
    std::string_view memberKey() const final { return kernel::ScopeNames::SCOPE_ENGINE; }
};

// Takes a payload, unlike the fight's phases, so it cannot derive from EnginePhaseCommand and
// repeats the member key.
class StartupPhaseCommand final : public kernel::PhaseCommand<kernel::StartupVO*> {
protected:
    std::string_view memberKey() const override { return kernel::ScopeNames::SCOPE_ENGINE; }
    bool executePhase(kernel::StartupVO* startup) override;
};

class CombatInitPhaseCommand final : public EnginePhaseCommand {
    bool executePhase() override;
    void onConfigLoaded();
};

// Mapped to the engine's own ENGINE_SCREEN_READY and not to a kernel phase message; it finishes
// what CombatInitPhaseCommand left open.
class CombatInitPhaseDoneCommand final : public EnginePhaseCommand {
    bool executePhase() override;
};

class CombatExitPhaseCommand final : public EnginePhaseCommand {
    bool executePhase() override;
};

/// Answers whether a library file is in.
class CheckLibraryLoadedCommand final : public mvc::Command<std::string> {
public:
    void execute(const std::string& path) override {
        // A file that is not in gets no answer here. The path goes out as a list of one, because
        // Assets3DProxy announces whole loads with the same message.
        if (proxy<Library3DProxy>().hasObjectByPath(path)) {
            sendKernel(KernelNotifications::PRELOADED_3D_ASSET_AVAILABLE, std::vector{path});
        }
    }
};

/// The engine keeps its scene and state on a logout.
class AutoLogOutCommand final : public mvc::Command<> {
public:
    void execute() override {}
};

/// What stays mapped from the fight's start until the player leaves it.
const mvc::CommandTable FIGHT_COMMANDS{
    kernelRow<CombatExitPhaseCommand>(KernelNotifications::PHASE_COMBAT_EXIT),
    kernelRow<CombatReplayCommand>(KernelNotifications::REPLAY_COMBAT_POST),
    kernelRow<ResponseCombatResultCommand>(KernelNotifications::RESPONSE_COMBAT_RESULT),
    kernelRow<CombatOverCommand>(KernelNotifications::COMBAT_OVER),
    kernelRow<CombatVisibleCommand>(KernelNotifications::COMBAT_VISIBLE),
};

// Shared by start-up and by the exit from a fight, the two moments after which a new fight may
// begin.
void mapCombatInit(const mvc::Actor& actor) {
    actor.mapKernel<CombatInitPhaseCommand>(KernelNotifications::PHASE_COMBAT_INIT);
}

bool StartupPhaseCommand::executePhase(kernel::StartupVO* startup) {
    mapProxy<EnvironmentProxy>();
    mapProxy<Library3DProxy>();
    mapProxy<MonstersProxy>();
    mapProxy<CombatDataProxy>();
    // A null start-up object, or a scene of another type, gives null here, and the proxy then gets
    // a newly made scene.
    auto* scene = startup ? dynamic_cast<scene3d::Scene*>(startup->scene.get()) : nullptr;
    mapProxy<Scene3DProxy>(scene ? *scene : *make<scene3d::Scene>());
    mapCombatInit(*this);
    mapKernel<CheckLibraryLoadedCommand>(KernelNotifications::CHECK_3D_LIBRARY_LOADED);
    mapKernel<ShowPreviewMonsterCommand>(KernelNotifications::SHOW_3D_PREVIEW_MONSTER);
    mapKernel<RequestPreviewMonsterMeshCommand>(KernelNotifications::REQUEST_3D_PREVIEW_MONSTER_MESH);
    mapKernel<AutoLogOutCommand>(KernelNotifications::AUTO_LOGOUT);
    // Start-up runs once; a second message must not map the proxies again.
    unmapKernel(KernelNotifications::PHASE_STARTUP);
    return true;
}

bool CombatInitPhaseCommand::executePhase() {
    kernel::DebugUtils::addTimeLog("execute engine", this);
    mapProxy<SkyboxProxy>();
    mapProxy<CombatCameraProxy>();
    sendKernel(KernelNotifications::DISABLE_MONSTER_PREVIEW);
    // The command takes its own mapping away, so a repeated message cannot set up a fight twice.
    // CombatExitPhaseCommand puts it back.
    unmapKernel(KernelNotifications::PHASE_COMBAT_INIT);
    FIGHT_COMMANDS.map(*this);
    mapTurnCommands(*this);
    // Mapped before any loading starts, so the signal cannot arrive unheard.
    map<CombatInitPhaseDoneCommand>(EngineNotifications::ENGINE_SCREEN_READY);

    Asset3D::enqueue(ANIMATION_CONFIG);
    // The callback belongs to the run that carries the animation config. The calls below only
    // queue files and start no run themselves.
    Asset3D::loadQueue(bind(this, &CombatInitPhaseCommand::onConfigLoaded));
    auto& library = proxy<Library3DProxy>();
    library.loadProjectilesLibrary();
    library.loadEmitters();
    Library3DProxy::loadParticles();
    for (const char* atlas : SHARED_ATLASES) Asset3D::enqueueAtlas(atlas);
    // The phase is not finished yet: CombatInitPhaseDoneCommand returns true for it once the
    // screen is ready.
    return false;
}

void CombatInitPhaseCommand::onConfigLoaded() {
    const auto config = Asset3D::manager().getXml("animationConfig");
    // Without the file or the attribute the scale keeps the value it had, which may come from an
    // earlier fight.
    if (!config || !config->hasAttribute("speedFactor")) return;
    const double factor = config->numberAttribute("speedFactor");
    // A factor of 0 or below is ignored, as is NaN, which fails the comparison too.
    if (factor > 0) Scene3DUtils::ANIMATION_SCALE_FACTOR = factor;
}

bool CombatInitPhaseDoneCommand::executePhase() {
    // One signal ends one loading; the next fight's init maps the command again.
    unmap(EngineNotifications::ENGINE_SCREEN_READY);
    kernel::DebugUtils::addTimeLog("done engine", "engine::CombatInitPhaseCommand");
    // Assets3DProxy fills this message with increments that add up to 1 over a run, not with
    // running totals.
    sendKernel(KernelNotifications::COMBAT_PROGRESS, 1.0);
    return true;
}

bool CombatExitPhaseCommand::executePhase() {
    // Pending tweens and delayed calls are stopped first, so that none of them runs while the
    // proxies below are being taken down.
    kernel::CombatTimings::killTweens();
    kernel::CombatTimings::killCalls();
    mapCombatInit(*this);
    // The same table maps and unmaps, so a command added to it is covered on both sides. It
    // includes the mapping of the command now running.
    FIGHT_COMMANDS.unmap(*this);
    unmapTurnCommands(*this);
    // A rematch that is left before its scene stood still has this mapped.
    unmap(EngineNotifications::ENGINE_SCREEN_READY);
    unmapProxy<CombatCameraProxy>();
    unmapProxy<SkyboxProxy>();
    // This proxy is mapped at start-up and survives the fight, so its fight state is cleared by
    // hand, whereas the camera and skybox proxies are mapped anew each time.
    CombatDataProxy& combat = proxy<CombatDataProxy>();
    combat.setCombatData(nullptr);
    combat.overReason.reset();
    combat.loading3D = false;
    proxy<Scene3DProxy>().cleanup();
    // Sent after the cleanup, the counterpart of the message that init sends to switch the preview
    // off.
    sendKernel(KernelNotifications::ENABLE_MONSTER_PREVIEW);
    return true;
}

}  // namespace

void mapStartupPhase(const mvc::Actor& module) {
    module.mapKernel<StartupPhaseCommand>(KernelNotifications::PHASE_STARTUP);
}

}  // namespace engine
