#pragma once

#include "gui/components/core/AnimatableLayerListProvider.h"

namespace assets {
class AtlasImage;
}
namespace display {
class MovieClip;
}
namespace gui {

class ClockComponent;
class LockComponent;
class LocationParticles;
class StageProgressBar;
class TutorialLayoutGroup;

/// Draws one location of a continent map in eight layers, each a part of its own in the map's list: shadow, plate with
/// progress ring and stars, picture, number plate and "new" sign, level plate with padlock and clock, texts, resource
/// sparkle, and the tap area. It plays the unlock sequence when a location that it drew locked is found open.
///
/// Each layer has one build and one refresh, paired in `recipes()`. The map drives it through
/// `LayerList::informProviders`: `updateLocation`, `toggleCooldownUpdate`, `harvestSpot` and `updateAppearance`.
class LocationIconProvider final : public AnimatableLayerListProvider, public ITutorialLayerListProvider {
public:
    /// The layers from the bottom of the map up: the map stacks all icons' shadows beneath all their plates, and so on.
    enum class Layer {
        Shadow,        ///< The ground shadow of a fight's picture.
        Background,    ///< The plate and its shadow, a stage's progress ring and stars; tutorials point at it.
        Picture,       ///< The location's picture or animation, open and locked.
        Signs,         ///< The round plate behind a stage's number, and the "new" sign.
        LockAndClock,  ///< The plate of the level that opens it, the padlock, and the clock of a rest.
        Labels,        ///< The stage's number, the level, the rest's countdown and "new", drawn over their plates.
        Particles,     ///< The resource's sparkle, where a harvest's reward flies from.
        TapArea,       ///< An invisible box over the plate and the picture, which takes the taps.
    };
    static constexpr int LAYERS = static_cast<int>(Layer::TapArea) + 1;
    /// The scale of the stage artwork on the map.
    static constexpr double SCALE_FACTOR = 0.35;
    static constexpr double UNLOCK_ANIMATION_DURATION = 1.5;
    static constexpr double UNLOCK_ICON_DELAY = 0.6;
    static constexpr double UNLOCK_ICON_TIME = 0.3;
    /// Minus the tap area's shift right and down from the icon's place: with its smaller size, the box keeps 2 inside
    /// the plate and the picture on every side.
    static constexpr double TOUCH_OFFSET = -2;

    /// Puts a layer's container at the location's map position, shows or hides it, lets it take touches or not, and
    /// starts the animations that the continent's positions file gives the location. The offset is the icon's, for the
    /// tap area.
    static void updateGeneric(kernel::LocationVO* location, DisplayObject& container, double offsetX = 0,
                              double offsetY = 0);
    /// Whether the location counts as locked, and whether its level restriction is in force.
    static bool isLocked(const kernel::LocationVO& location);
    static bool isLevelRestricted(const kernel::LocationVO& location);
    static std::string generateHighlightId(const kernel::LocationVO* location);
    /// The frames whose names start with the picture's name and "_", else with the picture's name, at 30 a second;
    /// null when there are none.
    static Ref<display::MovieClip> animationOf(const std::string& picture);
    /// Puts the animation on the frame scheduler and plays it, or stops it and takes it off.
    static void run(display::MovieClip* movie, bool running);

    void setVo(Object* vo) override;
    Ref<DisplayObject> createContent(int layerIndex) override;
    void destructor() override;
    bool isEnabled() const override { return enabled_; }
    void setIsEnabled(bool enabled) override;

    kernel::LocationVO* location() const;
    /// Whether the icon was last drawn locked, so that the one drawn next after a win can play the unlock.
    enum class LockState { NotDrawn, Open, Locked };
    LockState lockState() const { return lockState_; }
    bool showedUnlock() const { return showedUnlock_; }
    DisplayObject* layer(Layer layer) const { return containers_.at(static_cast<int>(layer)); }

