/*
 * Draws one map location as a stack of separate layers and keeps them in step with the location's
 * state. `setVo` binds the location and its signals, `createContent` builds a layer through its
 * row in the recipe table, and `update` works out whether the location has just been unlocked and
 * then refreshes the layers. In each layer the outer container takes the location's place and
 * tweens, while the inner group takes the push effect. The tap area is measured from the visible
 * parts of other layers, so it follows their refreshes. While a reward is under way updates are
 * held back, and `destructor` ends the tweens, movies and subscriptions.
 */
#include "gui/components/map/LocationIconProvider.h"

#include "assets/AtlasImage.h"
#include "gui/components/common/ClockComponent.h"
#include "gui/components/map/LocationIconArt.h"
#include "gui/components/map/LocationIconComponent.h"
#include "gui/components/map/LocationParticles.h"
#include "gui/components/rewards/RewardAnimator.h"
#include "gui/components/tutorial/TutorialLayoutGroup.h"
#include "gui/utils/GuiSounds.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/vo/world/BossVO.h"
#include "kernel/vo/world/DecorationVO.h"
#include "kernel/vo/world/DungeonVO.h"
#include "kernel/vo/world/FeatureVO.h"
#include "kernel/vo/world/SpotVO.h"
#include "kernel/vo/world/StageVO.h"
#include "platform/core/ResetList.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Quad.h"
#include "platform/tween/Tween.h"

