#pragma once

#include "gui/toolkit.h"
#include "platform/controls/scroll/List.h"
#include "platform/runtime/EventLoop.h"

namespace gui {

/// Base of the item renderers whose parts shrink while a finger is on the renderer, and pulse while they mark a
/// recommended action. A renderer builds and registers its parts once; they stay while it shows other items.
class AnimatableItemListRenderer : public controls::ItemRenderer {
public:
    static constexpr double PRESSED_SCALE = 0.9;
    static constexpr double REANIMATE_MS = 10;

    using ItemRenderer::ItemRenderer;
    void dispose() override;

    /// Whether a finger is on one of its push parts.
    bool pressed() const {
        return std::ranges::any_of(parts_, [](const Part& part) { return part.pressed; });
    }

protected:
    /// Subclasses call the base first.
    void initialize() override;

    void addPush(DisplayObject& part);
    void removePush(DisplayObject& part);
    void addPrimary(DisplayObject& part, bool push = true);
    void removePrimary(DisplayObject& part, bool push = true);
    /// Touches and registrations take effect in one animate, 10 ms later.
    void reanimate();

private:
    struct Part {
        Weak<DisplayObject> part;
        Point restingPosition;
        double restingScale = 1;
        bool primary = false;
        bool push = false;
        int touchId = -1;
        bool pressed = false;
    };

    Part* find(const DisplayObject& part);
    /// Tells whether the part was away from its rest scale.
    bool rest(Part& part);
    void animate();
    void followTouch(TouchEvent& event);

    std::vector<Part> parts_;
    double phase_ = -1;
    bool animated_ = false;
    runtime::Timer reanimation_;
};

}  // namespace gui
