#include "support/journey/Journey.h"

#include "platform/runtime/Device.h"

namespace support {

Journey::Journey() {
    // The notifications that the game schedules are logged as warnings, so that they reach the server's log.
    log.allow("addDateNode:");
    log.allow("addDelayNote:");
}

void Journey::TearDown() {
    for (const std::string& missing : game.missing()) ADD_FAILURE() << "Missing: " << missing;
    EXPECT_FALSE(game.loaderShown()) << "The loader lock is still held at the end.";
    game.logouts.checkExpected();
}

PlacedJourney::PlacedJourney() {
    game.window = std::pair{GetParam().width, GetParam().height};
    runtime::device().preferredLanguages = {GetParam().language};
}

}  // namespace support
