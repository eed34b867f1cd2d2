/*
 * Draws progress as an arc of identical images, each turned about a shared point; a new progress
 * value only changes their rotations, and one set before initialization is stored until the
 * segments exist.
 */
#include "gui/components/map/StageProgressBar.h"

#include "assets/AtlasImage.h"
#include "kernel/utils/NumberUtils.h"

namespace gui {
namespace {

constexpr auto SEGMENT_TEXTURE = "map/environment/stage_icon_circle_progress_bar";
constexpr double PIVOT_X = 47;
constexpr double SEGMENT_TOP = 69.5;

}  // namespace

StageProgressBar::StageProgressBar() {
    setWidth(94);
    setHeight(60);
}

void StageProgressBar::initialize() {
    LayoutGroup::initialize();
    for (int index = 0; index < SEGMENTS; ++index) {
        const auto segment = make<display::Container>();
        segment->setPosition(PIVOT_X, 0);
        const auto image = segment->add<assets::AtlasImage>(SEGMENT_TEXTURE);
        // The offset sits inside the container, so rotating the container swings the image around
        // PIVOT_X instead of spinning it in place.
        image->setPosition(-image->width(), SEGMENT_TOP);
        segment->setRotation(START_ANGLE - DELTA_ANGLE);
        addChild(*segment);
        segments_.push_back(segment);
    }
    drawSegments();
}

void StageProgressBar::setProgress(double progress) {
    progress = kernel::NumberUtils::between(0, progress, 1);
    if (numbers::same(progress, progress_)) return;
    progress_ = progress;
    if (isInitialized()) drawSegments();
}

double StageProgressBar::segmentRotation(int index) const {
    const double leading = START_ANGLE - DELTA_ANGLE * progress_;
    // With a positive DELTA_ANGLE, a segment stops at its own share; at progress 0.5, those whose
    // (index + 1) / SEGMENTS exceeds 0.5 stack at the leading angle.
    return numbers::max(leading, START_ANGLE - DELTA_ANGLE * (index + 1) / SEGMENTS);
}

void StageProgressBar::drawSegments() {
    for (int index = 0; index < lists::count(segments_); ++index) segments_[index]->setRotation(segmentRotation(index));
}

}  // namespace gui
