#pragma once

#include "gui/components/core/LayoutGroupLocaled.h"
#include "kernel/resources/TextParameters.h"

namespace gui {

/// One line of what a fight brought: an icon and a text on a strip that slides in from the right. When the line
/// brings something, a copy of its icon then flies onto the thing it rewards, and `onDone` tells the screen that it
/// has landed, so that the target can react.
class CombatOverRewardLine final : public LayoutGroupLocaled {
public:
    static constexpr double DURATION = 0.375;
    static constexpr double HEIGHT = 26;

    CombatOverRewardLine(std::string kind, kernel::TextParameters parameters, std::string receivedTexture,
                         std::string missedTexture, int amount, display::DisplayObject* target);
    void dispose() override;

    const std::string& kind() const { return kind_; }
    int amount() const { return amount_; }
    display::DisplayObject* target() const { return target_.get(); }
    /// The strip's offset from its place: the line's width until it has slid in, then 0.
    double stripX() const;
    /// The icon on the strip; null before the line is drawn.
    display::DisplayObject* icon() const { return icon_.get(); }
    /// The line's text; null before the line is drawn.
    Label* text() const { return text_.get(); }
    /// The icon on its way to the target, while it flies.
    display::DisplayObject* flyingIcon() const { return flying_.get(); }

    /// Slides the strip in; waits for the line's width when that is not known yet. A line animates once.
    void animate();
    /// Puts the line at rest at once, without telling that it landed.
    void abort();

    /// The amount, the kind and the target, when the icon has landed or right after the slide of a line that brings
    /// nothing.
    Signal<int, std::string, display::DisplayObject*> onDone;

protected:
    void initialize() override;
    void draw() override;

private:
    enum class Phase { Waiting, Pending, Sliding, Flying, Resting };

    void slide();
    void slid();
    void fly();
    void landed();
    void removeFlyingIcon();
    void fitText();
    display::Container* flightLayer() const;

    std::string kind_;
    kernel::TextParameters parameters_;
    std::string receivedTexture_;
    std::string missedTexture_;
    int amount_;
    Weak<display::DisplayObject> target_;
    Phase phase_ = Phase::Waiting;
    Ref<LayoutGroup> strip_;
    Ref<AtlasImageLoader> icon_;
    Ref<Label> text_;
    Ref<AtlasImageLoader> flying_;
    /// The room that the text was last fitted into.
    double fittedRoom_ = numbers::NOT_SET;
};

}  // namespace gui
