/*
 * Feeds small emitter descriptions in JSON to ParticleAssembler and checks the emission values and
 * the list of modifiers that come out.
 */
#include "engine/parts/particles/ParticleAssembler.h"
#include "support/kernel/KernelFixture.h"

namespace engine {
namespace {

using Kind = scene3d::ParticleModifier::Kind;

// Joins the mandatory keys with `extra` before the closing brace, so a non-empty `extra` has to
// begin with a comma, as in `, "ss": {"id": -1}`. Text that does not parse has no usable value().
runtime::Json emitterWith(const std::string& extra) {
    return runtime::Json::parse(R"({"r": {"rate": 12.5}, "l": {"id": 4}, "es": {"id": 5}, "ed": {"id": 3},
                                    "ev": {"id": 1, "value": 2.9})" +
                                extra + "}")
        .value();
}

class ParticleAssemblers : public support::KernelFixture {};

TEST_F(ParticleAssemblers, ReadTheEmitterAsTheLibraryWritesIt) {
    const auto system = make<ParticleAssembler>(emitterWith(""));
    const scene3d::Emission& emission = system->emission();
    // Fractions are dropped, not rounded: the rate 12.5 becomes 12, and the velocity 2.9 below
    // becomes 2.
    EXPECT_EQ(emission.rate, 12);
    EXPECT_EQ(emission.lifetime, scene3d::NumberSampler::constant(1));
    EXPECT_EQ(emission.shape.kind, scene3d::EmitterShape::POINT);
    EXPECT_EQ(emission.direction, 3u);
    EXPECT_EQ(emission.velocity, scene3d::NumberSampler::constant(2));
    EXPECT_TRUE(emission.inWorldSpace);
    EXPECT_TRUE(system->modifiers().empty());
    // A description with a rate but without the other four keys is refused outright instead of
    // being filled with defaults.
    EXPECT_THROW(make<ParticleAssembler>(runtime::Json::parse(R"({"r": {"rate": 1}})").value()), std::invalid_argument);
}

TEST_F(ParticleAssemblers, CarryAtMostOneColourAndOneSizeModifier) {
    struct Case {
        const char* extra;
        std::vector<Kind> kinds;
    };
    // A start colour counts only beside a "cot" whose id is -1; a "cot" with id 0, or with no id,
    // gives ColorOverTime instead.
    const Case cases[] = {
        {R"(, "sc": {"id": 2, "color": 4278190080})", {}},
        {R"(, "sc": {"id": 2, "color": 4278190080}, "cot": {"id": -1})", {Kind::StartColor}},
        {R"(, "sc": {"id": 6}, "cot": {"id": 0, "minColor": 0, "maxColor": 4294967040})", {Kind::ColorOverTime}},
        {R"(, "ss": {"id": -1}, "sot": {"id": -1})", {}},
        {R"(, "ss": {"id": 7, "minValue": 1, "maxValue": 2}, "sot": {"id": -1})", {Kind::StartSize}},
        {R"(, "cot": {"minColor": 0, "maxColor": 0}, "sot": {"id": 0, "minValue": 1, "maxValue": 3})",
         {Kind::ColorOverTime, Kind::SizeOverTime}},
    };
    for (const Case& each : cases) {
        const auto system = make<ParticleAssembler>(emitterWith(each.extra));
        std::vector<Kind> kinds;
        for (const auto& modifier : system->modifiers()) kinds.push_back(modifier.kind);
        EXPECT_EQ(kinds, each.kinds) << each.extra;
    }
    const auto ramp = make<ParticleAssembler>(emitterWith(R"(, "sot": {"id": 0, "minValue": 1, "maxValue": 3})"));
    const auto* size = ramp->getModifier(Kind::SizeOverTime);
    ASSERT_NE(size, nullptr);
    // The bounds are not taken over as written: 1 and 3 in the JSON arrive as 0.01 and 2.
    EXPECT_EQ(size->lowerBound, 0.01);
    EXPECT_EQ(size->upperBound, 2);
}

}  // namespace
}  // namespace engine
