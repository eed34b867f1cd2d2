#include "gui/components/map/LocationIconProvider.h"

#include "assets/Asset.h"
#include "assets/AtlasImage.h"
#include "assets/Scale.h"
#include "gui/components/common/ClockComponent.h"
#include "gui/components/map/LocationIconComponent.h"
#include "gui/components/map/LocationParticles.h"
#include "gui/components/map/StageProgressBar.h"
#include "gui/components/rewards/RewardAnimator.h"
#include "gui/components/tutorial/TutorialLayoutGroup.h"
#include "gui/utils/GuiSounds.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/vo/user/UserVO.h"
#include "kernel/vo/world/BossVO.h"
#include "kernel/vo/world/DecorationVO.h"
#include "kernel/vo/world/DungeonVO.h"
#include "kernel/vo/world/FeatureVO.h"
#include "kernel/vo/world/SpotVO.h"
#include "kernel/vo/world/StageVO.h"
#include "platform/display/Filter.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Quad.h"
#include "platform/tween/Tween.h"

namespace gui {
namespace {

using kernel::CombatLocationVO;
using kernel::LocationVO;
using kernel::StageVO;

constexpr double S = LocationIconProvider::SCALE_FACTOR;
constexpr double MOVIE_FPS = 30;
constexpr double STAR_X[] = {0, 37.5 * S, 75 * S};
constexpr double STAR_Y[] = {80 * S, 85 * S, 80 * S};
constexpr const char* STAR_TEXTURES[] = {"map/environment/stage_icon_star_NE", "map/environment/stage_icon_star_N",
                                         "map/environment/stage_icon_star_NW"};
constexpr double TEXT_FADE_DELAY = 0.5;
constexpr double TEXT_FADE_TIME = 0.4;
constexpr double GLOW_TIME = 0.75;
constexpr double STAR_PULSE_TIME = 0.4;
constexpr double SOURCE_RELEASE_DELAY_MS = 50;
constexpr std::uint32_t STAR_GLOW = 0xFBE659;
constexpr auto HIDDEN = "hidden";
constexpr auto VISIBLE = "visible";

int counter = 0;

CombatLocationVO* asCombat(LocationVO* location) {
    return dynamic_cast<CombatLocationVO*>(location);
}
StageVO* asStage(LocationVO* location) {
    return dynamic_cast<StageVO*>(location);
}

Ref<assets::AtlasImage> image(display::Container& parent, const std::string& texture, double scale = S, double x = 0,
                              double y = 0) {
    const auto picture = parent.add<assets::AtlasImage>(texture);
    picture->setScale(scale);
    picture->setPosition(x, y);
    picture->setVisible(false);
    return picture;
}

void fadeIn(DisplayObject& object, double delay, double time) {
    tween::killTweensOf(object);
    delay = std::min(delay, LocationIconProvider::UNLOCK_ANIMATION_DURATION - time);
    object.setAlpha(0);
    object.setVisible(true);
    tween::to(object, time, {tween::alpha(1)}, {.delay = delay});
}

/// Without `replacing`, the running fades of the object end first.
void fadeOut(DisplayObject& object, double delay, double time, bool replacing = true) {
    if (replacing) tween::killTweensOf(object);
    delay = std::min(delay, LocationIconProvider::UNLOCK_ANIMATION_DURATION - time);
    if (replacing) object.setAlpha(1);
    object.setVisible(true);
    const Weak<DisplayObject> faded(&object);
    tween::to(object, time, {tween::alpha(0)}, {.delay = delay, .onComplete = unowned([faded] {
                                                                    if (!faded) return;
                                                                    faded->setVisible(false);
                                                                    faded->setAlpha(1);
                                                                })});
}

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

void setShownAndRunning(display::MovieClip* movie, bool shown) {
    if (!movie) return;
    movie->setVisible(shown);
    LocationIconProvider::run(movie, shown);
}

double valueOr0(double value) {
    return controls::valueOr(value, 0);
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

void LocationIconProvider::run(display::MovieClip* movie, bool running) {
    if (!movie) return;
    if (running) {
        display::FrameScheduler::instance().add(*movie);
        movie->play();
    } else {
        display::FrameScheduler::instance().remove(*movie);
        movie->stop();
    }
}

bool LocationIconProvider::isLocked(const LocationVO& location) {
    return location.locked();
}

bool LocationIconProvider::isLevelRestricted(const LocationVO& location) {
    const auto* levelled = dynamic_cast<const kernel::ILocationLevelVO*>(&location);
    return levelled && levelled->levelRestriction() && levelled->levelRestriction()->isRestricted();
}

std::string LocationIconProvider::generateHighlightId(const LocationVO* location) {
    static const std::pair<std::string_view, std::string_view> PREFIXES[] = {
        {StageVO::KIND, "MAP_STAGE_PROVIDER_"},       {kernel::DungeonVO::KIND, "MAP_DUNGEON_PROVIDER_"},
        {kernel::SpotVO::KIND, "MAP_SPOT_PROVIDER_"}, {kernel::DecorationVO::KIND, "MAP_DECO_PROVIDER_"},
        {kernel::BossVO::KIND, "MAP_BOSS_PROVIDER_"}, {kernel::FeatureVO::KIND, "MAP_FEATURE_PROVIDER_"}};
    if (location) {
        for (const auto& [kind, prefix] : PREFIXES) {
            if (location->kind() == kind) return std::string(prefix) + location->id();
        }
    }
    return "LOCATION~ICON~" + std::to_string(counter++);
}

void LocationIconProvider::updateGeneric(LocationVO* location, DisplayObject& container, double offsetX,
                                         double offsetY) {
    if (!location) return;
    tween::killTweensOf(container);
    container.setScale(1);
    container.setAlpha(1);
    container.setRotation(0);
    bool shown = location->visible();
    const auto* decoration = dynamic_cast<kernel::DecorationVO*>(location);
    const auto* combat = asCombat(location);
    container.setTouchable(shown && (!decoration || decoration->interactive()) && (!combat || !combat->blocked()));
    if (!location->hasProperties()) {
        container.setPosition(50, 50);
        container.setVisible(shown);
        return;
    }
    const auto& properties = location->properties();
    const bool locked = location->locked();
    shown = shown && (locked ? properties.visibilityLocked : properties.visibilityUnlocked) != HIDDEN;
    container.setVisible(shown);
    container.setPosition(properties.positionX + offsetX, properties.positionY + offsetY);
    if (!shown) return;
    for (const auto& [name, settings] : properties.tweens) {
        if ((settings.active == "target unlocked" && locked) || (settings.active == "target locked" && !locked)) {
            continue;
        }
        tween::Goals<DisplayObject> goals;
        if (settings.move == "absolute" || settings.move == "relative") {
            const bool relative = settings.move == "relative";
            if (controls::isSet(settings.x)) {
                goals.add(tween::x((relative ? properties.positionX : 0) + settings.x + offsetX));
            }
            if (controls::isSet(settings.y)) {
                goals.add(tween::y((relative ? properties.positionY : 0) + settings.y + offsetY));
            }
        }
        if (settings.isScale) {
            goals.add(tween::scaleX(valueOr0(settings.scaleX)));
            goals.add(tween::scaleY(valueOr0(settings.scaleY)));
        }
        if (settings.isRotation) goals.add(tween::rotation(valueOr0(settings.rotation)));
        if (settings.isAlpha) goals.add(tween::alpha(valueOr0(settings.alpha)));
        if (goals.channels.empty()) continue;
        const tween::Options options{.delay = tween::frames(settings.delay),
                                     .ease = tween::Ease::named(settings.ease),
                                     .repeat = settings.repeat,
                                     .repeatDelay = tween::frames(settings.delay),
                                     .yoyo = settings.isYoyo};
        const double seconds = tween::frames(settings.duration);
        if (settings.isFrom) {
            tween::from(container, seconds, std::move(goals), options);
        } else {
            tween::to(container, seconds, std::move(goals), options);
        }
    }
}

LocationVO* LocationIconProvider::location() const {
    return dynamic_cast<LocationVO*>(vo());
}

void LocationIconProvider::setVo(Object* vo) {
    lockState_ = lastLockState_ = -1;
    showUnlock_ = showedUnlock_ = false;
    watchWait(watched_, false);
    auto* location = dynamic_cast<LocationVO*>(vo);
    watchWait(location, true);
    if (location) pushSound = "loc_" + location->kind();
    if (tutorialGroup_) {
        tutorialGroup_->vo = location;
        tutorialGroup_->interactionVO = location;
    }
    if (!std::exchange(watchesLocales_, true)) {
        kernel::ResourceManager::getInstance().onChange.add(bind(this, &LocationIconProvider::localesChanged));
    }
    AnimatableLayerListProvider::setVo(vo);
}

void LocationIconProvider::localesChanged() {
    // The level plate is sized to its text, so it follows the labels.
    refreshLayer(5);
    refreshLayer(4);
}

void LocationIconProvider::watchWait(LocationVO* location, bool watch) {
    if (auto* combat = asCombat(location)) {
        combat->onWaitChange.watch(bind(this, &LocationIconProvider::onWaitChanged), watch);
    } else if (auto* spot = dynamic_cast<kernel::SpotVO*>(location)) {
        spot->onWaitChanged.watch(bind(this, &LocationIconProvider::onWaitChanged), watch);
    }
    watched_ = watch ? location : nullptr;
}

void LocationIconProvider::onWaitChanged() {
    if (cooldownUpdateEnabled_) update();
}

void LocationIconProvider::setIsEnabled(bool enabled) {
    enabled_ = enabled;
    if (tutorialGroup_) tutorialGroup_->setIsEnabled(enabled);
}

void LocationIconProvider::updateLocation(bool decorator) {
    const auto* location = this->location();
    if (!location) return;
    if ((location->kind() == kernel::DecorationVO::KIND) == decorator) update();
}

void LocationIconProvider::harvestSpot(kernel::SpotVO& spot) {
    if (&spot != location() || !particles_) return;
    if (auto* animator = RewardAnimator::instance()) animator->registerSource(*particles_);
}

void LocationIconProvider::updateAppearance(LocationVO& location) {
    if (&location == this->location() && tutorialGroup_) tutorialGroup_->announceAppearance();
}

void LocationIconProvider::onRewarding(bool rewarding) {
    rewardingInProgress_ = rewarding;
    update();
    if (rewarding || !particles_) return;
    const Weak<LocationParticles> source(particles_.get());
    runtime::setTimeout(unowned([source] {
                            auto* animator = RewardAnimator::instance();
                            if (source && animator) animator->unregisterSource(*source);
                        }),
                        SOURCE_RELEASE_DELAY_MS);
}

void LocationIconProvider::interactedInTutorial(Object* vo) {
    onTutorialInteraction.execute(vo);
}

void LocationIconProvider::update() {
    if (rewardingInProgress_) return;
    auto* location = this->location();
    if (location) {
        const bool locked = isLocked(*location);
        showUnlock_ = !locked && lockState_ == 1;
        showedUnlock_ = showUnlock_;
        lastLockState_ = lockState_;
        lockState_ = locked ? 1 : 0;
        if (showUnlock_) GuiSounds::playFX("map_unlock_" + location->kind());
    }
    for (const int layer : {0, 1, 2, 3, 5, 4, 6}) refreshLayer(layer);
    showUnlock_ = false;
}

Ref<DisplayObject> LocationIconProvider::createContent(int layerIndex) {
    forgetLayer(layerIndex);
    const Ref<LayoutGroup> container = makeContainer(layerIndex);
    const auto inner = make<LayoutGroup>();
    switch (layerIndex) {
        case 0: shadowImg_ = image(*inner, ""); break;
        case 1: buildBackground(*inner); break;
        case 2: buildPictureLayer(*inner); break;
        case 3: buildNewSign(*inner); break;
        case 4: buildLockAndClock(*inner); break;
        case 5: buildLabels(*inner); break;
        case 6: buildParticles(); break;
        case 7: {
            touchBait_ = inner;
            inner->add<display::Quad>(1, 1, 0x000000)->setAlpha(0);
            if (const auto* location = this->location()) container->setName(location->iconId());
            break;
        }
        default: break;
    }
    inner_[layerIndex] = layerIndex == 6 ? Ref<LayoutGroup>(particles_) : inner;
    container->addChild(*inner_[layerIndex]);
    std::erase_if(pushContainer_, [](const Weak<LayoutGroup>& part) { return !part; });
    pushContainer_.push_back(inner_[layerIndex].get());
    addPush(*inner_[layerIndex]);
    if (layerIndex == 7) {
        updateTouchBait();
    } else {
        refreshLayer(layerIndex);
    }
    // The level plate takes the size of the level text, which the layer above it holds.
    if (layerIndex == 5) refreshLayer(4);
    return container;
}

void LocationIconProvider::forgetLayer(int layerIndex) {
    // The list has disposed the parts of the previous build: everything of the layer is made anew.
    if (const auto& old = containers_[layerIndex]) tween::killTweensOf(*old);
    if (const auto& oldInner = inner_[layerIndex]) {
        removePush(*oldInner);
        std::erase_if(pushContainer_, [&oldInner](const Weak<LayoutGroup>& part) { return part.get() == oldInner; });
    }
    if (layerIndex == 1) {
        for (const auto& star : stars_) {
            if (star.earned) tween::killTweensOf(*star.earned);
        }
    }
    if (layerIndex == 5 && cooldownClock_) cooldownClock_->setTimer(nullptr);
}

Ref<LayoutGroup> LocationIconProvider::makeContainer(int layerIndex) {
    Ref<LayoutGroup> container;
    if (layerIndex == 1) {
        tutorialGroup_ = make<TutorialLayoutGroup>(&TutorialLayoutGroup::cloneAs<LocationIconComponent, LocationVO>,
                                                   bind(this, &LocationIconProvider::interactedInTutorial),
                                                   generateHighlightId(location()), location(), location());
        tutorialGroup_->setIsEnabled(enabled_);
        container = tutorialGroup_;
    } else {
        container = make<LayoutGroup>();
    }
    containers_[layerIndex] = container;
    return container;
}

void LocationIconProvider::buildBackground(LayoutGroup& inner) {
    bkgShadow_ = image(inner, "map/environment/stage_icon_shadow", S, -12 * S);
    progressBack_ = image(inner, "map/environment/stage_icon_circle_progress_bar_back", S, 10 * S, 55 * S);
    progress_ = make<StageProgressBar>();
    progress_->setPosition(10 * S, 0);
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

void LocationIconProvider::buildPictureLayer(LayoutGroup& inner) {
    image_ = imageLocked_ = nullptr;
    run(movie_, false);
    run(movieLocked_, false);
    movie_ = movieLocked_ = nullptr;
    buildPictures();
    if (image_) inner.addChild(*image_);
    if (movie_) inner.addChild(*movie_);
    if (imageLocked_) inner.addChild(*imageLocked_);
    if (movieLocked_) inner.addChild(*movieLocked_);
}

void LocationIconProvider::buildNewSign(LayoutGroup& inner) {
    numberBkg_ = image(inner, "map/environment/stage_info_circle", 2 * S, 100 * S, 25 * S);
    newSign_ = make<LayoutGroup>(AnchorLayout{});
    newSign_->setY(25 * S);
    newSign_->setVisible(false);
    const auto stick =
        newSign_->add<AtlasImageLoader>({.top = 0, .bottom = 0, .centerX = 0}, "map/environment/new_stick");
    stick->setScale(0.5);
    newSign_->add<AtlasImageLoader>({.top = 2, .right = 0, .left = 0}, "map/environment/new_sign", SCALED)
        ->setHeight(10);
    inner.addChild(*newSign_);
}

void LocationIconProvider::buildLockAndClock(LayoutGroup& inner) {
    levelBkg_ = make<AtlasImageLoader>("", SCALED);
    levelBkg_->setPosition(5 * S, 60 * S);
    levelBkg_->setVisible(false);
    inner.addChild(*levelBkg_);
    lock_ = make<LockComponent>();
    lock_->setPosition(-5 * S, 45 * S);
    lock_->setScale(S);
    lock_->setVisible(false);
    inner.addChild(*lock_);
    run(clockIcon_, false);
    clockIcon_ = make<display::MovieClip>(assets::Asset::getTextures("hud/movies/clock_00"), MOVIE_FPS);
    clockIcon_->setPosition(-5 * S, 58 * S);
    clockIcon_->setScale(S);
    clockIcon_->setVisible(false);
    inner.addChild(*clockIcon_);
}

void LocationIconProvider::buildLabels(LayoutGroup& inner) {
    numberBox_ = make<LayoutGroup>(AnchorLayout{});
    numberBox_->setPosition(100 * S, 25 * S);
    numberBox_->setWidth(assets::Scale::floorDimension(114) * 2 * S / 0.8);
    numberBox_->setHeight(assets::Scale::floorDimension(119) * 2 * S / 0.8);
    numberBox_->setScale(0.8);
    numberLabel_ = numberBox_->add<Label>(centered(0, -1), "small_bold");
    numberLabel_->setVisible(false);
    inner.addChild(*numberBox_);
    levelLabel_ = make<Label>("large_bold");
    levelLabel_->setPadding({.right = 5, .left = 20});
    levelLabel_->setPosition(5 * S, 58 * S);
    levelLabel_->setScale(S);
    levelLabel_->setVisible(false);
    inner.addChild(*levelLabel_);
    cooldownClock_ = make<ClockComponent>("large_bold");
    cooldownClock_->setEntities(1);
    cooldownClock_->setPosition(18 * S, 60 * S);
    cooldownClock_->setScale(S);
    cooldownClock_->setVisible(false);
    inner.addChild(*cooldownClock_);
    newLabel_ = make<Label>("small_bold", kernel::localized("ui", "new"));
    newLabel_->setPadding({.top = 5, .right = 5, .left = 5});
    newLabel_->setScale(0.666);
    newLabel_->setY(23 * S);
    newLabel_->setVisible(false);
    inner.addChild(*newLabel_);
}

void LocationIconProvider::buildParticles() {
    if (particles_) {
        particles_->onRewarding.remove(bind(this, &LocationIconProvider::onRewarding));
        if (auto* animator = RewardAnimator::instance()) animator->unregisterSource(*particles_);
    }
    particles_ = make<LocationParticles>();
    particles_->onRewarding.add(bind(this, &LocationIconProvider::onRewarding));
}

void LocationIconProvider::buildPictures() {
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

void LocationIconProvider::refreshLayer(int index) {
    const auto& container = containers_[index];
    if (!location() || !container || !inner_[index] || container->isDisposed()) return;
    updateGeneric(location(), *container);
    switch (index) {
        case 0: refreshShadow(); break;
        case 1: refreshBackground(); break;
        case 2: refreshPictures(); break;
        case 3: refreshForeground(); break;
        case 4: refreshFront(); break;
        case 5: refreshLabels(); break;
        case 6: refreshParticles(); break;
        default: break;
    }
    if (index == 1 || index == 2 || index == 3 || index == 5) updateTouchBait();
}

Point LocationIconProvider::iconOffset() const {
    const auto* location = this->location();
    const auto* combat = asCombat(const_cast<LocationVO*>(location));
    if (!combat || !combat->hasProperties()) return {};
    return {valueOr0(combat->properties().iconX), valueOr0(combat->properties().iconY)};
}

void LocationIconProvider::refreshShadow() {
    auto* location = this->location();
    const bool combat = asCombat(location);
    shadowImg_->setVisible(combat);
    if (!combat) return;
    shadowImg_->setTextureName(location->atlas() + "/shadow/" + location->iconId());
    shadowImg_->setPosition(iconOffset().x, iconOffset().y);
}

void LocationIconProvider::refreshBackground() {
    auto* location = this->location();
    auto* combat = asCombat(location);
    auto* stage = asStage(location);
    const bool open = !isLocked(*location);
    tutorialGroup_->setHighlightId(generateHighlightId(location));

    bkgShadow_->setVisible(combat);
    bkgShadow_->setY(stage && open ? -2 * S : -10 * S);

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
        addGlowRing(0.25);
        addGlowRing(0.5);
    }
}

void LocationIconProvider::pulseStar(assets::AtlasImage& star) {
    star.setFilter(make<display::GlowFilter>(STAR_GLOW, 1, 0.75));
    tween::to(star, STAR_PULSE_TIME, {tween::scale(1.2 * S), tween::x(star.x() - 1.365), tween::y(star.y() - 1.05)},
              {.repeat = tween::ENDLESS, .yoyo = true});
}

void LocationIconProvider::addGlowRing(double delay) {
    auto& inner = *inner_[1];
    const auto ring = make<assets::AtlasImage>("map/environment/glow_circle");
    ring->setPosition(-1.5, -1.5);
    inner.addChildAt(*ring, 0);
    const double width = ring->width();
    const double height = ring->height();
    const Weak<assets::AtlasImage> held(ring.get());
    tween::to(*ring, GLOW_TIME,
              {tween::scale(2), tween::x(-1.5 - width / 2), tween::y(-1.5 - height / 2), tween::alpha(0)},
              {.delay = std::min(delay, GLOW_TIME), .onComplete = unowned([held] {
                                                        if (held) held->removeFromParent(/*andDispose=*/true);
                                                    })});
}

void LocationIconProvider::refreshPictures() {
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

void LocationIconProvider::refreshForeground() {
    auto* location = this->location();
    auto* combat = asCombat(location);
    auto* stage = asStage(location);
    const bool open = !isLocked(*location);
    if (stage && showUnlock_) {
        fadeIn(*numberBkg_, TEXT_FADE_DELAY, TEXT_FADE_TIME);
    } else {
        numberBkg_->setVisible(stage && open);
    }
    if (!combat) {
        newSign_->setVisible(false);
        return;
    }
    if (newLabel_) {
        newLabel_->validate();
        newSign_->setWidth(newLabel_->width());
    }
    newSign_->setX(-newSign_->width() / 2);
    if (showUnlock_ && combat->displaysNew()) {
        fadeIn(*newSign_, TEXT_FADE_DELAY, TEXT_FADE_TIME);
    } else {
        newSign_->setVisible(combat->displaysNew());
    }
}

void LocationIconProvider::refreshFront() {
    auto* location = this->location();
    auto* combat = asCombat(location);
    const bool restricted = combat && isLevelRestricted(*location);
    if (restricted) {
        const auto* user = combat->levelRestriction()->user();
        const std::string side = user ? user->person().side().pathAbbr() : "p";
        levelBkg_->setTextureName("hud/frg/mf_label_" + side + "_xp");
        if (levelLabel_ && !levelLabel_->text().empty()) {
            // The plate lies behind the text, as large as the text is on the map.
            levelLabel_->validate();
            levelBkg_->setPosition(levelLabel_->x(), levelLabel_->y());
            // At the text's scale, so that the plate's slices keep the look of the text's size.
            levelBkg_->setScale(S);
            levelBkg_->setSize(levelLabel_->width(), levelLabel_->height());
        }
    }
    if (combat && showUnlock_) {
        fadeOut(*levelBkg_, TEXT_FADE_DELAY, TEXT_FADE_TIME);
        // A padlock drawn locked springs open first; one that was never drawn locked shows open at once.
        lock_->setAlpha(1);
        lock_->setVisible(true);
        lock_->initializeNow();
        lock_->unlock(0.1);
        if (!lock_->animating()) lock_->setLocked(false);
        fadeOut(*lock_, 0.9, 0.5);
    } else {
        levelBkg_->setVisible(restricted);
        lock_->setVisible(restricted);
        lock_->setLocked(restricted);
    }
    const bool waits = combat && combat->wait() > 0;
    setShownAndRunning(clockIcon_, waits);
}

void LocationIconProvider::refreshLabels() {
    auto* location = this->location();
    auto* combat = asCombat(location);
    auto* stage = asStage(location);
    const bool open = !isLocked(*location);
    if (stage) numberLabel_->setText(text::split(stage->id(), "_").back());
    if (stage && showUnlock_) {
        const auto& number = numberLabel_->text();
        const double padding = number == "1" || number == "11" ? 2.5 : text::length(number) >= 2 ? 1 : 0.5;
        numberLabel_->setPadding({.right = padding});
        fadeIn(*numberLabel_, TEXT_FADE_DELAY, TEXT_FADE_TIME);
    } else {
        numberLabel_->setVisible(stage && open);
    }

    const bool restricted = combat && isLevelRestricted(*location);
    if (restricted) {
        levelLabel_->setText(
            kernel::localized("ui", "level", {std::to_string(combat->levelRestriction()->unlockLevel())}));
    }
    if (combat && showUnlock_) {
        fadeOut(*levelLabel_, TEXT_FADE_DELAY, TEXT_FADE_TIME);
    } else {
        levelLabel_->setVisible(restricted);
    }

    const bool waits = combat && combat->wait() > 0 && combat->waitTimer();
    cooldownClock_->setVisible(waits);
    cooldownClock_->setTimer(waits ? combat->waitTimer() : nullptr);
    // The countdown starts where the clock ends, whatever the width of the clock's pictures.
    if (clockIcon_) cooldownClock_->setX(std::max(18 * S, clockIcon_->x() + clockIcon_->width()));

    if (!combat) {
        newLabel_->setVisible(false);
        return;
    }
    newLabel_->setText(kernel::localized("ui", "new"));
    newLabel_->validate();
    newLabel_->setX(-newLabel_->width() / 2);
    if (newSign_) {
        newSign_->setWidth(newLabel_->width());
        newSign_->setX(-newLabel_->width() / 2);
    }
    if (showUnlock_ && combat->displaysNew()) {
        fadeIn(*newLabel_, TEXT_FADE_DELAY, TEXT_FADE_TIME);
    } else {
        newLabel_->setVisible(combat->displaysNew());
    }
}

void LocationIconProvider::refreshParticles() {
    particles_->setLocation(location());
}

void LocationIconProvider::updateTouchBait() {
    const auto& container = containers_[7];
    if (!location() || !container || container->isDisposed() || !touchBait_) return;
    const Point offset = iconOffset();
    updateGeneric(location(), *container, offset.x, offset.y);
    container->setPosition(container->x() - TOUCH_OFFSET, container->y() - TOUCH_OFFSET);
    double w = 1;
    double h = 1;
    auto widenByPlate = [&](DisplayObject* part) {
        if (!part || !part->visible()) return;
        w = std::max(w, part->width() - offset.x);
        h = std::max(h, part->height() - offset.y);
    };
    widenByPlate(bkgShadow_);
    widenByPlate(lockedBkg_);
    widenByPlate(unlockedBkg_);
    for (const auto& star : stars_) {
        if (!star.earned || !(star.earned->visible() || star.empty->visible())) continue;
        w = std::max(w, star.earned->x() + star.earned->width() - offset.x);
        h = std::max(h, star.earned->y() + star.earned->height() - offset.y);
    }
    for (auto* picture : std::initializer_list<DisplayObject*>{image_, movie_, imageLocked_, movieLocked_}) {
        if (!picture || !picture->visible()) continue;
        w = std::max(w, picture->width());
        h = std::max(h, picture->height());
    }
    const double width = std::max(w - 4, 1.0);
    const double height = std::max(h - 4, 1.0);
    auto& bait = static_cast<display::Quad&>(touchBait_->childAt(0));
    bait.setUnscaledSize(width, height);
    // Every layer of the item shrinks about the same centre when it is pressed, and a tutorial measures the same box.
    for (const auto& part : pushContainer_) {
        if (part && !part->isDisposed()) part->setSize(width, height);
    }
}

void LocationIconProvider::destructor() {
    AnimatableLayerListProvider::destructor();
    if (std::exchange(watchesLocales_, false)) {
        kernel::ResourceManager::getInstance().onChange.remove(bind(this, &LocationIconProvider::localesChanged));
    }
    for (const auto& container : containers_) {
        if (container) tween::killTweensOf(*container);
    }
    for (const auto& star : stars_) {
        if (star.earned) tween::killTweensOf(*star.earned);
    }
    run(movie_, false);
    run(movieLocked_, false);
    run(clockIcon_, false);
    if (cooldownClock_) cooldownClock_->setTimer(nullptr);
    if (particles_) {
        particles_->onRewarding.remove(bind(this, &LocationIconProvider::onRewarding));
        if (auto* animator = RewardAnimator::instance()) animator->unregisterSource(*particles_);
    }
    particles_ = nullptr;
    containers_ = {};
    inner_ = {};
    tutorialGroup_ = nullptr;
    pushContainer_.clear();
    onTutorialInteraction.removeAll();
}

}  // namespace gui
