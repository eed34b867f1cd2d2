#pragma once

#include "gui/components/minigames/BaseMiniGameScreen.h"

namespace display {
class Container;
class MovieClip;
}  // namespace display

namespace gui {

/// The three clips of the aura bubble that grows with the taps and bursts at the last one needed.
struct AuraBubble {
    /// Where each clip lies inside the bubble's group.
    static constexpr Point CLIP_OFFSET{-140, -190};

    Ref<display::Container> group;
    Ref<display::MovieClip> particles;
    Ref<display::MovieClip> bubble;
    Ref<display::MovieClip> pop;
    /// How far the bubble and its particles draw to either side of the group's place, at the scale 1.
    double reach = 0;

    /// Builds the group with its clips, which advance on the display list's frame scheduler until `dispose`.
    static AuraBubble build();
    void dispose();
};

/// The rapid-clicking game: every tap anywhere grows the bubble over the monster; the needed number of taps bursts it.
class RapidClickingScreen final : public BaseMiniGameScreen {
public:
    static constexpr double INIT_SCALE = 0.6;
    static constexpr double TARGET_SCALE = 1;

    std::string gameId() const override { return "rapidclicking"; }
    void dispose() override;
    void start() override;

    int clicks() const { return clicks_; }
    int neededClicks() const;
    display::Container* bubbleGroup() const { return bubble_.group; }
    /// How far the grown bubble and its particles draw to either side of the monster, frames' empty borders left out.
    double grownReach() const;
    /// The scale that the bubble is growing to.
    double targetScale() const { return targetScale_; }

protected:
    void initializeGameContent() override;
    void updatePosition() override;
    void publishResult(double result) override;

private:
    void touched(TouchEvent& event);
    void burst();

    AuraBubble bubble_;
    /// Holds the bubble over the monster, at a scale below 1 where the grown bubble would not fit between the monster
    /// and the screen's nearer edge.
    Ref<display::Container> place_;
    int clicks_ = 0;
    double targetScale_ = INIT_SCALE;
    bool listening_ = false;
};

}  // namespace gui
