#include <gmock/gmock.h>

#include <cstdlib>

// Graphics and sound drivers keep memory until exit. Our own objects are accounted for by `core::liveObjectsByClass`.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:_dri.so\nleak:libEGL\nleak:libLLVM\nleak:libSDL2\nleak:libdbus\n";
}

// The sanitizers' tracking of thread-local storage that is allocated on first use does not match this C library's
// layout: the leak check at exit then reads a bogus range and crashes (a graphics driver loaded at run time has such
// storage). Without the tracking, that storage is simply not scanned.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

// Null unless the leak sanitizer is linked in.
extern "C" [[gnu::weak]] void __lsan_do_leak_check();

int main(int argc, char** argv) {
    // No test needs a display or a sound card, and tests that run side by side share the cores. The software
    // renderer draws on the calling thread: its workers, stopping as the driver unloads, can upset the leak check.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("LP_NUM_THREADS", "0", 0);
    // The video and audio library would otherwise turn SIGTERM and SIGINT into a quit event, which no test reads: a
    // program told to end by a time limit would run on to its last test.
    setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
    testing::InitGoogleMock(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // At exit the window has unloaded the graphics driver, whose memory can then no longer be told from a leak.
    if (__lsan_do_leak_check) __lsan_do_leak_check();
    return result;
}
