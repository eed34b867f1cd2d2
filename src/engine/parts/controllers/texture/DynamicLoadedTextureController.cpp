/*
 * Requests a 2D clip and, once it has arrived, draws it again and again into a canvas that is
 * uploaded as a texture. Shaders reach the texture through a property provider which is bound to
 * the target scene or mesh, so a target can be attached before the clip is there. update paces the
 * drawings and counts them in iteration_, while canvas_ keeps the last picture for the final
 * upload and for a lost context.
 */
#include "engine/parts/controllers/texture/DynamicLoadedTextureController.h"

#include <stdexcept>

#include "assets/IAssetProvider.h"
#include "engine/utils/Asset3D.h"
#include "platform/core/ResetList.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/render/Rasterizer.h"
#include "platform/gpu/Surface.h"
#include "platform/scene3d/graph/Mesh.h"
#include "platform/scene3d/graph/Properties.h"
#include "platform/scene3d/graph/Scene.h"
#include "platform/scene3d/material/BasicProperties.h"
#include "platform/scene3d/material/TextureResource.h"

namespace engine {
namespace {

constexpr auto PROVIDER_NAME = "dynamicTextureProvider";
// The count once the single-frame mode is finished: three drawings and one upload make 4.
constexpr int FINAL_UPLOAD = DynamicLoadedTextureController::SINGLE_FRAME_DRAWINGS + 1;

// Gives each provider a name of its own, "dynamicTextureProvider0", then
// "dynamicTextureProvider1", until a reset starts again from 0.
int providerCount = 0;
const core::OnReset resetCount([] { providerCount = 0; });

}  // namespace

DynamicLoadedTextureController::DynamicLoadedTextureController(const std::string& path, double width, double height,
                                                               bool mipMapping, double frameRate,
                                                               std::string propertyName,
                                                               std::optional<display::Matrix> matrix, double blending,
                                                               bool singleFrame)
    : properties_(
          make<scene3d::Properties>(scene3d::Properties::Values{}, PROVIDER_NAME + std::to_string(providerCount++))),
      path_(path),
      frameRate_(frameRate),
      mipMapping_(mipMapping),
      propertyName_(std::move(propertyName)),
      matrix_(matrix.value_or(display::Matrix{})),
      width_(width),
      height_(height),
      singleFrame_(singleFrame),
      blending_(blending) {}

void DynamicLoadedTextureController::constructed() {
    // The same provider as the 2D side's.
    Asset3D::provider().requestDisplayObject(path_, bind(this, &DynamicLoadedTextureController::clipLoaded));
}

void DynamicLoadedTextureController::clipLoaded(display::DisplayObject& clip) {
    // Only the first delivery counts; another one would replace a texture that is already
    // published.
    if (source_) return;
    source_ = clip;
    texture_ = make<scene3d::TextureResource>(numbers::toInt32(width_), numbers::toInt32(height_));
    texture_->name = path_;
    texture_->contextLost.add(bind(this, &DynamicLoadedTextureController::restoreTexture));
    // The canvas takes its size from the texture, as drawClip does, so that the two always match.
    // It is uploaded before the texture is published, which gives shaders some content ahead of
    // the first drawing.
    canvas_ = gpu::Bitmap(texture_->width(), texture_->height());
    texture_->setContentFromBitmapData(canvas_);
    properties_->set(propertyName_, texture_);
    // An unset blending is NaN, which is unequal even to itself, so only isnan can detect it.
    if (!std::isnan(blending_)) properties_->set(scene3d::BasicProperties::BLENDING, blending_);
}

void DynamicLoadedTextureController::checkTarget(const scene3d::Node& node) const {
    if (!dynamic_cast<const scene3d::Scene*>(&node) && !dynamic_cast<const scene3d::Mesh*>(&node)) {
        throw std::invalid_argument("");
    }
}

void DynamicLoadedTextureController::targetAdded(scene3d::Node& node) {
    if (auto* scene = dynamic_cast<scene3d::Scene*>(&node)) return scene->bindings.add(*properties_);
    // The unchecked cast relies on checkTarget, which refuses whatever is neither a scene nor a
    // mesh.
    static_cast<scene3d::Mesh&>(node).bindings.add(*properties_);
}

void DynamicLoadedTextureController::targetRemoved(scene3d::Node& node) {
    if (auto* scene = dynamic_cast<scene3d::Scene*>(&node)) return scene->bindings.remove(*properties_);
    static_cast<scene3d::Mesh&>(node).bindings.remove(*properties_);
}

void DynamicLoadedTextureController::update(double time) {
    if (!source_) return;
    if (singleFrame_ && iteration_ >= FINAL_UPLOAD) return;
    // Drawings take iteration_ from 0 to 3. The next update lands here whatever the frame rate,
    // uploads the third picture again and makes it 4, after which the line above ends each call.
    if (singleFrame_ && iteration_ == SINGLE_FRAME_DRAWINGS) {
        // The GPU side builds mip maps from this picture whenever a sampler asks for them.
        ++iteration_;
        texture_->setContentFromBitmapData(canvas_);
        return;
    }
    // At 30 drawings a second the gap has to exceed 33.3 ms: after a drawing at 100, an update at
    // 133 is skipped and one at 134 draws.
    if (time - lastDraw_ <= 1000 / frameRate_) return;
    lastDraw_ = time;
    ++iteration_;
    drawClip();
}

void DynamicLoadedTextureController::drawClip() {
    // Made at the first drawing, so a controller whose clip does not arrive never needs one.
    if (!rasterizer_) rasterizer_ = make<display::Rasterizer>();
    canvas_ =
        rasterizer_->draw(gpu::Surface::instance().context(), *source_, matrix_, texture_->width(), texture_->height());
    texture_->setContentFromBitmapData(canvas_);
}

/// A lost context takes the texture's pixels along; the last drawing brings them back.
void DynamicLoadedTextureController::restoreTexture() {
    texture_->setContentFromBitmapData(canvas_);
}

}  // namespace engine
