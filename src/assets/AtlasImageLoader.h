#pragma once

#include "assets/IAtlasDependency.h"
#include "platform/controls/ImageLoader.h"

namespace assets {

/// An image control that shows a named texture and follows its atlas.
class AtlasImageLoader : public controls::ImageLoader, public AtlasBinding {
public:
    /// A `scaled` loader stretches the texture by its nine-slice grid; any other keeps its aspect ratio.
    explicit AtlasImageLoader(const std::string& textureName = {}, bool scaled = false);
    void dispose() override;

    /// These three throw: the texture name and `scaled` decide them.
    void setSource(display::Texture* source) override;
    void setScale9Grid(std::optional<display::Rect> grid) override;
    void setMaintainAspectRatio(bool maintain) override;
    /// Also gives up keeping the aspect ratio.
    void setTiled(bool tiled) override;

    void atlasAvailable() override;
    void atlasUnavailable() override;
};

}  // namespace assets
