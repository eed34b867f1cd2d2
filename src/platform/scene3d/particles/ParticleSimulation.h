#pragma once

#include <vector>

#include "platform/scene3d/geometry/Geometry.h"
#include "platform/scene3d/particles/ParticleModifier.h"

namespace scene3d {

/// How a system gives birth to particles.
struct Emission {
    enum Direction : unsigned { NONE, SHAPE, RANDOM, UP, OUTWARD };

    /// Particles a second.
    double rate = 100;
    /// Seconds.
    NumberSampler lifetime = NumberSampler::constant(1);
    EmitterShape shape{EmitterShape::SPHERE, 10};
    unsigned direction = NONE;
    /// The emitter's local units a second.
    std::optional<NumberSampler> velocity;
    /// Particles then stay where they were born when the emitter moves on.
    bool inWorldSpace = false;
};

/// The particles of one system: born on a shape, moving in a straight line, and retired at the end of their life.
class ParticleSimulation {
public:
    static constexpr int VERTICES_PER_PARTICLE = 4;

    Emission emission;
    std::vector<ParticleModifier> modifiers;

    /// The most that can live at once, and at least 1.
    int maxParticleCount() const;
    int liveParticleCount() const { return lists::count(particles_); }
    unsigned formatFlags() const;
    VertexLayout vertexLayout() const;

    /// Births are spread over the step, and over the way that the emitter has come since the last one.
    void step(double seconds, bool emitting, const Mat4& localToWorld);
    void reset();
    /// Overwrites the start of `vertices` with the four corners of each live particle.
    void writeVertices(std::vector<float>& vertices) const;

private:
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        double lifetime;
        double age = 0;
        Vec3 color{1};
        double size = 1;
        double rotation = 0;
        double spriteIndex = 0;

        void advance(double seconds);
    };

    void emit(double seconds, const Mat4& toWorld);
    Particle giveBirth(const Mat4& toWorld) const;
    Vec3 startDirection(const EmitterShape::Birth& birth) const;

    std::vector<Particle> particles_;
    double birthsDue_ = 0;
    std::optional<Vec3> lastOrigin_;
};

}  // namespace scene3d
