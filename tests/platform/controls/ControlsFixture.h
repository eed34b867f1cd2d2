#pragma once

#include "platform/controls/LayoutGroup.h"
#include "platform/display/Quad.h"
#include "support/Fixture.h"
#include "support/OffscreenStage.h"

namespace display {

inline void PrintTo(const Rect& box, std::ostream* out) {
    *out << box.x << ", " << box.y << ", " << box.width << " x " << box.height;
}

}  // namespace display

namespace controls {

/// A stage of 400 x 250 points.
class ControlsFixture : public support::Fixture {
protected:
    /// Adds a group that measures to this size and takes touches.
    static Ref<LayoutGroup> addBox(Control& parent, double width, double height, const LayoutData& data = {}) {
        auto box = parent.add<LayoutGroup>(data);
        box->setBackgroundSkin(make<display::Quad>(width, height));
        return box;
    }

    support::OffscreenStage stage{400, 250, 2};
    Ref<LayoutGroup> root = stage->add<LayoutGroup>();
};

}  // namespace controls
