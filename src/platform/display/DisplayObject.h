#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/display/Geometry.h"

namespace display {

class Container;
class Filter;
class Layer;
class Painter;
class Stage;
class TouchEvent;

/// `Inherit` takes the parent's mode; the stage's is `Normal`.
enum class BlendMode { Inherit, Normal, Add, Screen };

/// A kind of event that bubbles up the display list. Declare one as `static constexpr BubblingEvent<Button&>
/// TRIGGERED{};`
template <class... Arguments>
struct BubblingEvent {};

/// Anything that can be placed on the stage. Its own coordinates are moved by minus the pivot, scaled, rotated
/// (radians, clockwise) and then moved to (x, y) in its parent.
class DisplayObject : public virtual Object {
public:
    /// Drops listeners, mask and filter; a container also disposes its children. The object stays in its parent.
    virtual void dispose();
    void removeFromParent(bool andDispose = false);

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    Container* parent() const { return parent_; }
    /// Null while the object is not on the stage.
    Stage* stage() const { return stage_; }

    double x() const { return position_.x; }
    double y() const { return position_.y; }
    Point position() const { return position_; }
    void setX(double x) { setPosition(x, position_.y); }
    void setY(double y) { setPosition(position_.x, y); }
    void setPosition(double x, double y);

    double pivotX() const { return pivot_.x; }
    double pivotY() const { return pivot_.y; }
    void setPivotX(double x) { setPivot(x, pivot_.y); }
    void setPivotY(double y) { setPivot(pivot_.x, y); }
    void setPivot(double x, double y);
    /// Puts the pivot at these fractions of the object's bounds: by default in the middle.
    void alignPivot(double horizontal = 0.5, double vertical = 0.5);

    double scaleX() const { return scale_.x; }
    double scaleY() const { return scale_.y; }
    /// Reads as `scaleX`.
    double scale() const { return scale_.x; }
    void setScaleX(double scale) { setScaleXY(scale, scale_.y); }
    void setScaleY(double scale) { setScaleXY(scale_.x, scale); }
    void setScale(double scale) { setScaleXY(scale, scale); }
    void setScaleXY(double scaleX, double scaleY);

    double rotation() const { return rotation_; }
    void setRotation(double radians);

    /// The size of the bounds in the parent. Setting it scales the object, unless it has no extent to scale.
    virtual double width() const { return bounds().width; }
    virtual double height() const { return bounds().height; }
    virtual void setWidth(double width);
    virtual void setHeight(double height);
    void setSize(double width, double height);

    double alpha() const { return alpha_; }
    /// Kept within 0 and 1. An object of alpha 0 still takes touches.
    void setAlpha(double alpha);
    virtual bool visible() const { return visible_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool touchable() const { return touchable_; }
    void setTouchable(bool touchable) { touchable_ = touchable; }
    BlendMode blendMode() const { return blendMode_; }
    void setBlendMode(BlendMode mode) { blendMode_ = mode; }

    /// Only what lies inside this rectangle of the object's own coordinates is drawn and touched.
    const std::optional<Rect>& clipRect() const { return clipRect_; }
    void setClipRect(std::optional<Rect> rect) { clipRect_ = rect; }
    /// The object shows where the mask is drawn, as strongly as the mask's texture is opaque there. A mask without a
    /// parent lies in the object's own coordinates; one with a parent stays where it is and is drawn as a mask only.
    DisplayObject* mask() const { return mask_; }
    void setMask(DisplayObject* mask);
    Filter* filter() const { return filter_; }
    void setFilter(Filter* filter);

    /// From the object's own coordinates to its parent's.
    const Matrix& matrix() const { return matrix_; }
    /// From the object's own coordinates to those of `space`; null stands for the stage, or the top of its tree.
    Matrix matrixTo(const DisplayObject* space) const;
    Point localToGlobal(Point point) const { return matrixTo(nullptr).map(point); }
    Point globalToLocal(Point point) const { return matrixTo(nullptr).inverted().map(point); }

    /// In the object's own coordinates.
    virtual Rect localBounds() const = 0;
    /// In the parent's coordinates.
    Rect bounds() const { return matrix_.map(localBounds()); }
    /// In the coordinates of `space`; null stands for the stage.
    Rect boundsIn(const DisplayObject* space) const { return matrixTo(space).map(localBounds()); }

    /// The topmost visible and touchable object at a point of this object's own coordinates.
    virtual DisplayObject* hitTest(Point point);
    /// Draws the content. The painter has already applied the object's placement, alpha, clip, mask and filter.
    virtual void paint(Painter& painter) = 0;

    /// This object's listeners for a bubbling event: `list.on(Button::TRIGGERED).add(...)`.
    template <class... Arguments>
    Event<Arguments...>& on(const BubblingEvent<Arguments...>& kind) {
        if (!listenersOf(&kind)) bubbling_.emplace_back(&kind, make<Listeners<Arguments...>>());
        return static_cast<Listeners<Arguments...>*>(listenersOf(&kind))->event;
    }

    /// Raises an event on this object and then on each of its ancestors.
    template <class... Arguments>
    void bubble(const BubblingEvent<Arguments...>& kind, std::type_identity_t<Param<Arguments>>... arguments) {
        for (const auto& object : ancestry()) {
            if (object->listenersOf(&kind)) object->on(kind).emit(arguments...);
        }
    }

    /// This object, its parent, and so on to the top.
    std::vector<Ref<DisplayObject>> ancestry();

    Event<> onAdded;
    /// Raised, like `onRemovedFromStage`, while the object is still in its place.
    Event<> onRemoved;
    Event<> onAddedToStage;
    Event<> onRemovedFromStage;
    Event<TouchEvent&> onTouch;

protected:
    DisplayObject();
    ~DisplayObject() override;

    /// Hooks for subclasses; the first two run before the events of the same name.
    virtual void addedToStage() {}
    virtual void removedFromStage() {}
    virtual void scaleChanged() {}

    /// Whether the object is visible and touchable, and its clip and mask let a touch at that point through.
    bool admitsTouch(Point point) const;

private:
    friend class Container;
    friend class Painter;
    friend class Stage;

    struct AnyListeners : Object {};
    template <class... Arguments>
    struct Listeners final : AnyListeners {
        Event<Arguments...> event;
    };

    AnyListeners* listenersOf(const void* kind) const;
    virtual void enterStage(Stage& stage);
    virtual void leaveStage();
    void updateMatrix();
    Matrix maskMatrix() const;
    bool isMask() const { return maskedObject_; }

    std::string name_;
    // Plain pointers, because every frame walks them: a container clears both in what it lets go of.
    Container* parent_ = nullptr;
    Stage* stage_ = nullptr;
    Point position_;
    Point pivot_;
    Point scale_{1, 1};
    double rotation_ = 0;
    Matrix matrix_;
    double alpha_ = 1;
    bool visible_ = true;
    bool touchable_ = true;
    bool leavingParent_ = false;
    bool leavingStage_ = false;
    BlendMode blendMode_ = BlendMode::Inherit;
    std::optional<Rect> clipRect_;
    Ref<DisplayObject> mask_;
    Weak<DisplayObject> maskedObject_;
    Ref<Filter> filter_;
    Ref<Layer> layer_;
    std::vector<std::pair<const void*, Ref<AnyListeners>>> bubbling_;
};

}  // namespace display
