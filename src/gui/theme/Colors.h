/*
 * Names the theme's colours as compile-time 0xRRGGBB numbers. They carry no alpha: code that wants
 * transparency sets it on the object it draws, as the pop-ups' dimming overlay does.
 */
#pragma once

#include <cstdint>

namespace gui {

struct Colors {
    static constexpr std::uint32_t white = 0xFFFFFF;
    static constexpr std::uint32_t black = 0x000000;
    // The muted green of the extra-large texts; the small and regular green formats take
    // brightGreen instead. The two reds are split in the same way.
    static constexpr std::uint32_t green = 0x7A9F30;
    static constexpr std::uint32_t lightGreen = 0x92F67F;
    static constexpr std::uint32_t brightGreen = 0x00FF00;
    static constexpr std::uint32_t red = 0xF04944;
    static constexpr std::uint32_t brightRed = 0xFF0000;
    static constexpr std::uint32_t yellow = 0xFEC737;
    static constexpr std::uint32_t blue = 0x043958;
    static constexpr std::uint32_t brown = 0x594632;
    static constexpr std::uint32_t grey = 0xC2C2C2;
    static constexpr std::uint32_t orange = 0xFF8040;
    static constexpr std::uint32_t yellowGreen = 0xAAFF00;
    static constexpr std::uint32_t blueGrey = 0x5F7598;
};

}  // namespace gui
