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

/// Draws one location of a continent map in eight layers: shadow, plates with ring and stars, picture, number plate
/// and "new" sign, level plate with padlock and clock, texts, resource sparkle, and the tap area. It plays the unlock
/// sequence when a location that it drew locked is found open.
///
/// The map drives it through `LayerList::informProviders`: `updateLocation`, `toggleCooldownUpdate`, `harvestSpot` and
/// `updateAppearance`.
class LocationIconProvider final : public AnimatableLayerListProvider, public ITutorialLayerListProvider {
public:
    static constexpr int LAYERS = 8;
    /// The scale of the stage artwork on the map.
    static constexpr double SCALE_FACTOR = 0.35;
    static constexpr double UNLOCK_ANIMATION_DURATION = 1.5;
    static constexpr double UNLOCK_ICON_DELAY = 0.6;
    static constexpr double UNLOCK_ICON_TIME = 0.3;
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
    /// 1 locked, 0 open, -1 not drawn since the location was set.
    int lockState() const { return lockState_; }
    bool showedUnlock() const { return showedUnlock_; }
    DisplayObject* layer(int index) const { return containers_.at(index); }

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

    void refreshLayer(int index);
    void refreshShadow();
    void refreshBackground();
    void refreshPictures();
    void refreshForeground();
    void refreshFront();
    void refreshLabels();
    void refreshParticles();
    void updateTouchBait();
    /// Lets go of what the previous build of the layer left: its tweens, its push part and its clock.
    void forgetLayer(int layerIndex);
    /// The layer's outer group; that of layer 1 is the part that tutorials point at.
    Ref<LayoutGroup> makeContainer(int layerIndex);
    // One function for each layer's parts.
    void buildBackground(LayoutGroup& inner);
    void buildPictureLayer(LayoutGroup& inner);
    void buildNewSign(LayoutGroup& inner);
    void buildLockAndClock(LayoutGroup& inner);
    void buildLabels(LayoutGroup& inner);
    void buildParticles();
    void buildPictures();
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
    int lockState_ = -1;
    int lastLockState_ = -1;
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
    Ref<LayoutGroup> touchBait_;
};

}  // namespace gui
