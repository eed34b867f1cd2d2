#pragma once

#include "gui/components/core/LayoutGroupLocaled.h"

namespace gui {

/// A frame that grows out of a tapped list item with the item's main content and a row of buttons above and below
/// it, and goes on a touch anywhere else. Subclasses supply the parts through the hooks.
class SelectionFrame : public LayoutGroupLocaled {
public:
    explicit SelectionFrame(Layout bottomButtonLayout, Layout topButtonLayout = HorizontalLayout{});
    void dispose() override;

    /// Grows out of the item's box, given in the parent's coordinates.
    void show(double componentX, double componentY, double componentWidth, double componentHeight);
    void hide();
    /// Asks the hooks for the buttons again.
    void update();

    /// Limits of the frame's place in the parent; NaN for none. The minimum wins where they conflict.
    double minX = numbers::NOT_SET;
    double maxX = numbers::NOT_SET;
    double minY = numbers::NOT_SET;
    double maxY = numbers::NOT_SET;
    double targetScale = 1;
    /// While a tutorial runs, touches elsewhere leave the frame open.
    bool tutorial = false;

    /// The main part was tapped, with the main part's action, or one of the buttons, which the subclass that made
    /// it reports with its own action. The frame adds no report of its own for a button: the buttons raise their
    /// taps through their decorators, and a second report would run the action twice.
    Signal<std::optional<std::string>> onAction;
    /// The main part was pulled away.
    Signal<const Touch&> onMove;
    Signal<> onHide;

protected:
    void initialize() final;

    virtual Ref<LayoutGroup> generateMain() = 0;
    virtual std::vector<Ref<Control>> generateTopButtons() { return {}; }
    virtual std::vector<Ref<Control>> generateBottomButtons() { return {}; }
    /// Hides the frame on a touch that begins outside it.
    virtual void onStageTouch(TouchEvent& event);
    /// Puts back the buttons whose visibility has changed.
    void validateHeight();
    LayoutGroup* main() const { return main_; }

    std::optional<std::string> mainTouchAction;

private:
    static constexpr int NO_TOUCH = -1;
    static constexpr double MOVE_DISTANCE = 10;

    void fillRow(LayoutGroup& row, std::vector<Ref<Control>>& buttons, const std::vector<Ref<Control>>& fresh);
    void followMainTouch(TouchEvent& event);
    void grown();
    void listenToStage(bool listen);

    Layout topButtonLayout_;
    Layout bottomButtonLayout_;
    Ref<LayoutGroup> column_;
    Ref<LayoutGroup> topRow_;
    Ref<LayoutGroup> main_;
    Ref<LayoutGroup> bottomRow_;
    std::vector<Ref<Control>> topButtons_;
    std::vector<Ref<Control>> bottomButtons_;
    int touchId_ = NO_TOUCH;
    Point touchStart_;
    Weak<display::Stage> listened_;
};

}  // namespace gui
