#pragma once

#include "gui/components/core/LayoutGroupLocaled.h"

namespace kernel {
class CountdownClockVO;
class TimerVO;
}  // namespace kernel

namespace gui {

/// A countdown of a timer in one to three time units, and a fixed text once the time has run out. The timer stays the
/// caller's.
class ClockComponent : public LayoutGroupLocaled {
public:
    explicit ClockComponent(std::string labelStyle = "small", bool background = true);
    void dispose() override;

    kernel::TimerVO* timer() const { return timer_; }
    void setTimer(kernel::TimerVO* timer);
    int entities() const { return entities_; }
    void setEntities(int entities);
    const std::string& emptyText() const { return emptyText_; }
    void setEmptyText(const std::string& text);
    /// What the label reads.
    std::string text() const { return label_ ? label_->text() : std::string(); }

    /// Room for an icon over the clock's left end; read when the clock is first shown.
    double extraPaddingLeft = 0;

protected:
    void initialize() override;
    void draw() override;
    void localesChanged() override { invalidate(Invalid::Data); }

private:
    void countdownChanged() { invalidate(Invalid::Data); }
    void dropCountdown();
    void buildCountdown();
    std::string shownEmptyText() const;

    Ref<kernel::TimerVO> timer_;
    int entities_ = 3;
    std::string emptyText_;
    std::string labelStyle_;
    bool background_;
    Ref<kernel::CountdownClockVO> clock_;
    Ref<Label> label_;
};

/// A padlock that is closed or open, and can spring open.
class LockComponent : public LayoutGroup {
public:
    LockComponent();
    void dispose() override;

    bool locked() const { return locked_; }
    void setLocked(bool locked);
    bool animating() const { return animating_; }
    /// Springs the lock open after `delay` seconds; only a closed lock that is shown and still does.
    void unlock(double delay = 0);

protected:
    void initialize() override;
    void draw() override;

private:
    bool locked_ = true;
    bool animating_ = false;
    Ref<display::Container> cont_;
    Ref<AtlasImageLoader> red_;
    Ref<AtlasImageLoader> hole_;
    Ref<AtlasImageLoader> green_;
};

}  // namespace gui
