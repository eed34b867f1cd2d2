#pragma once

#include <optional>
#include <string>

#include "platform/display/Geometry.h"
#include "platform/gpu/Bitmap.h"
#include "platform/scene3d/graph/Controller.h"

namespace display {
class DisplayObject;
class Rasterizer;
}  // namespace display

namespace scene3d {
class Properties;
class TextureResource;
}  // namespace scene3d

namespace engine {

/// Shows an animated 2D clip on a mesh, or to every shader of a scene: it draws the clip into a texture at most
/// `frameRate` times a second and publishes that texture under a property name. In the single-frame mode it draws
/// three times, uploads the last picture once more and then keeps it.
class DynamicLoadedTextureController final : public scene3d::Controller {
public:
    static constexpr double DEFAULT_FRAME_RATE = 30;
    static constexpr auto DEFAULT_PROPERTY = "diffuseMap";
    /// Drawings of the single-frame mode before the final upload.
    static constexpr int SINGLE_FRAME_DRAWINGS = 3;

    /// The path is a 2D asset path, with the asset provider's placeholders. A blending that is not set leaves the
    /// target's blending alone.
    DynamicLoadedTextureController(const std::string& path, double width, double height, bool mipMapping = true,
                                   double frameRate = DEFAULT_FRAME_RATE, std::string propertyName = DEFAULT_PROPERTY,
                                   std::optional<display::Matrix> matrix = {}, double blending = numbers::NOT_SET,
                                   bool singleFrame = false);

    /// What the target's shaders read: the texture under the property name, once the clip has arrived.
    scene3d::Properties& properties() const { return *properties_; }
    /// Null until the clip has arrived.
    scene3d::TextureResource* texture() const { return texture_; }
    /// Drawings made so far, and the final upload of the single-frame mode.
    int iteration() const { return iteration_; }

protected:
    void constructed() override;
    void checkTarget(const scene3d::Node& node) const override;
    void targetAdded(scene3d::Node& node) override;
    void targetRemoved(scene3d::Node& node) override;
    void update(double time) override;

private:
    void clipLoaded(display::DisplayObject& clip);
    void drawClip();
    void restoreTexture();

    Ref<scene3d::Properties> properties_;
    Ref<display::DisplayObject> source_;
    std::string path_;
    double frameRate_;
    bool mipMapping_;
    std::string propertyName_;
    display::Matrix matrix_;
    gpu::Bitmap canvas_;
    Ref<scene3d::TextureResource> texture_;
    double lastDraw_ = 0;
    double width_;
    double height_;
    bool singleFrame_;
    int iteration_ = 0;
    double blending_;
    Ref<display::Rasterizer> rasterizer_;
};

}  // namespace engine
