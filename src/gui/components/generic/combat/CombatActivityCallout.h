#pragma once

#include "gui/components/core/LayoutGroupLocaled.h"

namespace kernel {
class ICombatActivityVO;
}

namespace gui {

/// The content of the callout that explains what a monster can do in a fight (a skill of the action bar, an item,
/// a piece of equipment): its title and badges, its kind, rarity, damage, element, charges and cooldown, its
/// description, and the mastery that changes it. A snapshot: it is built once and does not follow later changes.
/// A fact whose value has no text in the player's language is left out, rather than shown as a label alone.
class CombatActivityCallout final : public LayoutGroupLocaled {
public:
    static constexpr double WIDTH = 175;

    CombatActivityCallout(kernel::ICombatActivityVO& activity, kernel::MonsterVO& monster);

protected:
    void initialize() override;
    void draw() override;

private:
    void addHeader(const kernel::ICombatActivityVO& activity);
    void addFacts(const kernel::ICombatActivityVO& activity, const kernel::MonsterVO& monster);
    void addFact(LayoutGroup& column, const std::string& text);
    void addSeparator();
    void stackFactsWhereTheyMeet();

    Ref<kernel::ICombatActivityVO> activity_;
    Ref<kernel::MonsterVO> monster_;
    Ref<LayoutGroup> leftFacts_;
    Ref<LayoutGroup> rightFacts_;
    double columnsTop_ = 0;
};

/// A value that an activity's mastery changes, as the callout names it: "40 (+10)" and the new value. `kind`, the
/// activity's, picks the text of `key` that is worded for that kind where there is one.
std::string changedValueText(const std::string& key, int base, int expanded, const std::string& kind = {});
/// The cooldown line: whether it is cooling down now, and its length, as changed by the mastery.
std::string cooldownText(const kernel::ICombatActivityVO& activity);

}  // namespace gui
