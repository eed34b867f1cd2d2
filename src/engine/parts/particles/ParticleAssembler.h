#pragma once

#include "platform/runtime/Json.h"
#include "platform/scene3d/particles/ParticleSystemController.h"

namespace engine {

/// A particle system built from one entry of the emitter library. It lives in world space, so that what a moving
/// emitter leaves behind stays where it was born, and carries at most one colour and one size modifier.
class ParticleAssembler final : public scene3d::ParticleSystemController {
public:
    /// Throws for a description that lacks its rate, lifetime, shape, direction or speed.
    explicit ParticleAssembler(const runtime::Json& description);

private:
    static scene3d::Emission emissionOf(const runtime::Json& description);
    void addColorModifier(const runtime::Json& description);
    void addSizeModifier(const runtime::Json& description);
};

}  // namespace engine
