/*
 * Reads an emitter's settings from XML and runs its particles. `advanceTime` ages them, removes
 * those whose life is over and then adds new ones. A particle stores its starting values and its
 * age, from which `paint` works out place, size and colour afresh without changing anything. After
 * a plain `stop` the living particles still need `advanceTime` in order to fade out and go.
 */
#include "platform/display/ParticleEmitter.h"

#include "platform/core/numbers.h"
#include "platform/display/render/Painter.h"
#include "platform/runtime/EventLoop.h"
#include "platform/runtime/Xml.h"

namespace display {

namespace {

using Range = EmitterDescription::Range;
using Color = EmitterDescription::Color;

constexpr int PARTICLE_LIMIT = 2000;
constexpr double RADIANS_PER_DEGREE = numbers::PI / 180;

// Ties the name of a child element to the member it fills; a new range needs an entry here to be
// read.
constexpr std::pair<std::string_view, Range EmitterDescription::*> RANGES[] = {
    {"life", &EmitterDescription::life},
    {"x", &EmitterDescription::x},
    {"y", &EmitterDescription::y},
    {"speed", &EmitterDescription::speed},
    {"angle", &EmitterDescription::angle},
    {"gravityX", &EmitterDescription::gravityX},
    {"gravityY", &EmitterDescription::gravityY},
    {"startSize", &EmitterDescription::startSize},
    {"endSize", &EmitterDescription::endSize},
    {"rotation", &EmitterDescription::rotation},
    {"spin", &EmitterDescription::spin},
};

// A value that does not parse to a finite number gives the fallback, so the settings hold no NaN
// or infinity.
double numberOf(const runtime::Xml& element, std::string_view attribute, double fallback = 0) {
    const double value = numbers::parseFloat(element.attribute(attribute));
    return std::isfinite(value) ? value : fallback;
}

Color colorOf(const runtime::Xml& element) {
    // A missing element means opaque white.
    if (!element) return {1, 1, 1, 1};
    const std::uint32_t rgb = numbers::toUint32(numbers::parseInt(element.attribute("value"), 16));
    // The shift binds before the mask: FF8000 gives 1, 128 / 255 (about 0.502) and 0.
    const auto channel = [rgb](int shift) { return (rgb >> shift & 0xFF) / 255.0; };
    return {channel(16), channel(8), channel(0), std::clamp(numberOf(element, "alpha", 1), 0.0, 1.0)};
}

}  // namespace

// Spreads evenly to both sides: value 10 with variance 2 gives 8 to 12. Without variance no random
// number is used up.
double Range::draw() const {
    return variance == 0 ? value : value + variance * (runtime::random() * 2 - 1);
}

EmitterDescription EmitterDescription::fromXml(const runtime::Xml& root) {
    EmitterDescription description;
    // Clamped while still a double, before the conversion to an integer. Without the attribute the
    // limit is 0 and no particle is born.
    description.maxParticles = numbers::toInt32(std::clamp<double>(numberOf(root, "maxParticles"), 0, PARTICLE_LIMIT));
    description.blendMode = root.attribute("blend") == "add" ? BlendMode::Add : BlendMode::Normal;
    description.fadeIn = numberOf(root, "fadeIn");
    for (const auto& [name, member] : RANGES) {
        // A child that is absent leaves the member's default in place.
        if (const runtime::Xml element = root.child(name)) {
            description.*member = {numberOf(element, "value"), numberOf(element, "variance")};
        }
    }
    description.startColor = colorOf(root.child("startColor"));
    description.endColor = colorOf(root.child("endColor"));
    return description;
}

ParticleEmitter::ParticleEmitter(const runtime::Xml& description, Texture* texture)
    : description_(EmitterDescription::fromXml(description)), texture_(texture) {
    setBlendMode(description_.blendMode);
}

void ParticleEmitter::dispose() {
    stop(true);
    FrameScheduler::instance().remove(*this);
    DisplayObject::dispose();
}

void ParticleEmitter::stop(bool clearParticles) {
    secondsLeft_ = 0;
    // Drops the fraction of a particle still owed, so that it does not carry over into a later
    // start.
    particlesOwed_ = 0;
    if (clearParticles) particles_.clear();
}

void ParticleEmitter::advanceTime(double seconds) {
    // Ageing comes before the births, because a new particle already gets its age within this
    // frame from `spawn`.
    for (Particle& particle : particles_) particle.age += seconds;
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.life; });
    // The rate below divides by the life. Particles already out have been aged and removed by this
    // point, whether or not more are born.
    if (!isEmitting() || description_.life.value <= 0) return;

    // The rate is the one that keeps `maxParticles` alive. Births are spread over the frame, so that they do not clump.
    const double emitting = std::min({seconds, secondsLeft_, description_.life.value});
    secondsLeft_ -= seconds;
    // With a life of 2 seconds and 100 particles, a frame of 0.03 seconds owes 1.5: one is born
    // now and the half is carried over. As `emitting` is at most one life, a single frame adds no
    // more than `maxParticles`.
    particlesOwed_ += emitting / description_.life.value * description_.maxParticles;
    for (; particlesOwed_ >= 1; --particlesOwed_) {
        const Particle particle = spawn(emitting * runtime::random());
        // A particle that finds no room or is already over is dropped, yet counts as paid, so
        // births do not pile up. The age test also turns away a drawn life of 0 or less, by which
        // `paintParticle` would divide.
        if (numParticles() < description_.maxParticles && particle.age < particle.life) particles_.push_back(particle);
    }
}

