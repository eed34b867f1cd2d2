#include <gmock/gmock.h>

#include <cstdlib>

// Graphics and sound drivers keep memory until exit. Our own objects are accounted for by `core::liveObjectsByClass`.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:_dri.so\nleak:libEGL\nleak:libLLVM\nleak:libSDL2\nleak:libdbus\nleak:<unknown module>\n";
}

int main(int argc, char** argv) {
    // No test needs a display or a sound card, and tests that run side by side share the cores.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("LP_NUM_THREADS", "2", 0);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
