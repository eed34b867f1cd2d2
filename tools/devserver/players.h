#pragma once

// Prepared players for `DevServer::prepare` and the program's --player option. Each changes a brand-new player.

namespace devserver {

struct Call;

namespace players {

/// Has the intro story and all tutorials ahead.
void newcomer(Call& call);

/// Goes straight to the map, with no story, tutorial or daily bonus due. Level 2, with a star at stage 1_1_1, a team of
/// Cindercub (level 2) and Sproutle, 500 free and 50 premium currency, 5 small orbs, 3 small medi-packs and no chest.
void afterTutorial(Call& call);

/// Like `afterTutorial`, but at level 12 with all of continent 1_1 beaten except the boss, six monsters at level 12
/// with points to train, ten of every item, 20,000 free and 2,000 premium currency, and three chests not yet started.
void veteran(Call& call);

}  // namespace players
}  // namespace devserver
