#pragma once

#include "gui/toolkit.h"

namespace assets {
class AtlasImage;
}
namespace display {
class MovieClip;
}
namespace kernel {
class CountdownClockVO;
}

namespace gui {

class StageProgressBar;

/// A location in the look of its map icon as one still widget, 1.3 times the map's size: the clone that the tutorial
/// shows over a highlighted location.
class LocationIconComponent final : public LayoutGroup {
public:
    static constexpr double MAP_SCALE = 1.3;
    static constexpr double SCALE_FACTOR = 0.35 * MAP_SCALE;

    explicit LocationIconComponent(kernel::LocationVO* location);
    void dispose() override;

    kernel::LocationVO* location() const { return location_; }

protected:
    void initialize() override;

private:
    void update();

    Ref<kernel::LocationVO> location_;
    Ref<assets::AtlasImage> shadow_, circleShadow_, progressBack_, lockedBkg_, unlockedBkg_, image_, imageLocked_;
    Ref<StageProgressBar> progress_;
    std::array<Ref<assets::AtlasImage>, 3> stars_, starsLocked_;
    Ref<assets::AtlasImage> numberBkg_, lock_;
    Ref<AtlasImageLoader> levelBkg_;
    Ref<Label> numberLabel_, levelLabel_, cooldownClock_;
    Ref<kernel::CountdownClockVO> countdown_;
    Ref<display::MovieClip> clockIcon_;
    double lastProgress_ = -1;
};

}  // namespace gui
