#pragma once

#include <set>

#include "kernel/vo/fwd.h"
#include "support/kernel/KernelFixture.h"
#include "support/kernel/MessageRecorder.h"

namespace gpu {
class Bitmap;
}

namespace scene3d {
class Scene;
class Viewport;
}  // namespace scene3d

namespace support {

/// A file of the built content, as text.
std::string builtContentText(const std::string& path);
/// The regions of the loaded 3D atlases whose pages have been decoded.
std::set<std::string> regionsOnDecodedPages();

}  // namespace support

namespace engine {

class EngineModule;

/// The engine module over the built arenas and monsters, drawn offscreen. A recorder stands in for the other
/// modules: it opens the phases and watches what the engine sends.
class SceneFixture : public support::KernelFixture {
protected:
    SceneFixture();
    ~SceneFixture() override;

    /// Starts the module and opens the way into a fight at that stage, with these two monsters facing each other.
    void enterFight(const std::string& stage = "1_1_1", const std::string& playerSku = "Cindercub",
                    const std::string& opponentSku = "Puddlefin");
    void exitFight();
    /// The frame as the player would see it.
    gpu::Bitmap draw();
    /// The share of pixels that are neither black nor one flat colour.
    static double detailOf(const gpu::Bitmap& picture);

    kernel::CombatMonsterVO& player() const;
    kernel::CombatMonsterVO& opponent() const;

    Ref<support::MessageRecorder> shell = make<support::MessageRecorder>();
    Ref<scene3d::Scene> scene;
    Ref<scene3d::Viewport> viewport;
    Ref<EngineModule> module;
    Ref<kernel::CombatDataVO> combat;
    Ref<Object> driver;
};

}  // namespace engine
