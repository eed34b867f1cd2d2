/*
 * Adds a glow to a layer's picture, or remaps its colours, with shader passes on the renderer.
 * Both filters read the picture, draw into a spare texture and have the layer adopt that spare at
 * the end, so no pass reads the texture it writes. Colours are premultiplied throughout. The
 * signatures hash the settings that `apply` depends on.
 */
#include "platform/display/Filter.h"

#include "platform/display/render/Layer.h"
#include "platform/display/render/Renderer.h"

namespace display {

namespace {

/// A glow fades out over this many times its `blur`.
constexpr double GLOW_REACH = 2;
// Makes 25 taps with the middle one. The outermost weigh exp(-3), about 0.05, so the blur ends
// without a visible edge.
constexpr int BLUR_TAPS_EACH_WAY = 12;
/// A blurred edge is only half opaque, which would make for a feeble glow.
constexpr float GLOW_GAIN = 1.8F;

/// Constants: the step between taps, the taps each way and a gain; then the premultiplied colour.
constexpr Renderer::Shader BLUR_ALPHA = R"(
    vec4 blur = fragmentConstants[0];
    float sum = 0.0;
    float weights = 0.0;
    for (float tap = -blur.z; tap <= blur.z; tap += 1.0) {
        float weight = exp(-3.0 * tap * tap / (blur.z * blur.z));
        sum += weight * textureLod(sampler0, uv + blur.xy * tap, 0.0).a;
        weights += weight;
    }
    result = fragmentConstants[1] * min(1.0, blur.w * sum / weights);)";

/// Constants: the matrix's three rows.
constexpr Renderer::Shader MIX_CHANNELS = R"(
    vec4 color = texture(sampler0, uv);
    vec3 mixed = color.rgb * mat3(fragmentConstants[0].rgb, fragmentConstants[1].rgb, fragmentConstants[2].rgb);
    result = vec4(clamp(mixed, 0.0, color.a), color.a);)";

// Luma and the two chroma axes of the YIQ colour space, and the way back.
constexpr std::array<std::array<double, 3>, 3> TO_YIQ{
    {{0.299, 0.587, 0.114}, {0.595716, -0.274453, -0.321263}, {0.211456, -0.522591, 0.311135}}};
// The rows give red, green and blue. Greys have no chroma, because the last two rows of `TO_YIQ`
// sum to 0, so changes of hue or saturation leave them as they were, apart from rounding.
constexpr std::array<std::array<double, 3>, 3> FROM_YIQ{
    {{1, 0.9563, 0.6210}, {1, -0.2721, -0.6474}, {1, -1.1070, 1.7046}}};

}  // namespace

double GlowFilter::padding() const {
    return blur_ * GLOW_REACH;
}

void GlowFilter::apply(Renderer& renderer, Layer& layer, double pixelsPerPoint) const {
    // Spreads the taps over the padding in pixels: a blur of 6 at 2 pixels to a point reaches 24
    // pixels, in steps of 2.
    const auto step = static_cast<float>(padding() * pixelsPerPoint / BLUR_TAPS_EACH_WAY);
    const auto alpha = static_cast<float>(alpha_);
    // Premultiplied: 0xFF8000 at alpha 0.5 gives 0.5, about 0.25 and 0.
    const auto channel = [&](int shift) { return static_cast<float>(color_ >> shift & 0xFF) / 0xFF * alpha; };
    // Steps are divided by the layer's size because texture coordinates run from 0 to 1. This pass
    // uses white and a gain of 1, since colour and gain must be applied only once, in the second.
    const std::array<float, 8> across{step / static_cast<float>(layer.width()), 0, BLUR_TAPS_EACH_WAY, 1, 1, 1, 1, 1};
    const std::array<float, 8> down{0,
                                    step / static_cast<float>(layer.height()),
                                    BLUR_TAPS_EACH_WAY,
                                    GLOW_GAIN,
                                    channel(16),
                                    channel(8),
                                    channel(0),
                                    alpha};

    gpu::Texture& streaks = layer.spare(renderer, 0);
    gpu::Texture& glow = layer.spare(renderer, 1);
    // Blurring across and then down takes 25 + 25 samples a pixel, where a single pass over the
    // square would take 625.
    renderer.runPass({layer.picture(), streaks, BLUR_ALPHA, across});
    renderer.runPass({streaks, glow, BLUR_ALPHA, down});
    // Lays the picture over its glow, which is kept by 1 minus the picture's alpha: gone under
    // opaque pixels, whole outside them.
    renderer.runPass(
        {.source = layer.picture(), .target = glow, .targetFactor = gpu::BlendFactor::OneMinusSourceAlpha});
    layer.adoptSpare(1);
}

std::uint64_t GlowFilter::signature() const {
    return hashInto(color_, std::array{alpha_, blur_});
}

// Scales the chroma and keeps the luma: 0 changes nothing, -1 leaves only greys, 1 doubles the
// chroma.
void ColorMatrixFilter::adjustSaturation(double amount) {
    append(TO_YIQ);
    append({{{1, 0, 0}, {0, 1 + amount, 0}, {0, 0, 1 + amount}}});
    append(FROM_YIQ);
}

// Turns the chroma plane around the luma axis: 0.5 is a quarter turn, and 2 comes back to the
// start.
void ColorMatrixFilter::adjustHue(double halfTurns) {
    const double cosine = std::cos(halfTurns * numbers::PI);
    const double sine = std::sin(halfTurns * numbers::PI);
    append(TO_YIQ);
    append({{{1, 0, 0}, {0, cosine, sine}, {0, -sine, cosine}}});
    append(FROM_YIQ);
}

// Multiplies `next` from the left, so it acts on the result of the earlier adjustments and their
// order matters. The product is built apart because `rows_` is read until the last element.
void ColorMatrixFilter::append(const Rows& next) {
    Rows product{};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            for (int i = 0; i < 3; ++i) product[row][column] += next[row][i] * rows_[i][column];
        }
    }
    rows_ = product;
}

void ColorMatrixFilter::apply(Renderer& renderer, Layer& layer, double) const {
    std::array<float, 12> registers{};
    // A shader constant holds four floats, so rows start at 0, 4 and 8, and the fourth float of
    // each stays 0.
    for (std::size_t row = 0; row < 3; ++row) std::copy(rows_[row].begin(), rows_[row].end(), &registers[row * 4]);
    renderer.runPass({layer.picture(), layer.spare(renderer, 0), MIX_CHANNELS, registers});
    layer.adoptSpare(0);
}

std::uint64_t ColorMatrixFilter::signature() const {
    return hashInto(0, rows_);
}

}  // namespace display
