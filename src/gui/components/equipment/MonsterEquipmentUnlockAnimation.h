#pragma once

#include "gui/components/rewards/UnlockAnimation.h"

namespace gui {

/// An equipment's icon turning from its grey, locked look into its normal one, with the new flag.
class MonsterEquipmentUnlockAnimation : public UnlockAnimation {
public:
    static constexpr double SIZE = 45;

    explicit MonsterEquipmentUnlockAnimation(kernel::MonsterEquipmentVO& equipment);
    void dispose() override;

protected:
    Ref<LayoutGroup> createLocked() override;
    Ref<LayoutGroup> createUnlocked() override;

private:
    Ref<kernel::MonsterEquipmentVO> equipment_;
};

/// Announces in the middle of the screen that a monster's level has made a skill, talent or item available.
class MonsterEquipmentUnlockOverlayAnimation : public UnlockOverlayAnimation {
public:
    MonsterEquipmentUnlockOverlayAnimation(display::Container& layer, kernel::MonsterEquipmentVO& equipment);
    void dispose() override;

    kernel::MonsterEquipmentVO* equipment() const { return equipment_; }

protected:
    Ref<UnlockAnimation> createAnimation() override;
    std::string title() const override;
    std::string description() const override;

private:
    Ref<kernel::MonsterEquipmentVO> equipment_;
};

}  // namespace gui
