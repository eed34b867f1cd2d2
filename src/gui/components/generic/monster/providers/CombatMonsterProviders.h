#pragma once

// The reserve monsters of a fight as cards: their health bars show the health in this fight, and they never offer an
// upgrade.

#include "gui/components/monster/MonsterCardComponent.h"
#include "gui/components/monster/MonsterProvider.h"
#include "platform/runtime/EventLoop.h"

namespace gui {

/// A reserve monster of the player, whose list item is its `CombatMonsterVO`.
class CombatUserMonsterProvider final : public MonsterProvider {
public:
    Object* vo() const override;
    void setVo(Object* vo) override;
    void destructor() override;

    double currentHealth() const override;
    double maxHealth() const override;
    bool canUpgrade() const override { return false; }
    std::string highlightPrefix() const override { return "COMBAT_USER_MONSTER_PROVIDER"; }

private:
    void checkHealth();

    Ref<kernel::CombatMonsterVO> cm_;
    /// Each new monster gets one redraw once its fight health is known.
    bool doCheckHealth_ = false;
    runtime::Timer healthRetry_;
};

/// An opponent's reserve monster of the fight.
class CombatOpponentEntry final : public OpponentEntry {
public:
    Ref<kernel::CombatMonsterVO> combatMonster;
};

/// A reserve monster of the opponent, whose list item is a `CombatOpponentEntry`.
class CombatOpponentMonsterProvider final : public OpponentMonsterProvider {
public:
    void setVo(Object* vo) override;
    void destructor() override;

    double currentHealth() const override;
    double maxHealth() const override;
    bool canUpgrade() const override { return false; }
    std::string highlightPrefix() const override { return "COMBAT_OPPONENT_MONSTER_PROVIDER"; }

private:
    void checkHealth();

    Ref<kernel::CombatMonsterVO> cm_;
    runtime::Timer healthRetry_;
};

/// The card that follows the finger while a reserve monster is dragged onto the arena.
class CombatMonsterCardComponent final : public MonsterCardComponent {
public:
    kernel::CombatMonsterVO* combatMonster() const { return combatMonster_; }
    void setCombatMonster(kernel::CombatMonsterVO* monster);
    void dispose() override;

protected:
    double maxHp() const override;
    double hp() const override;

private:
    Ref<kernel::CombatMonsterVO> combatMonster_;
};

}  // namespace gui
