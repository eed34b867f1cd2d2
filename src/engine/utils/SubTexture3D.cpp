/*
 * Sets up an atlas region with its checked frame and its turn, and on disposal takes the page
 * along only if the region owns it.
 */
#include "engine/utils/SubTexture3D.h"

#include "platform/runtime/Device.h"

namespace engine {

SubTexture3D::SubTexture3D(Texture3D& parent, const Rect& region, bool ownsParent, const std::optional<Rect>& frame,
                           bool rotated)
    : parent_(parent), ownsParent_(ownsParent), region_(region), frame_(frame), rotated_(rotated) {
    // The sides swap for a turned region: one stored 0.25 wide and 0.125 high has an own width of
    // 0.125, which the frame must cover.
    const double ownWidth = rotated ? region.height : region.width;
    const double ownHeight = rotated ? region.width : region.height;
    if (frame &&
        (frame->x > 0 || frame->y > 0 || frame->x + frame->width < ownWidth || frame->y + frame->height < ownHeight)) {
        runtime::trace("Warning: frames inside the texture's region are unsupported");
    }
    if (rotated) {
        scene3d::Transform turn;
        turn.position = {0, -1, 0};
        turn.rotation = {0, numbers::PI / 2, 0};
        transformationMatrix_ = turn.matrix();
    }
}

void SubTexture3D::dispose() {
    if (ownsParent_) parent_->dispose();
    Texture3D::dispose();
}

}  // namespace engine
