/*
 * Computes rectangles and affine maps without shared state; results are new values, and the
 * operands stay as they are.
 */
#include "platform/display/Geometry.h"

#include <algorithm>
#include <cmath>

namespace display {

double Point::length() const {
    return std::hypot(x, y);
}

Rect Rect::intersection(const Rect& other) const {
    const Rect common = fromEdges(std::max(x, other.x), std::max(y, other.y), std::min(right(), other.right()),
                                  std::min(bottom(), other.bottom()));
    // Rectangles that are apart give negative sizes, and ones that merely touch give 0; both
    // become the zero rectangle at the origin.
    return common.isEmpty() ? Rect{} : common;
}

// An empty rectangle still counts with its position: `Rect{}` united with {10, 10, 5, 5} gives {0,
// 0, 15, 15}.
Rect Rect::united(const Rect& other) const {
    return fromEdges(std::min(x, other.x), std::min(y, other.y), std::max(right(), other.right()),
                     std::max(bottom(), other.bottom()));
}

Rect Matrix::map(const Rect& rect) const {
    // The image is a parallelogram spanned by `across` and `down`, whose negative parts move the
    // left and top edges. A quarter turn (a 0, b 1, c -1, d 0) takes {0, 0, 4, 2} to {-2, 0, 2,
    // 4}.
    const Point corner = map(rect.topLeft());
    const Point across{a * rect.width, b * rect.width};
    const Point down{c * rect.height, d * rect.height};
    return {corner.x + std::min(across.x, 0.0) + std::min(down.x, 0.0),
            corner.y + std::min(across.y, 0.0) + std::min(down.y, 0.0), std::abs(across.x) + std::abs(down.x),
            std::abs(across.y) + std::abs(down.y)};
}

Matrix Matrix::inverted() const {
    if (!isInvertible()) return {0, 0, 0, 0, 0, 0};
    const double determinant = a * d - b * c;
    return {d / determinant,
            -b / determinant,
            -c / determinant,
            a / determinant,
            (c * ty - d * tx) / determinant,
            (b * tx - a * ty) / determinant};
}

// Measures the mapped unit axes only; under a skew, a direction between them can be stretched
// further.
double Matrix::largestScale() const {
    return std::sqrt(std::max(a * a + b * b, c * c + d * d));
}

}  // namespace display
