/*
 * Translates the JSON description of an emitter into the Emission that the base controller starts
 * with, and then adds at most one colour and one size modifier. emissionOf runs before the base is
 * constructed and throws when a required section is not an object. For colour and size alike, a
 * ramp over time wins over a start value, and the start value counts only if the ramp is
 * explicitly switched off.
 */
#include "engine/parts/particles/ParticleAssembler.h"

#include <stdexcept>

namespace engine {
namespace {

constexpr int OFF = -1;
constexpr double SIZE_RAMP_START = 0.01;
constexpr double SIZE_RAMP_END = 2;
constexpr const char* REQUIRED[] = {"r", "l", "es", "ed", "ev"};

int kindOf(const runtime::Json& entry) {
    return numbers::toInt32(entry["id"].number(0));
}

// An object without an id counts as on, whereas isOff needs an explicit -1. A missing section is
// neither, so leaving out the ramp also disables the start value.
bool isOn(const runtime::Json& entry) {
    return entry.isObject() && (!entry.has("id") || kindOf(entry) != OFF);
}

bool isOff(const runtime::Json& entry) {
    return entry.isObject() && entry.has("id") && kindOf(entry) == OFF;
}

// Red sits in the highest byte and the lowest byte is ignored: 0xFF800040 gives about (1, 0.502,
// 0).
scene3d::Vec3 colorOf(const runtime::Json& value) {
    const std::uint32_t rgb = numbers::toUint32(value.number(0));
    return scene3d::Vec3(rgb >> 24 & 0xFF, rgb >> 16 & 0xFF, rgb >> 8 & 0xFF) / 255.0;
}

std::optional<scene3d::NumberSampler> samplerOf(const runtime::Json& entry, bool whole = false) {
    // Truncation goes towards zero, so 2.9 becomes 2 and -2.9 becomes -2.
    const auto cut = [whole](double value) { return whole ? std::trunc(value) : value; };
    switch (kindOf(entry)) {
        case scene3d::NumberSampler::CONSTANT: return scene3d::NumberSampler::constant(cut(entry["value"].number()));
        case scene3d::NumberSampler::RANDOM:
            return scene3d::NumberSampler{cut(entry["minValue"].number()), cut(entry["maxValue"].number())};
        // The caller decides what an unknown kind means: a lifetime falls back to a constant 1, a
        // velocity stays unset, and a start size adds no modifier.
        default: return std::nullopt;
    }
}

scene3d::EmitterShape shapeOf(const runtime::Json& entry) {
    scene3d::EmitterShape shape;
    const int kind = kindOf(entry);
    // An id outside the known range keeps the default shape and never reaches the cast below.
    if (kind < scene3d::EmitterShape::CYLINDER || kind > scene3d::EmitterShape::SPHERE) return shape;
    shape.kind = static_cast<scene3d::EmitterShape::Kind>(kind);
    shape.radius = entry["radius"].number();
    shape.innerRadius = entry["innerRadius"].number();
    if (kind != scene3d::EmitterShape::SPHERE) shape.height = entry["height"].number();
    if (kind == scene3d::EmitterShape::CONE) shape.angle = entry["angle"].number();
    return shape;
}

}  // namespace

ParticleAssembler::ParticleAssembler(const runtime::Json& description)
    : ParticleSystemController(emissionOf(description)) {
    addColorModifier(description);
    addSizeModifier(description);
}

scene3d::Emission ParticleAssembler::emissionOf(const runtime::Json& description) {
    for (const char* key : REQUIRED) {
        if (!description[key].isObject())
            throw std::invalid_argument(std::string("an emitter lacks its \"") + key + "\"");
    }
    scene3d::Emission emission;
    // Rate and velocity lose their fractions, but the lifetime keeps them: a rate of 12.7 becomes
    // 12, while a lifetime of 0.5 stays 0.5.
    emission.rate = std::trunc(description["r"]["rate"].number());
    emission.lifetime = samplerOf(description["l"]).value_or(scene3d::NumberSampler::constant(1));
    emission.shape = shapeOf(description["es"]);
    emission.direction = numbers::toUint32(description["ed"]["id"].number());
    emission.velocity = samplerOf(description["ev"], true);
    emission.inWorldSpace = true;
    return emission;
}

void ParticleAssembler::addColorModifier(const runtime::Json& description) {
    const runtime::Json& start = description["sc"];
    const runtime::Json& ramp = description["cot"];
    scene3d::ParticleModifier modifier;
    if (isOn(ramp)) {
        modifier.kind = scene3d::ParticleModifier::Kind::ColorOverTime;
        modifier.color = {colorOf(ramp["minColor"]), colorOf(ramp["maxColor"])};
    } else if (isOn(start) && isOff(ramp)) {
        modifier.kind = scene3d::ParticleModifier::Kind::StartColor;
        // Any kind other than RANDOM is read as one fixed colour, expressed as a range whose two
        // ends are equal.
        const bool random = kindOf(start) == scene3d::ColorSampler::RANDOM;
        modifier.color = random ? scene3d::ColorSampler{colorOf(start["minColor"]), colorOf(start["maxColor"])}
                                : scene3d::ColorSampler{colorOf(start["color"]), colorOf(start["color"])};
    } else {
        return;
    }
    addModifier(modifier);
}

// Follows the same order of choice as the colour, but is stricter about the start value: a kind
// that samplerOf does not know adds nothing, where a start colour would still be read as fixed.
void ParticleAssembler::addSizeModifier(const runtime::Json& description) {
    const runtime::Json& start = description["ss"];
    const runtime::Json& ramp = description["sot"];
    scene3d::ParticleModifier modifier;
    if (isOn(ramp)) {
        modifier.kind = scene3d::ParticleModifier::Kind::SizeOverTime;
        modifier.number = {ramp["minValue"].number(), ramp["maxValue"].number()};
        // The bounds are the same for every ramp; the description supplies only the two sizes.
        modifier.lowerBound = SIZE_RAMP_START;
        modifier.upperBound = SIZE_RAMP_END;
    } else if (const auto size = samplerOf(start); size && isOff(ramp)) {
        modifier.kind = scene3d::ParticleModifier::Kind::StartSize;
        modifier.number = *size;
    } else {
        return;
    }
    addModifier(modifier);
}

}  // namespace engine
