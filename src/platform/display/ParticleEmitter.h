#pragma once

#include <array>

#include "platform/display/DisplayObject.h"
#include "platform/display/FrameScheduler.h"
#include "platform/display/Texture.h"

namespace runtime {
class Xml;
}

namespace display {

/// The content of a ".pex" file, which docs/content.md describes.
struct EmitterDescription {
    /// A value drawn anew for each particle, evenly from `value - variance` to `value + variance`.
    struct Range {
        double value = 0;
        double variance = 0;

        double draw() const;
    };
    using Color = std::array<double, 4>;

    static EmitterDescription fromXml(const runtime::Xml& root);

    int maxParticles = 0;
    BlendMode blendMode = BlendMode::Normal;
    Range life{1}, x, y, speed, angle, gravityX, gravityY, startSize, endSize, rotation, spin;
    double fadeIn = 0;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 1};
};

/// Sprays copies of one texture while it is started and on the frame scheduler. It has no extent and takes no touches.
class ParticleEmitter final : public DisplayObject, public Animatable {
public:
    /// Without a description or a texture it shows nothing.
    ParticleEmitter(const runtime::Xml& description, Texture* texture);
    /// Also takes the emitter off the frame scheduler.
    void dispose() override;

    /// Emits for that long, by default without end.
    void start(double seconds = numbers::INFINITE) { secondsLeft_ = seconds; }
    /// The particles that are under way live on unless they are cleared.
    void stop(bool clearParticles = false);
    bool isEmitting() const { return secondsLeft_ > 0; }
    int numParticles() const { return lists::count(particles_); }

    /// Where new particles start, in the emitter's own coordinates.
    Point emitterPoint() const { return emitterPoint_; }
    void setEmitterPoint(Point point) { emitterPoint_ = point; }

    void advanceTime(double seconds) override;
    Rect localBounds() const override { return {}; }
    void paint(Painter& painter) override;

private:
    struct Particle {
        double age;
        double life;
        Point origin;
        Point velocity;
        Point gravity;
        double startSize;
        double endSize;
        double rotation;
        double spin;
    };

    Particle spawn(double age) const;
    void paintParticle(Painter& painter, const Particle& particle) const;

    EmitterDescription description_;
    Ref<Texture> texture_;
    Point emitterPoint_;
    double secondsLeft_ = 0;
    double particlesOwed_ = 0;
    std::vector<Particle> particles_;
};

}  // namespace display
