#pragma once

#include "gui/toolkit.h"

namespace gui {

/// One straight, horizontal or vertical run of a line of the net: an unlit back and, while lit, a fill in the colour
/// of the player's side. The run stops half a unit inside the joints at its ends, so that they overlap.
class LineSegment final : public LayoutGroup {
public:
    static constexpr auto TEXTURE_PATH = "monstercards/lines/";

    LineSegment();

    const std::string& side() const { return side_; }
    void setSide(const std::string& side);
    bool highlight() const { return highlight_; }
    void setHighlight(bool highlight);
    std::optional<Point> start() const { return start_; }
    void setStart(Point start);
    std::optional<Point> end() const { return end_; }
    void setEnd(Point end);

    /// "horizontal" or "vertical"; empty until both ends are known and the piece is built.
    const std::string& direction() const { return direction_; }
    const AtlasImageLoader& back() const { return *back_; }
    const AtlasImageLoader& fill() const { return *fill_; }

protected:
    void initialize() override;

private:
    void redraw();
    void layOut();

    std::string side_ = "e";
    bool highlight_ = false;
    std::optional<Point> start_;
    std::optional<Point> end_;
    std::string direction_;
    double length_ = 0;
    Ref<AtlasImageLoader> back_;
    Ref<AtlasImageLoader> fill_;
};

}  // namespace gui
