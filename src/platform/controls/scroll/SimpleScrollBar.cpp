/*
 * Sizes and places a thumb in proportion to the visible part of the content and the scroll
 * position, redrawing when setRange changes either value.
 */
#include "platform/controls/scroll/SimpleScrollBar.h"

namespace controls {

namespace {

constexpr double MIN_THUMB_LENGTH = 15;

}  // namespace

SimpleScrollBar::SimpleScrollBar(Axis axis) : axis_(axis), thumb_(add<Button>()) {
    setTouchable(false);
}

void SimpleScrollBar::setRange(double position, double maxPosition) {
    setAndInvalidate(position_, position, Invalid::Data);
    setAndInvalidate(maxPosition_, maxPosition, Invalid::Data);
}

void SimpleScrollBar::draw() {
    setMeasuredSize({});
    // Nothing to scroll; this also keeps the division below from meeting zero.
    if (maxPosition_ <= 0) return;
    const double page = axis_ == X ? actualWidth() : actualHeight();
    const double track = page - (axis_ == X ? padding().horizontal() : padding().vertical());
    // With a page of 400, no padding and a maximum of 600, the thumb is 160 long; position 300
    // puts it at 120. The clamp keeps it on the track when the content is pulled beyond an end.
    const double length = std::max(MIN_THUMB_LENGTH, track * page / (page + maxPosition_));
    const double offset = (track - length) * std::clamp(position_ / maxPosition_, 0.0, 1.0);

    if (axis_ == X) {
        thumb_->setWidth(length);
        thumb_->setPosition(padding().left + offset, actualHeight() - padding().bottom - validatedSize(*thumb_).height);
    } else {
        thumb_->setHeight(length);
        thumb_->setPosition(actualWidth() - padding().right - validatedSize(*thumb_).width, padding().top + offset);
    }
}

}  // namespace controls
