#pragma once

#include "gui/components/grouping/GroupingCollectionComponent.h"
#include "platform/mvc/Mediator.h"

namespace gui {

/// Fills the grouping screen's drawer with the player's monsters once the leveling table and the training points are
/// known, keeps the team marks current, and passes a picked monster on to the team.
class GroupingCollectionMediator final : public mvc::Mediator<GroupingCollectionComponent> {
protected:
    void onRegister() override;
    void onRemove() override;

private:
    void leveling(kernel::MonsterLevelingVO* levels);
    void trainingPoints();
    void collection(const kernel::MonsterList& monsters);
    void mark(kernel::MonsterVO* monster, bool team);
    void selected(kernel::MonsterVO* monster);

    Ref<kernel::MonsterLevelingVO> levels_;
    bool trainingPoints_ = false;
};

}  // namespace gui
