#pragma once

#include "gui/components/grouping/GroupingTeamComponent.h"
#include "gui/view/core/MediatorWithUser.h"

namespace gui {

/// Owns the team that the player assembles on the grouping screen: seats the saved offense team, applies the taps,
/// drags and picks, keeps the collection's marks current, and saves the team when the fight starts or the screen goes.
class GroupingTeamMediator final : public MediatorWithUser<GroupingTeamComponent> {
public:
    static constexpr int SLOTS = 3;
    static constexpr int NO_SLOT = -1;

    int selectedSlot() const { return selectedSlot_; }
    kernel::MonsterVO* slot(int number) const { return slots_.at(number - 1); }

protected:
    void onRegister() override;
    void onRemove() override;
    void handleUser(kernel::UserVO* user) override;

private:
    void checkTeam(kernel::UserVO& user);
    void handleUserMonsters(const kernel::MonsterList& monsters);
    void updateList();
    void addToGrouping(kernel::MonsterVO* monster);
    void removeFromGrouping();
    void selected(int slot);
    void removed(int slot);
    void dropped(int slot, kernel::MonsterVO* monster);
    void swapped(int target, kernel::MonsterVO* targetMonster, int origin, kernel::MonsterVO* dragged);
    void edit(kernel::MonsterVO* monster);
    void heal(kernel::MonsterVO* monster);
    void updateTeam();
    bool teamValid() const;
    void connectPanel(bool connect);

    std::array<Ref<kernel::MonsterVO>, SLOTS> slots_{};
    std::array<std::optional<std::string>, SLOTS> savedIds_{};
    std::vector<Ref<TeamSlotEntry>> entries_;
    Ref<kernel::UserVO> user_;
    int selectedSlot_ = NO_SLOT;
    bool autoFillTeam_ = false;
    bool autoFilledTeam_ = false;
};

}  // namespace gui
