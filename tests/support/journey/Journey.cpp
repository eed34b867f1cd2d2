#include "support/journey/Journey.h"

namespace support {

void Journey::TearDown() {
    for (const std::string& missing : game.missing()) ADD_FAILURE() << "Missing: " << missing;
    EXPECT_FALSE(game.loaderShown()) << "The loader lock is still held at the end.";
}

}  // namespace support
