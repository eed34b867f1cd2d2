/*
 * Returns the two folder paths, both fixed at compile time.
 */
#include "support/folders.h"

namespace support {

std::string sourceFolder() {
    return SOURCE_FOLDER;
}

std::string buildFolder() {
    return BUILD_FOLDER;
}

}  // namespace support
