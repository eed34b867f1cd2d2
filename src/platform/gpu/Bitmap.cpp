#include "platform/gpu/Bitmap.h"

#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <memory>
#include <optional>

#include "platform/gpu/TextureFile.h"

namespace gpu {

namespace {

using SdlSurface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

constexpr unsigned OPAQUE = 255;

struct Size {
    int width = 0;
    int height = 0;
};

unsigned byteAt(std::string_view bytes, std::size_t at) {
    return at < bytes.size() ? static_cast<unsigned char>(bytes[at]) : 0;
}
int bigEndian16(std::string_view bytes, std::size_t at) {
    return static_cast<int>(byteAt(bytes, at) << 8 | byteAt(bytes, at + 1));
}

/// The header's width and height, which sit in the first chunk.
std::optional<Size> pngSize(std::string_view bytes) {
    constexpr std::size_t WIDTH_AT = 16;
    if (bytes.size() < WIDTH_AT + 8 || bytes.substr(12, 4) != "IHDR") return std::nullopt;
    const auto side = [&](std::size_t at) {
        const std::uint32_t value =
            byteAt(bytes, at) << 24 | byteAt(bytes, at + 1) << 16 | byteAt(bytes, at + 2) << 8 | byteAt(bytes, at + 3);
        return static_cast<int>(std::min<std::uint32_t>(value, Bitmap::MAX_SIDE + 1));
    };
    return Size{side(WIDTH_AT), side(WIDTH_AT + 4)};
}

/// The size in the first start-of-frame segment.
std::optional<Size> jpegSize(std::string_view bytes) {
    std::size_t at = 2;
    while (at + 9 < bytes.size() && byteAt(bytes, at) == 0xff) {
        const unsigned marker = byteAt(bytes, at + 1);
        const bool startOfFrame =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (startOfFrame) return Size{bigEndian16(bytes, at + 7), bigEndian16(bytes, at + 5)};
        at += 2 + static_cast<std::size_t>(bigEndian16(bytes, at + 2));
    }
    return std::nullopt;
}

struct PictureType {
    const char* name;
    int (*recognizes)(SDL_RWops*);
    std::optional<Size> (*size)(std::string_view);
};

/// The kinds of picture that the game ships. The image library reads more, but its readers of SVG and GIF are not fit
/// for outside input: a few bytes make them leak, claim gigabytes or free memory that they never had. The readers
/// kept would also set aside whatever memory a picture's header asks for, so the size is read from the header first.
constexpr PictureType PICTURE_TYPES[] = {{"PNG", IMG_isPNG, pngSize}, {"JPG", IMG_isJPG, jpegSize}};

const PictureType* pictureType(SDL_RWops& stream, std::string_view bytes) {
    for (const PictureType& type : PICTURE_TYPES) {
        if (!type.recognizes(&stream)) continue;
        const std::optional<Size> size = type.size(bytes);
        const bool fits = size && size->width > 0 && size->height > 0 && size->width <= Bitmap::MAX_SIDE &&
                          size->height <= Bitmap::MAX_SIDE;
        return fits ? &type : nullptr;
    }
    return nullptr;
}

/// The pages and pictures that the game ships are PNGs of 8-bit RGB or RGBA, which libpng writes straight into the
/// bitmap's rows. The image library would decode them into a picture of its own, to be copied into the bitmap: for a
/// large page, a second copy in memory, and the time to fill and copy it. The header comes first in every PNG.
bool isPlainPng(std::string_view bytes) {
    constexpr std::size_t DEPTH_AT = 24;
    constexpr std::size_t TYPE_AT = 25;
    const unsigned type = byteAt(bytes, TYPE_AT);
    return byteAt(bytes, DEPTH_AT) == 8 && (type == PNG_COLOR_TYPE_RGB || type == PNG_COLOR_TYPE_RGBA);
}

enum class PngRead { Done, NotPlain, Damaged };

struct PngInput {
    std::string_view bytes;
    std::size_t at = 0;
};

void readPngBytes(png_structp png, png_bytep into, std::size_t count) {
    auto& input = *static_cast<PngInput*>(png_get_io_ptr(png));
    if (count > input.bytes.size() - input.at) png_error(png, "the picture ends early");
    std::copy_n(input.bytes.data() + input.at, count, into);
    input.at += count;
}

/// Damage is reported by the result, not on the console.
[[noreturn]] void stopReadingPng(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void ignorePngWarning(png_structp, png_const_charp) {}

/// Reads up to the first row. Only for a caller under `setjmp`, to which libpng jumps back on damage.
PngRead startPlainPng(png_structp png, png_infop info, PngInput& input, Size size) {
    png_set_read_fn(png, &input, readPngBytes);
    // Each chunk's own checksum is still checked, which covers the compressed stream's checksum as well.
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_read_info(png, info);
    if (png_get_image_width(png, info) != static_cast<png_uint_32>(size.width) ||
        png_get_image_height(png, info) != static_cast<png_uint_32>(size.height)) {
        return PngRead::Damaged;
    }
    // A transparent colour is left to the image library.
    if (png_get_valid(png, info, PNG_INFO_tRNS)) return PngRead::NotPlain;
    if (png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB) png_set_filler(png, OPAQUE, PNG_FILLER_AFTER);
    return PngRead::Done;
}

/// libpng reports damage by jumping back to the `setjmp`, so nothing that needs destroying is made after it.
PngRead readPlainPng(png_structp png, png_infop info, PngInput& input, std::vector<png_bytep>& rows, Size size) {
    if (setjmp(png_jmpbuf(png))) return PngRead::Damaged;
    if (const PngRead started = startPlainPng(png, info, input, size); started != PngRead::Done) return started;
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    return PngRead::Done;
}

/// A reader and its information, destroyed together however the reading ends.
struct PngReading {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, stopReadingPng, ignorePngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;

    PngReading() = default;
    PngReading(const PngReading&) = delete;
    PngReading& operator=(const PngReading&) = delete;
    ~PngReading() { png_destroy_read_struct(&png, &info, nullptr); }
};

/// A PNG whose rows can be read one after another: plain, of a size that a bitmap can have, and not interlaced.
std::optional<Size> bandableSize(std::string_view bytes) {
    constexpr std::string_view SIGNATURE = "\x89PNG\r\n\x1a\n";
    constexpr std::size_t INTERLACE_AT = 28;
    const std::optional<Size> size = pngSize(bytes);
    const bool fits = size && size->width > 0 && size->height > 0 && size->width <= Bitmap::MAX_SIDE &&
                      size->height <= Bitmap::MAX_SIDE;
    if (!bytes.starts_with(SIGNATURE) || !fits || !isPlainPng(bytes) || byteAt(bytes, INTERLACE_AT) != 0) return {};
    return size;
}

/// A plain PNG read a band at a time. The band and the one for the rows left at the end are made before any
/// `setjmp`.
struct BandReading {
    BandReading(std::string_view bytes, Size size, int rows)
        : input{bytes},
          size(size),
          band(size.width, std::clamp(rows, 1, size.height)),
          last(size.width, size.height % band.height()) {}

    PngReading reading;
    PngInput input;
    Size size;
    Bitmap band;
    Bitmap last;
    int top = 0;
    bool started = false;
};

/// The rows of a picture that is not interlaced come in the order of the file, so a band can be handed on as soon as
/// it is read. libpng reports damage by jumping back to the `setjmp`, so nothing that needs destroying is made after
/// it.
PngRead readNextBand(BandReading& read, const std::function<void(Bitmap&, int)>& take) {
    png_structp png = read.reading.png;
    if (!read.reading.info) return PngRead::Damaged;
    if (setjmp(png_jmpbuf(png))) return PngRead::Damaged;
    if (!read.started) {
        if (const PngRead started = startPlainPng(png, read.reading.info, read.input, read.size);
            started != PngRead::Done) {
            return started;
        }
        png_read_update_info(png, read.reading.info);
        read.started = true;
    }
    Bitmap& into = read.size.height - read.top < read.band.height() ? read.last : read.band;
    std::array<png_bytep, 1> row{};
    for (int y = 0; y < into.height(); ++y) {
        row[0] = into.data() + static_cast<std::size_t>(y) * read.size.width * Bitmap::CHANNELS;
        png_read_rows(png, row.data(), nullptr, 1);
    }
    take(into, read.top);
    read.top += into.height();
    if (read.top >= read.size.height) png_read_end(png, nullptr);
    return PngRead::Done;
}

PngRead decodePlainPng(std::string_view bytes, Size size, std::optional<Bitmap>& bitmap) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, stopReadingPng, ignorePngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    PngRead read = PngRead::Damaged;
    if (info) {
        bitmap.emplace(size.width, size.height);
        const std::size_t rowSize = static_cast<std::size_t>(size.width) * Bitmap::CHANNELS;
        std::vector<png_bytep> rows(size.height);
        for (int y = 0; y < size.height; ++y) rows[y] = bitmap->data() + y * rowSize;
        PngInput input{bytes};
        read = readPlainPng(png, info, input, rows, size);
        if (read != PngRead::Done) bitmap.reset();
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return read;
}

std::optional<Bitmap> decodePicture(std::string_view bytes) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream) return std::nullopt;
    const PictureType* type = pictureType(*stream, bytes);
    if (!type) {
        SDL_RWclose(stream);
        return std::nullopt;
    }
    if (type->size == pngSize && isPlainPng(bytes)) {
        std::optional<Bitmap> bitmap;
        if (decodePlainPng(bytes, *pngSize(bytes), bitmap) != PngRead::NotPlain) {
            SDL_RWclose(stream);
            return bitmap;
        }
    }
    const SdlSurface loaded(IMG_LoadTyped_RW(stream, SDL_TRUE, type->name), SDL_FreeSurface);
    if (!loaded || loaded->w > Bitmap::MAX_SIDE || loaded->h > Bitmap::MAX_SIDE) return std::nullopt;
    // A page with alpha comes in our layout already; converting it would hold a third copy of a large picture.
    const bool inOurLayout = loaded->format->format == SDL_PIXELFORMAT_RGBA32 && !SDL_HasColorKey(loaded.get());
    const SdlSurface converted(
        inOurLayout ? nullptr : SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    SDL_Surface* rgba = inOurLayout ? loaded.get() : converted.get();
    if (!rgba) return std::nullopt;

    Bitmap bitmap(rgba->w, rgba->h);
    SDL_ConvertPixels(rgba->w, rgba->h, SDL_PIXELFORMAT_RGBA32, rgba->pixels, rgba->pitch, SDL_PIXELFORMAT_RGBA32,
                      bitmap.data(), rgba->w * Bitmap::CHANNELS);
    return bitmap;
}

/// The source pixels, from the first to before the second, that pixel `index` of `count` covers.
std::pair<int, int> coveredSpan(int index, int count, int sourceCount) {
    const int first = index * sourceCount / count;
    return {first, std::max(first + 1, (index + 1) * sourceCount / count)};
}

/// Colours are weighted by their alpha, so that transparent pixels do not darken an edge.
std::uint32_t average(const Bitmap& bitmap, std::pair<int, int> columns, std::pair<int, int> rows) {
    std::uint64_t alphaSum = 0;
    std::array<std::uint64_t, 3> colorSums{};
    for (int y = rows.first; y < rows.second; ++y) {
        for (int x = columns.first; x < columns.second; ++x) {
            const std::uint32_t argb = bitmap.pixel(x, y);
            alphaSum += argb >> 24;
            for (int channel = 0; channel < 3; ++channel) {
                colorSums[channel] += std::uint64_t{argb >> 24} * (argb >> (8 * channel) & 0xFF);
            }
        }
    }
    if (alphaSum == 0) return 0;
    const auto area = static_cast<std::uint64_t>(columns.second - columns.first) * (rows.second - rows.first);
    std::uint64_t argb = alphaSum / area << 24;
    for (int channel = 0; channel < 3; ++channel) argb |= colorSums[channel] / alphaSum << (8 * channel);
    return static_cast<std::uint32_t>(argb);
}

}  // namespace

Bitmap::Bitmap(int width, int height, std::uint32_t argb)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), bytes_(offsetOf(0, height_)) {
    if (argb != 0) fill(argb);
}

