#pragma once

#include "gui/toolkit.h"
#include "platform/controls/scroll/List.h"

namespace gui {

/// Base of the item renderers whose parts shrink while a finger is on the renderer, and pulse while they mark a
/// recommended action. A renderer builds and registers its parts once; they stay while it shows other items.
class AnimatableItemListRenderer : public controls::ItemRenderer {
public:
    static constexpr double PRESSED_SCALE = 0.9;

    using ItemRenderer::ItemRenderer;
    void dispose() override;

    bool pressed() const { return touchId_ >= 0; }

protected:
    /// Subclasses call the base first.
    void initialize() override;

    void addPush(DisplayObject& part);
    void removePush(DisplayObject& part);
    void addPrimary(DisplayObject& part, bool push = true);
    void removePrimary(DisplayObject& part, bool push = true);

private:
    struct Part {
        Weak<DisplayObject> part;
        Point restingPosition;
        double restingScale = 1;
        bool primary = false;
        bool push = false;
    };

    Part* find(const DisplayObject& part);
    void rest(Part& part);
    void animate();
    void followTouch(TouchEvent& event);

    std::vector<Part> parts_;
    int touchId_ = -1;
    double phase_ = -1;
};

}  // namespace gui
