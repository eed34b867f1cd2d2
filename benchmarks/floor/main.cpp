// The least that a frame of this size can cost here: the game's window, three blended full-screen textures, nothing
// else. The game's figures are given over these.
//
// Prints `floor_frame_ms` (median whole frame, the driver's work waited for), `floor_first_frame_ms` (from the start
// of the program until its first frame has been drawn) and `floor_memory_mb` (peak resident memory).

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/gpu/Bitmap.h"
#include "platform/gpu/Context.h"
#include "platform/runtime/Window.h"

namespace {

using RealClock = std::chrono::steady_clock;

constexpr int FRAME_COUNT = 300;
constexpr int LAYER_COUNT = 3;
constexpr std::array<std::uint32_t, LAYER_COUNT> LAYER_COLOURS{0x80FF4020, 0x8020FF40, 0x804020FF};

constexpr auto VERTEX_SHADER = R"(
layout(location = 0) in vec2 position;
out vec2 uv;
void main() {
    uv = position * 0.5 + 0.5;
    gl_Position = vec4(position, 0.0, 1.0);
})";

constexpr auto FRAGMENT_SHADER = R"(
in vec2 uv;
out vec4 colour;
uniform sampler2D sampler0;
void main() {
    colour = texture(sampler0, uv);
})";

double millisecondsSince(RealClock::time_point start) {
    return std::chrono::duration<double, std::milli>(RealClock::now() - start).count();
}

double peakResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024;
    }
    return 0;
}

/// A bitmap of one translucent colour, with a lighter stripe so that the sampler reads more than one texel value.
gpu::Bitmap layerBitmap(int width, int height, std::uint32_t argb) {
    gpu::Bitmap bitmap(width, height, argb);
    for (int y = 0; y < height; y += 16) {
        for (int x = 0; x < width; ++x) bitmap.setPixel(x, y, 0xFFFFFFFF);
    }
    return bitmap;
}

}  // namespace

int main() {
    const RealClock::time_point launched = RealClock::now();
    const int width = runtime::Window::DEFAULT_WIDTH;
    const int height = runtime::Window::DEFAULT_HEIGHT;

    const auto context = make<gpu::Context>();
    context->configureBackBuffer(width, height);
    const Ref<gpu::Program> program = context->createProgram(VERTEX_SHADER, FRAGMENT_SHADER);
    const Ref<gpu::VertexBuffer> corners = context->createVertexBuffer(2);
    corners->upload(std::array<float, 8>{-1, -1, 1, -1, 1, 1, -1, 1});
    const Ref<gpu::IndexBuffer> quad = context->createIndexBuffer();
    quad->upload(std::array<std::uint32_t, 6>{0, 1, 2, 0, 2, 3});
    std::vector<Ref<gpu::Texture>> layers;
    for (const std::uint32_t colour : LAYER_COLOURS) {
        layers.push_back(context->createTexture(width, height));
        layers.back()->upload(layerBitmap(width, height, colour));
    }

    const auto drawFrame = [&] {
        context->clear();
        context->setProgram(program.get());
        context->setVertexBufferAt(0, corners.get(), 0, gpu::VertexFormat::Float2);
        context->setBlendFactors(gpu::BlendFactor::SourceAlpha, gpu::BlendFactor::OneMinusSourceAlpha);
        for (const Ref<gpu::Texture>& layer : layers) {
            context->setTextureAt(0, layer.get());
            context->drawTriangles(*quad);
        }
        context->present();
        context->finish();
    };

    drawFrame();
    const double firstFrameMs = millisecondsSince(launched);

    std::vector<double> frames;
    for (int i = 0; i < FRAME_COUNT; ++i) {
        const RealClock::time_point start = RealClock::now();
        drawFrame();
        frames.push_back(millisecondsSince(start));
    }
    std::ranges::sort(frames);

    std::printf("floor_frame_ms %.3f ms\n", frames[frames.size() / 2]);
    std::printf("floor_first_frame_ms %.1f ms\n", firstFrameMs);
    std::printf("floor_memory_mb %.1f MB\n", peakResidentMegabytes());
    context->dispose();
    return EXIT_SUCCESS;
}
