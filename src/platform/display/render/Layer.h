#pragma once

#include "platform/display/render/DrawList.h"
#include "platform/display/render/RasterScale.h"
#include "platform/display/render/TexturePage.h"

namespace display {

class Filter;

/// The render texture of a filtered or masked object. Its lists are filled every frame, in the object's own
/// coordinates times the scale; the GPU draws them only when they differ from those of the cached picture.
class Layer final : public TexturePage {
public:
    Layer();
    ~Layer() override;

    /// Ends a frame's filling. The mask counts only if `masked`.
    void finish(Filter* filter, bool masked, double pixelsPerPoint);
    /// The part of the lists' plane that the picture covers.
    const Rect& area() const { return area_; }

    gpu::Texture* prepare(Renderer& renderer) override;

    /// For filters: the picture so far, two more textures of its size, and making one of those the picture.
    gpu::Texture& picture() const { return *textures_[0]; }
    gpu::Texture& spare(Renderer& renderer, int index) { return textureAt(renderer, 1 + index); }
    void adoptSpare(int index) { std::swap(textures_[0], textures_.at(1 + index)); }

    RasterScale scale;
    DrawList content;
    DrawList mask;

private:
    gpu::Texture& textureAt(Renderer& renderer, int index);
    void render(Renderer& renderer);

    Ref<Filter> filter_;
    bool masked_ = false;
    double pixelsPerPoint_ = 1;
    Rect area_;
    std::uint64_t signature_ = 0;
    std::uint64_t renderedRevision_ = 0;
    std::array<Ref<gpu::Texture>, 3> textures_;
};

}  // namespace display
