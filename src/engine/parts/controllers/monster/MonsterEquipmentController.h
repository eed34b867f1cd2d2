#pragma once

#include <optional>
#include <vector>

#include "kernel/vo/monster/TextureVO.h"
#include "platform/scene3d/graph/Controller.h"

namespace engine {

/// Dresses a monster's model with its skin: the atlas region of the skin layer, for its own side or, once converted
/// by a catch, for the other one. A copy of a model gets a controller of its own.
class MonsterEquipmentController final : public scene3d::Controller {
public:
    explicit MonsterEquipmentController(const std::vector<kernel::TextureVO>& texturePathList,
                                        bool cloneMaterial = false);

    /// Wears the other side's colours.
    void setConverted(bool converted);
    bool converted() const { return converted_; }
    void resetTextures(const std::vector<kernel::TextureVO>& texturePathList);
    void updateTexture(const std::vector<kernel::TextureVO>& texturePathList);

    Ref<Controller> forCopy() override { return nullptr; }

protected:
    void targetAdded(scene3d::Node& node) override;

private:
    void apply();
    void dress(scene3d::Node& model, const std::string& textureName);

    std::optional<std::vector<kernel::TextureVO>> textures_;
    bool converted_ = false;
    bool invalidate_ = false;
    bool cloneMaterial_;
};

}  // namespace engine
