#pragma once

#include "gui/components/combat/items/BaseGroupedFunctionalItemsComponent.h"
#include "kernel/vo/fwd.h"
#include "platform/mvc/Mediator.h"

namespace kernel {
class IFunctionalItemCombatFeedback;
}  // namespace kernel

namespace gui {

/// Fills a functional item group of the combat screen: which of the player's items of its kind are listed and in what
/// order, with a preview of their effect; the preconditions of their use, from the fight's state; whether the group is
/// the suggested move; and the message that uses the chosen item.
class BaseGroupedFunctionalItemsMediator : public mvc::Mediator<BaseGroupedFunctionalItemsComponent> {
public:
    /// The seven preconditions as the fight's active monsters meet them, in their fixed order.
    static void updatePreconditions(std::vector<Ref<kernel::PreconditionVO>>& preconditions,
                                    const kernel::CombatDataVO& data);

protected:
    explicit BaseGroupedFunctionalItemsMediator(std::string kind) : kind_(std::move(kind)) {}

    void onRegister() override;
    void onRemove() override;

    virtual BaseGroupedFunctionalItemsComponent& grouped() const { return view(); }
    /// One preview for the whole list.
    virtual Ref<kernel::IFunctionalItemCombatFeedback> generateFeedback();
    /// Keeps the side's new active monster and asks for a new list when it is another one.
    virtual void trackMonster(const kernel::CombatDataVO& data) = 0;
    /// Decides whether the group pulses as the suggested move.
    virtual void updateSuggestion() = 0;

    kernel::CombatDataVO* combatData() const { return combatData_; }
    bool combatStarted() const { return combatStarted_; }
    void monsterChanged() { changedMonster_ = true; }

private:
    void onItems(const kernel::FunctionalItemMap& items);
    void onCombatData(kernel::CombatDataVO* data);
    void onCombatStarted();
    void buildList();
    void refreshPreconditions();
    void use(kernel::CombatFunctionalItemVO* item);

    std::string kind_;
    Ref<kernel::CombatDataVO> combatData_;
    std::optional<kernel::FunctionalItemMap> items_;
    bool changedMonster_ = true;
    bool combatStarted_ = false;
};

/// Catch items, previewed by their chance against the opponent's active monster.
class GroupedConvertsMediator : public BaseGroupedFunctionalItemsMediator {
public:
    /// A chance above this suggests a catch.
    static constexpr double SUGGESTED_CHANCE = 65;
    /// So does an opponent below this share of its health.
    static constexpr double SUGGESTED_HEALTH = 0.1;

    GroupedConvertsMediator() : BaseGroupedFunctionalItemsMediator("Convert") {}

protected:
    Ref<kernel::IFunctionalItemCombatFeedback> generateFeedback() override;
    void trackMonster(const kernel::CombatDataVO& data) override;
    void updateSuggestion() override;

private:
    Ref<kernel::CombatMonsterVO> lastOpponent_;
};

/// Medi-packs, previewed by what they would heal of the player's active monster.
class GroupedMediPacksMediator : public BaseGroupedFunctionalItemsMediator {
public:
    GroupedMediPacksMediator() : BaseGroupedFunctionalItemsMediator("MediPack") {}

protected:
    Ref<kernel::IFunctionalItemCombatFeedback> generateFeedback() override;
    void trackMonster(const kernel::CombatDataVO& data) override;
    void updateSuggestion() override;

private:
    Ref<kernel::CombatMonsterVO> lastPlayer_;
};

/// Attaches the mediators of the combat screen's two item groups.
void mediateFunctionalItemGroups(const mvc::Actor& actor, GroupedConvertsComponent& converts,
                                 GroupedMediPacksComponent& mediPacks);

}  // namespace gui
