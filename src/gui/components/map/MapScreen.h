#pragma once

#include "gui/components/core/viewRoles.h"
#include "gui/toolkit.h"
#include "platform/controls/scroll/ScrollContainer.h"

namespace controls {
class Callout;
}  // namespace controls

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

    /// A control laid over the map.
    struct Cover {
        Weak<DisplayObject> control;
        /// A button, as against a counter that only shows a figure.
        bool takesTaps = true;
    };
    /// Where the map scrolls to a place, it moves the view by as little as keeps the markers of the places near it,
    /// and then of the others in view, out from under these controls, where they are shown at the time; a button
    /// outranks a counter, for a tap there never reaches the map.
    const std::vector<Cover>& covers() const { return covers_; }
    void setCovers(std::vector<Cover> covers) { covers_ = std::move(covers); }
    /// How far, in points, the markers of another place may lie from those of the place scrolled to and still count
    /// as near it: the stage before and the stage after it, on this map's paths.
    static constexpr double NEAR = 80;
    /// How far, in points along either axis, the view is first moved from the place's centring to clear its markers.
    /// Where no view so near keeps them out from under the controls, it may move up to twice as far.
    static constexpr double MOST_NUDGE = 60;

    /// Whether the view was last chosen to show a spot that was asked for, as a tip does, rather than the player's
    /// place.
    bool showsFocusedSpot() const { return showsFocusedSpot_; }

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
    /// Once the icons have settled: taps on, and the view moved again if what the icons show now lies under a control
    /// and no finger is on the map.
    void enableTaps();
    void refreshLocations(bool decorator);
    void refreshDecorations() { refreshLocations(true); }
    void refreshOthers() { refreshLocations(false); }
    void scrollToCenter(const kernel::LocationVO& location, double seconds);
    /// The scroll position that brings a point of the map, in map units, to the middle of the uncovered view.
    Point centringScroll(double mapX, double mapY) const;
    /// The place's centring, moved within the scroll range by as little as keeps the markers near the place clear of
    /// the covers, and those of the other places that the view shows where it can.
    Point scrollFor(const kernel::LocationVO& place);
    /// Where the markers of the place are drawn, in the coordinates of the map's content: plate, stars, picture and
    /// signs, as they stand now. Empty for a place that shows none.
    std::optional<Rect> markerOf(const kernel::LocationVO& place) const;
    /// Where an object is drawn, in the coordinates of the map's content.
    Rect contentBox(const DisplayObject& object) const;
    /// Where the player's marker reaches over its whole bob, in the coordinates of the map's content.
    Rect reachOf(const AvatarLocator& marker) const;
    /// Adds where the pictures and texts within the object are drawn.
    void uniteDrawn(const DisplayObject& object, std::optional<Rect>& drawn) const;
    void onIconTapped(Object* vo, DisplayObject* part);
    /// A note beside the tapped part of an icon, which goes at the next touch elsewhere. Null without a part.
    static Ref<controls::Callout> showCallout(const std::string& words, DisplayObject* part);
    void closeNotReady();
    void onLocatorTapped();
    void onSpotLocatorTapped(kernel::SpotVO* spot);
    /// The level that the spot waits for, or 0 when the player's level reaches it.
    static int restrictedLevel(const kernel::SpotVO& spot);
    void harvest(kernel::SpotVO& spot);
    void rememberScrollPosition();
    void forEachList(const std::function<void(LayerList&)>& action) const;
    Size viewSize() const;

    Ref<kernel::ContinentVO> continent_;
    /// The note that the map takes no taps yet, while it shows.
    Weak<controls::Callout> notReady_;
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
    std::vector<Cover> covers_;
    /// Where the map last scrolled to a place by itself, until a drag moves it elsewhere.
    std::optional<Point> placed_;
    bool showsFocusedSpot_ = false;
    bool pictureReady_ = false;
    int atlasRequest_ = 0;

    Ref<assets::AtlasImage> map_;
    Ref<LayerList> ground_, environment_, sky_;
    Ref<LayoutGroup> locators_;
    Ref<AvatarLocator> locator_;
    OrderedMap<std::string, Ref<SpotLocator>> spotLocators_;
};

}  // namespace gui
