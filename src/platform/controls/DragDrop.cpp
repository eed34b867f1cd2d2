/*
 * Follows one finger from the start of a drag to its end and tells the source and the targets what
 * happens. Starting a drag stores it in `running` and listens to the stage's touches; from then on
 * a touch moves the avatar, looks up the target under the finger and raises exit and enter events.
 * A release drops only if the current target has accepted. Handlers may cancel or restart a drag
 * midway, so `running` is checked again after them.
 */
#include "platform/controls/DragDrop.h"

#include "platform/controls/PopUpManager.h"
#include "platform/display/Stage.h"

namespace controls {

namespace {

struct Drag final : virtual Object {
    void followTouch(display::TouchEvent& event);
    void moveTo(display::Point position);
    void changeTarget(DropTarget* next);
    void end(bool mayDrop);

    Ref<DragSource> source;
    DragData data;
    int touchId = 0;
    Weak<display::Stage> stage;
    Ref<display::DisplayObject> avatar;
    display::Point avatarOffset;
    Ref<DropTarget> target;
    display::Point pointInTarget;
    bool accepted = false;
};

Ref<Drag> running;
const core::OnReset forgetDrag([] { running = nullptr; });

void Drag::followTouch(display::TouchEvent& event) {
    const display::Touch* touch = event.touchById(touchId);
    if (!touch || touch->cancelled) return end(false);
    moveTo(touch->position);
    // The move comes first, so the release counts for the target now under the finger.
    if (touch->phase == display::TouchPhase::Ended) end(true);
}

void Drag::moveTo(display::Point position) {
    if (avatar && avatar->parent()) {
        const display::Point place = avatar->parent()->globalToLocal(position) + avatarOffset;
        avatar->setPosition(place.x, place.y);
    }
    display::DisplayObject* hit = stage->hitTest(position);
    while (hit && !dynamic_cast<DropTarget*>(hit)) hit = hit->parent();
    if (hit) pointInTarget = hit->globalToLocal(position);
    changeTarget(dynamic_cast<DropTarget*>(hit));
}

void Drag::changeTarget(DropTarget* next) {
    if (next == target) return;
    accepted = false;
    // Cleared before the handler runs, so a handler that cancels the drag cannot cause a second
    // exit.
    if (const auto left = std::exchange(target, nullptr)) left->onDragExit.emit(data);
    // The exit handler may have ended this drag, and then the next target must not hear of it.
    if (!next || running != this) return;
    // Has to precede the event, because `acceptDrag` compares its argument with this field.
    target = next;
    next->onDragEnter.emit(data);
}

void Drag::end(bool mayDrop) {
    if (running != this) return;
    // Cleared before any handler runs, so a nested `cancelDrag` does nothing and a handler can
    // start a new drag.
    running = nullptr;
    if (stage) stage->onTouch.remove(bind(this, &Drag::followTouch));
    if (avatar) avatar->removeFromParent();

    const bool dropped = mayDrop && accepted;
    // Accepted implies a target: only the current one can accept, and every change of target
    // resets the flag.
    if (dropped) {
        target->onDragDrop.emit(data, pointInTarget);
    } else {
        changeTarget(nullptr);
    }
    source->onDragComplete.emit(dropped);
}

}  // namespace

void DragDropManager::startDrag(DragSource& source, const display::Touch& touch, DragData data,
                                display::DisplayObject* avatar, display::Point avatarOffset) {
    cancelDrag();
    const auto drag = make<Drag>();
    drag->source = source;
    drag->data = std::move(data);
    drag->touchId = touch.id;
    drag->stage = display::Stage::current();
    drag->avatar = avatar;
    drag->avatarOffset = avatarOffset;
    running = drag;

    if (avatar) {
        // Otherwise the hit test would find the avatar under the finger instead of the target
        // beneath it.
        avatar->setTouchable(false);
        PopUpManager::instance().addPopUp(*avatar, false, false);
    }
    drag->stage->onTouch.add(bind(drag.get(), &Drag::followTouch));
    drag->moveTo(touch.position);
}

bool DragDropManager::acceptDrag(DropTarget& target) {
    if (!running || running->target != &target) return false;
    running->accepted = true;
    return true;
}

void DragDropManager::cancelDrag() {
    if (running) running->end(false);
}

bool DragDropManager::isDragging() {
    return running != nullptr;
}

}  // namespace controls
