#pragma once

// The framework's rows of the GUI's command table.

#include "platform/mvc/Actor.h"

namespace gui {

/// "REQUEST_LOADER", "RELEASE_LOADER", "LOADER_INFO", "ENABLE_LOADER", "SHOW_LOADER" and "LOADER_COMPLETE". They need
/// `LoaderProxy` and `ValueProxy`.
void mapLoaderCommands(const mvc::Actor& module);

/// "SHOW_NEED_MORE_CASH", "SHOW_QUESTION_POPUP", "SHOW_ALERT", "SHOW_ELEMENTS_POPUP", "AUTO_LOGOUT" and
/// "SHOW_DOWNLOAD_POPUP".
void mapSystemPopupCommands(const mvc::Actor& module);

}  // namespace gui
