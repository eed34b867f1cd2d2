#pragma once

#include "gui/components/core/AnimatableLayerListProvider.h"
#include "gui/components/monster/MonsterItemParts.h"

namespace gui {

/// One monster as an item of a layer list, drawn as a card over five layers (`MonsterItemParts`). It follows the
/// monster's changes, lets a tutorial point at it, and plays its element's sparkle as the source of a reward for
/// its monster. Concrete providers name their highlight prefix.
class MonsterProvider : public AnimatableLayerListProvider,
                        public ITutorialLayerListProvider,
                        public IMonsterItemRules {
public:
    static constexpr int HUD_BKG_LAYER = MonsterItemParts::HUD_BKG_LAYER;
    static constexpr int MONSTERCARDS_LAYER = MonsterItemParts::MONSTERCARDS_LAYER;
    static constexpr int HUD_FRG_LAYER = MonsterItemParts::HUD_FRG_LAYER;
    static constexpr int LABEL_LAYER = MonsterItemParts::LABEL_LAYER;
    static constexpr int PARTICLE_LAYER = MonsterItemParts::PARTICLE_LAYER;
    static constexpr int LAYERS = MonsterItemParts::LAYERS;
    static constexpr double UNREGISTER_DELAY_MS = 50;

    double width() const { return MonsterItemParts::WIDTH; }
    double height() const { return MonsterItemParts::HEIGHT; }
    double paddingBottom() const { return MonsterItemParts::PADDING_BOTTOM; }

    Object* vo() const override;
    void setVo(Object* vo) override;
    void destructor() override;
    Ref<DisplayObject> createContent(int layerIndex) override;
    bool isEnabled() const override { return enabled_; }
    void setIsEnabled(bool enabled) override;

    kernel::MonsterVO* itemMonster() const override { return monster_; }

    /// Makes this item's sparkle the source of the coming reward when it shows that monster, and withdraws it
    /// otherwise.
    void rewarding(kernel::MonsterVO* monster);
    /// Lets the item pulse while it shows that monster, as a recommended choice.
    void onAddPrimary(kernel::MonsterVO* monster, bool withPush);
    void onRemovePrimary(kernel::MonsterVO* monster, bool withPush);

    MonsterItemParts& parts() const { return *parts_; }
    bool rewardingInProgress() const { return rewardingInProgress_; }

protected:
    void update() override;
    /// The item that a tutorial's tap reports.
    virtual Object* tutorialVO() const;

    Ref<kernel::MonsterVO> monster_;

private:
    void interactedInTutorial(Object* vo) { onTutorialInteraction.execute(vo); }
    void toggledInTutorial(bool cloned) { parts_->showClonedParts(!cloned); }
    void onRewarding(bool rewarding);
    void unregisterSource();
    void watch(bool watching);
    bool matches(const kernel::MonsterVO* monster) const;

    Ref<MonsterItemParts> parts_ = make<MonsterItemParts>(*this);
    bool enabled_ = true;
    bool rewardingInProgress_ = false;
    bool enabledAfterReward_ = true;
};

/// One opponent monster of a coming fight, as its lists show it. Owners derive their own records with more fields.
class OpponentEntry : public virtual Object {
public:
    Ref<kernel::MonsterVO> monster;
    /// Not revealed yet.
    bool hidden = false;
    bool locked = false;
    /// The player owns no monster of this kind; unknown shows the check mark.
    std::optional<bool> catchable;
};

/// An opponent of a coming fight. Its item is a record that can hide or lock the opponent; a green check marks a
/// kind that the player owns already.
class OpponentMonsterProvider : public MonsterProvider {
public:
    Object* vo() const override { return entry_; }
    void setVo(Object* vo) override;
    Ref<DisplayObject> createContent(int layerIndex) override;

    bool monsterIsVisible() const override;
    bool monsterIsLocked() const override;
    std::string modularRarityAtlas() const override;
    bool showHealth() const override;
    std::string trainingProgressStyle() const override;
    std::string atlasName() const override;
    std::string highlightPrefix() const override { return "OPPONENT_MONSTER_PROVIDER"; }

    bool checkmarkShown() const;

protected:
    Object* tutorialVO() const override { return entry_.get(); }

private:
    Ref<OpponentEntry> entry_;
    Ref<AtlasImageLoader> checkmark_;
};

}  // namespace gui
