#pragma once

#include "gui/components/core/LayoutGroupLocaled.h"

namespace kernel {
class CombatFunctionalItemVO;
class PreconditionVO;
}  // namespace kernel

namespace gui {

class DropDownLayerList;

/// A drop-down of the combat screen for one kind of functional item: a button with the kind's icon and the number in
/// hand, which slides up a column of item slots. It only shows and reports; its mediator fills it.
class BaseGroupedFunctionalItemsComponent : public LayoutGroupLocaled {
public:
    static constexpr Invalid INVALIDATION_FLAG_PRE_CONDIDION = ownFlag(0);
    static constexpr double WIDTH = 34;
    static constexpr double BUTTON_HEIGHT = 34;
    static constexpr double ICON_SIZE = 24;
    static constexpr double GAP = 2;

    void dispose() override;

    const std::string& kind() const { return kind_; }
    bool tutorial() const { return tutorial_; }
    const std::vector<Ref<kernel::CombatFunctionalItemVO>>& list() const { return list_; }
    void setList(std::vector<Ref<kernel::CombatFunctionalItemVO>> list);
    bool primary() const { return primary_; }
    void setPrimary(bool primary);
    void setIsEnabled(bool enabled) override;
    /// The mediator has changed `preconditions`.
    void updatedPreconditions();

    const std::optional<std::string>& unfulfilledPrecondition() const { return unfulfilledPrecondition_; }
    bool enabledByPrecondition() const { return enabledByPrecondition_; }
    DropDownLayerList* dropList() const { return dropList_; }
    /// The number on the button.
    double count() const;

    /// The monster the items are used on; set by the combat screen.
    Ref<kernel::CombatMonsterVO> monster;
    /// The current state of every type of precondition; set and updated by the mediator, destroyed by the group.
    std::vector<Ref<kernel::PreconditionVO>> preconditions;
    /// With the item chosen.
    Signal<kernel::CombatFunctionalItemVO*> onSelected;

protected:
    BaseGroupedFunctionalItemsComponent(std::string kind, bool tutorial);
    void initialize() override;
    void draw() override;

private:
    void itemsChanged() { invalidate(Invalid::Data); }
    void listen(bool listen);
    void drawData();
    void drawPreconditions();
    void selected(Object* item, DisplayObject* slot);
    void explained(Object* item, DisplayObject* slot);
    void enableDropDown();

    std::string kind_;
    bool tutorial_;
    std::vector<Ref<kernel::CombatFunctionalItemVO>> list_;
    bool primary_ = false;
    std::optional<std::string> unfulfilledPrecondition_;
    bool enabledByPrecondition_ = true;
    Ref<DropDownLayerList> dropList_;
};

/// The catch items.
class GroupedConvertsComponent final : public BaseGroupedFunctionalItemsComponent {
public:
    explicit GroupedConvertsComponent(bool tutorial) : BaseGroupedFunctionalItemsComponent("Convert", tutorial) {}
};

/// The medi-packs.
class GroupedMediPacksComponent final : public BaseGroupedFunctionalItemsComponent {
public:
    explicit GroupedMediPacksComponent(bool tutorial) : BaseGroupedFunctionalItemsComponent("MediPack", tutorial) {}
};

}  // namespace gui