std::optional<Bitmap> Bitmap::decode(std::string_view bytes) {
    if (!TextureFile::hasSignature(bytes)) return decodePicture(bytes);

    const auto header = TextureFile::readHeader(bytes);
    if (!header) return std::nullopt;
    auto bitmap = decodePicture(bytes.substr(TextureFile::HEADER_SIZE));
    if (bitmap && (bitmap->width() != header->width || bitmap->height() != header->height)) return std::nullopt;
    return bitmap;
}

bool Bitmap::decodeInBands(std::string_view bytes, int rows, const std::function<void(Bitmap&, int)>& take) {
    BandDecoder decoder(bytes, rows);
    BandDecoder::Step step = BandDecoder::Step::More;
    while (step == BandDecoder::Step::More) step = decoder.next(take);
    return step == BandDecoder::Step::Done;
}

struct Bitmap::BandDecoder::Reading : BandReading {
    using BandReading::BandReading;
};

Bitmap::BandDecoder::BandDecoder(std::string_view bytes, int rows) : bytes_(bytes), rows_(rows) {}

Bitmap::BandDecoder::~BandDecoder() = default;

Bitmap::BandDecoder::Step Bitmap::BandDecoder::next(const std::function<void(Bitmap&, int)>& take) {
    if (state_ != Step::More) return state_;
    if (!reading_) {
        std::string_view picture = bytes_;
        std::optional<TextureFile> header;
        if (TextureFile::hasSignature(bytes_)) {
            header = TextureFile::readHeader(bytes_);
            if (!header) return state_ = Step::Damaged;
            picture = bytes_.substr(TextureFile::HEADER_SIZE);
        }
        const std::optional<Size> size = bandableSize(picture);
        if (size && header && (size->width != header->width || size->height != header->height)) {
            return state_ = Step::Damaged;
        }
        if (size) reading_ = std::make_unique<Reading>(picture, *size, rows_);
    }
    if (reading_) {
        const PngRead read = readNextBand(*reading_, take);
        if (read == PngRead::Damaged) return state_ = Step::Damaged;
        if (read == PngRead::Done) return state_ = reading_->top < reading_->size.height ? Step::More : Step::Done;
    }
    // Anything that cannot be read in bands comes whole, in one.
    std::optional<Bitmap> whole = decode(bytes_);
    if (!whole) return state_ = Step::Damaged;
    take(*whole, 0);
    return state_ = Step::Done;
}