// Chance enters a particle's course only here, at birth. The emitter point is added now, so moving
// it later leaves living particles on their paths. The draws follow the order of the fields, and
// reordering them changes what a given random sequence produces.
ParticleEmitter::Particle ParticleEmitter::spawn(double age) const {
    const double angle = description_.angle.draw() * RADIANS_PER_DEGREE;
    return {.age = age,
            .life = description_.life.draw(),
            .origin = emitterPoint_ + Point{description_.x.draw(), description_.y.draw()},
            .velocity = Point{std::cos(angle), std::sin(angle)} * description_.speed.draw(),
            .gravity = {description_.gravityX.draw(), description_.gravityY.draw()},
            .startSize = description_.startSize.draw(),
            .endSize = description_.endSize.draw(),
            .rotation = description_.rotation.draw() * RADIANS_PER_DEGREE,
            .spin = description_.spin.draw() * RADIANS_PER_DEGREE};
}

void ParticleEmitter::paint(Painter& painter) {
    if (!texture_) return;
    for (const Particle& particle : particles_) paintParticle(painter, particle);
}

void ParticleEmitter::paintParticle(Painter& painter, const Particle& particle) const {
    const double age = particle.age;
    // Runs from 0 to just under 1, since particles that reach their life are removed before
    // painting.
    const double progress = age / particle.life;
    const auto mixed = [&](int channel) {
        return std::lerp(description_.startColor[channel], description_.endColor[channel], progress);
    };
    // A mixed channel lies between 0 and 1, where rounding halves up is rounding them away from zero.
    const auto byte = [&](int channel) { return numbers::toUint32(numbers::round(mixed(channel) * 0xFF)); };
    // `fadeIn` is a share of the life, not seconds: at 0.25, a progress of 0.1 gives 0.4 of the
    // alpha. At 0 the test fails and nothing is divided by it.
    const double alpha = mixed(3) * (progress < description_.fadeIn ? progress / description_.fadeIn : 1);

    // Worked out from the age alone, so the path does not depend on the frame rate. A velocity of
    // 100 to the right and a downward gravity of 50 lead, after 2 seconds, to 200 across and 100
    // down.
    const Point position = particle.origin + particle.velocity * age + particle.gravity * (age * age / 2);
    const double rotation = particle.rotation + particle.spin * age;
    const double cosine = std::cos(rotation);
    const double sine = std::sin(rotation);
    // A variance can draw a size below 0, which is held at 0.
    const double width = std::max(0.0, std::lerp(particle.startSize, particle.endSize, progress));
    const double height = width * texture_->height() / texture_->width();
    // The rectangle is centred on the origin, so the particle turns about its middle before it is
    // moved to `position`.
    painter.within({cosine, sine, -sine, cosine, position.x, position.y}, alpha)
        .drawTexture(*texture_, {-width / 2, -height / 2, width, height}, byte(0) << 16 | byte(1) << 8 | byte(2));
}

}  // namespace display
