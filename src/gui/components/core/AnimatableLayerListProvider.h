#pragma once

#include "gui/components/core/LayerList.h"

namespace gui {

/// Base of the providers whose parts shrink while a finger presses them, with the press sounds of `pushSound`.
/// Setting the item runs `update`.
class AnimatableLayerListProvider : public virtual ILayerListProvider {
public:
    static constexpr double PRESSED_SCALE = 0.9;

    Object* vo() const override { return vo_; }
    void setVo(Object* vo) override;
    /// Sets the item to none through `setVo`, so that a subclass's override runs.
    void destructor() override;

    /// Set by the list before every rebuild.
    bool isPartOfPopup = false;
    /// Forgets every part registered for press feedback; the list calls it before each rebuild.
    void removeAll();
    /// Lets the pressed parts go, as at a long press.
    void pop() { release(); }
    /// Swells (`sinus`) or shrinks the parts once and back, after the delay. A subclass may refuse.
    virtual void wave(bool sinus, double delay);

    static constexpr double WAVE_SECONDS = 0.3;

protected:
    /// Redraws the item; called whenever it is set.
    virtual void update() {}

    /// The parts shrink to 0.9 about their centres together while a touch on any of them lasts.
    void addPush(DisplayObject& part);
    /// A box of that size in a group of the same size, the box registered for the press: what most layers hand the
    /// list as their part (the outer group) and fill (the inner box).
    Ref<LayoutGroup> pushedTile(double width, double height);
    void removePush(DisplayObject& part);

    /// Makes a part pulse while it marks a recommended action, and with `push` also shrink when pressed. Pulses rest
    /// while a popup is open, unless the list lies in one.
    void addPrimary(DisplayObject& part, bool push = true);
    void removePrimary(DisplayObject& part, bool push = true);
    bool isPulsing(const DisplayObject& part) const;

    /// The sounds are "btn_" + this + "_down" and "_up".
    std::string pushSound = "def";

private:
    struct Primary {
        Weak<DisplayObject> part;
        Point restingPosition;
        double restingScale = 1;
    };

    void pulse();
    /// A primary part makes the whole item sound as the suggested action.
    std::string pressSound() const;
    struct Pushed {
        Weak<DisplayObject> part;
        Point restingPosition;
        double restingScale = 1;
    };

    void followTouch(TouchEvent& event);
    void press();
    void release();

    Ref<Object> vo_;
    std::vector<Pushed> pushed_;
    std::vector<Primary> primaries_;
    double phase_ = -1;
    int touchId_ = -1;
};

}  // namespace gui
