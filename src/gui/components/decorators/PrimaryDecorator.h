#pragma once

#include "gui/components/decorators/PushDecorator.h"
#include "platform/display/Quad.h"

namespace gui {

/// Marks the suggested next action: while active, the control pulses without end.
class PrimaryDecorator : public PushDecorator {
public:
    static constexpr double PULSE_SECONDS = 0.3;
    static constexpr double PULSE_SCALE = 1.1;

    explicit PrimaryDecorator(Control& target);
    void dispose() override;

protected:
    bool arrange() override;
};

/// Marks secondary actions: while active, a reflection sweeps diagonally across the control every few seconds.
class SecondaryDecorator : public PushDecorator {
public:
    static constexpr double PAUSE_SECONDS = 3.5;
    static constexpr double SWEEP_POINTS_PER_SECOND = 50;
    static constexpr double BAND_WIDTH = 10;
    static constexpr double BAND_OVERHANG = 15;

    explicit SecondaryDecorator(Control& target);
    void dispose() override;

    /// How far the sweep keeps from the control's edges.
    SecondaryDecorator& setupMaskPadding(double top = 0, double right = 0, double bottom = 0, double left = 0);
    /// The insets that suit a button's rim and shadow.
    SecondaryDecorator& setupButtonStyle() { return setupMaskPadding(0.5, 0.5, 2, 0.5); }

protected:
    void initialize() override;
    bool arrange() override;

private:
    void hideSweep();

    Insets maskPadding_;
    double phase_;
    Ref<display::Container> sweep_;
    Ref<display::Quad> mask_;
    Ref<AtlasImageLoader> band_;
};

}  // namespace gui
