/*
 * Holds the device's scale factor, which a core reset puts back to 1, and rounds authored
 * dimensions to its pixels.
 */
#include "assets/Scale.h"

#include "platform/core/core.h"

namespace assets {

namespace {

constexpr int INITIAL_FACTOR = 1;
constexpr int INITIAL_FINGER_PRINT_RADIUS = 20;

int deviceFactor = INITIAL_FACTOR;

const core::OnReset forgetDevice([] {
    deviceFactor = INITIAL_FACTOR;
    Scale::FINGER_PRINT_RADIUS_PIXEL = INITIAL_FINGER_PRINT_RADIUS;
});

}  // namespace

int Scale::FINGER_PRINT_RADIUS_PIXEL = INITIAL_FINGER_PRINT_RADIUS;

int Scale::FACTOR() {
    return deviceFactor;
}

void Scale::setFACTOR(int factor) {
    deviceFactor = factor;
}

// At factor 2, 100 becomes 33.3 pixels, rounded up to 34, which is 17 points; `floorDimension`
// gives 16.5.
double Scale::ceilDimension(double dimension) {
    return std::ceil(dimension / MAX_FACTOR * deviceFactor) / deviceFactor;
}

double Scale::floorDimension(double dimension) {
    return std::floor(dimension / MAX_FACTOR * deviceFactor) / deviceFactor;
}

}  // namespace assets
