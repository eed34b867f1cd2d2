#pragma once

// The named constants of the GPU's fixed-function state.

namespace gpu {

enum class Compare { Never, Equal, Greater, GreaterEqual, Less, LessEqual, NotEqual, Always };

enum class BlendFactor {
    DestinationAlpha,
    DestinationColor,
    One,
    OneMinusDestinationAlpha,
    OneMinusDestinationColor,
    OneMinusSourceAlpha,
    SourceAlpha,
    SourceColor,
    Zero,
    OneMinusSourceColor,
};

/// Front faces wind clockwise on the screen.
enum class Face { None, Front, Back, FrontAndBack };

enum class StencilAction {
    DecrementSaturate,
    DecrementWrap,
    IncrementSaturate,
    IncrementWrap,
    Invert,
    Keep,
    Set,
    Zero
};

/// `Bytes4` reads four unsigned bytes as 0 to 1.
enum class VertexFormat { Float1, Float2, Float3, Float4, Bytes4 };

enum class ProgramKind { Vertex, Fragment };

/// The buffers that a clear affects.
struct ClearMask {
    static constexpr unsigned COLOR = 1;
    static constexpr unsigned DEPTH = 2;
    static constexpr unsigned STENCIL = 4;
    static constexpr unsigned ALL = ~0U;
};

/// How a texture slot is read.
struct Sampling {
    bool smooth = true;
    bool repeat = false;
    /// Reads smaller levels of a texture that is drawn small. They are generated when first needed.
    bool mipmaps = false;

    bool operator==(const Sampling&) const = default;
};

/// Whole pixels, from the top-left corner of the back buffer or from the first row of a texture.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PixelRect&) const = default;
};

}  // namespace gpu