namespace gui {
namespace {

using kernel::LocationVO;
using namespace locationIcon;

/// An unplaced location lies at the middle of its map square.
constexpr Point UNPLACED_AT = {50, 50};
/// The tap area is this much narrower and lower than the plate and the picture (see `TOUCH_OFFSET`).
constexpr double TAP_AREA_INSET = 4;
// The particles stay registered as a reward source for this long after the rewarding ends.
constexpr double SOURCE_RELEASE_DELAY_MS = 50;
constexpr auto HIDDEN = "hidden";

/// Numbers the highlight ids of icons without a location of a known kind.
int counter = 0;
const core::OnReset resetCounter([] { counter = 0; });

double valueOr0(double value) {
    return controls::valueOr(value, 0);
}

}  // namespace

// Puts a movie on the frame scheduler and plays it, or takes it off and stops it. Null is
// accepted, so callers can pass an optional animation without a test.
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

// True when the location has levels at all, carries a restriction and that restriction still
// holds. A location without levels counts as unrestricted.
bool LocationIconProvider::isLevelRestricted(const LocationVO& location) {
    const auto* levelled = dynamic_cast<const kernel::ILocationLevelVO*>(&location);
    return levelled && levelled->levelRestriction() && levelled->levelRestriction()->isRestricted();
}

// For a known kind the id is built from the location, so it is the same at every rebuild: a stage
// with id `s_4` gives `MAP_STAGE_PROVIDER_s_4`. In other cases each call takes a new number:
// `LOCATION~ICON~0`, then `LOCATION~ICON~1`.
std::string LocationIconProvider::generateHighlightId(const LocationVO* location) {
    static const std::pair<std::string_view, std::string_view> PREFIXES[] = {
        {kernel::StageVO::KIND, "MAP_STAGE_PROVIDER_"}, {kernel::DungeonVO::KIND, "MAP_DUNGEON_PROVIDER_"},
        {kernel::SpotVO::KIND, "MAP_SPOT_PROVIDER_"},   {kernel::DecorationVO::KIND, "MAP_DECO_PROVIDER_"},
        {kernel::BossVO::KIND, "MAP_BOSS_PROVIDER_"},   {kernel::FeatureVO::KIND, "MAP_FEATURE_PROVIDER_"}};
    if (location) {
        for (const auto& [kind, prefix] : PREFIXES) {
            if (location->kind() == kind) return std::string(prefix) + location->id();
        }
    }
    return "LOCATION~ICON~" + std::to_string(counter++);
}

// Puts a layer's container into the state that the location's properties ask for: visibility,
// touch, place and tweens. It starts from a neutral pose each time, so it can be repeated at every
// refresh. The offsets are added to the place and to the goals of moves.
void LocationIconProvider::updateGeneric(LocationVO* location, DisplayObject& container, double offsetX,
                                         double offsetY) {
    if (!location) return;
    // Running tweens go first, or they would overwrite the scale, alpha and rotation reset here.
    tween::killTweensOf(container);
    container.setScale(1);
    container.setAlpha(1);
    container.setRotation(0);
    bool shown = location->visible();
    const auto* decoration = dynamic_cast<kernel::DecorationVO*>(location);
    const auto* combat = asCombat(location);
    // A decoration takes touches when it is interactive, a combat location when it is not blocked.
    container.setTouchable(shown && (!decoration || decoration->interactive()) && (!combat || !combat->blocked()));
    if (!location->hasProperties()) {
        container.setPosition(UNPLACED_AT.x, UNPLACED_AT.y);
        container.setVisible(shown);
        return;
    }
    const auto& properties = location->properties();
    const bool locked = location->locked();
    // The properties can hide a location in one lock state and show it in the other.
    shown = shown && (locked ? properties.visibilityLocked : properties.visibilityUnlocked) != HIDDEN;
    container.setVisible(shown);
    container.setPosition(properties.positionX + offsetX, properties.positionY + offsetY);
    // A hidden container starts no tweens.
    if (!shown) return;
    for (const auto& [name, settings] : properties.tweens) {
        // A tween meant for one lock state is skipped in the other; any other value of `active`
        // lets it run in both.
        if ((settings.active == "target unlocked" && locked) || (settings.active == "target locked" && !locked)) {
            continue;
        }
        tween::Goals<DisplayObject> goals;
        if (settings.move == "absolute" || settings.move == "relative") {
            // With the location at x 200, a setting of 30 and an offset of 5, a relative move goes
            // to 235 and an absolute one to 35. An axis that is not set gets no goal.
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
        // Settings that ask for no change start no tween.
        if (goals.channels.empty()) continue;
        // The same delay serves before the first run and between repeats.
        const tween::Options options{.delay = tween::frames(settings.delay),
                                     .ease = tween::Ease::named(settings.ease),
                                     .repeat = settings.repeat,
                                     .repeatDelay = tween::frames(settings.delay),
                                     .yoyo = settings.isYoyo};
        const double seconds = tween::frames(settings.duration);
        // A `from` tween ends at the container's present pose, so the place and the neutral pose
        // must be set before this point.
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

// Binds the provider to another location, or to none. The lock state goes back to `NotDrawn`, so a
// location that is already open when first drawn does not count as just unlocked.
void LocationIconProvider::setVo(Object* vo) {
    lockState_ = LockState::NotDrawn;
    showUnlock_ = showedUnlock_ = false;
    // The old location's wait signal is dropped before the new one is watched, since `watched_`
    // holds one location at a time.
    watchWait(watched_, false);
    auto* location = dynamic_cast<LocationVO*>(vo);
    watchWait(location, true);
    if (location) pushSound = "loc_" + location->kind();
    if (tutorialGroup_) {
        tutorialGroup_->vo = location;
        tutorialGroup_->interactionVO = location;
    }
    // The flag keeps this to one subscription however often the location changes; `destructor`
    // clears it again.
    if (!std::exchange(watchesLocales_, true)) {
        kernel::ResourceManager::getInstance().onChange.add(bind(this, &LocationIconProvider::localesChanged));
    }
    AnimatableLayerListProvider::setVo(vo);
}

void LocationIconProvider::localesChanged() {
    // The level plate is sized to its text, so it follows the labels.
    refreshLayer(Layer::Labels);
    refreshLayer(Layer::LockAndClock);
}

// Combat locations and spots announce a changed wait through signals of their own; for other kinds
// there is nothing to subscribe to. `watched_` remembers the location, so the next `setVo` can
// undo the subscription.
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
    // Remembered as well as passed on, because the tutorial group is made with the background
    // layer and may not exist yet; `makeContainer` applies the value then.
    enabled_ = enabled;
    if (tutorialGroup_) tutorialGroup_->setIsEnabled(enabled);
}

void LocationIconProvider::updateLocation(bool decorator) {
    const auto* location = this->location();
    if (!location) return;
    // With `decorator` true this updates decorations alone, with false all the other kinds.
    if ((location->kind() == kernel::DecorationVO::KIND) == decorator) update();
}

// Registers the particles as a reward source if the harvested spot is this icon's own;
// `onRewarding(false)` releases them again.
void LocationIconProvider::harvestSpot(kernel::SpotVO& spot) {
    if (&spot != location() || !particles_) return;
    if (auto* animator = RewardAnimator::instance()) animator->registerSource(*particles_);
}

void LocationIconProvider::updateAppearance(LocationVO& location) {
    if (&location == this->location() && tutorialGroup_) tutorialGroup_->announceAppearance();
}

void LocationIconProvider::onRewarding(bool rewarding) {
    rewardingInProgress_ = rewarding;
    // At the start of a reward this call returns at once because of the flag just set. At the end
    // it catches up with the changes held back meanwhile.
    update();
    if (rewarding || !particles_) return;
    // The particles may be rebuilt or dropped during the delay, so the timeout holds them weakly.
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

// Refreshes the whole icon. `showUnlock_` is true for this one pass when the last drawn state was
// locked and the location is now open: locked to open plays the sound, while `NotDrawn` to open
// does not. `showedUnlock_` keeps the answer until the next update.
void LocationIconProvider::update() {
    if (rewardingInProgress_) return;
    auto* location = this->location();
    if (location) {
        const bool locked = isLocked(*location);
        showUnlock_ = !locked && lockState_ == LockState::Locked;
        showedUnlock_ = showUnlock_;
        lockState_ = locked ? LockState::Locked : LockState::Open;
        if (showUnlock_) GuiSounds::playFX("map_unlock_" + location->kind());
    }
    // The tap area is measured again as each layer that asks for it is refreshed.
    for (const auto& recipe : recipes()) {
        if (recipe.layer != Layer::TapArea) refreshLayer(recipe.layer);
    }
    // Cleared at the end, so a later refresh of a single layer, such as after a change of
    // language, does not count as an unlock.
    showUnlock_ = false;
}

std::span<const LocationIconProvider::LayerRecipe> LocationIconProvider::recipes() {
    using P = LocationIconProvider;
    // In the order of the layers, but for the level plate, which takes the size of the level text that the labels'
    // layer above it holds: the labels come first.
    static constexpr LayerRecipe RECIPES[] = {
        {Layer::Shadow, &P::buildShadow, &P::refreshShadow, false},
        {Layer::Background, &P::buildBackground, &P::refreshBackground, true},
        {Layer::Picture, &P::buildPicture, &P::refreshPicture, true},
        {Layer::Signs, &P::buildSigns, &P::refreshSigns, true},
        {Layer::Labels, &P::buildLabels, &P::refreshLabels, true},
        {Layer::LockAndClock, &P::buildLockAndClock, &P::refreshLockAndClock, false},
        {Layer::Particles, &P::buildParticles, &P::refreshParticles, false},
        {Layer::TapArea, &P::buildTapArea, &P::refreshTapArea, false},
    };
    // A layer added to the count without a row in the table stops the build here.
    static_assert(std::size(RECIPES) == LAYERS);
    return RECIPES;
}

const LocationIconProvider::LayerRecipe& LocationIconProvider::recipeOf(Layer layer) {
    const auto all = recipes();
    // Rows are found by their layer and not by position, so the table may keep its own order. Each
    // layer needs a row, as the result is used without a test.
    return *std::ranges::find(all, layer, &LayerRecipe::layer);
}

// Builds one layer from nothing: the old build is let go, a container and an inner group are made,
// the recipe fills the inner group, and the layer is refreshed. The refresh comes last because
// `refreshLayer` does nothing until the layer's container and inner group are recorded.
Ref<DisplayObject> LocationIconProvider::createContent(int layerIndex) {
    const auto layer = static_cast<Layer>(layerIndex);
    forgetLayer(layer);
    const Ref<LayoutGroup> container = makeContainer(layer);
    const auto inner = make<LayoutGroup>();
    (this->*recipeOf(layer).build)(*inner);
    // The particles are a group themselves and take the place of the inner group made above.
    this->inner(layer) = layer == Layer::Particles ? Ref<LayoutGroup>(particles_) : inner;
    auto& built = *this->inner(layer);
    container->addChild(built);
    // Groups that no longer exist are dropped here, so the list does not grow with each rebuild.
    std::erase_if(pushContainer_, [](const Weak<LayoutGroup>& part) { return !part; });
    pushContainer_.push_back(&built);
    addPush(built);
    refreshLayer(layer);
    // The level plate takes the size of the level text, which the layer above it holds.
    if (layer == Layer::Labels) refreshLayer(Layer::LockAndClock);
    return container;
}

void LocationIconProvider::forgetLayer(Layer layer) {
    // The list has disposed the parts of the previous build: everything of the layer is made anew.
    if (const auto& old = container(layer)) tween::killTweensOf(*old);
    if (const auto& oldInner = inner(layer)) {
        removePush(*oldInner);
        std::erase_if(pushContainer_, [&oldInner](const Weak<LayoutGroup>& part) { return part.get() == oldInner; });
    }
    // The earned stars can have tweens of their own, which stopping the container's tweens does
    // not cover.
    if (layer == Layer::Background) {
        for (const auto& star : stars_) {
            if (star.earned) tween::killTweensOf(*star.earned);
        }
    }
    // The old clock lets go of its timer before the labels are built again.
    if (layer == Layer::Labels && cooldownClock_) cooldownClock_->setTimer(nullptr);
}

// The background's container is the tutorial group, which carries the highlight id and reports
// taps made in a tutorial; the other layers get a plain group.
Ref<LayoutGroup> LocationIconProvider::makeContainer(Layer layer) {
    Ref<LayoutGroup> made;
    if (layer == Layer::Background) {
        tutorialGroup_ = make<TutorialLayoutGroup>(&TutorialLayoutGroup::cloneAs<LocationIconComponent, LocationVO>,
                                                   bind(this, &LocationIconProvider::interactedInTutorial),
                                                   generateHighlightId(location()), location(), location());
        tutorialGroup_->setIsEnabled(enabled_);
        made = tutorialGroup_;
    } else {
        made = make<LayoutGroup>();
    }
    // Recorded before the recipe runs, because `buildTapArea` names its container through this
    // entry.
    container(layer) = made;
    return made;
}

void LocationIconProvider::refreshLayer(Layer layer) {
    if (layer == Layer::TapArea) {
        refreshTapArea();
        return;
    }
    const auto& container = this->container(layer);
    // A layer that is not built yet, or is already disposed, is passed over, so callers may ask
    // for any layer at any time.
    if (!location() || !container || !inner(layer) || container->isDisposed()) return;
    updateGeneric(location(), *container);
    const auto& recipe = recipeOf(layer);
    (this->*recipe.refresh)();
    if (recipe.remeasuresTapArea) refreshTapArea();
}

// How far the picture is moved from the location's origin: zero for anything but a combat location
// with properties, and zero for a coordinate that is not set.
Point LocationIconProvider::iconOffset() const {
    const auto* location = this->location();
    const auto* combat = asCombat(const_cast<LocationVO*>(location));
    if (!combat || !combat->hasProperties()) return {};
    return {valueOr0(combat->properties().iconX), valueOr0(combat->properties().iconY)};
}

void LocationIconProvider::buildShadow(LayoutGroup& inner) {
    shadowImg_ = image(inner, "");
}

void LocationIconProvider::refreshShadow() {
    auto* location = this->location();
    const bool combat = asCombat(location);
    shadowImg_->setVisible(combat);
    if (!combat) return;
    shadowImg_->setTextureName(location->atlas() + "/shadow/" + location->iconId());
    shadowImg_->setPosition(iconOffset().x, iconOffset().y);
}

void LocationIconProvider::buildParticles(LayoutGroup& /*unused*/) {
    // On a rebuild the previous particles are unsubscribed and unregistered first, or the animator
    // would keep a source that the icon no longer shows.
    if (particles_) {
        particles_->onRewarding.remove(bind(this, &LocationIconProvider::onRewarding));
        if (auto* animator = RewardAnimator::instance()) animator->unregisterSource(*particles_);
    }
    particles_ = make<LocationParticles>();
    particles_->onRewarding.add(bind(this, &LocationIconProvider::onRewarding));
}

void LocationIconProvider::refreshParticles() {
    particles_->setLocation(location());
}

void LocationIconProvider::buildTapArea(LayoutGroup& inner) {
    tapArea_ = &inner;
    // A fully transparent quad of 1 by 1, which `refreshTapArea` stretches; it must stay the first
    // child, as it is fetched by index.
    inner.add<display::Quad>(1, 1, 0x000000)->setAlpha(0);
    if (const auto* location = this->location()) container(Layer::TapArea)->setName(location->iconId());
}

// Fits the tap area to the visible plates, stars and pictures. It starts at the icon's offset,
// moved back by `TOUCH_OFFSET` on both axes, and its size is the largest extent found, beginning
// at 1 by 1.
void LocationIconProvider::refreshTapArea() {
    const auto& container = this->container(Layer::TapArea);
    if (!location() || !container || container->isDisposed() || !tapArea_) return;
    const Point offset = iconOffset();
    updateGeneric(location(), *container, offset.x, offset.y);
    container->setPosition(container->x() - TOUCH_OFFSET, container->y() - TOUCH_OFFSET);
    double w = 1;
    double h = 1;
    // The area begins at the icon's offset, so a plate's size is counted less that offset: a plate
    // 120 wide with an offset of 20 asks for 100. Hidden plates do not count.
    auto widenByPlate = [&](DisplayObject* part) {
        if (!part || !part->visible()) return;
        w = std::max(w, part->width() - offset.x);
        h = std::max(h, part->height() - offset.y);
    };
    widenByPlate(bkgShadow_);
    widenByPlate(lockedBkg_);
    widenByPlate(unlockedBkg_);
    for (const auto& star : stars_) {
        // Either picture of the pair makes the star count, and the earned one gives the measure. A
        // star at x 60 and 20 wide reaches 70 with an offset of 10.
        if (!star.earned || !(star.earned->visible() || star.empty->visible())) continue;
        w = std::max(w, star.earned->x() + star.earned->width() - offset.x);
        h = std::max(h, star.earned->y() + star.earned->height() - offset.y);
    }
    for (auto* picture : std::initializer_list<DisplayObject*>{image_, movie_, imageLocked_, movieLocked_}) {
        if (!picture || !picture->visible()) continue;
        // Pictures and animations count with their full size, without the offset.
        w = std::max(w, picture->width());
        h = std::max(h, picture->height());
    }
    // A width of 100 gives 96, and one of 3 is held at 1, so the quad never shrinks to nothing.
    const double width = std::max(w - TAP_AREA_INSET, 1.0);
    const double height = std::max(h - TAP_AREA_INSET, 1.0);
    auto& bait = static_cast<display::Quad&>(tapArea_->childAt(0));
    bait.setUnscaledSize(width, height);
    // Every layer of the item shrinks about the same centre when it is pressed, and a tutorial measures the same box.
    for (const auto& part : pushContainer_) {
        if (part && !part->isDisposed()) part->setSize(width, height);
    }
}

// Ends what could outlast the icon: the language subscription, the tweens of containers and stars,
// the movies, the clock's timer and the particles' registration.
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
    // The references are dropped last, since the steps above still need them.
    particles_ = nullptr;
    containers_ = {};
    inner_ = {};
    tutorialGroup_ = nullptr;
    pushContainer_.clear();
    onTutorialInteraction.removeAll();
}

}  // namespace gui
