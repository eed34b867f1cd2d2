#pragma once

#include "gui/components/core/LayoutGroupLocaled.h"

namespace gui {

class MonsterPowerComponent;
class ProgressBarComponent;
class RarityFrameComponent;

/// The standard picture of one monster: its rarity's back, its portrait, health, power, level and training, its
/// element and a corner icon (lock or arrow), and a ribbon for a new monster. Callers choose among the looks owned,
/// not owned, hidden (the monster is not available), locked (it cannot be had yet) and empty. The card follows its
/// monster's changes.
class MonsterCardComponent : public LayoutGroupLocaled {
public:
    static constexpr double WIDTH = 70;
    static constexpr double HEIGHT = 100;
    static constexpr double STRIP_HEIGHT = 15;
    static constexpr double HEIGHT_WITHOUT_STRIP = 85;

    explicit MonsterCardComponent(kernel::MonsterVO* monster = nullptr, bool withBkg = true, bool withUpgrades = true);
    void dispose() override;

    kernel::MonsterVO* monster() const { return monster_; }
    void setMonster(kernel::MonsterVO* monster);
    double forcedTrainingProgress() const { return forcedTrainingProgress_; }
    /// Replaces the monster's own progress on the training bar while it is a number.
    void setForcedTrainingProgress(double progress);
    bool withUpgrades() const { return withUpgrades_; }
    bool monsterHidden() const { return monsterHidden_; }
    void setMonsterHidden(bool hidden);
    bool monsterLocked() const { return monsterLocked_; }
    void setMonsterLocked(bool locked);

    // Read at the next redraw: set them before the monster or before a change of the hidden or locked look.

    /// The folder of the rarity back; "hud/bkg_grey" gives a grey one.
    std::string modularRarityAtlas = "hud/bkg";
    /// The arrow in the corner even in the hidden or locked look.
    bool avoidLock = false;
    bool monsterIsNew = false;
    /// A monster that the player does not own shows its grey portrait.
    bool recognizeOwnership = true;
    /// A free tag that travels with the card, such as the place that a dragged card came from.
    std::string piggy;

    // What the card shows, for its owners' layouts and for tests.
    const std::string& rarityTexture() const;
    const std::string& avatarTexture() const;
    const std::string& elementTexture() const;
    const std::string& cornerTexture() const;
    std::string levelText() const;
    bool ribbonShown() const;
    ProgressBarComponent& healthBar() const { return *health_; }
    /// Null without the bottom strip.
    ProgressBarComponent* trainingBar() const { return training_; }
    MonsterPowerComponent& powerBadge() const { return *power_; }
    RarityFrameComponent& rarityFrame() const { return *rarityFrame_; }

protected:
    void initialize() override;
    void draw() override;
    void localesChanged() override { invalidate(Invalid::Data); }

    /// The health bar's range; fights feed their own health in through an override.
    virtual double maxHp() const;
    virtual double hp() const;

private:
    static constexpr double POWER_SCALE = 0.75;
    static constexpr double POWER_Y_WITH_HEALTH = 11.5;
    static constexpr double POWER_Y_WITHOUT_HEALTH = 6;

    void watch(bool watching);
    void changed() { invalidate(Invalid::Data); }
    void redraw();
    void redrawEmpty();
    bool ownedByUser() const;
    double effectiveTrainingProgress() const;

    Ref<kernel::MonsterVO> monster_;
    double forcedTrainingProgress_ = numbers::NOT_SET;
    bool withBkg_;
    bool withUpgrades_;
    bool monsterHidden_ = false;
    bool monsterLocked_ = false;

    Ref<AtlasImageLoader> rarityBack_;
    Ref<AtlasImageLoader> avatar_;
    Ref<ProgressBarComponent> health_;
    Ref<ProgressBarComponent> training_;
    Ref<RarityFrameComponent> rarityFrame_;
    Ref<MonsterPowerComponent> power_;
    Ref<LayoutGroup> ribbon_;
    Ref<Label> level_;
    Ref<AtlasImageLoader> element_;
    Ref<LayoutGroup> cornerHolder_;
    Ref<AtlasImageLoader> corner_;
};

}  // namespace gui
