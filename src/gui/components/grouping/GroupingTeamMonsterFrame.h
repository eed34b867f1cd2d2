#pragma once

#include "gui/components/core/LayoutGroupLocaled.h"

namespace gui {

class ResourceButton;
struct TeamSlotEntry;

/// The pop-over of an occupied place of the team: the monster's card between a details button above and swap and heal
/// buttons below. A touch outside it closes it; a finger that moves on the card starts a drag of the monster.
class GroupingTeamMonsterFrame final : public LayoutGroupLocaled {
public:
    static constexpr double MAIN_WIDTH = 84;
    static constexpr double MAIN_HEIGHT = 120;
    static constexpr double BUTTON_HEIGHT = 22;
    static constexpr double MOVE_SLOP = 10;
    static constexpr auto SELECT = "select";
    static constexpr auto HEAL = "heal";
    /// The details button's action has no name.
    static constexpr auto DETAILS = "";

    GroupingTeamMonsterFrame();
    void dispose() override;

    TeamSlotEntry* vo() const { return vo_; }
    void setVo(TeamSlotEntry* vo);
    /// Shows the frame beside the box (in the container's coordinates), kept between 0 and `maxY`.
    void show(const Rect& box, double maxY);
    void hide();
    bool shown() const { return visible(); }
    ResourceButton* healButton() const { return heal_; }

    Signal<std::string> onAction;
    Signal<const Touch&> onMove;

protected:
    void initialize() override;

private:
    void monsterUpdate();
    void rebuildCard();
    void followCard(TouchEvent& event);
    void followCatcher(TouchEvent& event);

    Ref<TeamSlotEntry> vo_;
    Ref<kernel::MonsterVO> shownMonster_;
    Ref<LayoutGroup> box_;
    Ref<LayoutGroup> card_;
    Ref<ResourceButton> swap_;
    Ref<ResourceButton> heal_;
    Ref<Button> details_;
    int cardTouch_ = -1;
    Point cardTouchStart_;
};

}  // namespace gui
