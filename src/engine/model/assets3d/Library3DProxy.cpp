/*
 * Hands out the effects that fights share, from three sources: particle frames from an atlas,
 * emitters from a JSON library and projectiles from a scene. The lookups work on what the asset
 * manager holds at that moment and give null when the library or the entry is absent.
 */
#include "engine/model/assets3d/Library3DProxy.h"

#include "engine/parts/particles/ParticleAssembler.h"
#include "engine/utils/Asset3D.h"
#include "engine/utils/Asset3DManager.h"
#include "kernel/log/Logger.h"
#include "platform/scene3d/graph/Node.h"
#include "platform/scene3d/particles/ParticleSystemController.h"

namespace engine {

// Hits and emitters look their frames up only when they start, in the middle of a fight, so the particle pages are
// decoded as they load.
void Library3DProxy::loadParticles() {
    Asset3D::enqueueAtlasDecodedWhenLoaded(PARTICLE_ATLAS);
}

std::string Library3DProxy::getParticleTexture(const std::string& particle) {
    // An empty name falls back to "circle", giving "3d-particles/circle".
    return "3d-particles/" + (particle.empty() ? std::string("circle") : particle);
}

Ref<scene3d::ParticleSystemController> Library3DProxy::getParticleAssembler(const std::string& emitterName,
                                                                            scene3d::Node& target) {
    const runtime::Json* library = Asset3D::manager().getObject(EMITTER_LIBRARY);
    if (!library) return nullptr;
    const runtime::Json& description = (*library)["emitter"][emitterName];
    // An unknown emitter name ends here, before anything is built.
    if (!description.isObject()) return nullptr;
    try {
        const auto assembler = make<ParticleAssembler>(description);
        // Attached only after construction succeeded, so a description that the constructor
        // rejects leaves the target untouched and is merely logged.
        target.addController(*assembler);
        return assembler;
    } catch (const std::invalid_argument& error) {
        kernel::Logger::instance().log(kernel::LogLevelE::ERROR, "Library3DProxy",
                                       "emitter " + emitterName + ": " + error.what());
        return nullptr;
    }
}

Ref<scene3d::Node> Library3DProxy::getProjectile(const std::string& name) {
    scene3d::Group* library = Asset3D::manager().getScene(PROJECTILES);
    scene3d::Node* original = library ? library->find(name) : nullptr;
    // The copy leaves the library's own node in place for the next shot.
    return original ? original->clone() : nullptr;
}

bool Library3DProxy::hasObjectByPath(const std::string& url) const {
    // The emitter library is kept as a JSON object and not as a scene, so the base class's scene
    // lookup would not find it.
    if (url == EMITTER_LIBRARY) return Asset3D::manager().getObject(EMITTER_LIBRARY) != nullptr;
    return Assets3DProxy::hasObjectByPath(url);
}

}  // namespace engine
