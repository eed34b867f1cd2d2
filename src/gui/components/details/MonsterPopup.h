#pragma once

#include "gui/components/core/AnimatableLayerListProvider.h"
#include "gui/components/core/Popup.h"

namespace controls {
class Callout;
class ScrollContainer;
}  // namespace controls

namespace gui {

class LayerList;
class LayoutGroupCallout;
class MonsterDetailsLevelComponent;
class MonsterHealthPointsBar;
class MonsterPowerComponent;
class RarityFrameComponent;

/// One equipped skill, talent or item of the monster popup as a small framed icon, redrawn whenever its equipment
/// changes.
class MonsterPopupEquipmentProvider : public AnimatableLayerListProvider {
public:
    static constexpr int LAYERS = 4;
    static constexpr double SIZE = 30;

    Object* vo() const override;
    void setVo(Object* vo) override;
    void destructor() override;
    Ref<DisplayObject> createContent(int layerIndex) override;

    kernel::MonsterEquipmentVO* equipment() const { return equipment_; }
    /// The textures that the layer shows, bottom first: for checks.
    std::vector<std::string> texturesOf(int layerIndex) const;

protected:
    void update() override;

private:
    void watch(bool watching);
    void changed() { update(); }
    void fill(int layerIndex, LayoutGroup& part);

    Ref<kernel::MonsterEquipmentVO> equipment_;
    std::vector<Ref<LayoutGroup>> parts_;
};

/// Everything about one monster, to look at only: its card beside a scrolling list of its attributes and of the
/// skills, talents and items it wears. It fills in as the monster's detail arrives.
class MonsterPopup : public PopupNoFooter, public IAtlasInterested {
public:
    static constexpr double BOB_SECONDS = 0.5;
    static constexpr double BOB_SCALE = 1.15;

    explicit MonsterPopup(kernel::MonsterVO* monster);
    void dispose() override;

    kernel::MonsterVO* monster() const { return monster_; }
    void setMonster(kernel::MonsterVO* monster);

    std::vector<std::string> listAtlasInterest() const override;

    /// The sections shown, in order: "attributes", then "skill", "talent", "item" where one is worn.
    std::vector<std::string> sections() const { return sections_; }
    /// The skus of the section's entries, in order.
    std::vector<std::string> entriesOf(const std::string& kind) const;
    bool indicatorBobs() const;
    // The card's explanations, for checks.
    LayoutGroupCallout& infoIcon() const { return *info_; }
    LayoutGroupCallout& elementIcon() const { return *elementGroup_; }
    LayoutGroupCallout& rarityIcon() const { return *rarityGroup_; }
    std::string nameText() const;

protected:
    void initialize() override;
    void draw() override;

private:
    void watch(bool watching);
    void changed() { invalidate(Invalid::Data); }
    void redraw();
    Ref<LayoutGroup> buildCard();
    /// An icon on a corner of the card that explains itself when tapped.
    Ref<LayoutGroupCallout> cornerIcon(Ref<AtlasImageLoader>& icon);
    void drawCard(const kernel::MonsterVO& monster);
    void addSection(const std::string& titleKey, std::vector<Ref<Object>> entries, const std::string& kind);
    void onEquipmentTapped(Object* vo, DisplayObject* part);

    Ref<kernel::MonsterVO> monster_;
    Ref<AtlasImageLoader> rarityBack_;
    Ref<AtlasImageLoader> portrait_;
    Ref<MonsterHealthPointsBar> health_;
    Ref<MonsterPowerComponent> power_;
    Ref<RarityFrameComponent> rarityFrame_;
    Ref<LayoutGroupCallout> rarityGroup_;
    Ref<AtlasImageLoader> rarityIcon_;
    Ref<LayoutGroupCallout> elementGroup_;
    Ref<AtlasImageLoader> elementIcon_;
    Ref<Label> name_;
    Ref<LayoutGroupCallout> info_;
    Ref<MonsterDetailsLevelComponent> level_;
    Ref<AtlasImageLoader> indicator_;
    Ref<ScrollContainer> column_;
    std::vector<Ref<LayerList>> lists_;
    std::vector<std::string> sections_;
    std::map<std::string, std::vector<std::string>> entries_;
    Weak<controls::Callout> lastCallout_;
};

}  // namespace gui
