#pragma once

#include <string>

#include "devserver/Game.h"

namespace devserver {
struct Call;
}  // namespace devserver
namespace gui {
class BaseMiniGamesTutorialPopup;
class CombatScreen;
class WhackAMoleScreen;
}  // namespace gui

namespace support {

class Game;

/// Gives the player a young monster of that kind, whose skills include its element's mini-game.
void addMiniGameMonster(devserver::Call& call, const std::string& sku);
/// A player whose only fighter is a young monster of that kind, whose skills include its element's mini-game, which
/// the player has not played yet.
devserver::Game::Setup fightingWith(const std::string& sku, const std::string& gameId);

/// The action slot of the skill that starts the game, counted from 1; 0 without one.
int miniGameSlot(const gui::CombatScreen& screen, const std::string& gameId);

/// Chooses the skill that starts the game, which the player has not played before, and waits for the popup that
/// explains it. Null, with the test failed, when there is no such skill or no popup comes.
gui::BaseMiniGamesTutorialPopup* chooseMiniGame(Game& game, const gui::CombatScreen& screen, const std::string& gameId,
                                                double limitMs);

/// Taps each symbol of the player's side that has grown enough to be seen, as a player would; returns how many.
int tapTheGoodSymbols(const gui::WhackAMoleScreen& played);

}  // namespace support
