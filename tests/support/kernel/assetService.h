#pragma once

#include "assets/Asset.h"
#include "assets/MobileAssetProvider.h"

namespace support {

/// Starts the asset service on the simulation's package and storage.
inline void startAssetService() {
    assets::Asset::setup(*make<assets::MobileAssetProvider>("android"), {}, 2);
}

}  // namespace support
