#pragma once

#include "gui/toolkit.h"

namespace gui {

/// The joint of a line of the net where it turns, or where several lines meet: a corner, a T, a crossing or a
/// straight piece, chosen by the directions in which lines leave the point. Each direction is lit on its own, so that
/// only the lit lines' arms of the joint show the fill.
class EdgeSegment final : public LayoutGroup {
public:
    /// The thickness of every piece of the net, in points.
    static double thickness();
    /// The piece that joins the directions named by their letters, always in the order t, r, b, l; empty for none.
    static std::string pieceName(const std::string& key);

    EdgeSegment();

    const std::string& side() const { return side_; }
    void setSide(const std::string& side);
    std::optional<Point> position() const { return position_; }
    void setPosition(Point position);

    bool top() const { return connected_[TOP]; }
    void setTop(bool connected) { setConnected(TOP, connected); }
    bool right() const { return connected_[RIGHT]; }
    void setRight(bool connected) { setConnected(RIGHT, connected); }
    bool bottom() const { return connected_[BOTTOM]; }
    void setBottom(bool connected) { setConnected(BOTTOM, connected); }
    bool left() const { return connected_[LEFT]; }
    void setLeft(bool connected) { setConnected(LEFT, connected); }
    /// By the word "top", "right", "bottom" or "left"; other words are ignored.
    void connect(const std::string& direction);

    bool topHighlight() const { return lit_[TOP]; }
    void setTopHighlight(bool lit) { setLit(TOP, lit); }
    bool rightHighlight() const { return lit_[RIGHT]; }
    void setRightHighlight(bool lit) { setLit(RIGHT, lit); }
    bool bottomHighlight() const { return lit_[BOTTOM]; }
    void setBottomHighlight(bool lit) { setLit(BOTTOM, lit); }
    bool leftHighlight() const { return lit_[LEFT]; }
    void setLeftHighlight(bool lit) { setLit(LEFT, lit); }
    void lightDirection(const std::string& direction);
    /// Whether any direction is lit; setting it lights or darkens all four.
    bool highlight() const;
    void setHighlight(bool highlight);
    /// Takes every connection away.
    void disconnectAll();

    const std::string& backKey() const;
    const std::string& fillKey() const;
    const AtlasImageLoader& back() const { return *back_; }
    const AtlasImageLoader& fill() const { return *fill_; }

protected:
    void initialize() override;

private:
    enum Direction { TOP, RIGHT, BOTTOM, LEFT };

    void setConnected(Direction direction, bool connected);
    void setLit(Direction direction, bool lit);
    void forgetKeys(bool back);
    void redraw();

    std::string side_ = "e";
    std::optional<Point> position_;
    std::array<bool, 4> connected_{};
    std::array<bool, 4> lit_{};
    mutable std::optional<std::string> backKey_;
    mutable std::optional<std::string> fillKey_;
    Ref<AtlasImageLoader> back_;
    Ref<AtlasImageLoader> fill_;
};

}  // namespace gui
