#pragma once

#include "gui/components/core/LayoutGroupLocaled.h"

namespace kernel {
class CombatEffect;
class ICombatEffect;
}  // namespace kernel

namespace gui {

/// Explains an effect icon: the effect's picture and headline, then one row per source effect with its name, the
/// turns or uses left and its current impact in percent. Built once when first laid out.
class CombatEffectCallout final : public LayoutGroupLocaled {
public:
    static constexpr double WIDTH = 220;

    explicit CombatEffectCallout(kernel::ICombatEffect& effect);
    void dispose() override;

    /// What is left of a source effect, as the callout words it.
    static std::string durationText(const kernel::CombatEffect& effect);
    /// The current impact of a source effect, or empty when it names none.
    static std::string impactText(const kernel::CombatEffect& effect);

protected:
    void initialize() override;

private:
    void addHead(const kernel::ICombatEffect& effect);
    void addTable(kernel::ICombatEffect& effect);

    Ref<kernel::ICombatEffect> effect_;
};

}  // namespace gui
