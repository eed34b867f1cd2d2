/*
 * Declares the screen for one monster and the state it keeps between refreshes. The model comes in
 * through the setters for monster, product, leveling data, training points and the tutorial flag,
 * and the player's choices go out through the `Signal` members, with the value objects concerned
 * as arguments. Change flags and last values sit next to the model, apart from the display parts.
 * The parts are held in `Ref` members and handed out as plain references, so they have to be built
 * before anyone asks for them.
 */
#pragma once

#include <optional>

#include "gui/components/core/Screen.h"

namespace controls {
class ScrollContainer;
}

namespace gui {

// The parts appear below only as `Ref` members and reference returns, so their names are enough
// here. Code that calls into a part needs that part's own header.
class LayerList;
class MonsterDetailsLevelComponent;
class MonsterDetailsNameComponent;
class MonsterEquipmentDetailsComponent;
class MonsterEquipmentListComponent;
class MonsterHealthPointsBar;
class MonsterPowerComponent;
class MonsterViewportComponent;
class PushDecorator;
class RarityFrameComponent;
class ResourceButton;
class TrainingPointsComponent;
class TutorialCalloutImageComponent;

/// One monster in full: its picture in a rarity frame with name, rarity, element, health and power; its attributes;
/// its level and training; and its skills, talents and items, each of which opens a card with its actions. From here
/// the player heals, upgrades or buys the monster. The screen only raises signals; its mediator sends the messages.
class MonsterDetailsScreen : public Screen {
public:
    static constexpr auto SCREEN_ID = "monsterDetails";
    static constexpr double MARGIN = 5;
    static constexpr double BOTTOM_ROW = 22;
    static constexpr double LISTS_GAP = 7.5;

    MonsterDetailsScreen();
    void dispose() override;

    // Hands out a plain pointer while the screen keeps its `Ref`, so the caller owns nothing. It
    // is null as long as no monster is set; `product()` and `levels()` work the same way.
    kernel::MonsterVO* monster() const { return monster_; }
    void setMonster(kernel::MonsterVO* monster);
    kernel::ProductVO* product() const { return product_; }
    void setProduct(kernel::ProductVO* product);
    kernel::MonsterLevelingVO* levels() const { return levels_; }
    void setLevels(kernel::MonsterLevelingVO* levels);
    unsigned trainingPoints() const { return trainingPoints_; }
    void setTrainingPoints(unsigned points);
    bool tutorial() const { return tutorial_; }
    void setTutorial(bool tutorial);

    /// Raises `onShowMonster` now, or as soon as there is a monster.
    void publishVisibleMonster();
    void hideDetails();

    std::vector<std::string> listAtlasInterest() const override;
    void registerRewardAnimationParticipants() override;
    void unregisterRewardAnimationParticipants() override;

    Signal<kernel::MonsterVO*> onShowMonster;
    Signal<kernel::MonsterVO*> onAnimate;
    Signal<kernel::MonsterVO*> onHeal;
    // Unlike the other purchase and healing signals, this one also carries the product, because
    // the monster alone does not say what is being bought.
    Signal<kernel::MonsterVO*, kernel::ProductVO*> onBuy;
    Signal<kernel::MonsterVO*> onUpgrade;
    Signal<kernel::MonsterEquipmentVO*> onEquipmentSelect;
    Signal<kernel::MonsterEquipmentVO*> onEquip;
    Signal<kernel::MonsterEquipmentVO*> onUnequip;
    Signal<MonsterDetailsScreen*> onEquipmentsSetup;

