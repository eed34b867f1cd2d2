#pragma once

#include <string>

namespace shell {

/// The steps of the start that the shell reports to the analytics, as the "appStart" event's id. Each number is what
/// the reports have always carried; a step that ends in one of two ways reports either outcome under its one number.
/// The modules go on from 16 with steps of their own (16, the bootstrap's request, comes from the net module).
enum class StartupStep {
    Constructed = 1,        ///< The program's entry exists.
    Display2D = 2,          ///< A GPU profile works and the 3D viewport is made.
    Display3D = 3,          ///< The viewport can draw.
    ShellRoot = 4,          ///< The shell is on the stage.
    SplashShown = 5,        ///< The sign-in view is laid out.
    Analytics = 6,          ///< The analytics service is usable, or the start goes on without one.
    PackedAssets = 7,       ///< The start's texts are loaded.
    DeviceServices = 8,     ///< The device's services are set up.
    VersionCheck = 9,       ///< The content server is asked which versions may play.
    VersionChecked = 10,    ///< This version is proper, or needs an update.
    GameServices = 11,      ///< The platform's game service is tried, unless it failed before.
    Identity = 12,          ///< The game service's account signs in, or the device's identifier will.
    SignInAddress = 13,     ///< The sign-in address is made for the identity.
    SignInRequest = 14,     ///< The sign-in is sent, again after each failure.
    SignInAnswer = 15,      ///< The sign-in failed, or succeeded.
    ClientConstructed = 17  ///< The modules are up: the sign-in view steps down.
};

/// Sends the step's report with the text that says which way it went.
void reportStep(StartupStep step, const std::string& text, bool completed = false);

}  // namespace shell
