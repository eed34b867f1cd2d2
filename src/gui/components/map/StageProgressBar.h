#pragma once

#include "gui/toolkit.h"

namespace gui {

/// The arc-shaped progress ring of a stage: ten segments that turn into place along the arc as the progress grows.
class StageProgressBar final : public LayoutGroup {
public:
    static constexpr int SEGMENTS = 10;
    static constexpr double START_ANGLE = 0.635;
    static constexpr double DELTA_ANGLE = 1.28;

    StageProgressBar();

    double progress() const { return progress_; }
    /// Held within 0 and 1.
    void setProgress(double progress);
    /// The rotation of segment `index` at the current progress.
    double segmentRotation(int index) const;

protected:
    void initialize() override;

private:
    void drawSegments();

    double progress_ = 0;
    std::vector<Ref<display::Container>> segments_;
};

}  // namespace gui
