#pragma once

#include "gui/components/core/LayerList.h"
#include "platform/runtime/EventLoop.h"
#include "platform/tween/Tween.h"

namespace gui {

/// Base of the providers whose parts give touch feedback: push parts shrink to 0.9 together while a finger is on any
/// of them, with the press sounds of `pushSound`, and primary parts pulse while they mark a recommended action. Every
/// change schedules one `animate` 10 ms later, which puts all parts back to rest and applies the present states; while
/// a popup is open (unless the list lies in one) everything rests. Setting the item runs `update`.
class AnimatableLayerListProvider : public virtual ILayerListProvider {
public:
    static constexpr double PRESSED_SCALE = 0.9;
    static constexpr double REANIMATE_MS = 10;

    AnimatableLayerListProvider();

    Object* vo() const override { return vo_; }
    void setVo(Object* vo) override;
    /// Stops everything and sets the item to none through `setVo`, so that a subclass's override runs.
    void destructor() override;

    /// Set by the list before every rebuild.
    bool isPartOfPopup = false;
    /// Forgets every registered part without restoring it; the list calls it before each rebuild.
    void removeAll();
    /// Lets the pressed parts go, as at a long press.
    void pop();
    /// Swells (`sinus`) or shrinks the parts once and back, after the delay, at the next animate. A subclass may
    /// refuse.
    virtual void wave(bool sinus, double delay);
    /// Rebuilds the parts' animation from their registrations.
    void animate();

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

    /// Makes a part pulse while it marks a recommended action, and with `push` also shrink when pressed.
    void addPrimary(DisplayObject& part, bool push = true);
    void removePrimary(DisplayObject& part, bool push = true);
    bool isPulsing(const DisplayObject& part) const;
    /// Schedules one `animate`, 10 ms from now.
    void reanimate();

    /// The sounds are "btn_" + this + "_down" and "_up".
    std::string pushSound = "def";

private:
    /// A part's scale and place at rest: as registered, and as found each time that an animation starts from rest.
    struct Rest {
        Weak<DisplayObject> part;
        double scale = 1;
        Point position;
    };
    struct Primary : Rest {
        Ref<tween::Tween> pulse;
    };
    struct Pushed : Rest {
        int touchId = -1;
        bool pressed = false;
    };
    struct WaveRequest {
        bool sinus = true;
        double delay = 0;
    };

    Primary* findPrimary(const DisplayObject& part);
    Pushed* findPushed(const DisplayObject& part);
    /// Takes the part's present scale and place as its rest.
    static void remember(Rest& rest);
    /// Puts the part back to rest, and tells whether it was away from its rest scale.
    static bool restore(const Rest& rest);
    void followTouch(TouchEvent& event);
    void startPulse(Primary& primary);

    Ref<Object> vo_;
    std::vector<Pushed> pushed_;
    std::vector<Primary> primaries_;
    std::optional<WaveRequest> wave_;
    bool animated_ = false;
    double phase_;
    runtime::Timer reanimation_;
};

}  // namespace gui
