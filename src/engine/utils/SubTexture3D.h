#pragma once

#include <optional>

#include "engine/utils/Texture3D.h"
#include "platform/scene3d/graph/Math.h"

namespace engine {

/// A rectangle of an atlas page, in fractions of the page.
struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

/// One region of an atlas page. Materials use it like any texture; it draws from its page's GPU texture, so it needs
/// nothing of its own after a loss of the context.
class SubTexture3D final : public Texture3D {
public:
    SubTexture3D(Texture3D& parent, const Rect& region, bool ownsParent = false,
                 const std::optional<Rect>& frame = std::nullopt, bool rotated = false);

    Texture3D& parent() const { return *parent_; }
    bool ownsParent() const { return ownsParent_; }
    const Rect& region() const { return region_; }
    /// The untrimmed picture around the region, if it was trimmed.
    const std::optional<Rect>& frame() const { return frame_; }
    bool rotated() const { return rotated_; }
    /// The identity, or a quarter turn for a region that is stored turned.
    const scene3d::Mat4& transformationMatrix() const { return transformationMatrix_; }

    unsigned format() const override { return parent_->format(); }
    bool hasContent() const override { return parent_->hasContent(); }
    gpu::Texture* getTexture(scene3d::Context3DResource& context) override { return parent_->getTexture(context); }
    void dispose() override;

private:
    Ref<Texture3D> parent_;
    bool ownsParent_;
    Rect region_;
    std::optional<Rect> frame_;
    bool rotated_;
    scene3d::Mat4 transformationMatrix_{1};
};

}  // namespace engine
