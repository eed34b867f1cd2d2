#pragma once

#include "gui/components/grouping/GroupingOpponentsComponent.h"
#include "platform/mvc/Mediator.h"

namespace kernel {
struct TeamChances;
}

namespace gui {

/// Decides which opponents the grouping screen shows, which hidden and which it unlocks, labels them with their
/// chances, and tells the panel which team the fight has drawn.
class GroupingOpponentsMediator final : public mvc::Mediator<GroupingOpponentsComponent> {
protected:
    void onRegister() override;
    void onRemove() override;

private:
    void ownedSpecies(const std::vector<std::string>& skus);
    void opponentMonsters(const kernel::MonsterMap& monsters);
    void buildEntries();
    void chances(const kernel::TeamChances& chances);
    void combatData(kernel::CombatDataVO* data);
    void monsterTapped(kernel::MonsterVO* monster);
    void unlockPeak();

    std::optional<std::vector<std::string>> owned_;
    std::optional<kernel::MonsterMap> monsters_;
};

}  // namespace gui
