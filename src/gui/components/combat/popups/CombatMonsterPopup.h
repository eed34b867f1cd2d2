#pragma once

#include "gui/components/core/Popup.h"
#include "gui/components/monster/AttributeProvider.h"

namespace controls {
class Callout;
class ScrollContainer;
}  // namespace controls

namespace kernel {
class ICombatEffect;
}

namespace gui {

class LayerList;
class LayoutGroupCallout;
class MonsterHealthPointsBar;
class MonsterPowerComponent;
class RarityFrameComponent;

/// An attribute tile that shows the value the attribute has in the running fight, and says in its callout how the
/// fight changed it.
class CombatAttributeProvider final : public AttributeProvider {
protected:
    unsigned counterAmount() const override;
    std::string calloutText() const override;
};

/// One monster of a running fight: its card with health, power, owner and state, the effects on it, its attributes
/// as they stand in the fight and the actions it can use. For one of the player's resting monsters the footer button
/// brings it into the arena; it is usable only while the combat screen takes selections.
class CombatMonsterPopup final : public PopupWithUser, public IAtlasInterested {
public:
    static constexpr double GAP = 10;
    static constexpr double PADDING = 5;
    static constexpr double TILE = 30;
    static constexpr double LIST_WIDTH = 135;

    CombatMonsterPopup();
    void dispose() override;

    kernel::CombatMonsterVO* monster() const { return monster_; }
    void setMonster(kernel::CombatMonsterVO* monster);
    /// Absent for a monster tapped in a team list.
    const std::optional<std::vector<Ref<kernel::ICombatEffect>>>& effects() const { return effects_; }
    void setEffects(std::optional<std::vector<Ref<kernel::ICombatEffect>>> effects);

    std::vector<std::string> listAtlasInterest() const override;

    /// The sections shown in the scrolling column, in order: "effects", "attributes", "actions".
    std::vector<std::string> sections() const;
    LayerList* effectsList() const { return effectsList_; }
    LayerList* attributesList() const { return attributesList_; }
    LayerList* actionsList() const { return actionsList_; }
    const std::string& ownerCallout() const;
    /// The icons that explain the monster's owner, rarity and element when tapped.
    LayoutGroupCallout* ownerIcon() const { return ownerIcon_; }
    LayoutGroupCallout* rarityIcon() const { return rarityIcon_; }
    LayoutGroupCallout* elementIcon() const { return elementIcon_; }
    MonsterPowerComponent* power() const { return power_; }

protected:
    void initialize() override;
    void userUpdate() override;

private:
    void buildCard(LayoutGroup& column);
    Ref<LayoutGroup> section(const std::string& titleKey);
    void refreshMonster();
    void refreshEffects();
    void refreshOwner(const kernel::MonsterVO& monster);
    void onProcessing(bool isProcessing);
    void tappedAction(Object* item, DisplayObject* tile);
    void tappedEffect(Object* item, DisplayObject* tile);

    Ref<kernel::CombatMonsterVO> monster_;
    std::optional<std::vector<Ref<kernel::ICombatEffect>>> effects_;

    Ref<AtlasImageLoader> rarityBack_;
    Ref<AtlasImageLoader> avatar_;
    Ref<MonsterHealthPointsBar> health_;
    Ref<RarityFrameComponent> rarityFrame_;
    Ref<MonsterPowerComponent> power_;
    Ref<LayoutGroupCallout> rarityIcon_;
    Ref<LayoutGroupCallout> elementIcon_;
    Ref<LayoutGroupCallout> ownerIcon_;
    Ref<LayoutGroupCallout> infoIcon_;
    Ref<Label> name_;
    Ref<controls::ScrollContainer> column_;
    Ref<LayoutGroup> effectsHeader_;
    Ref<LayerList> effectsList_;
    Ref<LayoutGroup> attributesHeader_;
    Ref<LayerList> attributesList_;
    Ref<LayoutGroup> actionsHeader_;
    Ref<LayerList> actionsList_;
};

}  // namespace gui
