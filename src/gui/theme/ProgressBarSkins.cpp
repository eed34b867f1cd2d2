/*
 * Chooses the picture that fills a progress bar. Each skin sets the fill and nothing else, so
 * applying another one later changes the colour without touching the bar's value or size.
 */
#include "gui/theme/ProgressBarSkins.h"

#include "assets/Asset.h"
#include "assets/AtlasImage.h"
#include "platform/controls/ProgressBar.h"

namespace gui {

using assets::Asset;
using controls::ProgressBar;

// Which level counts as green, yellow or red is up to the caller; no threshold is kept here.
void ProgressBarSkins::skinGreen(ProgressBar& bar) {
    bar.setFillSkin(Asset::getImage("hud/bars/bar_green_level"));
}

void ProgressBarSkins::skinYellow(ProgressBar& bar) {
    bar.setFillSkin(Asset::getImage("hud/bars/bar_yellow_level"));
}

void ProgressBarSkins::skinRed(ProgressBar& bar) {
    bar.setFillSkin(Asset::getImage("hud/bars/bar_red_level"));
}

void ProgressBarSkins::skinEvolutionXp(ProgressBar& bar) {
    bar.setFillSkin(Asset::getImage("hud/bars/progress_e_xp_bar_load"));
}

void ProgressBarSkins::skinPrimeXp(ProgressBar& bar) {
    bar.setFillSkin(Asset::getImage("hud/bars/progress_p_xp_bar_load"));
}

void ProgressBarSkins::skinMonsterHealth(ProgressBar& bar) {
    bar.setFillSkin(Asset::getImage("monsterstuff/bars/mf_prog_energy"));
}

void ProgressBarSkins::skinTrainingPoints(ProgressBar& bar) {
    bar.setFillSkin(Asset::getImage("hud/bars/bar_monster_level"));
}

// The counterpart of skinTrainingPoints: switching a bar between locked and unlocked means
// applying the other skin.
void ProgressBarSkins::skinLockedTrainingPoints(ProgressBar& bar) {
    bar.setFillSkin(Asset::getImage("hud/bars/bar_monster_level_locked"));
}

}  // namespace gui
