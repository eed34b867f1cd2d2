#pragma once

#include "gui/toolkit.h"

namespace assets {
class AtlasImage;
}
namespace display {
class MovieClip;
}
namespace gui {

class ClockComponent;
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
    /// The open picture, and the open and the locked animation where the location has them.
    assets::AtlasImage& picture() const { return *image_; }
    display::MovieClip* movie() const { return movie_; }
    display::MovieClip* movieLocked() const { return movieLocked_; }
    ClockComponent* cooldownClock() const { return cooldownClock_; }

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
    Ref<display::MovieClip> movie_, movieLocked_;
    Ref<LayoutGroup> numberBox_;
    Ref<Label> numberLabel_, levelLabel_;
    Ref<ClockComponent> cooldownClock_;
    Ref<display::MovieClip> clockIcon_;
    double lastProgress_ = -1;
};

}  // namespace gui
