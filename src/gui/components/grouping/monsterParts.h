#pragma once

#include "gui/toolkit.h"

// The common look of a monster card on the grouping screen, one layer at a time, so that a layer list can stack the
// layers of all its cards.

namespace gui::monsterParts {

inline constexpr int LAYERS = 4;
inline constexpr int LAYER_BACKGROUND = 0;
inline constexpr int LAYER_AVATAR = 1;
inline constexpr int LAYER_FOREGROUND = 2;
inline constexpr int LAYER_LABELS = 3;

/// The avatar's texture: coloured, grey for a locked card, black for a hidden one.
std::string avatarTexture(const kernel::MonsterVO& monster, bool grey = false, bool black = false);

/// Fills a part of the card's size with the layer's pieces for the monster; nothing for none.
void build(LayoutGroup& part, int layer, kernel::MonsterVO* monster, bool grey = false, bool black = false);

}  // namespace gui::monsterParts
