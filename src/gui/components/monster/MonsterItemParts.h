#pragma once

#include "gui/toolkit.h"

namespace gui {

class MonsterParticles;
class ProgressBarComponent;
class RarityFrameComponent;
class TutorialLayoutGroup;

/// What decides the look of a monster drawn as a list item. The layer-list provider and the scrolling list's renderer
/// answer these alike, and their subclasses override them.
class IMonsterItemRules : public virtual Object {
public:
    virtual kernel::MonsterVO* itemMonster() const = 0;
    virtual bool monsterIsVisible() const;
    virtual bool monsterIsLocked() const { return false; }
    virtual std::string modularRarityAtlas() const { return "hud/bkg"; }
    virtual bool showHealth() const { return true; }
    virtual double currentHealth() const;
    virtual double maxHealth() const;
    virtual std::string trainingProgressStyle() const { return "tp"; }
    virtual bool canUpgrade() const;
    virtual bool newFlagVisible() const { return false; }
    virtual std::string atlasName() const;
    /// The start of the ids by which tutorials point at an item; every concrete kind of item names its own.
    virtual std::string highlightPrefix() const;
};

/// The parts of one monster in a list, in five layers: background (a tutorial group), portrait, foreground (bars,
/// frames, icons, power badge), labels, and the element particles of a reward. The provider of a layer list hands out
/// the layers one by one; the renderer of a scrolling list stacks them. Both refresh through `refresh`.
class MonsterItemParts final : public Object {
public:
    static constexpr int HUD_BKG_LAYER = 0;
    static constexpr int MONSTERCARDS_LAYER = 1;
    static constexpr int HUD_FRG_LAYER = 2;
    static constexpr int LABEL_LAYER = 3;
    static constexpr int PARTICLE_LAYER = 4;
    static constexpr int LAYERS = 5;
    static constexpr double WIDTH = 70;
    static constexpr double HEIGHT = 100;
    static constexpr double PADDING_BOTTOM = 15;
    static constexpr double PARTICLE_SCALE = 0.35;
    static constexpr auto PLACEHOLDER_PREFIX = "MONSTER~PROVIDER~";

    /// A highlight id that no tutorial names.
    static std::string nextPlaceholderId();

    explicit MonsterItemParts(IMonsterItemRules& rules) : rules_(rules) {}
    void dispose();

    /// The outer group of a layer: the item's size, holding the layer's inner group, or the particles for layer 4.
    Ref<LayoutGroup> buildLayer(int index, Object* tutorialVO, const Callback<Object*>& onTutorial, bool enabled);

    /// Forgets what was last drawn, so that the next refresh sets everything again.
    void resetCaches();
    /// Draws the rules' present answers. Textures that follow the monster's identity change only with its ownership;
    /// the hint's tweens restart only when ownership, level or capped progress have changed.
    void refresh(bool enabled, Object* tutorialVO);
    /// Hides the parts that a tutorial's clone repeats.
    void showClonedParts(bool shown);
    void stopTweens();

    TutorialLayoutGroup* background() const { return background_; }
    LayoutGroup* inner(int index) const;
    MonsterParticles* particles() const { return particles_; }
    ProgressBarComponent* trainingBar() const { return xp_; }
    ProgressBarComponent* healthBar() const { return health_; }
    RarityFrameComponent* rarityFrame() const { return rarityFrame_; }
    const std::string& rarityTexture() const;
    const std::string& avatarTexture() const;
    const std::string& elementTexture() const;
    const std::string& cornerTexture() const;
    std::string levelText() const;
    std::string powerText() const;
    bool powerShown() const;
    bool newShown() const;
    bool shimmerShown() const;
    /// The layers' inner groups that take the press and the pulse.
    std::vector<DisplayObject*> pushedGroups() const;

private:
    void buildBackground(LayoutGroup& inner);
    void buildPortrait(LayoutGroup& inner);
    void buildForeground(LayoutGroup& inner);
    void buildLabels(LayoutGroup& inner);
    void setIdentity(kernel::MonsterVO& monster, bool enabled, Object* tutorialVO);
    void setPower(kernel::MonsterVO* monster);
    void setCorner(bool visible);
    void restartShimmer();
    void hideShimmer();

    IMonsterItemRules& rules_;
    int lastOwnership_ = -1;
    double lastProgress_ = -1;
    int lastLevel_ = -1;

    std::array<Ref<LayoutGroup>, LAYERS> inner_;
    Ref<TutorialLayoutGroup> background_;
    Ref<AtlasImageLoader> rarity_;
    Ref<AtlasImageLoader> avatar_;
    Ref<ProgressBarComponent> xp_;
    Ref<ProgressBarComponent> health_;
    Ref<LayoutGroup> shimmer_;
    Ref<AtlasImageLoader> leftReflection_;
    Ref<AtlasImageLoader> rightReflection_;
    Ref<RarityFrameComponent> rarityFrame_;
    Ref<AtlasImageLoader> element_;
    Ref<AtlasImageLoader> activity_;
    Ref<LayoutGroup> powerBkg_;
    Ref<AtlasImageLoader> powerFrame_;
    Ref<AtlasImageLoader> powerIcon_;
    Ref<AtlasImageLoader> newFlag_;
    Ref<Label> powerLabel_;
    Ref<Label> level_;
    Ref<LayoutGroup> newLabel_;
    Ref<MonsterParticles> particles_;
};

}  // namespace gui
