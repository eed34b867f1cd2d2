#pragma once

#include <string>

namespace gui {

/// The sound service, for the sounds of the group "gui".
struct GuiSounds {
    static void playUI(const std::string& id);
    /// An interface sound plays once at a time: stop it first to play it again from the start.
    static void stopUI(const std::string& id);
    static void playFX(const std::string& id);
    /// Requests are counted: the loop plays until each has been stopped.
    static void playAmbient(const std::string& id);
    static void stopAmbient(const std::string& id);
};

}  // namespace gui
