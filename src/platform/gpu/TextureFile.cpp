/*
 * Reads the fixed 13-byte header of a texture page and rejects it whole if a field is out of
 * range.
 */
#include "platform/gpu/TextureFile.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/gpu/Bitmap.h"

namespace gpu {

namespace {

constexpr std::uint32_t SUPPORTED_VERSION = 1;

struct Field {
    int offset;
    int size;
};
constexpr Field VERSION{3, 1};
constexpr Field FORMAT{4, 1};
constexpr Field WIDTH{5, 2};
constexpr Field HEIGHT{7, 2};
constexpr Field DENSITY{9, 4};

std::uint32_t readLittleEndian(std::string_view bytes, Field field) {
    std::uint32_t value = 0;
    // Starts at the last byte, the highest: the bytes 00 04 give 4, then 4 << 8 | 0 = 1024. The
    // unsigned cast stops bytes from 0x80 up from being sign-extended.
    for (int i = field.size - 1; i >= 0; --i) value = value << 8 | static_cast<std::uint8_t>(bytes[field.offset + i]);
    return value;
}

bool isSide(int pixels) {
    return pixels > 0 && pixels <= Bitmap::MAX_SIDE;
}

}  // namespace

std::optional<TextureFile> TextureFile::readHeader(std::string_view bytes) {
    // At least one byte must follow the header: 13 bytes fail, 14 pass. The reads at fixed offsets
    // below rely on this length.
    if (!hasSignature(bytes) || bytes.size() <= HEADER_SIZE) return std::nullopt;
    if (readLittleEndian(bytes, VERSION) != SUPPORTED_VERSION) return std::nullopt;

    const TextureFile header{.format = static_cast<Format>(readLittleEndian(bytes, FORMAT)),
                             .width = static_cast<int>(readLittleEndian(bytes, WIDTH)),
                             .height = static_cast<int>(readLittleEndian(bytes, HEIGHT)),
                             .density = std::bit_cast<float>(readLittleEndian(bytes, DENSITY))};
    const bool sound = header.format <= Format::OpaqueRgb && isSide(header.width) && isSide(header.height) &&
                       std::isfinite(header.density) && header.density > 0;
    return sound ? std::optional(header) : std::nullopt;
}

}  // namespace gpu
