/*
 * Sets up a player whose only offense monster has a mini-game skill, then finds, starts and plays
 * that skill through the combat screen. `fightingWith` lists the game as unseen, and because of
 * that the popup `chooseMiniGame` waits for does come. `miniGameSlot` links the kernel's action
 * list to the numbered controls on the screen.
 */
#include "support/journey/miniGames.h"

#include <gtest/gtest.h>

#include "assets/AtlasImage.h"
#include "devserver/players.h"
#include "devserver/rules/Call.h"
#include "devserver/rules/monsters.h"
#include "gui/components/minigames/MiniGameTutorialPopups.h"
#include "gui/components/minigames/WhackAMoleScreen.h"
#include "gui/components/screens/combat/CombatScreen.h"
#include "kernel/vo/combat/ActionVO.h"
#include "support/display.h"
#include "support/journey/Game.h"

namespace support {
namespace {

/// The level from which a monster knows its element's mini-game skill.
constexpr int LEVEL = 3;
/// The scale from which a whack-a-mole symbol is seen.
constexpr double GROWN = 0.3;

}  // namespace

void addMiniGameMonster(devserver::Call& call, const std::string& sku) {
    devserver::addMonster(call, sku, LEVEL);
}

devserver::Game::Setup fightingWith(const std::string& sku, const std::string& gameId) {
    // Both strings are captured by copy, because the setup runs after this function has returned.
    return [sku, gameId](devserver::Call& call) {
        devserver::players::afterTutorial(call);
        addMiniGameMonster(call, sku);
        call.player.offense = {sku};
        call.player.unseenMiniGames = {gameId};
    };
}

int miniGameSlot(const gui::CombatScreen& screen, const std::string& gameId) {
    for (std::size_t slot = 0; slot < screen.actions().size(); ++slot) {
        // The controls count from 1: a match at index 2 gives slot 3. That leaves 0 free to mean
        // that no action starts the game.
        if (screen.actions()[slot]->miniGame() == gameId) return static_cast<int>(slot) + 1;
    }
    return 0;
}

gui::BaseMiniGamesTutorialPopup* chooseMiniGame(Game& game, const gui::CombatScreen& screen, const std::string& gameId,
                                                double limitMs) {
    const int slot = miniGameSlot(screen, gameId);
    if (slot == 0) {
        ADD_FAILURE() << "No skill starts " << gameId;
        return nullptr;
    }
    game.tap("COMBAT_ACTION_PROVIDER_" + std::to_string(slot), limitMs);
    // A game not played before explains itself first.
    return game.waitFor<gui::BaseMiniGamesTutorialPopup>(limitMs);
}

int tapTheGoodSymbols(const gui::WhackAMoleScreen& played) {
    int tapped = 0;
    for (std::size_t i = 0; i < played.targets().size(); ++i) {
        const auto& target = *played.targets()[i];
        // A target and its entry in the sequence share the index, and a false entry marks a symbol
        // to leave alone. A scale of 0.25 is passed over, 0.3 is tapped.
        if (!target.visible() || !target.touchable() || target.scaleX() < GROWN || !played.sequence().at(i)) continue;
        tap(centerOf(target));
        ++tapped;
    }
    return tapped;
}

}  // namespace support
