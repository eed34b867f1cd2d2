/*
 * Draws the random values that a particle is born with, and converts their settings from and to
 * JSON. Number and colour samplers hold two bounds and treat equal ones as a constant, so writing
 * needs just the random form. An emitter shape draws a position together with the direction that
 * belongs to it. The radius and direction helpers correct their draws so that births do not crowd
 * at the centre or the poles.
 */
#include "platform/scene3d/particles/samplers.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "platform/runtime/EventLoop.h"
#include "platform/runtime/Json.h"

namespace scene3d {
namespace {

using runtime::Json;

int kindOf(const Json& json) {
    return numbers::toInt32(json["id"].number());
}

Vec3 readColor(const Json& json) {
    return unpackColor(numbers::toUint32(json.number()));
}

Json writeColor(const Vec3& color) {
    // Adding 0.5 rounds to the nearest byte: (1, 0.5, 0) becomes 255, 128, 0 and is packed as
    // 0xFF800000, the lowest byte staying 0. Channels must lie between 0 and 1, or they spill into
    // their neighbours.
    const glm::uvec3 bytes = color * 255.0 + 0.5;
    return bytes.r << 24 | bytes.g << 16 | bytes.b << 8;
}

Vec3 randomHeading() {
    const double angle = 2 * numbers::PI * runtime::random();
    return {std::cos(angle), 0, std::sin(angle)};
}

/// Spreads evenly over a ring (2 dimensions) or a shell (3).
double randomRadius(double inner, double outer, double dimensions) {
    // Area grows with the square of the radius, volume with the cube. From 0 to 10 in 2
    // dimensions, a draw of 0.25 gives the root of 25, which is 5: a quarter of the disc lies
    // within half its radius.
    return std::pow(std::lerp(std::pow(inner, dimensions), std::pow(outer, dimensions), runtime::random()),
                    1 / dimensions);
}

}  // namespace

std::optional<NumberSampler> NumberSampler::fromJson(const Json& json) {
    if (kindOf(json) == CONSTANT) return constant(json["value"].number());
    if (kindOf(json) == RANDOM) return NumberSampler{json["minValue"].number(), json["maxValue"].number()};
    return std::nullopt;
}

// A constant is written as a random sampler with equal bounds, and reads back as an equal value.
Json NumberSampler::toJson() const {
    return Json::object({{"id", int{RANDOM}}, {"minValue", min}, {"maxValue", max}});
}

double NumberSampler::draw() const {
    return min == max ? min : std::lerp(min, max, runtime::random());
}

ColorSampler ColorSampler::fromJson(const Json& json) {
    if (kindOf(json) == RANDOM) return betweenBoundsOf(json);
    return {readColor(json["color"]), readColor(json["color"])};
}

ColorSampler ColorSampler::betweenBoundsOf(const Json& json) {
    return {readColor(json["minColor"]), readColor(json["maxColor"])};
}

Json ColorSampler::toJson() const {
    return Json::object({{"id", int{RANDOM}}, {"minColor", writeColor(min)}, {"maxColor", writeColor(max)}});
}

Vec3 ColorSampler::draw() const {
    // One random number serves all three channels; one for each would leave the line between the
    // colours.
    return min == max ? min : glm::mix(min, max, runtime::random());
}

EmitterShape EmitterShape::fromJson(const Json& json) {
    const int kind = kindOf(json);
    // A point also ends here, as it needs no measures.
    if (kind < CYLINDER || kind >= POINT) return {};
    return {static_cast<Kind>(kind), json["radius"].number(), json["innerRadius"].number(), json["height"].number(),
            json["angle"].number()};
}

Json EmitterShape::toJson() const {
    return Json::object(
        {{"id", int{kind}}, {"radius", radius}, {"innerRadius", innerRadius}, {"height", height}, {"angle", angle}});
}

EmitterShape::Birth EmitterShape::draw() const {
    constexpr Vec3 UP(0, 1, 0);
    if (kind == POINT || kind == SPHERE) {
        const Vec3 outwards = randomDirection();
        return {kind == POINT ? Vec3(0) : outwards * randomRadius(innerRadius, radius, 3), outwards};
    }
    const Vec3 heading = randomHeading();
    const double distance = randomRadius(innerRadius, radius, 2);
    // A cone leans more towards its rim: with radius 10 and angle 0.6, a birth at distance 5 leans
    // by 0.3. With radius 0 the lean is random, as there is no distance to go by.
    const double lean = kind == CONE ? angle * (radius > 0 ? distance / radius : runtime::random()) : 0;
    const Vec3 direction = heading * std::sin(lean) + UP * std::cos(lean);
    // The height is measured along the leaning direction, not along y.
    return {heading * distance + direction * height * runtime::random(), direction};
}

Vec3 randomDirection() {
    // On a sphere, slices of equal height have equal area, so an even y gives even directions. For
    // y = 0.6 the horizontal part has length 0.8, which makes 1 in all.
    const double y = 2 * runtime::random() - 1;
    return randomHeading() * std::sqrt(1 - y * y) + Vec3(0, y, 0);
}

}  // namespace scene3d
