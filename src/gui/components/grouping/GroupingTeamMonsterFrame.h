#pragma once

#include "gui/components/popout/MonsterSelectionFrame.h"
#include "kernel/utils/DeviceBack.h"

namespace gui {

class PushDecorator;
class ResourceButton;
struct TeamSlotEntry;

/// The frame over an occupied place of the team: the monster's card with its details button, and buttons to swap
/// the monster for another and to heal it. While it is open the back key closes it, as it closes a popup, before it
/// reaches the screen.
class GroupingTeamMonsterFrame final : public MonsterSelectionFrame, public kernel::IDeviceBackReceiver {
public:
    static constexpr double BUTTON_HEIGHT = 22;
    /// The action of the card itself, and of the heal button; the details button's has no name.
    static constexpr auto SELECT = "select";
    static constexpr auto HEAL = "heal";

    GroupingTeamMonsterFrame();
    void dispose() override;
    void goBack() override { hide(); }

    /// Grows out of the card's box, given in the parent's coordinates.
    void open(double cardX, double cardY, double cardWidth, double cardHeight);

    TeamSlotEntry* vo() const { return vo_; }
    void setVo(TeamSlotEntry* vo);
    ResourceButton* healButton() const { return heal_; }
    ResourceButton* swapButton() const { return swap_; }

protected:
    std::vector<Ref<Control>> generateBottomButtons() override;
    void monsterUpdate() override;
    double mainWidth() const override { return 84; }
    double mainHeight() const override { return 120; }

private:
    Ref<ResourceButton> button(const std::string& label, const std::string& action);

    Ref<TeamSlotEntry> vo_;
    Ref<ResourceButton> swap_;
    Ref<ResourceButton> heal_;
    Ref<PushDecorator> healDecorator_;
};

}  // namespace gui
