// The layers of `LocationIconProvider` that draw the location itself: the plate with its progress ring and stars, and
// the picture or animation, open and locked.

#include "assets/Asset.h"
#include "assets/AtlasImage.h"
#include "gui/components/map/LocationIconArt.h"
#include "gui/components/map/StageProgressBar.h"
#include "gui/components/tutorial/TutorialLayoutGroup.h"
#include "kernel/vo/world/SpotVO.h"
#include "kernel/vo/world/StageVO.h"
#include "platform/display/Filter.h"
#include "platform/display/MovieClip.h"
#include "platform/tween/Tween.h"

namespace gui {
namespace {

using kernel::LocationVO;
using namespace locationIcon;

/// The plate's shadow lies left of the plate, and lower under an open stage's plate than under any other.
constexpr double PLATE_SHADOW_X = -12 * S;
constexpr double PLATE_SHADOW_Y_OPEN_STAGE = -2 * S;
constexpr double PLATE_SHADOW_Y = -10 * S;
/// The progress ring over the plate, and the back that it fills.
constexpr Point RING_AT = {10 * S, 0};
constexpr Point RING_BACK_AT = {10 * S, 55 * S};

/// The three stars on an arc below the plate, left to right.
constexpr double STAR_X[] = {0, 37.5 * S, 75 * S};
constexpr double STAR_Y[] = {80 * S, 85 * S, 80 * S};
constexpr const char* STAR_TEXTURES[] = {"map/environment/stage_icon_star_NE", "map/environment/stage_icon_star_N",
                                         "map/environment/stage_icon_star_NW"};
/// The last star earned swells and glows, back and forth, while the stage has something new.
constexpr std::uint32_t STAR_GLOW = 0xFBE659;
constexpr double STAR_GLOW_BLUR = 0.75;
constexpr double STAR_PULSE_TIME = 0.4;
constexpr double STAR_PULSE_SCALE = 1.2 * S;
/// How far the swollen star moves up and left, so that it swells about its own centre.
constexpr Point STAR_PULSE_SHIFT = {1.365, 1.05};

/// At an unlock, two rings of light leave the plate, one after the other, and grow to twice their size as they fade.
constexpr double GLOW_RING_DELAYS[] = {0.25, 0.5};
constexpr double GLOW_TIME = 0.75;
constexpr double GLOW_RING_GROWTH = 2;
constexpr Point GLOW_RING_AT = {-1.5, -1.5};

constexpr auto HIDDEN = "hidden";
constexpr auto VISIBLE = "visible";

/// The picture folder of a location drawn in that lock state.
std::string pictureFolder(const LocationVO& location, bool locked) {
    if (location.kind() == kernel::SpotVO::KIND) return location.atlas();
    if (location.hasProperties()) {
        const auto& properties = location.properties();
        const auto& named = locked ? properties.visibilityLocked : properties.visibilityUnlocked;
        if (!named.empty() && named != VISIBLE && named != HIDDEN) return location.atlas() + "/" + named;
    }
    return location.atlas() + "/default";
}

}  // namespace

Ref<display::MovieClip> LocationIconProvider::animationOf(const std::string& picture) {
    auto frames = assets::Asset::findTextures(picture + "_");
    if (frames.empty()) frames = assets::Asset::getTextures(picture);
    if (frames.empty()) return nullptr;
    auto movie = make<display::MovieClip>(std::move(frames), MOVIE_FPS);
    movie->setVisible(false);
    return movie;
}

void LocationIconProvider::buildBackground(LayoutGroup& inner) {
    bkgShadow_ = image(inner, "map/environment/stage_icon_shadow", S, PLATE_SHADOW_X);
    progressBack_ =
        image(inner, "map/environment/stage_icon_circle_progress_bar_back", S, RING_BACK_AT.x, RING_BACK_AT.y);
    progress_ = make<StageProgressBar>();
    progress_->setPosition(RING_AT.x, RING_AT.y);
    progress_->setScale(S);
    progress_->setVisible(false);
    inner.addChild(*progress_);
    lockedBkg_ = image(inner, "");
    unlockedBkg_ = image(inner, "");
    for (int k = 0; k < 3; ++k) {
        stars_[k].empty = image(inner, std::string(STAR_TEXTURES[k]) + "_locked", S, STAR_X[k], STAR_Y[k]);
    }
    for (int k = 0; k < 3; ++k) stars_[k].earned = image(inner, STAR_TEXTURES[k], S, STAR_X[k], STAR_Y[k]);
}

void LocationIconProvider::refreshBackground() {
    auto* location = this->location();
    auto* combat = asCombat(location);
    auto* stage = asStage(location);
    const bool open = !isLocked(*location);
    tutorialGroup_->setHighlightId(generateHighlightId(location));

    bkgShadow_->setVisible(combat);
    bkgShadow_->setY(stage && open ? PLATE_SHADOW_Y_OPEN_STAGE : PLATE_SHADOW_Y);

    if (combat) {
        lockedBkg_->setTextureName("map/environment/" + combat->lockedTextureName());
        unlockedBkg_->setTextureName("map/environment/" + combat->unlockedTextureName());
        if (showUnlock_) {
            fadeOut(*lockedBkg_, UNLOCK_ICON_DELAY, UNLOCK_ICON_TIME);
            fadeIn(*unlockedBkg_, UNLOCK_ICON_DELAY, UNLOCK_ICON_TIME);
        } else {
            lockedBkg_->setVisible(!open);
            unlockedBkg_->setVisible(open);
        }
    } else {
        lockedBkg_->setVisible(false);
        unlockedBkg_->setVisible(false);
    }

    const bool showRing = stage && (open || showUnlock_);
    if (stage && !numbers::same(progress_->progress(), stage->totalProgressPercent())) {
        progress_->setProgress(stage->totalProgressPercent());
    }
    if (stage && showUnlock_) {
        fadeIn(*progressBack_, UNLOCK_ICON_DELAY, UNLOCK_ICON_TIME);
        fadeIn(*progress_, UNLOCK_ICON_DELAY, UNLOCK_ICON_TIME);
    } else {
        progressBack_->setVisible(showRing && open);
        progress_->setVisible(showRing && open);
    }

    for (int k = 0; k < 3; ++k) {
        for (auto* star : {stars_[k].earned.get(), stars_[k].empty.get()}) {
            tween::killTweensOf(*star);
            star->setFilter(nullptr);
            star->setPosition(STAR_X[k], STAR_Y[k]);
            star->setScale(S);
        }
        const bool earned = stage && stage->stars() > k;
        if (stage && showUnlock_) {
            fadeIn(earned ? *stars_[k].earned : *stars_[k].empty, UNLOCK_ICON_DELAY, UNLOCK_ICON_TIME);
            (earned ? stars_[k].empty : stars_[k].earned)->setVisible(false);
        } else {
            stars_[k].earned->setVisible(stage && open && earned);
            stars_[k].empty->setVisible(stage && open && !earned);
        }
    }
    if (stage && open && !showUnlock_ && stage->hasNewContent && stage->stars() > 0) {
        pulseStar(*stars_[std::min(stage->stars(), 3) - 1].earned);
    }
    if (showUnlock_) {
        for (const double delay : GLOW_RING_DELAYS) addGlowRing(delay);
    }
}

void LocationIconProvider::pulseStar(assets::AtlasImage& star) {
    star.setFilter(make<display::GlowFilter>(STAR_GLOW, 1, STAR_GLOW_BLUR));
    tween::to(star, STAR_PULSE_TIME,
              {tween::scale(STAR_PULSE_SCALE), tween::x(star.x() - STAR_PULSE_SHIFT.x),
               tween::y(star.y() - STAR_PULSE_SHIFT.y)},
              {.repeat = tween::ENDLESS, .yoyo = true});
}

void LocationIconProvider::addGlowRing(double delay) {
    auto& inner = *this->inner(Layer::Background);
    const auto ring = make<assets::AtlasImage>("map/environment/glow_circle");
    ring->setPosition(GLOW_RING_AT.x, GLOW_RING_AT.y);
    inner.addChildAt(*ring, 0);
    const double width = ring->width();
    const double height = ring->height();
    const Weak<assets::AtlasImage> held(ring.get());
    tween::to(*ring, GLOW_TIME,
              {tween::scale(GLOW_RING_GROWTH), tween::x(GLOW_RING_AT.x - width / 2),
               tween::y(GLOW_RING_AT.y - height / 2), tween::alpha(0)},
              {.delay = std::min(delay, GLOW_TIME), .onComplete = unowned([held] {
                                                        if (held) held->removeFromParent(/*andDispose=*/true);
                                                    })});
}

void LocationIconProvider::buildPicture(LayoutGroup& inner) {
    image_ = imageLocked_ = nullptr;
    run(movie_, false);
    run(movieLocked_, false);
    movie_ = movieLocked_ = nullptr;
    makePictures();
    if (image_) inner.addChild(*image_);
    if (movie_) inner.addChild(*movie_);
    if (imageLocked_) inner.addChild(*imageLocked_);
    if (movieLocked_) inner.addChild(*movieLocked_);
}

void LocationIconProvider::makePictures() {
    auto* location = this->location();
    if (!location) return;
    const auto folderOpen = pictureFolder(*location, false);
    const auto folderLocked = pictureFolder(*location, true);
    image_ = make<assets::AtlasImage>(folderOpen + "/" + location->iconId());
    image_->setVisible(false);
    imageLocked_ = make<assets::AtlasImage>(folderLocked + "/" + location->iconId());
    imageLocked_->setVisible(false);
    // A placed location looks for animation frames only when its placement marks it as animated; one without
    // placement shows both its picture and its animation.
    if (!location->hasProperties() || location->properties().isAnimation) {
        movie_ = animationOf(folderOpen + "/" + location->iconId());
        movieLocked_ = animationOf(folderLocked + "/" + location->iconId());
    }
}

void LocationIconProvider::refreshPicture() {
    auto* location = this->location();
    const bool open = !isLocked(*location);
    if (location->kind() == kernel::SpotVO::KIND) {
        // A harvest may have changed the spot's resource, and so its picture.
        const auto iconId = location->iconId();
        if (image_) image_->setTextureName(location->atlas() + "/" + iconId);
        if (imageLocked_) imageLocked_->setTextureName(location->atlas() + "/" + iconId);
    }
    if (showUnlock_) {
        for (auto* shown : std::initializer_list<DisplayObject*>{image_, movie_}) {
            if (shown) fadeIn(*shown, UNLOCK_ICON_DELAY, UNLOCK_ICON_TIME);
        }
        for (auto* hidden : std::initializer_list<DisplayObject*>{imageLocked_, movieLocked_}) {
            if (hidden) fadeOut(*hidden, UNLOCK_ICON_DELAY, UNLOCK_ICON_TIME);
        }
    } else {
        if (image_) image_->setVisible(open);
        if (movie_) movie_->setVisible(open);
        if (imageLocked_) imageLocked_->setVisible(!open);
        if (movieLocked_) movieLocked_->setVisible(!open);
    }
    // A fight's picture is stage artwork; that of any other location is drawn at the map's own scale.
    const bool combat = asCombat(location);
    const Point offset = iconOffset();
    for (auto* picture : std::initializer_list<DisplayObject*>{image_, movie_, imageLocked_, movieLocked_}) {
        if (!picture) continue;
        picture->setScale(combat ? S : 1);
        picture->setPosition(offset.x, offset.y);
    }
    if (location->hasProperties()) {
        const bool animated = location->properties().isAnimation;
        if (animated) {
            if (image_) image_->setVisible(false);
            if (imageLocked_) imageLocked_->setVisible(false);
        } else {
            if (movie_) movie_->setVisible(false);
            if (movieLocked_) movieLocked_->setVisible(false);
        }
    }
    run(movie_, movie_ && movie_->visible());
    run(movieLocked_, movieLocked_ && movieLocked_->visible());
}

}  // namespace gui
