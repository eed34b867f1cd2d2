#pragma once

#include <cstdint>
#include <string>

namespace display {

enum class TextAlign { Left, Center, Right };

/// The look of a text. Sizes are in points; a line is 1.2 times `size` high.
struct TextFormat {
    std::string font{};
    double size = 12;
    std::uint32_t color = 0x000000;
    TextAlign align = TextAlign::Left;
    /// Kept free at the right, where slanted letters overhang. It counts towards the measured width.
    double rightMargin = 0;

    bool operator==(const TextFormat&) const = default;
};

/// A shadow or a glow behind a text, outside its measured size. The default is none.
struct TextEffect {
    /// `angle` is in degrees, clockwise from the right.
    static TextEffect dropShadow(double distance, double angle, std::uint32_t color, double alpha, double blur,
                                 double strength = 1) {
        return {color, alpha, blur, strength, distance, angle};
    }
    static TextEffect glow(std::uint32_t color, double alpha, double blur, double strength) {
        return {color, alpha, blur, strength, 0, 0};
    }

    std::uint32_t color = 0x000000;
    double alpha = 0;
    double blur = 0;
    double strength = 1;
    double distance = 0;
    double angle = 0;

    bool operator==(const TextEffect&) const = default;
};

}  // namespace display