    /// Refreshes decorations when `decorator` is set, every other location otherwise.
    void updateLocation(bool decorator);
    void toggleCooldownUpdate(bool enabled) { cooldownUpdateEnabled_ = enabled; }
    /// Makes this spot's sparkle the source of the harvest's reward animation.
    void harvestSpot(kernel::SpotVO& spot);
    void updateAppearance(kernel::LocationVO& location);
    LocationParticles* particles() const { return particles_; }
    LockComponent* padlock() const { return lock_; }
    ClockComponent* cooldownClock() const { return cooldownClock_; }

protected:
    void update() override;

private:
    struct Stars {
        Ref<assets::AtlasImage> earned;
        Ref<assets::AtlasImage> empty;
    };
    /// How one layer is made and how it is drawn again for the present state of the location.
    struct LayerRecipe {
        Layer layer;
        /// Makes the layer's parts in its inner group.
        void (LocationIconProvider::*build)(LayoutGroup& inner);
        void (LocationIconProvider::*refresh)();
        /// Whether the tap area is measured again after this layer is refreshed.
        bool remeasuresTapArea;
    };
    /// Every layer's recipe, in the order in which `update` refreshes them.
    static std::span<const LayerRecipe> recipes();
    static const LayerRecipe& recipeOf(Layer layer);

    /// Places the layer's group and refreshes it; the tap area places itself.
    void refreshLayer(Layer layer);
    /// Lets go of what the previous build of the layer left: its tweens, its push part and its clock.
    void forgetLayer(Layer layer);
    /// The layer's outer group; that of the background is the part that tutorials point at.
    Ref<LayoutGroup> makeContainer(Layer layer);
    Ref<LayoutGroup>& container(Layer layer) { return containers_[static_cast<int>(layer)]; }
    Ref<LayoutGroup>& inner(Layer layer) { return inner_[static_cast<int>(layer)]; }

    void buildShadow(LayoutGroup& inner);
    void refreshShadow();
    void buildBackground(LayoutGroup& inner);
    void refreshBackground();
    void buildPicture(LayoutGroup& inner);
    void refreshPicture();
    void buildSigns(LayoutGroup& inner);
    void refreshSigns();
    void buildLockAndClock(LayoutGroup& inner);
    void refreshLockAndClock();
    void buildLabels(LayoutGroup& inner);
    void refreshLabels();
    /// The particles are a group of their own, which takes the place of the inner group.
    void buildParticles(LayoutGroup& unused);
    void refreshParticles();
    void buildTapArea(LayoutGroup& inner);
    /// Places the tap area at the icon's offset and sizes it, and every push part with it, to the plate and picture.
    void refreshTapArea();

    /// The open and the locked picture and animation of the location, not yet added.
    void makePictures();
    void watchWait(kernel::LocationVO* location, bool watch);
    void onWaitChanged();
    void localesChanged();
    void onRewarding(bool rewarding);
    void interactedInTutorial(Object* vo);
    void addGlowRing(double delay);
    void pulseStar(assets::AtlasImage& star);
    Point iconOffset() const;

    std::array<Ref<LayoutGroup>, LAYERS> containers_;
    std::array<Ref<LayoutGroup>, LAYERS> inner_;
    Ref<TutorialLayoutGroup> tutorialGroup_;
    bool enabled_ = true;
    LockState lockState_ = LockState::NotDrawn;
    bool showUnlock_ = false;
    bool showedUnlock_ = false;
    bool cooldownUpdateEnabled_ = true;
    bool watchesLocales_ = false;
    bool rewardingInProgress_ = false;
    std::vector<Weak<LayoutGroup>> pushContainer_;
    Weak<kernel::LocationVO> watched_;

    Ref<assets::AtlasImage> shadowImg_;
    Ref<assets::AtlasImage> bkgShadow_, progressBack_, lockedBkg_, unlockedBkg_;
    Ref<StageProgressBar> progress_;
    std::array<Stars, 3> stars_;
    Ref<assets::AtlasImage> image_, imageLocked_;
    Ref<display::MovieClip> movie_, movieLocked_;
    Ref<assets::AtlasImage> numberBkg_;
    Ref<LayoutGroup> newSign_;
    Ref<AtlasImageLoader> levelBkg_;
    Ref<LockComponent> lock_;
    Ref<display::MovieClip> clockIcon_;
    Ref<LayoutGroup> numberBox_;
    Ref<Label> numberLabel_, levelLabel_, newLabel_;
    Ref<ClockComponent> cooldownClock_;
    Ref<LocationParticles> particles_;
    Ref<LayoutGroup> tapArea_;
};

}  // namespace gui
