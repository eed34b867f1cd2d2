#pragma once

#include "gui/components/core/LayoutGroupLocaled.h"
#include "gui/components/rewards/IRewardAnimationParticipant.h"
#include "gui/toolkit.h"
#include "gui/utils/MonsterEquipmentListUtils.h"

namespace gui {

class LayerList;

/// One equipment section of a monster: a header with the section's title (and, for the player's own monster, what it
/// wears) above a grid of four entries a row. Until the monster's equipment is complete the grid shows empty frames.
/// A tap on an entry raises `onSelected` with the equipment and the entry's top part.
class MonsterEquipmentListComponent : public LayoutGroupLocaled, public IRewardAnimationParticipant {
public:
    using MapGetter = MonsterEquipmentListUtils::EquipmentMap (*)(const kernel::MonsterVO&,
                                                                  const kernel::MonsterEquipmentVO*);

    static constexpr int COLUMNS = 4;
    static constexpr double GAP = 5;
    static constexpr double PADDING = 5;
    static constexpr double HEADER_HEIGHT = 18;
    static constexpr double LIST_TOP = 25;
    static constexpr double LIST_WIDTH = COLUMNS * 45 + (COLUMNS - 1) * GAP + 2 * PADDING;

    MonsterEquipmentListComponent(std::string kind, MapGetter getMap, unsigned maxSlots, unsigned defaultCount);
    void dispose() override;

    const std::string& kind() const { return kind_; }
    kernel::MonsterVO* monster() const { return monster_; }
    /// The same monster again changes nothing.
    void setMonster(kernel::MonsterVO* monster);
    bool tutorial() const { return tutorial_; }
    void setTutorial(bool tutorial);
    /// Reads the monster again; for an owner that changed `pointer`.
    void update();

    /// Handed to the map getter: the skill whose masteries a mastery section lists.
    Ref<kernel::MonsterEquipmentVO> pointer;

    void initRewardAnimation(kernel::AnimatedRewardE kind) override;
    void startRewardAnimation(int) override {}
    void completeRewardAnimation(bool force) override;

    const std::vector<Ref<Object>>& equipments() const { return equipments_; }
    LayerList& list() const { return *list_; }
    /// What the section wears, or what it may wear; the heading shows it after the title on the player's own monster.
    const std::string& subTitle() const { return subTitle_; }
    bool subTitleShown() const { return subTitleShown_; }
    /// The heading as shown: the title, and the sub-title joined to it as the language joins a label and its value.
    std::string heading() const;
    int rows() const;

    Signal<kernel::MonsterEquipmentVO*, DisplayObject*> onSelected;
    Signal<> onSetupDone;

protected:
    void initialize() override;

private:
    void watch(bool watching);
    void changed() { update(); }
    /// A section of one slot names what is worn: it follows its entries, which change without their monster.
    void watchEntries(bool watching);
    void entryChanged();
    void build();
    void refreshSubTitle();
    void showHeading();
    std::vector<std::string> comparable() const;
    void showEntries(std::vector<Ref<Object>> entries);
    void onEquipmentSelected(Object* vo, DisplayObject* part);

    std::string kind_;
    MapGetter getMap_;
    unsigned maxSlots_;
    unsigned defaultCount_;
    Ref<kernel::MonsterVO> monster_;
    bool tutorial_ = false;
    int lastOwnership_ = -1;
    bool built_ = false;
    std::vector<Ref<Object>> equipments_;
    std::vector<std::string> equippedComparable_;
    bool updateEnabled_ = true;
    int animations_ = 0;

    Ref<LayerList> list_;
    Ref<Label> heading_;
    std::string subTitle_;
    bool subTitleShown_ = false;
};

}  // namespace gui
