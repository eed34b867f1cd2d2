#pragma once

#include "platform/scene3d/graph/Controller.h"
#include "platform/scene3d/graph/Properties.h"
#include "platform/scene3d/particles/ParticleSimulation.h"

namespace scene3d {

class Material;
class Mesh;

/// Runs a particle system and turns its targets, which are meshes, into the display of it. The particles show the
/// diffuse map of a target's own material, also one that is set later. While none lives, the targets are hidden.
class ParticleSystemController : public Controller {
public:
    /// The key of such a controller in a scene file.
    static constexpr auto MK_ENTRY_NAME = "particlesSystemController";

    explicit ParticleSystemController(const Emission& emission = {});

    /// Builds a controller from a scene file's entry and attaches it to the node.
    static Ref<ParticleSystemController> fromObject(const runtime::Json& object, Node& node);
    runtime::Json toObject() const;
    Ref<ParticleSystemController> clone() const;
    Ref<Controller> forCopy() override { return clone(); }

    const Emission& emission() const { return simulation_.emission; }
    /// Sets the rate, lifetime, shape, start direction and speed, and the space that the particles live in.
    void setEmission(const Emission& emission);
    int liveParticleCount() const { return simulation_.liveParticleCount(); }
    /// What the controller publishes to the shader.
    Properties& dataProvider() const { return *dataProvider_; }

    const std::vector<ParticleModifier>& modifiers() const { return simulation_.modifiers; }
    const ParticleModifier* getModifier(ParticleModifier::Kind kind) const;
    /// Replaces a modifier of the same kind.
    void addModifier(const ParticleModifier& modifier);
    /// Throws if the system has none of that kind.
    void removeModifier(ParticleModifier::Kind kind);

    bool playing() const { return playing_; }
    void setPlaying(bool playing);
    void play();
    /// The particles freeze, and are still drawn.
    void pause() { setPlaying(false); }
    /// Removes every particle.
    void stop();

    /// Without it the living particles go on, and no more are born.
    bool emitting = true;
    void pauseEmission() { emitting = false; }
    void resumeEmission() { emitting = true; }

    /// Shows the targets' own geometry and material, until `enable`.
    void disable();
    void enable();

    /// Final. It does not give the targets their own look back: to keep one, remove the controller from it first.
    void dispose();

protected:
    void checkTarget(const Node& node) const override;
    void targetAdded(Node& node) override;
    void targetRemoved(Node& node) override;
    void update(double time) override;

private:
    struct Target {
        Weak<Mesh> mesh;
        Ref<Geometry> ownGeometry;
        Ref<Material> ownMaterial;
        bool ownFrustumCulling;
    };

    void showParticles(Mesh& mesh);
    void showOwnLook(const Target& target);
    void keepParticleGeometry(Mesh& mesh);
    void copyTextureProperty(const std::string& property, const Value& value);
    void setTargetsVisible(bool visible);
    void rebuildGeometry();
    void step(double seconds);

    ParticleSimulation simulation_;
    Ref<Geometry> geometry_;
    Ref<Properties> dataProvider_;
    Ref<Material> material_;
    std::vector<Target> meshes_;
    std::optional<double> lastTime_;
    bool playing_ = true;
    bool enabled_ = true;
    bool disposed_ = false;
};

}  // namespace scene3d
