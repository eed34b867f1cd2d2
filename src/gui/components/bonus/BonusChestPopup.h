#pragma once

#include "gui/components/core/Popup.h"
#include "kernel/enums/PlayerEnums.h"

namespace gui {

class ChestMonstersComponent;
class ChestRewardsComponent;

/// What one day's bonus chest may hold: its rarity and level, the possible rewards with their ranges, and the monsters
/// it may give, drawn for the player's side. It only informs and has no action.
class BonusChestPopup final : public PopupNoFooter {
public:
    explicit BonusChestPopup(kernel::BonusChestVO& chest);
    void dispose() override;

    kernel::BonusChestVO* chest() const { return chest_; }
    std::optional<kernel::UserSideE> userSide() const { return userSide_; }
    void setUserSide(kernel::UserSideE side);

    /// The summed chance of the chest's monster rewards, rounded up.
    static int monsterChance(kernel::BonusChestVO& chest);

    const std::string& monsterHeadline() const;
    std::string levelText() const;
    ChestRewardsComponent& rewards() const { return *rewards_; }
    ChestMonstersComponent& monsters() const { return *monsters_; }

protected:
    void createHeader() override;
    void initialize() override;
    void draw() override;

private:
    void redraw();

    Ref<kernel::BonusChestVO> chest_;
    std::optional<kernel::UserSideE> userSide_;
    Ref<AtlasImageLoader> chestPicture_;
    Ref<Label> level_;
    Ref<Label> monsterHeadline_;
    Ref<ChestRewardsComponent> rewards_;
    Ref<ChestMonstersComponent> monsters_;
};

}  // namespace gui
