/*
 * Stacks a location's art in one widget, back to front in the order the children are added, and
 * shows or hides the parts to match the location's state. The constructor subscribes `update` to
 * the location's radio, `initialize` builds the parts that the location's type calls for, and
 * `update` then sets visibility, places, texts and timers, first at the end of `initialize` and
 * again on each signal. Parts that the location has no use for stay null, so the code tests for
 * them or for the type that built them. `dispose` ends the subscription, the movies and the
 * clock's timer.
 */
#include "gui/components/map/LocationIconComponent.h"

#include "assets/Asset.h"
#include "assets/AtlasImage.h"
#include "assets/Scale.h"
#include "gui/components/common/ClockComponent.h"
#include "gui/components/map/LocationIconProvider.h"
#include "gui/components/map/StageProgressBar.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/vo/user/UserVO.h"
#include "kernel/vo/world/SpotVO.h"
#include "kernel/vo/world/StageVO.h"
#include "platform/display/MovieClip.h"

namespace gui {
namespace {

constexpr double T = LocationIconComponent::SCALE_FACTOR;
constexpr const char* STAR_TEXTURES[] = {"map/environment/stage_icon_star_NE", "map/environment/stage_icon_star_N",
                                         "map/environment/stage_icon_star_NW"};
// With `T` at 0.35 * 1.3 = 0.455 the stars stand at x 0, 17.06 and 34.13, the middle one a little
// lower than its neighbours.
constexpr double STAR_X[] = {0, 37.5 * T, 75 * T};
constexpr double STAR_Y[] = {80 * T, 85 * T, 80 * T};

Ref<assets::AtlasImage> image(display::Container& parent, const std::string& texture, double scale, double x = 0,
                              double y = 0, bool visible = false) {
    const auto picture = parent.add<assets::AtlasImage>(texture);
    picture->setScale(scale);
    picture->setPosition(x, y);
    picture->setVisible(visible);
    return picture;
}

// Finds the folder of the location's picture. A spot uses its atlas as it is. For the others the
// visibility property may name a folder, but "visible" and "hidden" are states and count as no
// name. With atlas `a` and the name `ruin` the result is `a/icon_ruin` when locked and `a/ruin`
// when open; without a usable name it is `a/icon` or `a/default`.
std::string folderOf(const kernel::LocationVO& location, bool locked) {
    if (location.kind() == kernel::SpotVO::KIND) return location.atlas();
    const auto& named = locked ? location.properties().visibilityLocked : location.properties().visibilityUnlocked;
    const bool usable = location.hasProperties() && !named.empty() && named != "visible" && named != "hidden";
    if (locked) return location.atlas() + (usable ? "/icon_" + named : "/icon");
    return location.atlas() + (usable ? "/" + named : "/default");
}

using Provider = LocationIconProvider;

}  // namespace

// A null location is accepted and leaves the widget empty: nothing is subscribed, built or
// updated.
LocationIconComponent::LocationIconComponent(kernel::LocationVO* location)
    : LayoutGroup(AnchorLayout{}), location_(location) {
    if (location_) location_->radio.add(bind(this, &LocationIconComponent::update));
}

void LocationIconComponent::dispose() {
    if (location_) location_->radio.remove(bind(this, &LocationIconComponent::update));
    // `run` accepts null, so this also holds for a widget that was never initialised or a location
    // without animations.
    for (auto* movie : {clockIcon_.get(), movie_.get(), movieLocked_.get()}) Provider::run(movie, false);
    if (cooldownClock_) cooldownClock_->setTimer(nullptr);
    LayoutGroup::dispose();
}

void LocationIconComponent::initialize() {
    LayoutGroup::initialize();
    if (!location_) return;
    auto* combat = dynamic_cast<kernel::CombatLocationVO*>(location_.get());
    auto* stage = dynamic_cast<kernel::StageVO*>(location_.get());
    if (combat) {
        shadow_ = image(*this, location_->atlas() + "/shadow/" + location_->iconId(), T, 0, 0, true);
        circleShadow_ = image(*this, "map/environment/stage_icon_shadow", T, -12 * T, 0, true);
    }
    if (stage) {
        progressBack_ = image(*this, "map/environment/stage_icon_circle_progress_bar_back", T, 10 * T, 55 * T, true);
        progress_ = make<StageProgressBar>();
        progress_->setPosition(10 * T, 0);
        progress_->setScale(T);
        addChild(*progress_);
        // The earned and the empty star share one place; while the stage is open `update` shows
        // exactly one of the two.
        for (int k = 0; k < 3; ++k) {
            stars_[k] = image(*this, STAR_TEXTURES[k], T, STAR_X[k], STAR_Y[k]);
            starsLocked_[k] = image(*this, std::string(STAR_TEXTURES[k]) + "_locked", T, STAR_X[k], STAR_Y[k]);
        }
    }
    if (combat) {
        lockedBkg_ = image(*this, "map/environment/" + combat->lockedTextureName(), T);
        unlockedBkg_ = image(*this, "map/environment/" + combat->unlockedTextureName(), T);
    }
    // Combat art is drawn at 0.455, the other locations' pictures at 1.3.
    const double pictureScale = combat ? T : MAP_SCALE;
    const auto open = folderOf(*location_, false) + "/" + location_->iconId();
    const auto locked = folderOf(*location_, true) + "/" + location_->iconId();
    image_ = image(*this, open, pictureScale);
    // The animation is optional: without one the pointer stays null and the still picture stands
    // alone.
    movie_ = Provider::animationOf(open);
    if (movie_) addChild(*movie_);
    imageLocked_ = image(*this, locked, pictureScale);
    movieLocked_ = Provider::animationOf(locked);
    if (movieLocked_) addChild(*movieLocked_);
    // The locked animation takes the open one's scale.
    for (auto* movie : {movie_.get(), movieLocked_.get()}) {
        if (movie) movie->setScale(pictureScale);
    }
    if (stage) numberBkg_ = image(*this, "map/environment/stage_info_circle", 2 * T, 100 * T, 25 * T);
    if (combat) {
        // Plate, lock and text are added in this order, so the lock and the text lie on top of the
        // plate.
        levelBkg_ = make<AtlasImageLoader>("", SCALED);
        levelBkg_->setPosition(5 * T, 60 * T);
        levelBkg_->setVisible(false);
        addChild(*levelBkg_);
        lock_ = image(*this, "hud/icons/lock_icon", T, -5 * T, 45 * T);
        levelLabel_ = make<Label>("large_bold");
        levelLabel_->setPadding({.right = 5, .left = 20});
        levelLabel_->setPosition(5 * T, 60 * T);
        levelLabel_->setScale(T);
        levelLabel_->setVisible(false);
        addChild(*levelLabel_);
        cooldownClock_ = make<ClockComponent>("large_bold");
        cooldownClock_->setEntities(1);
        cooldownClock_->setPosition(18 * T, 60 * T);
        cooldownClock_->setScale(T);
        cooldownClock_->setVisible(false);
        addChild(*cooldownClock_);
        clockIcon_ = make<display::MovieClip>(assets::Asset::getTextures("hud/movies/clock_00"), 30);
        clockIcon_->setPosition(-5 * T, 58 * T);
        clockIcon_->setScale(T);
        clockIcon_->setVisible(false);
        addChild(*clockIcon_);
    }
    if (stage) {
        numberBox_ = make<LayoutGroup>(AnchorLayout{});
        numberBox_->setPosition(100 * T, 25 * T);
        // The division by 0.8 cancels the box's own scale set below. Leaving the rounding aside,
        // the width on screen is 114 * 0.455 * 2 = 103.74, in step with the circle behind it,
        // which is drawn at `2 * T`.
        numberBox_->setSize(assets::Scale::floorDimension(114) * T * 2 / 0.8,
                            assets::Scale::floorDimension(119) * T * 2 / 0.8);
        numberBox_->setScale(0.8);
        // The number is the part of the id after the last underscore: an id ending in `_12` shows
        // 12.
        numberLabel_ = numberBox_->add<Label>(centered(1, -1), "small_bold", text::split(stage->id(), "_").back());
        numberBox_->setVisible(false);
        addChild(*numberBox_);
    }
    update();
}

void LocationIconComponent::update() {
    // Runs first from inside `initialize`, before the widget counts as initialised.
    if (!image_ || !location_) return;
    auto* combat = dynamic_cast<kernel::CombatLocationVO*>(location_.get());
    auto* stage = dynamic_cast<kernel::StageVO*>(location_.get());
    const bool open = !location_->locked();
    double iconX = 0;
    double iconY = 0;
    // Just the shadow, the pictures and the animations move by this offset; the plates, stars and
    // texts keep their places.
    if (combat && combat->hasProperties()) {
        iconX = controls::valueOr(combat->properties().iconX, 0);
        iconY = controls::valueOr(combat->properties().iconY, 0);
    }
    if (shadow_) shadow_->setPosition(iconX, iconY);
    if (circleShadow_) circleShadow_->setY(stage && open ? -2 * T : -10 * T);
    if (lockedBkg_) lockedBkg_->setVisible(!open);
    if (unlockedBkg_) unlockedBkg_->setVisible(open);
    if (stage) {
        // `lastProgress_` starts at -1, so the first update of an open stage draws the ring. Later
        // signals redraw it when the percentage has changed, and a locked stage leaves it alone.
        if (open && !numbers::same(stage->totalProgressPercent(), lastProgress_)) {
            lastProgress_ = stage->totalProgressPercent();
            progress_->setProgress(lastProgress_);
        }
        for (int k = 0; k < 3; ++k) {
            // With 2 stars, k = 0 and 1 show the earned picture and k = 2 the empty one. A locked
            // stage shows neither.
            stars_[k]->setVisible(open && stage->stars() > k);
            starsLocked_[k]->setVisible(open && stage->stars() <= k);
        }
        numberBkg_->setVisible(open);
        numberBox_->setVisible(open);
    }
    // Where the properties say, either the still pictures or the animations; without properties both.
    const bool hasProperties = location_->hasProperties();
    const bool animated = hasProperties && location_->properties().isAnimation;
    image_->setVisible(open && (!hasProperties || !animated));
    imageLocked_->setVisible(!open && (!hasProperties || !animated));
    // An animation runs just while it is visible; the hidden one is taken off the frame scheduler.
    const auto showMovie = [&](display::MovieClip* movie, bool shown) {
        if (!movie) return;
        movie->setVisible(shown && (!hasProperties || animated));
        Provider::run(movie, movie->visible());
    };
    showMovie(movie_, open);
    showMovie(movieLocked_, !open);
    for (DisplayObject* picture : std::initializer_list<DisplayObject*>{image_, imageLocked_, movie_, movieLocked_}) {
        if (picture) picture->setPosition(iconX, iconY);
    }
    // The parts below are built for combat locations alone and are null for the rest.
    if (!combat) return;
    const bool restricted = LocationIconProvider::isLevelRestricted(*location_);
    levelBkg_->setVisible(restricted);
    lock_->setVisible(restricted);
    levelLabel_->setVisible(restricted);
    if (restricted) {
        const auto* user = combat->levelRestriction()->user();
        // The plate's texture follows the side of the restriction's user, with "p" standing in
        // when there is no user.
        levelBkg_->setTextureName("hud/frg/mf_label_" + (user ? user->person().side().pathAbbr() : "p") + "_xp");
        levelLabel_->setText(
            kernel::localized("ui", "level", {std::to_string(combat->levelRestriction()->unlockLevel())}));
        // The text is laid out now, because the plate takes its place and size from the label in
        // the next lines.
        levelLabel_->validate();
        levelBkg_->setPosition(levelLabel_->x(), levelLabel_->y());
        levelBkg_->setScale(T);
        levelBkg_->setSize(levelLabel_->width(), levelLabel_->height());
    }
    // The countdown needs both a remaining wait and a timer; otherwise the clock is hidden and its
    // timer taken away.
    const bool waits = combat->wait() > 0 && combat->waitTimer();
    cooldownClock_->setVisible(waits);
    cooldownClock_->setTimer(waits ? combat->waitTimer() : nullptr);
    // The countdown starts where the clock ends, whatever the width of the clock's pictures.
    cooldownClock_->setX(std::max(18 * T, clockIcon_->x() + clockIcon_->width()));
    clockIcon_->setVisible(waits);
    Provider::run(clockIcon_, waits);
}

}  // namespace gui
