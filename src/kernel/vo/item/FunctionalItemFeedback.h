#pragma once

#include "kernel/vo/fwd.h"
#include "kernel/vo/item/IFunctionalItemCombatFeedback.h"
#include "platform/runtime/Xml.h"

namespace kernel {

class CatchEffectAction;
class HealingMedipackbasedFormula;

/// Previews a catch item: its chance against one monster, such as "18%".
class FeedbackCatchChanceVO final : public IFunctionalItemCombatFeedback {
public:
    FeedbackCatchChanceVO(CatchEffectAction* action, CombatMonsterVO& opponent);

    CatchEffectAction* action() const { return action_; }
    std::string getText(const std::string& itemId) override;
    bool isApplicable(FunctionalItemVO& item) override;

private:
    Ref<CatchEffectAction> action_;
    Ref<CombatMonsterVO> opponent_;
};

/// Previews a medi-pack: what it would heal of one monster, such as "+60".
class FeedbackMediPackHealingVO final : public IFunctionalItemCombatFeedback {
public:
    FeedbackMediPackHealingVO(HealingMedipackbasedFormula* formula, CombatMonsterVO& monster);

    HealingMedipackbasedFormula* formula() const { return formula_; }
    /// "+0" until the item's effect description has loaded.
    std::string getText(const std::string& itemId) override;
    /// Starts loading the item's effect description; the item's `radio` fires when it is there.
    bool isApplicable(FunctionalItemVO& item) override;

private:
    void takeParameters(const runtime::Xml& description);

    Ref<HealingMedipackbasedFormula> formula_;
    Ref<CombatMonsterVO> monster_;
    OrderedMap<std::string, runtime::Xml> descriptions_;
};

}  // namespace kernel
