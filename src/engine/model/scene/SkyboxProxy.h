#pragma once

#include "kernel/vo/fwd.h"
#include "platform/mvc/Proxy.h"

namespace scene3d {
class Mesh;
}

namespace engine {

/// The sky of one fight: a large textured cylinder around the arena, built once.
class SkyboxProxy final : public mvc::Proxy {
public:
    static constexpr auto DEFAULT_SKY = "3d-skybox/sky01";

    void setSkybox(kernel::CombatLocationVO* location);
    scene3d::Mesh& getSkybox();

protected:
    void onRemove() override;

private:
    Ref<kernel::CombatLocationVO> location_;
    Ref<scene3d::Mesh> skybox_;
};

}  // namespace engine
