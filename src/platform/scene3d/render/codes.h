#pragma once

#include <optional>
#include <string_view>

// The numbers in which materials and scene files state how a mesh is drawn.

namespace scene3d {

/// For the depth test and the stencil test.
struct CompareCode {
    enum : unsigned {
        NEVER = 1,
        EQUAL = 2,
        GREATER = 4,
        GREATER_EQUAL = 6,
        LESS = 8,
        LESS_EQUAL = 10,
        NOT_EQUAL = 16,
        ALWAYS = 30,
    };
};

/// The number of the source factor, plus 65536 times that of the destination factor.
struct Blending {
    enum : unsigned { OPAQUE = 0x80002, ALPHA = 0x50006, ADDITIVE = 0x20002, LIGHT = 0x70008, MODULATE = 0x70001 };

    /// The code of "opaque", "alpha", "additive", "light" or "modulate".
    static std::optional<unsigned> fromName(std::string_view name);
    /// Whether what lies behind shows through.
    static bool keepsDestination(unsigned code);
};

/// Which faces are culled, or take the stencil actions.
struct FaceCode {
    enum : unsigned { NONE, BACK, FRONT, BOTH };
};

struct StencilActionCode {
    enum : unsigned { DECREMENT_SATURATE, DECREMENT_WRAP, INCREMENT_SATURATE, INCREMENT_WRAP, INVERT, KEEP, SET, ZERO };
};

struct ColorMask {
    enum : unsigned { RED = 1, GREEN = 2, BLUE = 4, ALPHA = 8, ALL = 15 };
};

struct SamplerCode {
    enum Filtering : unsigned { NEAREST, LINEAR };
    enum MipMapping : unsigned { MIP_NONE, MIP_NEAREST, MIP_LINEAR };
    enum Wrapping : unsigned { CLAMP, REPEAT };
    enum Format : unsigned { RGBA, COMPRESSED, COMPRESSED_ALPHA };
};

/// What every target's stencil is cleared to, and what materials test for unless they say otherwise.
inline constexpr unsigned CLEAR_STENCIL = 127;

}  // namespace scene3d
