#pragma once

namespace assets {

/// The device's scale factor for 2D art, and the dimensions that follow from it.
class Scale {
public:
    /// The factor at which 2D dimensions are authored.
    static constexpr int MAX_FACTOR = 6;
    static constexpr double FINGER_PRINT_SIZE_INCHES = 0.3;
    static constexpr double SCROLLER_MINIMUM_DRAG_DIST = 0.2;
    static constexpr double SCROLLER_DECELERATION_RATE = 0.99;

    /// Half a finger print in stage points; the density manager keeps it up to date.
    static int FINGER_PRINT_RADIUS_PIXEL;

    /// 1, 2 or 3.
    static int FACTOR();
    /// For the density manager alone, once at start-up.
    static void setFACTOR(int factor);

    /// A dimension authored at `MAX_FACTOR`, in points, rounded up or down to a whole pixel of the device's art.
    static double ceilDimension(double dimension);
    static double floorDimension(double dimension);
};

}  // namespace assets
