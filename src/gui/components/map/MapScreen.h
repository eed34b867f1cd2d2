#pragma once

#include "gui/components/core/viewRoles.h"
#include "gui/toolkit.h"
#include "platform/controls/scroll/ScrollContainer.h"

namespace assets {
class AtlasImage;
}

namespace gui {

class AvatarLocator;
class LayerList;
class SpotLocator;

/// The scrollable picture of the current continent: three layers of location icons (ground, environment, sky), the
/// player's marker and a pin over each harvestable spot. When the player comes back after something was unlocked or
/// fought elsewhere, it walks the marker there and lets the icons play their unlock animations. Taps leave it as
/// `onLocationSelected`.
class MapScreen final : public controls::ScrollContainer, public IWithUser, public IAtlasInterested {
public:
    static constexpr double MIN_SCALE = 1.3;
    static constexpr double AUTO_SCROLL_DELAY = 0.5;
    static constexpr double SCROLL_SECONDS = 0.5;
    static constexpr double ENABLE_DELAY = 2;

    MapScreen();
    void dispose() override;

    kernel::ContinentVO* continent() const { return continent_; }
    void setContinent(kernel::ContinentVO* continent);
    kernel::UserVO* user() const override { return user_; }
    void setUser(kernel::UserVO* user) override;
    std::vector<std::string> listAtlasInterest() const override;

    /// Runs the return to the map, and returns the milliseconds that its animations take.
    int updateLocations();
    void centerOnLastScrollPosition();
    void toggleCooldownUpdate(bool enabled);
    void focusOnSpot(const std::string& spotId);

    /// The room at each edge that controls laid over the map cover. What the map scrolls to is centred in the rest of
    /// the view, so that the places around it are not hidden under those controls.
    const controls::Insets& clearance() const { return clearance_; }
    void setClearance(const controls::Insets& clearance) { clearance_ = clearance; }

    /// The view scale: at least 1.3, and enough to cover the view in both directions.
    double viewScale() const { return viewScale_; }
    bool tapsEnabled() const;
    kernel::CombatLocationVO* locatorLocation() const { return locatorLocation_; }
    kernel::CombatLocationVO* bestLocation() const { return bestLocation_; }
    LayerList& ground() const { return *ground_; }
    LayerList& environment() const { return *environment_; }
    LayerList& sky() const { return *sky_; }
    AvatarLocator& locator() const { return *locator_; }
    const OrderedMap<std::string, Ref<SpotLocator>>& spotLocators() const { return spotLocators_; }

    /// Kind and id of where the marker stands, as in "s_1_1_3"; a bare id counts as a stage.
    std::string lastLocation;
    bool tutorialReleased = false;
    bool storyReleased = false;

    Signal<kernel::LocationVO*> onLocationSelected;
    Signal<> onAssetsComplete;
    Signal<std::string> onScreenShown;
    Signal<std::string> onScreenHidden;

protected:
    void initialize() override;

private:
    void updateContinent();
    void onAtlasLoaded();
    void mapLoaded();
    void autoScroll();
    void selectLocatorTarget();
    kernel::CombatLocationVO* namedLocation(const std::string& kindId) const;
    void setTapsEnabled(bool enabled);
    void enableTaps() { setTapsEnabled(true); }
    void refreshLocations(bool decorator);
    void refreshDecorations() { refreshLocations(true); }
    void refreshOthers() { refreshLocations(false); }
    void scrollToCenter(const kernel::LocationVO& location, double seconds);
    /// The scroll position that brings a point of the map, in map units, to the middle of the uncovered view.
    Point centringScroll(double mapX, double mapY) const;
    void onIconTapped(Object* vo, DisplayObject* part);
    void onLocatorTapped();
    void onSpotLocatorTapped(kernel::SpotVO* spot);
    /// The level that the spot waits for, or 0 when the player's level reaches it.
    static int restrictedLevel(const kernel::SpotVO& spot);
    void harvest(kernel::SpotVO& spot);
    void rememberScrollPosition();
    void forEachList(const std::function<void(LayerList&)>& action) const;
    Size viewSize() const;

    Ref<kernel::ContinentVO> continent_;
    Ref<kernel::UserVO> user_;
    std::string atlasId_;
    std::string focusSpotId_;
    Ref<kernel::SpotVO> focusSpot_;
    bool avoidFocus_ = true;
    Ref<kernel::CombatLocationVO> locatorLocation_;
    Ref<kernel::CombatLocationVO> bestLocation_;
    double hsp_ = numbers::NOT_SET;
    double vsp_ = numbers::NOT_SET;
    double viewScale_ = MIN_SCALE;
    controls::Insets clearance_;
    bool pictureReady_ = false;
    int atlasRequest_ = 0;

    Ref<assets::AtlasImage> map_;
    Ref<LayerList> ground_, environment_, sky_;
    Ref<LayoutGroup> locators_;
    Ref<AvatarLocator> locator_;
    OrderedMap<std::string, Ref<SpotLocator>> spotLocators_;
};

}  // namespace gui
