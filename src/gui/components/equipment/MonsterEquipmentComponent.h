#pragma once

#include "gui/toolkit.h"

namespace gui {

class RarityFrameComponent;

/// One skill, talent, item or mastery as a single stacked icon: its picture in a monster frame with rarity corners and
/// the badges of its state. It does not watch its equipment: an owner that wants a change shown sets it again.
class MonsterEquipmentComponent : public LayoutGroup {
public:
    static constexpr double SIZE = 45;

    /// With an equipment the icon sizes itself; without one its owner does.
    explicit MonsterEquipmentComponent(kernel::MonsterEquipmentVO* equipment = nullptr);
    void dispose() override;

    kernel::MonsterEquipmentVO* equipment() const { return equipment_; }
    void setEquipment(kernel::MonsterEquipmentVO* equipment);

    /// Read at the next update.
    bool showElement = true;

    // The parts' state, for the owner's checks.
    const std::string& picture() const;
    const std::string& elementTexture() const;
    bool lockShown() const;
    bool levelShown() const;
    bool outlineShown() const;
    bool plusShown() const;
    bool newShown() const;
    /// The words of the "new" badge, shown or not.
    std::string newText() const;
    bool cornersColoured() const;

protected:
    void initialize() override;

private:
    void update();

    Ref<kernel::MonsterEquipmentVO> equipment_;
    Ref<AtlasImageLoader> icon_;
    Ref<RarityFrameComponent> rarityFrame_;
    Ref<AtlasImageLoader> addIcon_;
    Ref<AtlasImageLoader> miniIcon_;
    Ref<AtlasImageLoader> frame_;
    Ref<AtlasImageLoader> elementIcon_;
    Ref<AtlasImageLoader> lock_;
    Ref<LayoutGroup> minLevel_;
    Ref<Label> minLevelLabel_;
    Ref<LayoutGroup> newFlag_;
    Ref<Label> newLabel_;
};

/// The element badge of combat equipment with an element; empty otherwise.
std::string equipmentElementTexture(const kernel::MonsterEquipmentVO& equipment);
/// A skill-like equipment with a chosen mastery.
bool hasChosenMastery(const kernel::MonsterEquipmentVO& equipment);

}  // namespace gui
