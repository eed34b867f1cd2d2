/*
 * Keeps the live particles of one system and lays them out as vertices, four to a particle. A step
 * ages and moves what lives, retires what is too old, and only then adds the births that have
 * fallen due, each already as old as its moment within the step makes it. The modifiers act twice:
 * at birth they set start values, and through their format flags they choose the optional floats
 * of a vertex. vertexLayout and writeVertices must agree on those floats and their order.
 */
#include "platform/scene3d/particles/ParticleSimulation.h"

#include <glm/geometric.hpp>

#include "platform/core/numbers.h"

namespace scene3d {
namespace {

/// Bounds the work and the memory, whatever a file asks for.
constexpr double PARTICLE_LIMIT = 4096;

// Upper left, upper right, lower left, lower right. The indices that makeGeometry builds count on
// this order.
constexpr glm::vec2 CORNERS[]{{-0.5, 0.5}, {0.5, 0.5}, {-0.5, -0.5}, {0.5, -0.5}};

}  // namespace

void ParticleSimulation::Particle::advance(double seconds) {
    age += seconds;
    position += velocity * seconds;
}

int ParticleSimulation::maxParticleCount() const {
    // Rate times the longest lifetime: 2.5 a second for at most 1.5 seconds is 3.75, rounded up to
    // 4. The comparison below also turns zero, negative and NaN products into 1.
    const double count = std::ceil(emission.rate * std::max(emission.lifetime.min, emission.lifetime.max));
    return count > 1 ? numbers::toInt32(std::min(count, PARTICLE_LIMIT)) : 1;
}

unsigned ParticleSimulation::formatFlags() const {
    unsigned flags = 0;
    for (const auto& modifier : modifiers) flags |= modifier.formatFlags();
    return flags;
}

VertexLayout ParticleSimulation::vertexLayout() const {
    // An attribute of size 0 takes no room: with SIZE and TIME alone the stride is 2 + 3 + 1 + 1 =
    // 7 floats.
    const auto floats = [flags = formatFlags()](unsigned flag, int size) { return flags & flag ? size : 0; };
    return {{2, 3, floats(ParticleFormat::SIZE, 1), floats(ParticleFormat::COLOR, 3), floats(ParticleFormat::TIME, 1),
             floats(ParticleFormat::VELOCITY, 3), floats(ParticleFormat::ROTATION, 1),
             floats(ParticleFormat::SPRITE_INDEX, 1)}};
}

void ParticleSimulation::step(double seconds, bool emitting, const Mat4& localToWorld) {
    const Mat4 toWorld = emission.inWorldSpace ? localToWorld : Mat4(1);
    for (Particle& particle : particles_) particle.advance(seconds);
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    // The limit may have shrunk since the last step. Births are appended, so the cut falls on the
    // latest.
    if (liveParticleCount() > maxParticleCount()) particles_.resize(maxParticleCount());

    // emit divides by the rate and by the seconds, so neither may be 0.
    if (emitting && emission.rate > 0 && seconds > 0) emit(seconds, toWorld);
    // Kept up to date without births too, or a resumed emission would spread its particles over
    // the whole way made meanwhile.
    lastOrigin_ = toWorld[3];
}

void ParticleSimulation::emit(double seconds, const Mat4& toWorld) {
    const Vec3 origin = toWorld[3];
    // Zero on the first step after a reset, and in local space, where the origin stays put.
    const Vec3 wayBack = lastOrigin_.value_or(origin) - origin;
    const int limit = maxParticleCount();
    // The fraction left over waits for the next step. At rate 10, a step of 0.25 s from 0 makes
    // 2.5 due: births aged 0.15 s and 0.05 s, with 0.5 carried on.
    for (birthsDue_ = std::min<double>(birthsDue_ + emission.rate * seconds, limit); birthsDue_ >= 1; --birthsDue_) {
        // The loop still counts this birth off: one that finds no room is dropped, not postponed.
        if (liveParticleCount() == limit) continue;
        const double age = (birthsDue_ - 1) / emission.rate;
        Particle particle = giveBirth(toWorld);
        particle.position += wayBack * std::min(age / seconds, 1.0);
        particle.advance(age);
        // A step can be longer than a short life; such a particle is never added.
        if (age < particle.lifetime) particles_.push_back(particle);
    }
}

ParticleSimulation::Particle ParticleSimulation::giveBirth(const Mat4& toWorld) const {
    const EmitterShape::Birth birth = emission.shape.draw();
    const Vec3 direction = startDirection(birth);
    const Vec3 velocity = direction * (emission.velocity ? emission.velocity->draw() : 0);
    Particle particle{transformPoint(toWorld, birth.position), transformDirection(toWorld, velocity),
                      emission.lifetime.draw()};
    for (const auto& modifier : modifiers) {
        switch (modifier.kind) {
            case ParticleModifier::Kind::StartColor: particle.color = modifier.color.draw(); break;
            case ParticleModifier::Kind::StartSize: particle.size = modifier.number.draw(); break;
            case ParticleModifier::Kind::StartRotation: particle.rotation = modifier.number.draw(); break;
            case ParticleModifier::Kind::StartSprite: particle.spriteIndex = modifier.number.draw(); break;
            default: break;  // Ramps are the shader's work.
        }
    }
    return particle;
}

Vec3 ParticleSimulation::startDirection(const EmitterShape::Birth& birth) const {
    switch (emission.direction) {
        case Emission::SHAPE: return birth.direction;
        case Emission::RANDOM: return randomDirection();
        case Emission::UP: return {0, 1, 0};
        // A zero vector has no direction and cannot be normalized.
        case Emission::OUTWARD: return birth.position == Vec3(0) ? randomDirection() : glm::normalize(birth.position);
        default: return Vec3(0);
    }
}

void ParticleSimulation::reset() {
    particles_.clear();
    birthsDue_ = 0;
    lastOrigin_.reset();
}

void ParticleSimulation::writeVertices(std::vector<float>& vertices) const {
    const unsigned flags = formatFlags();
    // All but the two corner coordinates, which are what tells the four vertices of a particle
    // apart.
    const int sharedFloats = vertexLayout().stride() - 2;
    // Nothing here grows the vector: it must already hold four strides for each live particle.
    float* out = vertices.data();
    const auto write = [&out](std::initializer_list<double> values) {
        for (const double value : values) *out++ = static_cast<float>(value);
    };
    for (const Particle& particle : particles_) {
        write({CORNERS[0].x, CORNERS[0].y});
        const float* shared = out;
        write({particle.position.x, particle.position.y, particle.position.z});
        if (flags & ParticleFormat::SIZE) write({particle.size});
        if (flags & ParticleFormat::COLOR) write({particle.color.r, particle.color.g, particle.color.b});
        // Below 1, and never a division by 0, since step has retired every particle whose age has
        // reached its lifetime.
        if (flags & ParticleFormat::TIME) write({particle.age / particle.lifetime});
        if (flags & ParticleFormat::VELOCITY) write({particle.velocity.x, particle.velocity.y, particle.velocity.z});
        if (flags & ParticleFormat::ROTATION) write({particle.rotation});
        if (flags & ParticleFormat::SPRITE_INDEX) write({particle.spriteIndex});
        for (int corner = 1; corner < VERTICES_PER_PARTICLE; ++corner) {
            write({CORNERS[corner].x, CORNERS[corner].y});
            out = std::copy_n(shared, sharedFloats, out);
        }
    }
}

}  // namespace scene3d