    // The parts, for checks and journeys.
    MonsterEquipmentListComponent& skills() const { return *lists_.at(0); }
    // The kinds are told apart only by their place in `lists_`: 0 is skills, 1 talents, 2 items.
    // Whatever fills the vector has to keep that order. `at` throws `std::out_of_range` for a list
    // that is not there yet.
    MonsterEquipmentListComponent& talents() const { return *lists_.at(1); }
    MonsterEquipmentListComponent& items() const { return *lists_.at(2); }
    MonsterEquipmentDetailsComponent& details() const { return *details_; }
    MonsterDetailsLevelComponent& levelBar() const { return *levelBar_; }
    TrainingPointsComponent& trainingBox() const { return *trainingBox_; }
    MonsterViewportComponent& monsterArea() const { return *viewport_; }
    MonsterDetailsNameComponent& namePlate() const { return *name_; }
    MonsterHealthPointsBar& healthBar() const { return *health_; }
    LayerList& attributes() const { return *attributes_; }
    ResourceButton& healButton() const { return *heal_; }
    ResourceButton& buyButton() const { return *buy_; }
    ResourceButton& upgradeButton() const { return *upgrade_; }
    // Returns the box `arrowBox_`, not the image `arrow_`.
    LayoutGroup& trainingArrow() const { return *arrowBox_; }
    bool arrowBounces() const;
    bool frozen() const { return frozen_; }

protected:
    void initialize() override;
    void draw() override;
    std::string backButtonHighlightId() const override { return "MONSTER_DETAILS_SCREEN_BACK"; }

private:
    bool fitLists();
    bool fitBottomRow();
    void watch(bool watching);
    // Goes straight to `refresh()` and does not set the field `monsterChanged_`, whose name
    // differs only by the underscore.
    void monsterChanged() { refresh(); }
    void refresh();
    void refreshMonster();
    void refreshTrainingPoints();
    void refreshPrice();
    Ref<LayoutGroup> buildFrame();
    Ref<LayoutGroup> buildBottomRow();

    void onListSelected(kernel::MonsterEquipmentVO* equipment, DisplayObject* entry);
    // The card's request passes straight out through the screen's own signal; the equipment is not
    // changed here, and the same holds for taking it off.
    void onDetailsEquip(kernel::MonsterEquipmentVO* equipment) { onEquip.execute(equipment); }
    void onDetailsUnequip(kernel::MonsterEquipmentVO* equipment) { onUnequip.execute(equipment); }
    void onListSetupDone();
    void onMonsterTouched();
    void onRewarding(bool rewarding);
    void onTrainingCounted(int total);
    void onHealTriggered();
    void onBuyTriggered();
    void onUpgradeTriggered();

    Ref<kernel::MonsterVO> monster_;
    Ref<kernel::ProductVO> product_;
    Ref<kernel::MonsterLevelingVO> levels_;
    unsigned trainingPoints_ = 0;
    bool tutorial_ = false;

    bool frozen_ = false;
    bool monsterChanged_ = false;
    // This and the next two fields start at -1, so that "nothing seen yet" cannot be mistaken for
    // a real value of 0.
    int lastLevel_ = -1;
    int lastComplexity_ = -1;
    int lastOwnership_ = -1;
    bool trainingPointsChanged_ = false;
    bool productChanged_ = false;
    // Belongs to `publishVisibleMonster()`: a request made before there is a monster has to be
    // remembered until one arrives.
    bool publishPending_ = false;
    // Only a number: `onListSetupDone()` takes no argument, so it is not told which list has
    // reported.
    unsigned listsSetUp_ = 0;

    Ref<LayoutGroup> leftPart_;
    Ref<LayoutGroup> bottomRow_;
    Ref<LayerList> attributes_;
    Ref<TrainingPointsComponent> trainingBox_;
    Ref<MonsterViewportComponent> viewport_;
    Ref<AtlasImageLoader> rarityBack_;
    Ref<AtlasImageLoader> picture_;
    Ref<MonsterHealthPointsBar> health_;
    Ref<MonsterPowerComponent> power_;
    Ref<MonsterDetailsNameComponent> name_;
    Ref<RarityFrameComponent> rarityFrame_;
    Ref<TutorialCalloutImageComponent> rarityIcon_;
    Ref<TutorialCalloutImageComponent> elementIcon_;
    Ref<MonsterDetailsLevelComponent> levelBar_;
    Ref<PushDecorator> levelDecorator_;
    Ref<ResourceButton> heal_;
    Ref<PushDecorator> healDecorator_;
    Ref<ResourceButton> buy_;
    Ref<PushDecorator> buyDecorator_;
    Ref<ResourceButton> upgrade_;
    Ref<PushDecorator> upgradeDecorator_;
    Ref<LayoutGroup> arrowBox_;
    /// The train button's padding as its style has it, before the bottom row makes room for the arrow.
    std::optional<Insets> trainPadding_;
    Ref<AtlasImageLoader> arrow_;
    Ref<ScrollContainer> scroller_;
    std::vector<Ref<MonsterEquipmentListComponent>> lists_;
    Ref<MonsterEquipmentDetailsComponent> details_;
};

}  // namespace gui
