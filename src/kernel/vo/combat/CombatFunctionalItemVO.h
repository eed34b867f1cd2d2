#pragma once

#include "kernel/IDestructible.h"
#include "kernel/vo/common/TextureAtlasPresentation.h"
#include "kernel/vo/fwd.h"

namespace kernel {

class IFunctionalItemCombatFeedback;

/// One consumable in an item slot of the combat screen. Without an item its icon names are empty.
class CombatFunctionalItemVO final : public virtual IDestructible, public virtual ITextureAtlasPresentation {
public:
    CombatFunctionalItemVO(FunctionalItemVO* item, IFunctionalItemCombatFeedback* feedback);
    void destructor() override;

    FunctionalItemVO* item() const { return item_; }
    /// The preview of the item's effect, if it has one.
    IFunctionalItemCombatFeedback* feedback() const { return feedback_; }
    /// The slots sort by it, ascending: items without a size, then large, medium and small ones.
    int sorting() const;

    std::string atlasName() const override;
    std::string atlasNameDisabled() const;
    std::string textureName() const override;

private:
    Ref<FunctionalItemVO> item_;
    Ref<IFunctionalItemCombatFeedback> feedback_;
};

}  // namespace kernel
