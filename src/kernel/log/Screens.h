#pragma once

#include <string>

#include "kernel/Signal.h"

// What the player is looking at, for the fatal report and the analytics events. Empty stands for nothing.

namespace kernel {

struct Screens {
    /// The id of the active screen.
    static inline std::string CURRENT;
    /// The class names of the views that the loader layer and the tutorial layer show.
    static inline std::string CURRENT_LOADER;
    static inline std::string CURRENT_QUEST;

    /// The class name of a screen, remembered from the first call that brings its view.
    static std::string getClass(const std::string& name, const Object* view = nullptr);
};

struct Popups {
    /// The class name of the popup that was opened last, until any popup closes.
    static inline std::string CURRENT;

    /// The number of open popups.
    static int amount();
    static void adjustAmount(int add);

    /// The first popup has opened, or the last has closed.
    static inline Signal<> onOverlayChanged;
};

}  // namespace kernel
