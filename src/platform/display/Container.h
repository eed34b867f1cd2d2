#pragma once

#include "platform/display/DisplayObject.h"

namespace display {

/// A group of display objects, drawn first to last and touched last to first. It has no extent of its own.
class Container : public DisplayObject {
public:
    ~Container() override;
    void dispose() override;

    int numChildren() const { return lists::count(children_); }
    /// Copy the list before changing the children in a loop.
    const std::vector<Ref<DisplayObject>>& children() const { return children_; }
    DisplayObject& childAt(int index) const { return *children_.at(index); }
    DisplayObject* childByName(std::string_view name) const;
    /// -1 for an object that is no child.
    int childIndex(const DisplayObject& child) const;
    /// Whether `object` is this container or lies anywhere inside it.
    bool contains(const DisplayObject& object) const;

    /// Adding takes the child from its previous parent; adding it again only moves it.
    void addChild(DisplayObject& child) { addChildAt(child, numChildren()); }
    /// Makes a child, adds it on top and returns it: `icon_ = add<Image>(texture);`
    template <class T, class... Arguments>
    Ref<T> add(Arguments&&... arguments) {
        auto child = make<T>(std::forward<Arguments>(arguments)...);
        addChild(*child);
        return child;
    }
    /// Throws for an index outside 0 to `numChildren`.
    void addChildAt(DisplayObject& child, int index);
    /// Does nothing for an object that is no child.
    void removeChild(DisplayObject& child, bool andDispose = false);
    void removeChildAt(int index, bool andDispose = false) { removeChild(childAt(index), andDispose); }
    void removeChildren(bool andDispose = false);
    /// An index beyond the ends means that end.
    void setChildIndex(DisplayObject& child, int index);

    /// Makes the container itself the target of the touches on its children.
    void setTouchGroup(bool touchGroup) { touchGroup_ = touchGroup; }

    /// Around all children, the hidden ones too.
    Rect localBounds() const override;
    DisplayObject* hitTest(Point point) override;
    void paint(Painter& painter) override;

protected:
    /// One object, such as a background, that lies beneath the children without being counted among them.
    DisplayObject* underlay() const { return underlay_; }
    void setUnderlay(DisplayObject* underlay);

    /// Hooks for subclasses, called once the list of children has changed.
    virtual void childAdded(DisplayObject&) {}
    virtual void childRemoved(DisplayObject&) {}
    virtual void childrenReordered() {}

private:
    void enterStage(Stage& stage) override;
    void leaveStage() override;
    void takeFromParent(DisplayObject& object) const;
    void announceArrival(DisplayObject& object);
    std::vector<Ref<DisplayObject>> members() const;
    static void orphan(DisplayObject& object);
    static void forgetStage(DisplayObject& object);

    std::vector<Ref<DisplayObject>> children_;
    Ref<DisplayObject> underlay_;
    bool touchGroup_ = false;
};

}  // namespace display
