/*
 * Passes each call on to the single `SoundManager` with the group fixed, so callers give only an
 * id. Play and stop use the same group, which lets a stop find the sound that was started here.
 */
#include "gui/utils/GuiSounds.h"

#include "kernel/sound/SoundManager.h"

namespace gui {

using kernel::SoundManager;

void GuiSounds::playUI(const std::string& id) {
    SoundManager::instance().playUI(id, SoundManager::GUI_GROUP);
}
void GuiSounds::stopUI(const std::string& id) {
    SoundManager::instance().stopUI(id, SoundManager::GUI_GROUP);
}
void GuiSounds::playFX(const std::string& id) {
    SoundManager::instance().playFX(id, SoundManager::GUI_GROUP);
}
void GuiSounds::playAmbient(const std::string& id) {
    SoundManager::instance().playAmbient(id, SoundManager::GUI_GROUP);
}
void GuiSounds::stopAmbient(const std::string& id) {
    SoundManager::instance().stopAmbient(id, SoundManager::GUI_GROUP);
}

}  // namespace gui
