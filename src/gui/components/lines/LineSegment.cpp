/*
 * Draws the run between two points as a back and a fill image of the same box. An empty direction_
 * marks the layout as stale: a new start or end clears it, and the next redraw lays the run out
 * again. A change of side or highlight leaves the layout alone and touches the fill only.
 */
#include "gui/components/lines/LineSegment.h"

#include <cmath>

#include "gui/components/lines/EdgeSegment.h"

namespace gui {

LineSegment::LineSegment() : LayoutGroup(NoLayout{}) {
    back_ = make<AtlasImageLoader>("", SCALED);
    fill_ = make<AtlasImageLoader>("", SCALED);
}

void LineSegment::initialize() {
    LayoutGroup::initialize();
    addChild(*back_);
    addChild(*fill_);
    redraw();
}

void LineSegment::setSide(const std::string& side) {
    if (side == side_) return;
    side_ = side;
    redraw();
}

void LineSegment::setHighlight(bool highlight) {
    if (highlight == highlight_) return;
    highlight_ = highlight;
    redraw();
}

void LineSegment::setStart(Point start) {
    if (start_ && start_->x == start.x && start_->y == start.y) return;
    start_ = start;
    direction_.clear();
    redraw();
}

void LineSegment::setEnd(Point end) {
    if (end_ && end_->x == end.x && end_->y == end.y) return;
    end_ = end;
    direction_.clear();
    redraw();
}

// The members themselves are swapped, so start() and end() may afterwards return the two points
// the other way round from how they were set.
void LineSegment::layOut() {
    // Left to right, or top to bottom, so that the texture always runs the same way.
    if (end_->x < start_->x || (end_->x == start_->x && end_->y < start_->y)) std::swap(start_, end_);
    const double dx = end_->x - start_->x;
    const double dy = end_->y - start_->y;
    // Equal distances count as horizontal, and so does a run of no length.
    direction_ = std::abs(dx) < std::abs(dy) ? "vertical" : "horizontal";
    length_ = std::sqrt(dx * dx + dy * dy);

    const double half = EdgeSegment::thickness() * 0.5;
    const double inset = half - 0.5;
    // With a thickness of 34 the inset is 16.5, so a run of 100 is drawn 67 long. Ends closer than
    // 33 would give a negative size, hence the floor of 0.
    const double along = std::max(0.0, length_ - 2 * inset);
    for (const auto& image : {back_, fill_}) {
        if (direction_ == "horizontal") {
            image->setPosition(start_->x + inset, start_->y - half);
            image->setSize(along, 2 * half);
        } else {
            image->setPosition(start_->x - half, start_->y + inset);
            image->setSize(2 * half, along);
        }
    }
    back_->setTextureName(TEXTURE_PATH + direction_);
}

void LineSegment::redraw() {
    if (!isInitialized() || !start_ || !end_) return;
    if (direction_.empty()) layOut();
    fill_->setVisible(highlight_);
    fill_->setTextureName(TEXTURE_PATH + direction_ + "_filled_" + side_);
}

}  // namespace gui
