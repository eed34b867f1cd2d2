#pragma once

#include "engine/model/assets3d/Assets3DProxy.h"

namespace kernel {
class MonsterVO;
}

namespace engine {

/// Loads monster models and hands them out prepared: element circle, skin, animation labels, the idle loop, and no
/// placement of their own.
class MonstersProxy final : public Assets3DProxy {
public:
    static constexpr auto ELEMENT_CIRCLE = "elementCircle";

    /// The cached model, or a copy of it; null when it is not loaded.
    Ref<scene3d::Group> getMonsterByPath(const kernel::MonsterVO& monster, bool clone = false);
    /// Looks up every texture that the monster's model may show in a fight, its element circle and both colours of
    /// its skin, so that their pages are decoded in the fight's loading and not when it comes in or changes colour.
    static void prepareTextures(const kernel::MonsterVO& monster);

protected:
    AssetOptions generateParserOptions(const std::string&) override { return {}; }

private:
    static void addElementCircle(scene3d::Group& model, const std::string& texturePath);
};

}  // namespace engine
