/*
 * Turns a kernel request for a mini-game into a screen with its mediator. A table row supplies
 * both for the requested id; the command copies the request into the screen, attaches the mediator
 * and adds the screen. Once the screen reports that it is initialized, either the tutorial popup
 * opens or START_MINI_GAME goes straight to the mediator.
 */
#include "gui/view/minigames/MiniGameCommands.h"

#include "gui/components/minigames/DrawingScreen.h"
#include "gui/components/minigames/RapidClickingScreen.h"
#include "gui/components/minigames/TimingScreen.h"
#include "gui/components/minigames/WhackAMoleScreen.h"
#include "gui/view/minigames/MiniGameMediators.h"
#include "gui/view/minigames/MiniGameTutorialMediators.h"
#include "kernel/messages/KernelNotifications.h"

namespace gui {
namespace {

using kernel::KernelNotifications;

struct Game {
    std::string_view id;
    Ref<BaseMiniGameScreen> (*create)();
    void (*mediate)(const mvc::Actor& actor, BaseMiniGameScreen& screen);
};

// Builds both functions of a row from the same Screen type, which is what makes the static_cast
// valid: a row's mediate must only get a screen from its own create. The lambdas capture nothing,
// so they convert to plain function pointers.
template <class Screen, class Mediator>
constexpr Game game(std::string_view id) {
    return {id, [] { return Ref<BaseMiniGameScreen>(make<Screen>()); },
            [](const mvc::Actor& actor, BaseMiniGameScreen& screen) {
                actor.mediate<Mediator>(static_cast<Screen&>(screen));
            }};
}

const Game GAMES[] = {
    game<WhackAMoleScreen, WhackAMoleMediator>(WHACK_A_MOLE),
    game<TimingScreen, TimingMediator>(TIMING),
    game<RapidClickingScreen, RapidClickingMediator>(RAPID_CLICKING),
    game<DrawingScreen, DrawingMediator>(DRAWING),
};

const Game* findGame(const std::string& id) {
    for (const Game& each : GAMES) {
        if (each.id == id) return &each;
    }
    return nullptr;
}

}  // namespace

void StartMiniGameCommand::execute(const kernel::StartMiniGameVO& request) {
    const Game* chosen = findGame(request.gameId);
    if (!chosen) {
        kernel::MiniGameResultVO result;
        result.result = kernel::MiniGameResultVO::FALLBACK;
        // The monster and the turn's action result go back unchanged, as they do in the report of
        // a played game.
        result.combatMonster = request.combatMonster;
        result.turnActionResult = request.turnActionResult;
        return sendKernel(KernelNotifications::MINI_GAME_RESULT, result);
    }
    // Kept in members because onInitialized needs them after the request has gone out of reach.
    gameId_ = request.gameId;
    withTutorial_ = request.withTutorial;
    const Ref<BaseMiniGameScreen> screen = chosen->create();
    screen->combatMonster = request.combatMonster;
    screen->difficulty = request.difficulty;
    screen->time = request.time;
    screen->turnActionResult = request.turnActionResult;
    screen->tutorial = request.withTutorial;
    // Connected before the screen is mediated and added, so an initialization during either step
    // is not missed.
    screen->onInitialized.add(bind(this, &StartMiniGameCommand::onInitialized));
    chosen->mediate(*this, *screen);
    send(GUINotifications::ADD_INTERACTION_SCREEN_BACK, screen.get());
}

void StartMiniGameCommand::onInitialized() {
    // The start is not sent here when a tutorial is due; the popup's mediator sends it on closing.
    if (withTutorial_) return showMiniGameTutorial(*this, gameId_);
    send(GUINotifications::START_MINI_GAME);
}

void mapMiniGameCommands(const mvc::Actor& module) {
    module.mapKernel<StartMiniGameCommand>(KernelNotifications::START_MINI_GAME);
}

void unmapMiniGameCommands(const mvc::Actor& module) {
    module.unmapKernel(KernelNotifications::START_MINI_GAME);
}

}  // namespace gui
