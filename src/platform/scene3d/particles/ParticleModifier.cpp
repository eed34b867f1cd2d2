/*
 * Reads and writes particle modifiers as JSON and turns each into what drawing needs: flags for
 * the vertex values, and properties for the shader. Start values travel in the vertices; ramps and
 * the sprite sheet's size go through `publish`, which `withdraw` undoes.
 */
#include "platform/scene3d/particles/ParticleModifier.h"

#include "platform/runtime/Json.h"
#include "platform/scene3d/graph/Properties.h"

namespace scene3d {
namespace {

using runtime::Json;

// Indexed by `Kind`, so the order must match the enum; `fromJson` casts the position found here
// straight to a kind.
constexpr std::array<std::string_view, 8> KIND_NAMES{"startColor",    "startSize",    "startRotation", "startSprite",
                                                     "colorOverTime", "sizeOverTime", "colorBySpeed",  "sizeBySpeed"};

// Both `publish` and `withdraw` use this list, so what is set is also what gets removed.
Properties::Values propertiesOf(const ParticleModifier& modifier) {
    if (modifier.kind == ParticleModifier::Kind::StartSprite) {
        return {{"spriteSheetRows", modifier.rows}, {"spriteSheetColumns", modifier.columns}};
    }
    if (!modifier.isRamp()) return {};

    const std::string name = ParticleModifier::nameOf(modifier.kind);
    // The bare name is the switch that `addRamp` looks for; the other entries are its inputs.
    return {{name, true},
            {name + "_start", modifier.isColor() ? Value(Vec4(modifier.color.min, 1)) : modifier.number.min},
            {name + "_end", modifier.isColor() ? Value(Vec4(modifier.color.max, 1)) : modifier.number.max},
            {name + "_lowerBound", modifier.lowerBound},
            {name + "_upperBound", modifier.upperBound}};
}

}  // namespace

std::optional<ParticleModifier> ParticleModifier::fromJson(const Json& json) {
    const int index = lists::indexOf(KIND_NAMES, json["kind"].text());
    if (index < 0) return std::nullopt;

    ParticleModifier modifier{static_cast<Kind>(index)};
    if (modifier.isColor()) {
        modifier.color = modifier.isRamp() ? ColorSampler::betweenBoundsOf(json) : ColorSampler::fromJson(json);
    } else {
        // These bounds serve only if the sampler finds no value of its own.
        const NumberSampler bounds{json["minValue"].number(), json["maxValue"].number()};
        modifier.number = NumberSampler::fromJson(json).value_or(bounds);
    }
    modifier.lowerBound = json["lowerBound"].number(0);
    modifier.upperBound = json["upperBound"].number(1);
    // At least one cell each way, because the shader divides by these counts: 0 or -3 becomes 1.
    modifier.rows = std::max(1, numbers::toInt32(json["rows"].number()));
    modifier.columns = std::max(1, numbers::toInt32(json["columns"].number()));
    return modifier;
}

Json ParticleModifier::toJson() const {
    Json json = isColor() ? color.toJson() : number.toJson();
    json.set("kind", nameOf(kind));
    json.set("lowerBound", lowerBound);
    json.set("upperBound", upperBound);
    json.set("rows", rows);
    json.set("columns", columns);
    return json;
}

std::string ParticleModifier::nameOf(Kind kind) {
    // `at` throws for a value outside the enum.
    return std::string(KIND_NAMES.at(static_cast<std::size_t>(kind)));
}

unsigned ParticleModifier::formatFlags() const {
    switch (kind) {
        case Kind::StartColor: return ParticleFormat::COLOR;
        case Kind::StartSize: return ParticleFormat::SIZE;
        case Kind::StartRotation: return ParticleFormat::ROTATION;
        case Kind::StartSprite: return ParticleFormat::SPRITE_INDEX;
        // Ramps by speed ask for the time as well, since the shader's `ramp` reads it.
        case Kind::ColorBySpeed:
        case Kind::SizeBySpeed: return ParticleFormat::TIME | ParticleFormat::VELOCITY;
        // Left for the two ramps over time.
        default: return ParticleFormat::TIME;
    }
}

void ParticleModifier::publish(Properties& properties) const {
    for (const auto& [name, value] : propertiesOf(*this)) properties.set(name, value);
}

void ParticleModifier::withdraw(Properties& properties) const {
    for (const auto& entry : propertiesOf(*this)) properties.remove(entry.first);
}

}  // namespace scene3d
