#pragma once

#include "platform/controls/Control.h"

namespace runtime {
struct KeyEvent;
}

namespace controls {

enum class Side { Top, Right, Bottom, Left };

/// The sides of its origin on which a callout may stand. It takes the first that has room, of below, above, right and
/// left, or else the one that comes nearest.
enum class CalloutPositions { Any, Vertical, Horizontal, Top, Bottom };

/// A bubble around some content, with an arrow that points at its origin. It is a pop-up that follows the origin and
/// closes when that leaves the stage, on the back key, and on touches as its settings say.
class Callout : public Control {
public:
    using Factory = Ref<Callout> (*)();

    static void setFactory(Factory factory);
    /// The distance that callouts keep from the stage's edges.
    static void setStagePadding(double padding);
    /// Null if the origin is not on the stage.
    static Ref<Callout> show(display::DisplayObject& content, display::DisplayObject& origin,
                             CalloutPositions positions = CalloutPositions::Any, bool isModal = false);

    Callout();

    display::DisplayObject* content() const { return content_; }
    display::DisplayObject* origin() const { return origin_; }
    /// The edge of the callout that carries the arrow.
    Side arrowSide() const { return arrowSide_; }
    /// The arrow for that edge. A negative gap makes it overlap the frame.
    void setArrowSkin(Side side, display::DisplayObject& skin, double gap);
    using Control::padding;
    using Control::setPadding;

    /// Disposing the callout disposes its content.
    void close(bool dispose = false);

    bool closeOnTouchBeganOutside = false;
    bool closeOnTouchEndedOutside = false;
    bool disposeOnSelfClose = true;

protected:
    void draw() override;
    void addedToStage() override;
    void removedFromStage() override;
    void childLayoutChanged(Control& content) override;
    const std::type_info& styleKind() const override { return typeid(Callout); }

    /// False in the frame in which the callout opens, so that the touch which opened it leaves it alone, while it lies
    /// beneath a modal pop-up, and with both touch settings off.
    bool listensToTouches() const;
    virtual void handleStageTouch(display::TouchEvent& event);
    void closeOnOutsideTouch(display::TouchEvent& event);

private:
    struct Arrow {
        Ref<display::DisplayObject> skin;
        double gap = 0;
    };

    void followOrigin();
    void handleKey(runtime::KeyEvent& event);
    const Arrow& arrow(Side side) const { return arrows_[static_cast<int>(side)]; }
    double arrowReach(Side side) const;
    display::Point positionFor(Side arrowSide) const;
    Side chooseArrowSide(const display::Rect& area) const;
    void placeBesideOrigin();
    void placeArrow();

    Ref<display::DisplayObject> content_;
    Ref<display::DisplayObject> origin_;
    display::Rect originBounds_;
    CalloutPositions positions_ = CalloutPositions::Any;
    std::array<Arrow, 4> arrows_;
    Side arrowSide_ = Side::Top;
    bool readyToClose_ = false;
};

}  // namespace controls
