#include <gmock/gmock.h>

#include <cstdlib>

#include "measures.h"

// The figures run as the game does: no display or sound card, but the software renderer on all its threads.
int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    figures::countAllocations(false);
    if (std::getenv("FIGURES_GROWTH_FIGHTS")) figures::trackHeldBytes();
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
