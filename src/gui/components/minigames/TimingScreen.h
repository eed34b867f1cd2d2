#pragma once

#include "gui/components/minigames/BaseMiniGameScreen.h"

namespace display {
class Container;
}  // namespace display

namespace gui {

/// The half dial with its zones and the pointer that swings over it.
struct TimingDial {
    Ref<display::Container> dial;
    /// Turns about the dial's pivot: 0 points up, pi down.
    Ref<display::Container> pointer;

    static TimingDial build(int layout);
};

/// The timing game: a pointer swings over a half dial beside the monster, and one tap scores by where it points. The
/// dial's coloured zones come in five layouts, each with its own table of points over the 180 degrees.
class TimingScreen final : public BaseMiniGameScreen {
public:
    /// How far right of the dial's origin the pointer turns.
    static constexpr double CIRCLE_OFFSET = 30;

    std::string gameId() const override { return "timing"; }
    void dispose() override;
    void start() override;

    /// From 1 to 5.
    int colorLayout() const { return layout_; }
    const std::vector<double>& points() const { return points_; }
    /// The points of a table for the pointer at that rotation (0 up, pi down).
    static double pointsAt(const std::vector<double>& table, double rotation);
    /// The table of a layout, reversed where the layout mirrors another.
    static std::vector<double> tableOf(int layout);
    /// Where the pointer rests after a perfect tap.
    static double bestAngleOf(int layout);

    display::Container* pointer() const { return pointer_; }
    display::Container* dial() const { return dial_; }

protected:
    void addedToStage() override;
    void removedFromStage() override;
    void initializeGameContent() override;
    void updatePosition() override;
    void publishResult(double result) override;

private:
    void touched(TouchEvent& event);
    /// Keeps the pointer's angle as the stage is about to draw it. The pointer's animation may move it on after the
    /// drawing in the same frame, and a tap answers where the player saw it.
    void noteShownRotation();

    int layout_ = 1;
    std::vector<double> points_;
    Ref<display::Container> dial_;
    Ref<display::Container> pointer_;

    bool listening_ = false;
    double shownRotation_ = 0;
};

}  // namespace gui
