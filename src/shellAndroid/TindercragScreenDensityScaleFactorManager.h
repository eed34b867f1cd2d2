#pragma once

#include <array>

#include "platform/core/core.h"

namespace display {
class Stage;
}

namespace shellAndroid {

/// Chooses the scale factor of the 2D art from the screen's density, and keeps the 2D stage sized to the window: 250
/// points high on a phone and 300 on a tablet, as wide as the window's shape allows.
class TindercragScreenDensityScaleFactorManager : public virtual Object {
public:
    struct ScreenDensityBucket {
        double density;
        double scale;
    };
    static constexpr std::array<ScreenDensityBucket, 6> BUCKETS{
        {{160, 1}, {240, 1}, {320, 2}, {480, 2}, {640, 3}, {720, 3}}};

    explicit TindercragScreenDensityScaleFactorManager(display::Stage& stage);

    /// For dots per inch; the desktop and the tablet rules come on top of it.
    static double scaleForDensity(double dpi);

    virtual double calculateScaleFactor() const;
    double scaleFactor() const { return scaleFactor_; }

protected:
    void constructed() override;
    virtual void updateStageSize();

private:
    Weak<display::Stage> stage_;
    double scaleFactor_ = 1;
};

}  // namespace shellAndroid
