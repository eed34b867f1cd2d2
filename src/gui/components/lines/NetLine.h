#pragma once

#include <map>

#include "gui/toolkit.h"
#include "kernel/enums/PlayerEnums.h"

namespace gui {

class EdgeSegment;
class LineSegment;

/// One line of the net: a polyline of horizontal and vertical runs with a joint at every inner point. It remembers in
/// which directions it leaves each of its points, so that the net can join lines that end at the same place.
class NetLine final : public LayoutGroup {
public:
    NetLine();
    void dispose() override;

    std::optional<kernel::UserSideE> side() const { return side_; }
    void setSide(std::optional<kernel::UserSideE> side);
    bool highlight() const { return highlight_; }
    void setHighlight(bool highlight);

    /// Appends the points. Only consecutive points of one call are given directions; the last point of an earlier
    /// call is joined to the first of this one by a run alone.
    void addPoints(const std::vector<Point>& points);
    const std::vector<Point>& points() const { return points_; }
    /// The directions ("top", "right", "bottom", "left") in which the line leaves the point, or null.
    const std::vector<std::string>* getConnections(Point point) const;
    /// Lays the pieces again.
    void update();

    int numRuns() const { return lists::count(runs_); }
    LineSegment& runAt(int index) const { return *runs_.at(index); }
    int numCorners() const { return lists::count(corners_); }
    EdgeSegment& cornerAt(int index) const { return *corners_.at(index); }

protected:
    void initialize() override;

private:
    void connect(Point point, const std::string& direction);
    void resize();
    std::string sideLetter() const;

    std::vector<Point> points_;
    std::map<std::pair<double, double>, std::vector<std::string>> connections_;
    std::vector<Ref<LineSegment>> runs_;
    std::vector<Ref<EdgeSegment>> corners_;
    std::optional<kernel::UserSideE> side_;
    bool highlight_ = false;
};

}  // namespace gui
