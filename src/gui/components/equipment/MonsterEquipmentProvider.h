#pragma once

#include "gui/components/core/AnimatableLayerListProvider.h"
#include "gui/toolkit.h"

namespace gui {

class RarityFrameComponent;
class TutorialLayoutGroup;

/// Draws one entry of an equipment list across the list's six layers: the frame, the picture, the reflection with
/// rarity corners and plus badge, the mini-game badge, the state marks (level badge, outline, element, lock, new
/// background) and the texts. An entry without equipment is an empty frame that stands for one still to come.
class MonsterEquipmentProvider : public AnimatableLayerListProvider, public ITutorialLayerListProvider {
public:
    static constexpr int LAYERS = 6;
    static constexpr double SIZE = 45;

    Object* vo() const override;
    void setVo(Object* vo) override;
    void destructor() override;
    Ref<DisplayObject> createContent(int layerIndex) override;

    bool isEnabled() const override { return enabled_; }
    void setIsEnabled(bool enabled) override;
    /// While false the entry keeps its look; true catches up.
    void enableUpdate(bool enabled);

    kernel::MonsterEquipmentVO* equipment() const { return equipment_; }
    TutorialLayoutGroup* hud() const { return hud_; }
    bool pulsing() const;

    /// Every placeholder's tutorial id is new.
    static unsigned placeholderCount() { return INSTANCE; }

protected:
    void update() override;

private:
    static inline unsigned INSTANCE = 0;
    static const core::OnReset forgetIds;

    void watch(bool watching);
    void changed() { update(); }
    bool hinted() const;
    bool locked() const;
    void hint(DisplayObject* part);
    void relayInteraction(Object* vo);
    void toggleTutorial(bool inTutorial);

    void updateHudBkg();
    void updateIcon();
    void updateHudIcons();
    void updateMiniIcon();
    void updateHudFrg();
    void updateLabels();

    Ref<kernel::MonsterEquipmentVO> equipment_;
    bool enabled_ = true;
    bool updateEnabled_ = true;
    bool inTutorial_ = false;

    Ref<TutorialLayoutGroup> hud_;
    Ref<LayoutGroup> iconPart_;
    Ref<AtlasImageLoader> icon_;
    Ref<LayoutGroup> hudIcons_;
    Ref<RarityFrameComponent> rarityFrame_;
    Ref<AtlasImageLoader> addIcon_;
    Ref<LayoutGroup> details_;
    Ref<AtlasImageLoader> miniIcon_;
    Ref<LayoutGroup> frg_;
    Ref<AtlasImageLoader> minLevel_;
    Ref<AtlasImageLoader> minLevelArrow_;
    Ref<AtlasImageLoader> frame_;
    Ref<AtlasImageLoader> elementIcon_;
    Ref<AtlasImageLoader> lock_;
    Ref<AtlasImageLoader> newFlag_;
    Ref<LayoutGroup> labels_;
    Ref<LayoutGroup> newLabel_;
    Ref<Label> newWord_;
    Ref<Label> minLevelLabel_;
};

}  // namespace gui
