#include "gui/components/map/MapScreen.h"

#include "assets/Asset.h"
#include "assets/AtlasImage.h"
#include "gui/components/core/LayerList.h"
#include "gui/components/map/LocationIconProvider.h"
#include "gui/components/map/MapLocators.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/vo/common/Restrictions.h"
#include "kernel/vo/user/UserVO.h"
#include "kernel/vo/world/BossVO.h"
#include "kernel/vo/world/ContinentVO.h"
#include "kernel/vo/world/DecorationVO.h"
#include "kernel/vo/world/DungeonVO.h"
#include "kernel/vo/world/FeatureVO.h"
#include "kernel/vo/world/SpotVO.h"
#include "kernel/vo/world/StageVO.h"
#include "platform/controls/Callout.h"
#include "platform/core/numbers.h"
#include "platform/display/Stage.h"
#include "platform/runtime/EventLoop.h"
#include "platform/tween/Tween.h"

namespace gui {
namespace {

using kernel::CombatLocationVO;
using kernel::LocationVO;

constexpr double MINIMUM_DRAG_INCHES = 0.2;
constexpr double DECELERATION = 0.99;
constexpr double CALLOUT_WIDTH = 150;
constexpr double APPEARANCE_DELAYS[] = {0.1, 0.15, 0.2};

std::string atlasOf(const std::string& prefix, const std::string& continentId) {
    return "assets/{X}/" + prefix + continentId;
}

template <class Map>
void collect(const Map& locations, std::vector<LocationVO*>& ground, std::vector<LocationVO*>& environment,
             std::vector<LocationVO*>& sky) {
    for (const auto& [id, location] : locations) {
        if (!location->hasProperties()) {
            if (location->kind() != kernel::DecorationVO::KIND) environment.push_back(location);
            continue;
        }
        const auto& layer = location->properties().layer;
        (layer == "ground" ? ground : layer == "sky" ? sky : environment).push_back(location);
    }
}

std::vector<Ref<Object>> sortedByY(std::vector<LocationVO*> locations) {
    std::stable_sort(locations.begin(), locations.end(), [](LocationVO* a, LocationVO* b) {
        const double ay = a->hasProperties() ? a->properties().positionY : 0;
        const double by = b->hasProperties() ? b->properties().positionY : 0;
        return ay < by;
    });
    return {locations.begin(), locations.end()};
}

/// The best of `locations` by unlock level: open, placed and level-locked ones only; a later one wins only when higher.
template <class Map>
void consider(const Map& locations, CombatLocationVO*& best) {
    for (const auto& [id, location] : locations) {
        auto* restriction = location->levelRestriction();
        if (!location->hasProperties() || location->locked() || !restriction) continue;
        if (const auto* stage = dynamic_cast<kernel::StageVO*>(location.get()); stage && !stage->availableForPvp()) {
            continue;
        }
        if (!best || restriction->unlockLevel() > best->levelRestriction()->unlockLevel()) best = location;
    }
}

}  // namespace

MapScreen::MapScreen() : ScrollContainer(NoLayout{}) {
    setMinimumDragDistance(MINIMUM_DRAG_INCHES);
    setDecelerationRate(DECELERATION);
    setScrollPolicy(controls::ScrollPolicy::On, controls::ScrollPolicy::On);
    setScrollBarFactory(nullptr);
    setSnapScrollPositionsToPixels(true);
    setHasElasticEdges(false);
}

void MapScreen::initialize() {
    ScrollContainer::initialize();
    map_ = make<assets::AtlasImage>();
    addChild(*map_);
    for (auto* list : {&ground_, &environment_, &sky_}) {
        *list = make<LayerList>(&LayerList::provide<LocationIconProvider>, LocationIconProvider::LAYERS);
        addChild(**list);
        (*list)->setTutorial(true);
        (*list)->setIsEnabled(false);
        (*list)->onTriggerComponent.add(bind(this, &MapScreen::onIconTapped));
    }
    locators_ = make<LayoutGroup>();
    addChild(*locators_);
    locator_ = locators_->add<AvatarLocator>();
    locator_->onTriggered.add(bind(this, &MapScreen::onLocatorTapped));
    if (user_) locator_->setPerson(&user_->person());
    onScrollComplete.add(bind(this, &MapScreen::rememberScrollPosition));
    if (continent_) updateContinent();
}

void MapScreen::dispose() {
    closeNotReady();
    onScrollComplete.remove(bind(this, &MapScreen::rememberScrollPosition));
    tween::killDelayedCallsTo(bind(this, &MapScreen::autoScroll));
    tween::killDelayedCallsTo(bind(this, &MapScreen::enableTaps));
    if (!atlasId_.empty()) {
        assets::Asset::atlasDisinterest({atlasOf("map_", atlasId_), atlasOf("locations_", atlasId_)});
        atlasId_.clear();
    }
    onLocationSelected.removeAll();
    onAssetsComplete.removeAll();
    onScreenShown.removeAll();
    onScreenHidden.removeAll();
    spotLocators_.clear();
    continent_ = nullptr;
    user_ = nullptr;
    focusSpot_ = nullptr;
    locatorLocation_ = bestLocation_ = nullptr;
    ScrollContainer::dispose();
}

std::vector<std::string> MapScreen::listAtlasInterest() const {
    return assets::Asset::STANDARD_ATLAS_LIST();
}

void MapScreen::setUser(kernel::UserVO* user) {
    user_ = user;
    if (!user_) return;
    if (lastLocation.empty()) lastLocation = user_->person().lastLocation;
    if (locator_) locator_->setPerson(&user_->person());
}

void MapScreen::setContinent(kernel::ContinentVO* continent) {
    continent_ = continent;
    avoidFocus_ = true;
    if (isInitialized() && continent_) updateContinent();
}

void MapScreen::updateContinent() {
    if (!focusSpotId_.empty()) {
        focusSpot_ = continent_->spots.get(focusSpotId_);
        focusSpotId_.clear();
    }
    if (continent_->id() == atlasId_) return onAtlasLoaded();
    if (!atlasId_.empty()) {
        assets::Asset::atlasDisinterest({atlasOf("map_", atlasId_), atlasOf("locations_", atlasId_)});
    }
    atlasId_ = continent_->id();
    // Only the last request builds: a continent chosen while another one loads replaces it.
    const int request = ++atlasRequest_;
    assets::Asset::atlasInterest(bind(this,
                                      [this, request] {
                                          if (request == atlasRequest_ && !isDisposed()) onAtlasLoaded();
                                      }),
                                 {atlasOf("map_", atlasId_), atlasOf("locations_", atlasId_)});
}

void MapScreen::onAtlasLoaded() {
    if (!continent_) return;
    stopScrolling();
    for (const auto& [key, spotLocator] : spotLocators_) spotLocator->removeFromParent(/*andDispose=*/true);
    spotLocators_.clear();
    std::vector<LocationVO*> ground, environment, sky;
    collect(continent_->decorations, ground, environment, sky);
    collect(continent_->features, ground, environment, sky);
    collect(continent_->dungeons, ground, environment, sky);
    collect(continent_->stages, ground, environment, sky);
    collect(continent_->bosses, ground, environment, sky);
    collect(continent_->spots, ground, environment, sky);
    ground_->setData(sortedByY(ground));
    environment_->setData(sortedByY(environment));
    sky_->setData(sortedByY(sky));
    map_->setTextureName("map_" + continent_->id() + "/plan");
    mapLoaded();
}

Size MapScreen::viewSize() const {
    if (actualWidth() > 0 && actualHeight() > 0) return {actualWidth(), actualHeight()};
    if (stage()) return {stage()->stageWidth(), stage()->stageHeight()};
    return {1, 1};
}

void MapScreen::mapLoaded() {
    map_->setScale(1);
    const double w = std::max(map_->width(), 1.0);
    const double h = std::max(map_->height(), 1.0);
    const bool sized = controls::isSet(continent_->mapWidth) && controls::isSet(continent_->mapHeight);
    const double stretch = sized ? (continent_->mapWidth / w + continent_->mapHeight / h) / 2 : 1;
    const Size view = viewSize();
    viewScale_ = numbers::max(MIN_SCALE, numbers::max(view.width / w, view.height / h));
    map_->setScale(viewScale_ * stretch);
    forEachList([this](LayerList& list) { list.setScale(viewScale_); });
    locators_->setScale(viewScale_);

    selectLocatorTarget();
    if (locatorLocation_) {
        locator_->jumpTo(*locatorLocation_, 0);
    } else {
        tween::killTweensOf(*locator_);
        locator_->setAlpha(0);
    }
    for (const auto& [key, spot] : continent_->spots) {
        if (spotLocators_.find(key)) continue;
        const auto pin = make<SpotLocator>(*spot);
        pin->onTriggered.add(bind(this, &MapScreen::onSpotLocatorTapped));
        locators_->addChild(*pin);
        pin->refresh();
        spotLocators_.set(key, pin);
    }
    pictureReady_ = true;
    onAssetsComplete.execute();
    if (locatorLocation_) {
        tween::killDelayedCallsTo(bind(this, &MapScreen::autoScroll));
        tween::killDelayedCallsTo(bind(this, &MapScreen::enableTaps));
        tween::delayedCall(AUTO_SCROLL_DELAY, bind(this, &MapScreen::autoScroll));
        tween::delayedCall(ENABLE_DELAY, bind(this, &MapScreen::enableTaps));
    }
}

void MapScreen::autoScroll() {
    if (focusSpot_ && focusSpot_->hasProperties()) {
        const Point target = scrollFor(*focusSpot_);
        scrollToPosition(target.x, target.y);
        placed_ = std::nullopt;
        showsFocusedSpot_ = true;
        const Ref<kernel::SpotVO> spot = focusSpot_;
        int index = 0;
        for (auto* list : {ground_.get(), environment_.get(), sky_.get()}) {
            const Weak<LayerList> held(list);
            tween::delayedCall(APPEARANCE_DELAYS[index++], bind(this, [held, spot] {
                                   if (!held) return;
                                   held->informProviders<LocationIconProvider>(
                                       [&spot](LocationIconProvider& provider) { provider.updateAppearance(*spot); });
                               }));
        }
    } else if (locatorLocation_) {
        scrollToCenter(*locatorLocation_, SCROLL_SECONDS);
    }
    avoidFocus_ = false;
    focusSpot_ = nullptr;
}

void MapScreen::scrollToCenter(const LocationVO& location, double seconds) {
    if (!location.hasProperties()) return;
    const Point target = scrollFor(location);
    scrollToPosition(target.x, target.y, seconds);
    placed_ = &location == locatorLocation_ ? std::optional(target) : std::nullopt;
    showsFocusedSpot_ = false;
}

void MapScreen::enableTaps() {
    setTapsEnabled(true);
    closeNotReady();
    // The icons' pictures and their unlock animations may have changed their size since the scroll was chosen. A
    // finger on the map leaves the view to the player: a scroll now would let go of it and undo its drag.
    if (!placed_ || !locatorLocation_ || isScrolling() || isTouched()) return;
    constexpr double STILL = 0.5;
    if (std::abs(horizontalScrollPosition() - placed_->x) > STILL ||
        std::abs(verticalScrollPosition() - placed_->y) > STILL)
        return;
    const Point again = scrollFor(*locatorLocation_);
    placed_ = again;
    if (std::abs(again.x - horizontalScrollPosition()) > STILL || std::abs(again.y - verticalScrollPosition()) > STILL)
        scrollToPosition(again.x, again.y, SCROLL_SECONDS);
}

Point MapScreen::centringScroll(double mapX, double mapY) const {
    const Size view = viewSize();
    const double middleX = clearance_.left + std::max(0.0, view.width - clearance_.horizontal()) / 2;
    const double middleY = clearance_.top + std::max(0.0, view.height - clearance_.vertical()) / 2;
    return {numbers::max(0, mapX * viewScale_ - middleX), numbers::max(0, mapY * viewScale_ - middleY)};
}

void MapScreen::uniteDrawn(const DisplayObject& object, std::optional<Rect>& drawn) const {
    // A part that fades in counts already. A group's own box says nothing of a sign that it centres on its corner.
    if (!object.visible()) return;
    if (const auto* container = dynamic_cast<const display::Container*>(&object);
        container && !container->children().empty()) {
        for (const auto& child : container->children()) uniteDrawn(*child, drawn);
        return;
    }
    const Rect box = contentBox(object);
    if (!box.isEmpty()) drawn = drawn ? drawn->united(box) : box;
}

Rect MapScreen::contentBox(const DisplayObject& object) const {
    const Rect box = object.boundsIn(this);
    return {box.x + horizontalScrollPosition(), box.y + verticalScrollPosition(), box.width, box.height};
}

Rect MapScreen::reachOf(const AvatarLocator& marker) const {
    const Rect box = marker.reachIn(this);
    return {box.x + horizontalScrollPosition(), box.y + verticalScrollPosition(), box.width, box.height};
}

std::optional<Rect> MapScreen::markerOf(const LocationVO& place) const {
    using Layer = LocationIconProvider::Layer;
    std::optional<Rect> marker;
    forEachList([&](LayerList& list) {
        for (int index = 0; index < list.numProviders(); ++index) {
            const auto* provider = dynamic_cast<LocationIconProvider*>(&list.providerAt(index));
            if (!provider || provider->location() != &place) continue;
            for (const Layer layer :
                 {Layer::Background, Layer::Picture, Layer::Signs, Layer::LockAndClock, Layer::Labels}) {
                if (const DisplayObject* part = provider->layer(layer)) uniteDrawn(*part, marker);
            }
        }
    });
    return marker;
}

namespace {

/// The distance between two boxes, 0 where they meet.
double gapBetween(const Rect& a, const Rect& b) {
    const double across = std::max({0.0, a.x - b.right(), b.x - a.right()});
    const double down = std::max({0.0, a.y - b.bottom(), b.y - a.bottom()});
    return std::hypot(across, down);
}

/// Whether the object and everything that holds it are shown.
bool shownOnStage(const display::DisplayObject& object) {
    for (const display::DisplayObject* step = &object; step; step = step->parent()) {
        if (!step->visible() || step->alpha() <= 0) return false;
    }
    return true;
}

/// The share of the box that lies within the view.
double shareWithin(const Rect& box, const Rect& view) {
    const Rect shared = box.intersection(view);
    return box.isEmpty() || shared.isEmpty() ? 0 : shared.width * shared.height / (box.width * box.height);
}

}  // namespace

Point MapScreen::scrollFor(const LocationVO& place) {
    const auto& properties = place.properties();
    const Point centred = centringScroll(properties.positionX, properties.positionY);
    if (covers_.empty()) return centred;
    validate();
    const auto inRange = [this](Point scroll) {
        return Point{std::clamp(scroll.x, 0.0, std::max(0.0, maxHorizontalScrollPosition())),
                     std::clamp(scroll.y, 0.0, std::max(0.0, maxVerticalScrollPosition()))};
    };
    const Point start = inRange(centred);

    // The place's own markers, with the pin where it stands there; then those of every other place and spot pin.
    std::vector<Rect> own;
    const std::optional<Rect> icon = markerOf(place);
    if (icon) own.push_back(*icon);
    if (locatorLocation_ == &place && locator_->alpha() > 0) {
        // Where the bob rests and where it lifts the pin highest: each must show, for the player looks for it at any
        // moment.
        const auto& at = locatorLocation_->properties();
        for (const Rect& pin : locator_->bobIn(this)) {
            own.push_back(
                {pin.x + horizontalScrollPosition() + (at.positionX - locator_->x()) * viewScale_,
                 pin.y + verticalScrollPosition() + (at.positionY - AvatarLocator::HEIGHT - locator_->y()) * viewScale_,
                 pin.width, pin.height});
        }
    }
    if (own.empty()) return start;
    enum class Role {
        /// The place's own, which must be in view.
        Own,
        /// Near it, which counts only where the view shows it.
        Near,
        /// Farther off, which counts only where the view shows it, and only under a button.
        Far,
    };
    struct Marker {
        Rect box;
        Role role;
    };
    std::vector<Marker> markers;
    const auto add = [&](const Rect& box) {
        const bool near = std::ranges::any_of(own, [&box](const Rect& mine) { return gapBetween(mine, box) <= NEAR; });
        markers.push_back({box, near ? Role::Near : Role::Far});
    };
    for (const Rect& mine : own) markers.push_back({mine, Role::Own});
    forEachList([&](LayerList& list) {
        for (int index = 0; index < list.numProviders(); ++index) {
            const auto* provider = dynamic_cast<LocationIconProvider*>(&list.providerAt(index));
            auto* other = provider ? provider->location() : nullptr;
            if (!other || other == &place) continue;
            // A decoration is scenery, save one that tells of itself when tapped; a cloud drifts on its own.
            if (const auto* decoration = dynamic_cast<const kernel::DecorationVO*>(other);
                decoration && !decoration->interactive())
                continue;
            if (const auto marker = markerOf(*other)) add(*marker);
        }
    });
    if (locatorLocation_ != &place && locator_->alpha() > 0) add(reachOf(*locator_));
    for (const auto& [key, pin] : spotLocators_) {
        if (pin->visible() && pin->alpha() > 0) add(contentBox(*pin));
    }

    // A margin keeps a marker off a control's rim where the view can.
    constexpr double MARGIN = 6;
    struct Covered {
        Rect box;
        Rect rim;
        bool takesTaps;
    };
    std::vector<Covered> covered;
    for (const Cover& cover : covers_) {
        if (cover.control && shownOnStage(*cover.control)) {
            const Rect box = cover.control->boundsIn(this);
            covered.push_back({box, box.inflated(MARGIN, MARGIN), cover.takesTaps});
        }
    }
    const Size view = viewSize();
    // Markers near the place under a button (or, for the place's own, out of the view); the place's own under a
    // counter; places farther off under a button; markers near the place under a counter; markers on a control's rim;
    // and the distance moved. A view that leaves them all clear moves no further: the map keeps its look wherever it
    // can.
    using Cost = std::tuple<int, int, int, int, int, double>;
    const auto costAt = [&](Point scroll) {
        Cost cost{0, 0, 0, 0, 0, std::hypot(scroll.x - start.x, scroll.y - start.y)};
        for (const Marker& marker : markers) {
            const Rect box{marker.box.x - scroll.x, marker.box.y - scroll.y, marker.box.width, marker.box.height};
            // The place itself must be in view. Another that lies mostly beyond the view's edge reads as lying beyond
            // it; one that the view shows by a quarter or more is kept clear, since what a player sees of an icon is
            // less than the box that holds it.
            const double share = shareWithin(box, {0, 0, view.width, view.height});
            if (marker.role == Role::Own && share <= 0.5) {
                ++std::get<0>(cost);
                continue;
            }
            if (share < 0.25) continue;
            // Whether a button, or any control, lies over the marker, or over its rim.
            const auto under = [&](bool buttonsOnly, bool orTheRim) {
                return std::ranges::any_of(covered, [&](const Covered& cover) {
                    return (cover.takesTaps || !buttonsOnly) && (orTheRim ? cover.rim : cover.box).intersects(box);
                });
            };
            const bool far = marker.role == Role::Far;
            if (under(true, false)) {
                ++(far ? std::get<2>(cost) : std::get<0>(cost));
            } else if (!far && under(false, false)) {
                ++(marker.role == Role::Own ? std::get<1>(cost) : std::get<3>(cost));
            } else if (under(far, true)) {
                ++std::get<4>(cost);
            }
        }
        return cost;
    };
    Point best = start;
    Cost bestCost = costAt(start);
    const auto showsIconWhole = [&](Point scroll) {
        return !icon || shareWithin({icon->x - scroll.x, icon->y - scroll.y, icon->width, icon->height},
                                    {0, 0, view.width, view.height}) >= 1;
    };
    // Every step from the origin by offsets between the two corners, clamped to the scroll range; one far off only
    // where it shows the place's icon whole.
    const auto search = [&](Point origin, Point least, Point most, double step, bool farOff) {
        for (double across = least.x; across <= most.x; across += step) {
            for (double down = least.y; down <= most.y; down += step) {
                const Point scroll = inRange({origin.x + across, origin.y + down});
                if (farOff && !showsIconWhole(scroll)) continue;
                if (const Cost cost = costAt(scroll); cost < bestCost) {
                    best = scroll;
                    bestCost = cost;
                }
            }
        }
    };
    constexpr double STEP = 2;
    search(start, {-MOST_NUDGE, -MOST_NUDGE}, {MOST_NUDGE, MOST_NUDGE}, STEP, false);
    // Where no view near the centring keeps the markers out from under the controls, the map looks twice as far,
    // coarsely and then finely around the best view found: a place high or low on the map, or at its side, may need
    // the view moved farther to keep those beside it clear. A view so far off is taken only where it shows the place's
    // icon whole and leaves fewer markers under the controls, not to keep a rim clear.
    const auto underControls = [](const Cost& cost) {
        return std::tuple{std::get<0>(cost), std::get<1>(cost), std::get<2>(cost), std::get<3>(cost)};
    };
    if (const auto nearby = underControls(bestCost); nearby > std::tuple{0, 0, 0, 0}) {
        const Point nearest = best;
        constexpr double COARSE = 4 * STEP;
        constexpr double FARTHEST = 2 * MOST_NUDGE;
        search(start, {-FARTHEST, -FARTHEST}, {FARTHEST, FARTHEST}, COARSE, true);
        search(best, {-COARSE, -COARSE}, {COARSE, COARSE}, STEP, true);
        if (!(underControls(bestCost) < nearby)) best = nearest;
    }
    return best;
}

CombatLocationVO* MapScreen::namedLocation(const std::string& kindId) const {
    const auto separator = kindId.find('_');
    const std::string kind = separator == std::string::npos ? "" : kindId.substr(0, separator);
    if (kind == "d") return continent_->dungeons.get(kindId.substr(separator + 1));
    if (kind == "b") return continent_->bosses.get(kindId.substr(separator + 1));
    if (kind == "s") return continent_->stages.get(kindId.substr(separator + 1));
    return continent_->stages.get(kindId);
}

void MapScreen::selectLocatorTarget() {
    const Ref<CombatLocationVO> previousBest = bestLocation_;
    bestLocation_ = nullptr;
    locatorLocation_ = nullptr;
    if (!continent_) return;
    CombatLocationVO* best = nullptr;
    consider(continent_->bosses, best);
    consider(continent_->dungeons, best);
    consider(continent_->stages, best);
    bestLocation_ = best;
    if (previousBest && best && best != previousBest) locatorLocation_ = best;
    if (!locatorLocation_ && !lastLocation.empty()) locatorLocation_ = namedLocation(lastLocation);
    if (!locatorLocation_) locatorLocation_ = best;
    if (locatorLocation_) lastLocation = locatorLocation_->kindId();
}

int MapScreen::updateLocations() {
    if (!pictureReady_ || !continent_) return 0;
    const Ref<CombatLocationVO> before = locatorLocation_;
    selectLocatorTarget();
    if (!locatorLocation_ || locatorLocation_ == before) {
        centerOnLastScrollPosition();
        refreshOthers();
        return 0;
    }
    setTapsEnabled(false);
    scrollToCenter(*locatorLocation_, SCROLL_SECONDS);
    const double walk = locator_->jumpTo(*locatorLocation_, AUTO_SCROLL_DELAY);
    const int arrival = numbers::toInt32((AUTO_SCROLL_DELAY + walk) * 1000);
    runtime::setTimeout(bind(this, &MapScreen::refreshDecorations), AUTO_SCROLL_DELAY * 1000);
    runtime::setTimeout(bind(this, &MapScreen::refreshOthers), arrival);
    tween::killDelayedCallsTo(bind(this, &MapScreen::enableTaps));
    tween::delayedCall(numbers::max(AUTO_SCROLL_DELAY + walk, LocationIconProvider::UNLOCK_ANIMATION_DURATION),
                       bind(this, &MapScreen::enableTaps));
    return arrival + numbers::toInt32(LocationIconProvider::UNLOCK_ANIMATION_DURATION * 1000);
}

void MapScreen::refreshLocations(bool decorator) {
    forEachList([decorator](LayerList& list) {
        list.informProviders<LocationIconProvider>(
            [decorator](LocationIconProvider& provider) { provider.updateLocation(decorator); });
    });
}

void MapScreen::centerOnLastScrollPosition() {
    if (controls::isSet(hsp_) && controls::isSet(vsp_)) scrollToPosition(hsp_, vsp_);
}

void MapScreen::rememberScrollPosition() {
    hsp_ = horizontalScrollPosition();
    vsp_ = verticalScrollPosition();
}

void MapScreen::toggleCooldownUpdate(bool enabled) {
    forEachList([enabled](LayerList& list) {
        list.informProviders<LocationIconProvider>(
            [enabled](LocationIconProvider& provider) { provider.toggleCooldownUpdate(enabled); });
    });
}

void MapScreen::focusOnSpot(const std::string& spotId) {
    if (!continent_) {
        focusSpotId_ = spotId;
        return;
    }
    focusSpot_ = continent_->spots.get(spotId);
    if (!avoidFocus_) autoScroll();
}

bool MapScreen::tapsEnabled() const {
    return environment_ && environment_->isEnabled();
}

void MapScreen::setTapsEnabled(bool enabled) {
    forEachList([enabled](LayerList& list) { list.setIsEnabled(enabled); });
}

void MapScreen::forEachList(const std::function<void(LayerList&)>& action) const {
    for (auto* list : {ground_.get(), environment_.get(), sky_.get()}) {
        if (list) action(*list);
    }
}

void MapScreen::onIconTapped(Object* vo, DisplayObject* part) {
    // A disabled list still reports taps, so the map keeps to its own state.
    if (isScrolling()) return;
    auto* location = dynamic_cast<LocationVO*>(vo);
    if (!location) return;
    const auto showCallout = [&](const std::string& words) { MapScreen::showCallout(words, part); };
    const auto* decoration = dynamic_cast<kernel::DecorationVO*>(location);
    if (decoration && !decoration->interactive()) return;
    // Until its places have settled the map takes no tap; it says so rather than leave the tap unanswered.
    if (!tapsEnabled()) {
        const controls::Callout* shown = notReady_.get();
        if (!shown || !shown->stage())
            notReady_ = MapScreen::showCallout(kernel::localized("callouts", "mapNotReady"), part);
        return;
    }
    const auto showInfo = [&] { showCallout(location->title() + "\n" + location->description()); };
    if (decoration) return showInfo();
    if (dynamic_cast<kernel::FeatureVO*>(location) && LocationIconProvider::isLevelRestricted(*location)) {
        return showInfo();
    }
    if (auto* spot = dynamic_cast<kernel::SpotVO*>(location)) {
        // The server refuses the harvest of a spot above the player's level, and a refusal ends the session.
        if (const int level = restrictedLevel(*spot)) {
            return showCallout(kernel::localized("callouts", "spotLockedBy_level", {std::to_string(level)}));
        }
        harvest(*spot);
    }
    onLocationSelected.execute(location);
}

void MapScreen::closeNotReady() {
    if (controls::Callout* note = notReady_.get(); note && note->stage()) note->close(true);
    notReady_ = nullptr;
}

Ref<controls::Callout> MapScreen::showCallout(const std::string& words, DisplayObject* part) {
    if (!part) return nullptr;
    const auto text = make<Label>("callout", words);
    text->setWordWrap(true);
    text->setWidth(CALLOUT_WIDTH);
    const auto callout = controls::Callout::show(*text, *part, controls::CalloutPositions::Vertical);
    if (callout) callout->closeOnTouchBeganOutside = true;
    return callout;
}

int MapScreen::restrictedLevel(const kernel::SpotVO& spot) {
    const auto* level = dynamic_cast<const kernel::RestrictionByLevel*>(spot.restriction());
    return level && level->isRestricted() ? level->unlockLevel() : 0;
}

void MapScreen::harvest(kernel::SpotVO& spot) {
    forEachList([&spot](LayerList& list) {
        list.informProviders<LocationIconProvider>(
            [&spot](LocationIconProvider& provider) { provider.harvestSpot(spot); });
    });
}

void MapScreen::onLocatorTapped() {
    if (isScrolling() || !locatorLocation_) return;
    onLocationSelected.execute(locatorLocation_);
}

void MapScreen::onSpotLocatorTapped(kernel::SpotVO* spot) {
    if (!spot) return;
    harvest(*spot);
    onLocationSelected.execute(spot);
}

}  // namespace gui
