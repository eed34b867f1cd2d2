#pragma once

#include "gui/components/core/viewRoles.h"
#include "gui/toolkit.h"
#include "platform/display/FrameScheduler.h"

namespace kernel {
class TutorialSlideVO;
}

namespace gui {

class ITutorialComponent;
class TellBubbleComponent;

/// The view of a running tutorial. Over a faint dimming that swallows every touch it shows a glowing copy of the
/// control that the slide is about, with a tapping hand when the player must touch it, and a speech bubble that
/// points at it. A touch that begins and ends inside the touch area uses the control and raises `onNext`.
class TutorialScreen final : public LayoutGroup, public ITutorialScreen, public display::Animatable {
public:
    TutorialScreen();
    void dispose() override;

    kernel::TutorialVO* tutorial() const { return tutorial_; }
    void setTutorial(kernel::TutorialVO* tutorial);

    ITutorialComponent* highlight() const { return highlight_; }
    void setHighlight(ITutorialComponent* highlight);
    ITutorialComponent* forceTouch() const { return forceTouch_; }
    void setForceTouch(ITutorialComponent* forceTouch);

    /// The slide waits for a message: touches are ignored and the bubble says that the game goes on by itself.
    bool blocked() const { return blocked_; }
    void setBlocked(bool blocked);

    /// Shows the current slide as far as its controls have arrived.
    void update();

    TellBubbleComponent& bubble() const { return *bubble_; }
    /// The copy of the highlighted control, or null.
    Control* clone() const { return clone_; }
    DisplayObject& hand() const { return *hand_; }
    /// Where a touch completes the slide, in stage coordinates.
    const std::optional<Rect>& touchArea() const { return touchArea_; }

    Signal<> onNext;

    /// Follows the highlighted control when its place changes without a change of its own (a list that slides in, a
    /// screen that settles after its transition), so that the copy stays on top of it.
    void advanceTime(double seconds) override;

protected:
    void initialize() override;
    void draw() override;

private:
    static std::optional<Rect> stageBoundsOf(ITutorialComponent* component);
    /// The list that the control is an entry of, in stage coordinates, or null.
    static std::optional<Rect> listAround(ITutorialComponent* component);
    kernel::TutorialSlideVO* slide() const;
    /// The whole screen, in stage coordinates.
    Rect stageArea() const;
    void highlightChanged();
    void drawHighlight(std::optional<Rect>& measured);
    void clearClones();
    void layOutBubble(const std::optional<Rect>& bounds);
    void placeBubbleBy(const Rect& bounds, const std::optional<Rect>& list = std::nullopt);
    void placeBubbleAtBottom();
    void refreshHints();
    void handleTouch(TouchEvent& event);

    Ref<kernel::TutorialVO> tutorial_;
    Weak<ITutorialComponent> highlight_;
    Weak<ITutorialComponent> forceTouch_;
    bool blocked_ = false;

    Ref<LayoutGroup> clones_;
    Ref<Control> clone_;
    Ref<TellBubbleComponent> bubble_;
    Ref<LayoutGroup> hand_;
    Ref<AtlasImageLoader> handUp_;
    bool highlightDirty_ = false;
    bool drawnOnce_ = false;
    Point drawnSize_;
    bool updating_ = false;
    std::optional<Rect> touchArea_;
    /// Where the highlighted control stood when its copy was made, in stage coordinates.
    std::optional<Rect> clonedAt_;
    int touchID_ = -1;
};

}  // namespace gui