bool Bitmap::savePng(const std::string& path) const {
    const SdlSurface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(data()), width_, height_, 32,
                                                                width_ * CHANNELS, SDL_PIXELFORMAT_RGBA32),
                             SDL_FreeSurface);
    return surface && IMG_SavePNG(surface.get(), path.c_str()) == 0;
}

std::uint32_t Bitmap::pixel(int x, int y) const {
    if (!contains(x, y)) return 0;
    const std::uint8_t* rgba = data() + offsetOf(x, y);
    return static_cast<std::uint32_t>(rgba[3]) << 24 | rgba[0] << 16 | rgba[1] << 8 | rgba[2];
}

void Bitmap::setPixel(int x, int y, std::uint32_t argb) {
    if (!contains(x, y)) return;
    std::uint8_t* rgba = data() + offsetOf(x, y);
    rgba[0] = argb >> 16 & 0xFF;
    rgba[1] = argb >> 8 & 0xFF;
    rgba[2] = argb & 0xFF;
    rgba[3] = argb >> 24;
}

void Bitmap::fill(std::uint32_t argb) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) setPixel(x, y, argb);
    }
}

Bitmap Bitmap::resized(int width, int height) const {
    Bitmap result(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            result.setPixel(x, y, average(*this, coveredSpan(x, width, width_), coveredSpan(y, height, height_)));
        }
    }
    return result;
}

void Bitmap::premultiply() {
    for (std::uint8_t *rgba = data(), *end = rgba + bytes_.size(); rgba != end; rgba += CHANNELS) {
        const unsigned alpha = rgba[3];
        if (alpha == OPAQUE) continue;
        // Most of a page is either opaque or empty, so the two ends skip the arithmetic.
        if (alpha == 0) {
            rgba[0] = rgba[1] = rgba[2] = 0;
            continue;
        }
        for (int channel = 0; channel < 3; ++channel) rgba[channel] = (rgba[channel] * alpha + OPAQUE / 2) / OPAQUE;
    }
}

void Bitmap::unpremultiply() {
    for (std::uint8_t *rgba = data(), *end = rgba + bytes_.size(); rgba != end; rgba += CHANNELS) {
        const unsigned alpha = rgba[3];
        // Additive light has no alpha to divide by; it keeps its colour.
        if (alpha == OPAQUE || alpha == 0) continue;
        for (int channel = 0; channel < 3; ++channel) {
            rgba[channel] = static_cast<std::uint8_t>(std::min(OPAQUE, (rgba[channel] * OPAQUE + alpha / 2) / alpha));
        }
    }
}

}  // namespace gpu
