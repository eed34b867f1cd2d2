/*
 * Links display objects into a tree and keeps their plain parent and stage pointers in step with
 * the container that holds them. Adding takes the object from its old parent, inserts it, sets the
 * parent pointer and then tells listeners; removing tells listeners first and unlinks afterwards.
 * Listeners may change the tree in the middle of either, so parent and stage are looked at again
 * after calls out to them. Bounds, touches and painting walk the same children, with the underlay
 * beneath them.
 */
#include "platform/display/Container.h"

#include "platform/display/render/Painter.h"

namespace display {

namespace {

// The point is in the parent's coordinates and is mapped back through the child's matrix. A child
// scaled to 0 on one axis has no inverse and cannot be hit.
DisplayObject* hitChild(DisplayObject& child, Point point) {
    return child.matrix().isInvertible() ? child.hitTest(child.matrix().inverted().map(point)) : nullptr;
}

}  // namespace

// References held elsewhere can keep members alive longer than the container, so their plain
// pointers to it are cleared here, without raising events.
Container::~Container() {
    if (underlay_) orphan(*underlay_);
    for (const auto& child : children_) orphan(*child);
}

void Container::dispose() {
    for (const auto& member : members()) member->dispose();
    DisplayObject::dispose();
}

DisplayObject* Container::childByName(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name() == name) return child;
    }
    return nullptr;
}

int Container::childIndex(const DisplayObject& child) const {
    // The underlay has this parent too but is not in the list, so it also gives -1.
    return child.parent_ == this ? lists::indexOf(children_, &child) : -1;
}

bool Container::contains(const DisplayObject& object) const {
    for (const DisplayObject* ancestor = &object; ancestor; ancestor = ancestor->parent_) {
        if (ancestor == this) return true;
    }
    return false;
}

void Container::addChildAt(DisplayObject& child, int index) {
    if (index < 0 || index > numChildren()) throw std::out_of_range(fmt::format("There is no child index {}.", index));
    // The index may equal the number of children here: with three children, 3 passes the check
    // above and is then clamped to 2, the last place.
    if (childIndex(child) >= 0) return setChildIndex(child, index);

    takeFromParent(child);
    // The listeners of the child's removal may have removed others.
    children_.insert(children_.begin() + std::min(index, numChildren()), child);
    child.parent_ = this;
    childAdded(child);
    announceArrival(child);
}

void Container::removeChild(DisplayObject& child, bool andDispose) {
    if (child.parent_ != this) return;
    // If an `onRemoved` listener removes the same child again, the flag keeps the event from being
    // raised twice. The inner call goes straight on to unlink the child, and this one then finds
    // its parent changed.
    if (!std::exchange(child.leavingParent_, true)) {
        child.onRemoved.emit();
        if (child.parent_ == this) child.leaveStage();
        child.leavingParent_ = false;
    }
    // Unless a listener has moved it meanwhile.
    if (child.parent_ == this) {
        orphan(child);
        // An underlay is not among the children, so the next line finds nothing to remove and
        // `childRemoved` is not called for it.
        if (underlay_ == &child) underlay_ = nullptr;
        if (lists::removeFirst(children_, &child)) childRemoved(child);
    }
    if (andDispose) child.dispose();
}

void Container::removeChildren(bool andDispose) {
    // Works on a copy because `removeChild` shrinks the list. A child that an earlier listener has
    // moved elsewhere is skipped and not disposed.
    for (const auto& child : std::vector(children_)) removeChild(*child, andDispose);
}

void Container::setChildIndex(DisplayObject& child, int index) {
    const int current = childIndex(child);
    if (current < 0) throw std::invalid_argument("The object is no child of this container.");
    index = std::clamp(index, 0, numChildren() - 1);
    if (index == current) return;

    // The index counts places after the erasure: moving A to 1 in A, B, C gives B, A, C.
    children_.erase(children_.begin() + current);
    children_.insert(children_.begin() + index, child);
    childrenReordered();
}

void Container::setUnderlay(DisplayObject* underlay) {
    if (underlay_ == underlay) return;
    if (underlay_) removeChild(*underlay_);
    if (!underlay) return;

    takeFromParent(*underlay);
    underlay_ = underlay;
    underlay->parent_ = this;
    announceArrival(*underlay);
}

// Placing a container inside itself would close a loop that the upward walks could not leave.
// Removal is repeated because a listener may have put the object into yet another parent.
void Container::takeFromParent(DisplayObject& object) const {
    const auto* group = dynamic_cast<const Container*>(&object);
    if (group && group->contains(*this)) throw std::invalid_argument("An object cannot be placed inside itself.");
    while (object.parent_) object.removeFromParent();
}

void Container::announceArrival(DisplayObject& object) {
    object.onAdded.emit();
    // An `onAdded` listener may have removed the object, or it may have entered the stage already;
    // entering again would repeat its stage events.
    if (stage() && object.parent_ == this && !object.stage()) object.enterStage(*stage());
}

void Container::enterStage(Stage& stage) {
    DisplayObject::enterStage(stage);
    // Listeners may add members, which have entered already, remove others, or remove this container again.
    for (const auto& member : members()) {
        if (this->stage() && member->parent_ == this && !member->stage()) member->enterStage(stage);
    }
}

void Container::leaveStage() {
    DisplayObject::leaveStage();
    for (const auto& member : members()) {
        if (member->parent_ == this) member->leaveStage();
    }
}

// The references in this copy keep members alive, and the loop valid, while listeners change the
// container.
std::vector<Ref<DisplayObject>> Container::members() const {
    std::vector<Ref<DisplayObject>> all = children_;
    if (underlay_) all.insert(all.begin(), underlay_);
    return all;
}

void Container::orphan(DisplayObject& object) {
    object.parent_ = nullptr;
    forgetStage(object);
}

/// Without a word to anyone: for what has been told already, and for what is being deleted.
void Container::forgetStage(DisplayObject& object) {
    // After an ordinary removal `leaveStage` has already cleared the pointer, so the descent ends
    // here.
    if (!std::exchange(object.stage_, nullptr)) return;
    if (const auto* group = dynamic_cast<Container*>(&object)) {
        for (const auto& member : group->members()) forgetStage(*member);
    }
}

Rect Container::localBounds() const {
    // Left unset until there is a first member, so that the default rectangle stands only for an
    // empty container and is not united with real bounds.
    std::optional<Rect> all;
    if (underlay_) all = underlay_->bounds();
    for (const auto& child : children_) all = all ? all->united(child->bounds()) : child->bounds();
    return all.value_or(Rect{});
}

DisplayObject* Container::hitTest(Point point) {
    if (!admitsTouch(point)) return nullptr;
    DisplayObject* target = nullptr;
    for (auto child = children_.rbegin(); child != children_.rend() && !target; ++child) {
        if (!(*child)->isMask()) target = hitChild(**child, point);
    }
    if (!target && underlay_) target = hitChild(*underlay_, point);
    // A touch group still needs a hit on one of its members; gaps between them let the touch pass.
    return target && touchGroup_ ? this : target;
}

void Container::paint(Painter& painter) {
    if (underlay_) painter.paint(*underlay_);
    for (const auto& child : children_) painter.paint(*child);
}

}  // namespace display
