#pragma once

#include <optional>
#include <string_view>

namespace gpu {

/// The header of a texture page (".atf"). `Bitmap::decode` reads the pixels.
struct TextureFile {
    enum class Format { Rgba, OpaqueRgb };

    static constexpr std::size_t HEADER_SIZE = 13;

    static bool hasSignature(std::string_view bytes) { return bytes.starts_with("ATF"); }
    /// Nothing unless the bytes begin with a sound header of a known version.
    static std::optional<TextureFile> readHeader(std::string_view bytes);

    Format format = Format::Rgba;
    int width = 0;
    int height = 0;
    /// Page pixels per nominal pixel of the page's scale factor.
    double density = 1;
};

}  // namespace gpu
