// A texture page (".atf"), or a plain picture in its place: the page as the 2D side wraps it, and its pixels.

#include "common.h"
#include "platform/display/Texture.h"
#include "platform/gpu/Bitmap.h"

void fuzzOne(std::string_view bytes) {
    (void)display::Texture::fromFile(std::string(bytes));
    if (const std::optional<gpu::Bitmap> pixels = gpu::Bitmap::decode(bytes)) (void)pixels->pixel(0, 0);
}
