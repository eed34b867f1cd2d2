#pragma once

#include <optional>

#include "kernel/combatEffects/effectActions/EffectAction.h"
#include "kernel/enums/enums.h"

namespace kernel {

/// One attempt to catch the target, with one seeded draw. The effect's id names the catch item.
class CatchEffectAction final : public EffectAction {
public:
    bool run(const EffectContext& context, ICombatSession& session) override;

    /// 0 or more. `external` is for the preview, which goes by the health and debuffs last recorded, writes no
    /// lines, and leaves out the certain catch that beginners get.
    double calculateChance(const std::string& itemId, const CombatMonsterVO& target, bool external = true) const;
    /// Whether the item is a catch item.
    bool isApplicable(const std::string& itemId, const CombatMonsterVO& target) const;

    bool isCaught() const { return isCaught_; }
    /// By how much the latest failed attempt missed.
    std::optional<CombatInfoTypeE> convertMissed() const { return convertMissed_; }

    int userLevel = 0;

private:
    double favourBeginners(double chance) const;

    bool isCaught_ = false;
    std::optional<CombatInfoTypeE> convertMissed_;
};

}  // namespace kernel
