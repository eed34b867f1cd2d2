#pragma once

#include "assets/IAtlasDependency.h"
#include "platform/display/Image.h"

namespace assets {

/// An image of a named texture that follows its atlas. It takes the texture's size and nine-slice grid.
class AtlasImage : public display::Image, public AtlasBinding {
public:
    explicit AtlasImage(const std::string& textureName = {}) { setTextureName(textureName); }
    void dispose() override;

    void atlasAvailable() override;
    void atlasUnavailable() override;
};

}  // namespace assets
