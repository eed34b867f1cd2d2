#pragma once

#include "kernel/combatEffects/constants/EffectEnums.h"
#include "kernel/vo/common/TextureAtlasPresentation.h"

namespace kernel {

class CombatEffect;

using CombatEffects = std::vector<Ref<CombatEffect>>;

/// What the combat screen shows of an effect, or of a group of effects, as one icon.
class ICombatEffect : public virtual ITextureAtlasPresentation {
public:
    virtual EffectTypeE getType() const = 0;
    /// The share of its duration that has passed.
    virtual double progress() const = 0;
    virtual std::string headline() const = 0;
    /// The effects behind the icon.
    virtual CombatEffects sources() = 0;
    /// Older effects have lower indices.
    virtual std::uint32_t getEffectIndex() const = 0;
};

}  // namespace kernel
