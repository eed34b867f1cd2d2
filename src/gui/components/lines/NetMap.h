#pragma once

#include <map>

#include "gui/toolkit.h"
#include "kernel/enums/PlayerEnums.h"

namespace gui {

class EdgeSegment;
class NetLine;

/// The net of lines of one panel: named lines, and a joint wherever two or more of them start or end at the same
/// point. A line is lit as a whole; a joint shows the fill only on the arms of its lit lines. All points are in the
/// panel's coordinates and match only when both coordinates are equal.
class NetMap final : public LayoutGroup {
public:
    NetMap();
    void dispose() override;

    std::optional<kernel::UserSideE> side() const { return side_; }
    void setSide(std::optional<kernel::UserSideE> side);

    /// Extends the line of that id, making it first where needed, and joins its new ends to the lines ending there.
    void addPoints(const std::string& id, const std::vector<Point>& points);
    /// Lights or darkens the line, making an empty one where needed so that it can be lit before it is laid.
    void setHighlight(const std::string& id, bool highlight);
    /// Forgets every line, joint and end point.
    void clear();

    /// Null when there is none.
    NetLine* line(const std::string& id) const;
    EdgeSegment* edgeAt(Point point) const;
    int numEdges() const { return lists::count(edges_); }

private:
    using Key = std::pair<double, double>;

    NetLine& lineOf(const std::string& id);
    void forgetEndings(const std::string& id);
    void joinEndings();
    void lightEdges();
    void lightEdge(EdgeSegment& edge, const Key& point);

    OrderedMap<std::string, Ref<NetLine>> lines_;
    std::map<Key, std::vector<std::string>> endings_;
    std::map<Key, Ref<EdgeSegment>> edges_;
    std::optional<kernel::UserSideE> side_;
};

}  // namespace gui
