#pragma once

#include <string>

namespace support {

/// The root of the checkout.
std::string sourceFolder();

/// The preset's build folder, which holds the programs in bin/ and the built content in content/.
std::string buildFolder();

}  // namespace support
