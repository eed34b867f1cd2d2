#pragma once

#include <optional>

#include "kernel/enums/enums.h"
#include "kernel/vo/common/TitleVO.h"

namespace kernel {

/// Anything that a monster can do in a fight, as a callout describes it. Its numbers are shown only when above 0.
class ICombatActivityVO : public virtual ITitleDescription {
public:
    /// "skill", "mastery", "talent", "item" or "fi".
    virtual std::string activityKind() const = 0;
    /// Its state, such as "locked" or "equipped".
    virtual std::string activitySubKind() const = 0;
    virtual bool displayActivityKind() const = 0;
    virtual int minLevel() const = 0;
    virtual std::optional<ElementE> element() const = 0;
    virtual std::optional<RarityE> rarity() const = 0;
    /// Empty for none.
    virtual std::string miniGame() const = 0;
    virtual int activityDamage() const = 0;
    virtual int activityCharges() const = 0;
    virtual int activityCooldown() const = 0;
    virtual int activityCooldownMax() const = 0;
    /// A skill's chosen mastery, or null.
    virtual ICombatActivityVO* expanded() const = 0;
};

}  // namespace kernel
