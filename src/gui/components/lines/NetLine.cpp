/*
 * Turns a growing list of points into one run for each consecutive pair and one corner for each
 * inner point. The setters and addPoints store their change and call update, which waits for
 * initialisation, matches the number of pieces to the points and then writes the state into them.
 * The directions at each point are kept apart from the pieces, so getConnections answers even
 * before anything is drawn.
 */
#include "gui/components/lines/NetLine.h"

#include <cmath>

#include "gui/components/lines/EdgeSegment.h"
#include "gui/components/lines/LineSegment.h"

namespace gui {

NetLine::NetLine() : LayoutGroup(NoLayout{}) {}

void NetLine::initialize() {
    LayoutGroup::initialize();
    update();
}

void NetLine::dispose() {
    runs_.clear();
    corners_.clear();
    LayoutGroup::dispose();
}

void NetLine::setSide(std::optional<kernel::UserSideE> side) {
    side_ = side;
    update();
}

void NetLine::setHighlight(bool highlight) {
    highlight_ = highlight;
    update();
}

std::string NetLine::sideLetter() const {
    return side_ ? side_->pathAbbr() : "e";
}

void NetLine::addPoints(const std::vector<Point>& points) {
    points_.insert(points_.end(), points.begin(), points.end());
    // For (0,0), (50,0), (50,30) the first point gets "right", the middle one "left" and "bottom",
    // and the last one "top".
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Point p = points[i];
        const Point q = points[i + 1];
        const double dx = q.x - p.x;
        const double dy = q.y - p.y;
        if (std::abs(dx) > std::abs(dy)) {
            connect(p, dx > 0 ? "right" : "left");
            connect(q, dx > 0 ? "left" : "right");
        } else {
            connect(p, dy > 0 ? "bottom" : "top");
            connect(q, dy > 0 ? "top" : "bottom");
        }
    }
    update();
}

void NetLine::connect(Point point, const std::string& direction) {
    // The entry is made on first use. A line that passes the same point twice collects its
    // directions there, each word once.
    auto& words = connections_[{point.x, point.y}];
    if (!lists::contains(words, direction)) words.push_back(direction);
}

const std::vector<std::string>* NetLine::getConnections(Point point) const {
    const auto found = connections_.find({point.x, point.y});
    return found == connections_.end() ? nullptr : &found->second;
}

void NetLine::resize() {
    // Three points need two runs and one corner. The size is tested first because it is unsigned
    // and would wrap below zero for a short list.
    const std::size_t runs = points_.size() > 1 ? points_.size() - 1 : 0;
    const std::size_t corners = points_.size() > 2 ? points_.size() - 2 : 0;
    while (runs_.size() > runs) {
        runs_.back()->removeFromParent();
        runs_.back()->dispose();
        runs_.pop_back();
    }
    while (corners_.size() > corners) {
        corners_.back()->removeFromParent();
        corners_.back()->dispose();
        corners_.pop_back();
    }
    // Runs go in beneath the corners, which cover the ends of the runs that they join.
    while (runs_.size() < runs) {
        auto run = make<LineSegment>();
        // The runs are the first children, so their count is the index just behind the last run
        // and before the first corner.
        addChildAt(*run, lists::count(runs_));
        runs_.push_back(run);
    }
    while (corners_.size() < corners) {
        auto corner = make<EdgeSegment>();
        addChild(*corner);
        corners_.push_back(corner);
    }
}

void NetLine::update() {
    if (!isInitialized()) return;
    resize();
    const std::string letter = sideLetter();
    for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
        auto& run = *runs_[i];
        run.setHighlight(highlight_);
        // Without a side the pieces keep the letter they already have.
        if (side_) run.setSide(letter);
        run.setStart(points_[i]);
        run.setEnd(points_[i + 1]);
        // Corner i sits where run i ends, and the last run ends at the end of the line, which has
        // no corner here.
        if (i >= corners_.size()) continue;
        auto& corner = *corners_[i];
        corner.setHighlight(highlight_);
        if (side_) corner.setSide(letter);
        corner.setPosition(points_[i + 1]);
        // connect only adds directions, so the old ones must go first.
        corner.disconnectAll();
        if (const auto* words = getConnections(points_[i + 1])) {
            for (const auto& word : *words) corner.connect(word);
        }
    }
}

}  // namespace gui
