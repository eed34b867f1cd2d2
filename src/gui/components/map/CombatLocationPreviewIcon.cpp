/*
 * Draws a combat location as a picture with an optional level restriction, to which dungeons add a
 * circle and stages add progress, stars and a number. The factory picks the class by the
 * location's kind and hands it the location, whose radio is then listened to until another is set.
 * Initialize builds the children from back to front through hooks and ends with an update. Since
 * update may also run before the children exist, each version checks for them first.
 */
#include "gui/components/map/CombatLocationPreviewIcon.h"

#include "assets/Asset.h"
#include "gui/components/map/LocationIconProvider.h"
#include "gui/components/map/StageProgressBar.h"
#include "kernel/vo/user/UserVO.h"
#include "kernel/vo/world/BossVO.h"
#include "kernel/vo/world/DungeonVO.h"
#include "kernel/vo/world/StageVO.h"
#include "platform/display/MovieClip.h"
#include "platform/tween/Tween.h"

namespace gui {
namespace {

constexpr double MOVIE_FPS = 30;
// Textures, places and star images share one index, from 0 to 2.
constexpr const char* STAR_TEXTURES[] = {"map/environment/stage_icon_star_NE", "map/environment/stage_icon_star_N",
                                         "map/environment/stage_icon_star_NW"};
constexpr Point STAR_PLACES[] = {{0, 80}, {38, 85}, {76, 81}};
constexpr double PULSE_HALF_SECONDS = 0.375;
constexpr double PULSE_SCALE = 1.5;

/// The length in 16-bit text units, as the description's width rule counts it.
int utf16Length(const std::string& text) {
    // A code point above 0xFFFF takes two units, so a letter followed by an emoji such as a smiley
    // counts 3.
    int length = 0;
    for (const char32_t codePoint : text::toCodePoints(text)) length += codePoint > 0xFFFF ? 2 : 1;
    return length;
}

std::string folderOf(const kernel::CombatLocationVO& location) {
    if (!location.hasProperties()) return "/default/";
    const auto& properties = location.properties();
    const auto& named = location.locked() ? properties.visibilityLocked : properties.visibilityUnlocked;
    // The values "visible" and "hidden" are plain states; another value names a folder, so "ruins"
    // gives "/ruins/".
    if (!named.empty() && named != "visible" && named != "hidden") return "/" + named + "/";
    return "/default/";
}

}  // namespace

Ref<CombatLocationPreviewIcon> CombatLocationPreviewIcon::of(kernel::CombatLocationVO& location) {
    Ref<CombatLocationPreviewIcon> icon;
    if (location.kind() == kernel::StageVO::KIND) {
        icon = make<StagePreviewIcon>();
    } else if (location.kind() == kernel::DungeonVO::KIND) {
        icon = make<DungeonPreviewIcon>();
    } else {
        // A kind that is neither stage nor dungeon gets the boss icon.
        icon = make<BossPreviewIcon>();
    }
    icon->setCombatLocation(&location);
    return icon;
}

double CombatLocationPreviewIcon::calloutWidthFor(int length) {
    // The limits themselves belong to the narrower width: 240 gives 200, 241 gives 250 and 361
    // gives 350.
    if (length > 360) return 350;
    if (length > 280) return 300;
    if (length > 240) return 250;
    return 200;
}

CombatLocationPreviewIcon::CombatLocationPreviewIcon() : LayoutGroupCallout(NoLayout{}) {}

void CombatLocationPreviewIcon::initialize() {
    LayoutGroupCallout::initialize();
    initializeBackground();
    icon_ = add<AtlasImageLoader>();
    levelCont_ = add<LayoutGroup>(AnchorLayout{});
    levelCont_->setY(40);
    level_ = levelCont_->add<Label>({.left = 10, .centerY = 0}, "large_bold");
    level_->setPadding({.right = 5, .left = 20});
    levelCont_->add<AtlasImageLoader>({.left = 0, .centerY = -5}, "hud/icons/lock_icon");
    initializeForeground();
    // Catches up with a location that was set before the children existed.
    update();
}

void CombatLocationPreviewIcon::dispose() {
    setCombatLocation(nullptr);
    // Without a location, update returns before its own dropMovie, so the movie has to be dropped
    // here.
    dropMovie();
    LayoutGroupCallout::dispose();
}

void CombatLocationPreviewIcon::setCombatLocation(kernel::CombatLocationVO* location) {
    // Taking the callback off first means that setting the same location again doesn't leave two.
    if (location_) location_->radio.remove(bind(this, &CombatLocationPreviewIcon::refresh));
    location_ = location;
    if (location_) location_->radio.add(bind(this, &CombatLocationPreviewIcon::refresh));
    update();
}

void CombatLocationPreviewIcon::setAvoidCallout(bool avoid) {
    avoidCallout_ = avoid;
    update();
}

void CombatLocationPreviewIcon::dropMovie() {
    if (!movie_) return;
    // The scheduler must let go of the movie before it is disposed.
    display::FrameScheduler::instance().remove(*movie_);
    movie_->removeFromParent(/*andDispose=*/true);
    movie_ = nullptr;
    if (icon_) icon_->setVisible(true);
}

void CombatLocationPreviewIcon::update() {
    setCallout(avoidCallout_ || !location_ ? "" : location_->description());
    // The callout is set even before the icon exists; the rest waits for the update at the end of
    // initialize.
    if (!location_ || !icon_) return;
    calloutWidth = calloutWidthFor(utf16Length(location_->description()));
    const std::string folder = folderOf(*location_);
    if (location_->hasProperties()) {
        const auto& properties = location_->properties();
        icon_->setPosition(controls::valueOr(properties.iconX, 0) * SCALE_FACTOR,
                           controls::valueOr(properties.iconY, 0) * SCALE_FACTOR);
    }
    // The movie is made anew on each update, so the last one goes first; otherwise two would run
    // on top of each other.
    dropMovie();
    const std::string name = location_->atlas() + folder + location_->iconId();
    if (location_->hasProperties() && location_->properties().isAnimation) {
        // Numbered frames under the prefix come first, then textures under the plain name. If
        // neither yields a frame, the still icon stays visible.
        auto frames = assets::Asset::findTextures(name + "_");
        if (frames.empty()) frames = assets::Asset::getTextures(name);
        if (!frames.empty()) {
            movie_ = make<display::MovieClip>(std::move(frames), MOVIE_FPS);
            movie_->setPosition(icon_->x(), icon_->y());
            display::FrameScheduler::instance().add(*movie_);
            // Takes the icon's place in the stacking order, above the background and below the
            // level label.
            addChildAt(*movie_, childIndex(*icon_));
            icon_->setVisible(false);
        }
    }
    icon_->setTextureName(name);
    const bool restricted = LocationIconProvider::isLevelRestricted(*location_);
    // Visibility follows the restriction check, while the label is filled whenever a restriction
    // exists. Without a user, the skin's name uses "p".
    levelCont_->setVisible(restricted);
    if (auto* restriction = location_->levelRestriction()) {
        const auto* user = restriction->user();
        level_->setBackgroundSkin(make<AtlasImageLoader>(
            "hud/frg/mf_label_" + (user ? user->person().side().pathAbbr() : std::string("p")) + "_xp", SCALED));
        level_->setText(localized("ui", "level", {std::to_string(restriction->unlockLevel())}));
    }
}

void DungeonPreviewIcon::initializeBackground() {
    circle_ = add<AtlasImageLoader>();
}

void DungeonPreviewIcon::update() {
    CombatLocationPreviewIcon::update();
    if (!circle_ || !combatLocation()) return;
    circle_->setTextureName(combatLocation()->locked() ? "map/environment/dungeon_icon_circle_locked"
                                                       : "map/environment/dungeon_icon_circle");
}

void StagePreviewIcon::setCombatLocation(kernel::CombatLocationVO* location) {
    // Thrown before anything changes, so the icon keeps its former location. Null is accepted and
    // clears it.
    if (location && location->kind() != kernel::StageVO::KIND) {
        throw std::invalid_argument("A stage's preview shows stages only");
    }
    // -1 means that nothing has been shown yet, which makes the next update draw stars and
    // progress directly.
    lastStar_ = -1;
    lastProgress_ = -1;
    // A location set anew shows its stars at rest: a star still flying for the one before lands no more.
    if (flyingStar_) {
        tween::killTweensOf(*flyingStar_);
        flyingStar_->removeFromParent(/*andDispose=*/true);
        flyingStar_ = nullptr;
    }
    // Comes last because the base call runs update, which reads the values reset above.
    CombatLocationPreviewIcon::setCombatLocation(location);
}

void StagePreviewIcon::initializeBackground() {
    // The locked picture and the unlocked group are two faces of the icon; update shows one of
    // them.
    locked_ = add<AtlasImageLoader>("map/environment/stage_icon_circle_locked");
    unlocked_ = add<LayoutGroup>();
    unlocked_->setHeight(79);
    unlocked_->add<AtlasImageLoader>("map/environment/stage_icon_circle_progress_bar_back")->setPosition(10, 55);
    // Added between the bar's back and the circle, so it is drawn over the first and under the
    // second.
    progress_ = unlocked_->add<StageProgressBar>();
    progress_->setPosition(10, 0);
    unlocked_->add<AtlasImageLoader>("map/environment/stage_icon_circle");
    for (int k = 0; k < 3; ++k) {
        stars_[k] = unlocked_->add<AtlasImageLoader>(std::string(STAR_TEXTURES[k]) + "_locked");
        stars_[k]->setPosition(STAR_PLACES[k].x, STAR_PLACES[k].y);
    }
}

void StagePreviewIcon::initializeForeground() {
    numberBox_ = add<LayoutGroup>(AnchorLayout{});
    numberBox_->setPosition(101, 30);
    numberBox_->setSize(28, 27);
    numberBox_->add<AtlasImageLoader>(fill(), "map/environment/stage_info_circle");
    number_ = numberBox_->add<Label>(centered(0, -1), "bold");
}

void StagePreviewIcon::update() {
    CombatLocationPreviewIcon::update();
    auto* stage = dynamic_cast<kernel::StageVO*>(combatLocation());
    if (!stage || !locked_) return;
    const bool open = !stage->locked();
    locked_->setVisible(!open);
    unlocked_->setVisible(open);
    if (!numbers::same(stage->totalProgressPercent(), lastProgress_)) {
        lastProgress_ = stage->totalProgressPercent();
        progress_->setProgress(lastProgress_);
    }
    // The first count after a new location is drawn at rest, so 2 stars fill the first two places
    // at once. A later change to a count above 0 lets the last star fly in.
    if (stage->stars() != lastStar_) {
        const int stars = std::min(stage->stars(), 3);
        if (lastStar_ < 0) {
            for (int k = 1; k <= 3; ++k) {
                stars_[k - 1]->setTextureName(std::string(STAR_TEXTURES[k - 1]) + (stars >= k ? "" : "_locked"));
            }
        } else if (stars > 0) {
            flyIn(stars);
        }
        lastStar_ = stage->stars();
    }
    numberBox_->setVisible(open);
    // Shows the last piece of the id: "map_3_12" gives "12".
    number_->setText(text::split(stage->id(), "_").back());
}

// Takes a number from 1 to 3. For 3, the first two stars are filled at once and the third looks
// locked until the flying one lands on it.
void StagePreviewIcon::flyIn(int number) {
    for (int k = 1; k <= 3; ++k) {
        stars_[k - 1]->setTextureName(std::string(STAR_TEXTURES[k - 1]) + (k < number ? "" : "_locked"));
    }
    auto& target = *stars_[number - 1];
    // The flight's start depends on the target's width and height, so they must be up to date.
    target.validate();
    if (flyingStar_) flyingStar_->removeFromParent(/*andDispose=*/true);
    const auto star = make<AtlasImageLoader>(STAR_TEXTURES[number - 1]);
    star->setIncludeInLayout(false);
    unlocked_->addChild(*star);
    flyingStar_ = star;
    const Point rest = target.position();
    const Weak<StagePreviewIcon> self(this);
    const Weak<AtlasImageLoader> flying(star.get());
    // The star starts at triple size, one star's width to the left and one height up, which keeps
    // it centred on its target. For a 20 wide star resting at x 38 it spans 18 to 78, with its
    // centre at 48 as at rest.
    tween::fromTo(
        *star, STAR_FLIGHT_SECONDS,
        {tween::alpha(0), tween::scale(3), tween::x(rest.x - target.width()), tween::y(rest.y - target.height())},
        {tween::alpha(1), tween::scale(1), tween::x(rest.x), tween::y(rest.y)},
        {.ease = tween::easeOut(tween::Curve::Back), .onComplete = unowned([self, flying, number] {
                                                         // The icon or the star may be gone when the flight
                                                         // ends, hence the weak references.
                                                         if (flying) flying->removeFromParent(/*andDispose=*/true);
                                                         if (!self) return;
                                                         self->flyingStar_ = nullptr;
                                                         self->stars_[number - 1]->setTextureName(
                                                             STAR_TEXTURES[number - 1]);
                                                     })});
}

void StagePreviewIcon::animateUnlock() {
    auto* stage = dynamic_cast<kernel::StageVO*>(combatLocation());
    if (!stage || !locked_) return;
    for (int k = 1; k <= std::min(stage->stars(), 3); ++k) {
        auto& star = *stars_[k - 1];
        // The rest position comes from the table, not from the star, which may be in the middle of
        // an earlier pulse.
        const Point rest = STAR_PLACES[k - 1];
        // A quarter of the size: a 40 wide star grows to 60 and moves 10 to the left, so it swells
        // around its centre.
        const double grow = (PULSE_SCALE - 1) / 2;
        tween::killTweensOf(star);
        tween::to(star, PULSE_HALF_SECONDS,
                  {tween::scale(PULSE_SCALE), tween::x(rest.x - star.width() * grow),
                   tween::y(rest.y - star.height() * grow)},
                  {.delay = k / 10.0, .ease = tween::easeIn(tween::Curve::Quad)});
        // The way back waits for the way out: star 1 grows from 0.1 seconds and shrinks from
        // 0.475, and each further star starts 0.1 later.
        tween::to(star, PULSE_HALF_SECONDS, {tween::scale(1), tween::x(rest.x), tween::y(rest.y)},
                  {.delay = k / 10.0 + PULSE_HALF_SECONDS, .ease = tween::easeOut(tween::Curve::Quad)});
    }
}

void StagePreviewIcon::setAlpha(double alpha) {
    CombatLocationPreviewIcon::setAlpha(alpha);
    // The bar doesn't fade along: below full alpha it is hidden altogether, so 0.99 gives 0.
    if (progress_) progress_->setAlpha(alpha < 1 ? 0 : 1);
}

}  // namespace gui
