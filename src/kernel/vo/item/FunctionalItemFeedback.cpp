/*
 * Builds the short texts that tell what an item would do to one monster. The catch preview
 * computes its chance on demand. The medi-pack preview takes two steps: isApplicable starts
 * loading the effect description and answers without it, and getText uses the description once it
 * is stored under the item's id.
 */
#include "kernel/vo/item/FunctionalItemFeedback.h"

#include "assets/Asset.h"
#include "kernel/combatEffects/effectActions/CatchEffectAction.h"
#include "kernel/combatEffects/formulas/HealingFormulas.h"
#include "kernel/utils/StringUtils.h"
#include "kernel/vo/combat/ActionVO.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/item/FunctionalItemVO.h"

namespace kernel {

using assets::Asset;

FeedbackCatchChanceVO::FeedbackCatchChanceVO(CatchEffectAction* action, CombatMonsterVO& opponent)
    : action_(action), opponent_(opponent) {}

std::string FeedbackCatchChanceVO::getText(const std::string& itemId) {
    // Rounds down, then clamps: a chance of 0.187 shows 18, and one of 1.3 shows 100.
    const double percentage = std::floor(action_->calculateChance(itemId, *opponent_) * 100);
    return StringUtils::formatPercent(numbers::clamp(percentage, 0, 100));
}

bool FeedbackCatchChanceVO::isApplicable(FunctionalItemVO& item) {
    // Ask this before getText, which uses action_ without a null test of its own.
    return action_ && action_->isApplicable(item.id, *opponent_);
}

FeedbackMediPackHealingVO::FeedbackMediPackHealingVO(HealingMedipackbasedFormula* formula, CombatMonsterVO& monster)
    : formula_(formula), monster_(monster) {}

std::string FeedbackMediPackHealingVO::getText(const std::string& itemId) {
    formula_->addDefault("α", 1);
    formula_->addDefault("β", 0);
    takeParameters(descriptions_.get(itemId));
    return "+" + numbers::toText(formula_->calculateEffect(*monster_));
}

void FeedbackMediPackHealingVO::takeParameters(const runtime::Xml& description) {
    for (const auto& formula : description.descendants("formular")) {
        // The target is read two elements above the formula; formulas for other targets add
        // nothing.
        const bool healsSelf = formula.parent().parent().attribute("value") == "TARGET_SELF_SINGLE";
        if (healsSelf && formula.attribute("name") == "HealingMedipackbased") formula_->addParameters(formula);
    }
}

bool FeedbackMediPackHealingVO::isApplicable(FunctionalItemVO& item) {
    const std::string path = ActionVO::descriptionPath(item.impactId);
    if (!Asset::provider().hasKey(path)) return false;

    if (!Asset::manager().xml(path)) Asset::enqueueWithName(path, path);
    // The captured Ref keeps the item alive until the callback has run. The description is stored
    // before radio fires, so a listener that calls getText finds it.
    Asset::loadQueue(bind(this, [this, path, held = Ref(item)] {
        descriptions_.set(held->id, Asset::manager().xml(path));
        held->radio.execute();
    }));
    return true;
}

}  // namespace kernel
