#pragma once

#include "engine/model/assets3d/Assets3DProxy.h"

namespace scene3d {
class Node;
class ParticleSystemController;
}  // namespace scene3d

namespace engine {

/// The shared effects of every fight: the projectile scene, the emitter library and the particle atlas. It only
/// queues; its files load with the next run that somebody starts.
class Library3DProxy final : public Assets3DProxy {
public:
    static constexpr auto EMITTER_LIBRARY = "mk/library/emitter_library.json";
    static constexpr auto PROJECTILES = "mk/library/projectiles.mk";
    static constexpr auto PARTICLE_ATLAS = "assets/{D}x/3d-particles";

    static void loadParticles();
    void loadEmitters() { addToLoad(EMITTER_LIBRARY); }
    void loadProjectilesLibrary() { addToLoad(PROJECTILES); }

    static std::string getParticleTexture(const std::string& particle);
    /// A new emitter for the library's entry of that name, attached to the mesh; null when the library lacks it.
    static Ref<scene3d::ParticleSystemController> getParticleAssembler(const std::string& emitterName,
                                                                       scene3d::Node& target);
    /// A copy of the first node of that name in the projectile scene; null when there is none.
    Ref<scene3d::Node> getProjectile(const std::string& name);

    bool hasObjectByPath(const std::string& url) const override;

protected:
    AssetOptions generateParserOptions(const std::string&) override { return {}; }
};

}  // namespace engine
