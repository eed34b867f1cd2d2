/*
 * Draws two kinds of map marker: an avatar that travels between locations and pins that stand over
 * spots. Both use one tap follower, which keeps the touch id in the marker and tells it when to
 * look pressed, and both refresh on their model's radio. The avatar's jump stops the bob, puts the
 * parts at rest, moves the whole marker while arrow and shadow trace the arc inside it, then bobs
 * again. A pin sizes and places itself against its parent's scale.
 */
#include "gui/components/map/MapLocators.h"

#include "assets/AtlasImage.h"
#include "gui/utils/GuiSounds.h"
#include "kernel/vo/user/PersonVO.h"
#include "kernel/vo/world/SpotVO.h"
#include "platform/controls/scroll/Scroller.h"
#include "platform/tween/Tween.h"

namespace gui {
namespace {

constexpr double SCALE = AvatarLocator::SCALE;
// With SCALE 0.75 and X_OFFSET 5 the shadow rests at (14.25, 38.25) and slides to (19.5, 33) while
// the arrow rises by 11.25.
constexpr Point SHADOW_REST{(14 + AvatarLocator::X_OFFSET) * SCALE, 51 * SCALE};
constexpr Point SHADOW_BOB{(21 + AvatarLocator::X_OFFSET) * SCALE, 44 * SCALE};
constexpr double BOB_SECONDS = 0.5;
constexpr double BOB_HEIGHT = -15 * SCALE;
constexpr double FADE_SECONDS = 0.5;
constexpr double TOUCH_SLOP = 10;
constexpr double BADGE_WIDTH = 26;

/// Follows one touch on `marker`: true once it ends on it, and `pressed` in between.
template <class Look>
bool followsTap(DisplayObject& marker, TouchEvent& event, int& touchId, Look&& pressedLook) {
    if (touchId < 0) {
        const auto* began = event.touch(marker, TouchPhase::Began);
        if (!began) return false;
        touchId = began->id;
        pressedLook(true);
        return false;
    }
    const Touch* touch = event.touchById(touchId);
    const auto release = [&] {
        touchId = -1;
        pressedLook(false);
    };
    // A touch that the scroller has taken as a drag is let go here, so scrolling the map from a
    // marker does not count as a tap.
    if (!touch || touch->cancelled || controls::Scroller::isDraggedBy(*touch)) {
        release();
        return false;
    }
    // The box is measured again on each event, for the marker may be moving, and grows by 10 on
    // each side. Once the finger leaves it the id is back to -1, so sliding back does nothing
    // until a new touch begins.
    Rect box = marker.boundsIn(nullptr);
    box = {box.x - TOUCH_SLOP, box.y - TOUCH_SLOP, box.width + 2 * TOUCH_SLOP, box.height + 2 * TOUCH_SLOP};
    if (!box.contains(touch->position)) {
        release();
        return false;
    }
    if (touch->phase != TouchPhase::Ended) return false;
    release();
    return true;
}

}  // namespace

AvatarLocator::AvatarLocator() {
    setHeight(HEIGHT);
    // jumpTo reads an alpha of 0 as a marker not yet placed, and fades it in at its goal instead
    // of flying it there.
    setAlpha(0);
    onTouch.add(bind(this, &AvatarLocator::followTouch));
}

void AvatarLocator::initialize() {
    LayoutGroup::initialize();
    shadow_ = add<assets::AtlasImage>("map/locator/back_shadow");
    shadow_->setScale(SCALE);
    shadow_->setPosition(SHADOW_REST.x, SHADOW_REST.y);
    arrow_ = add<LayoutGroup>(AnchorLayout{});
    arrow_->setSize(42, 65);
    arrow_->setScale(SCALE);
    arrow_->setX(X_OFFSET * SCALE);
    arrow_->add<AtlasImageLoader>({.top = 5, .left = 0}, "map/locator/back");
    bkg_ = arrow_->add<AtlasImageLoader>({.top = 6, .left = 1}, "");
    avatar_ = arrow_->add<AtlasImageLoader>(centered(-1, -5), "");
    arrow_->add<AtlasImageLoader>({.top = 6, .left = 1}, "map/locator/reflection_ring");
    icon_ = arrow_->add<AtlasImageLoader>({.top = 0, .centerX = 0}, "");
    icon_->setScale(SCALE);
    const auto badge = arrow_->add<LayoutGroup>(centered(-3, 20), AnchorLayout{});
    badge->setBackgroundSkin(make<AtlasImageLoader>("map/locator/level_bar", SCALED));
    // Wide enough for a level of two digits beside the star.
    badge->setWidth(BADGE_WIDTH);
    level_ = badge->add<Label>({.top = 0, .right = 3, .bottom = 0, .left = 10}, "small_bold");
    star_ = badge->add<AtlasImageLoader>({.left = -5, .centerY = 0}, "");
    refresh();
    bob();
}

void AvatarLocator::dispose() {
    onTouch.remove(bind(this, &AvatarLocator::followTouch));
    stopTweens();
    if (person_) person_->radio.remove(bind(this, &AvatarLocator::refresh));
    person_ = nullptr;
    onTriggered.removeAll();
    LayoutGroup::dispose();
}

void AvatarLocator::setPerson(kernel::PersonVO* person) {
    if (person == person_) return;
    if (person_) person_->radio.remove(bind(this, &AvatarLocator::refresh));
    person_ = person;
    if (person_) person_->radio.add(bind(this, &AvatarLocator::refresh));
    refresh();
}

void AvatarLocator::refresh() {
    // setPerson may run before the parts exist, and this guard keeps it off null pointers. Without
    // a person the last look stays.
    if (!isInitialized() || !person_) return;
    const auto side = person_->side().pathAbbr();
    bkg_->setTextureName("hud/frg/circle_" + side);
    avatar_->setTextureName("hud/frg/" + person_->avatarId());
    icon_->setTextureName("hud/frg/" + side);
    star_->setTextureName("map/locator/level_icon_" + side);
    level_->setText(std::to_string(person_->level()));
}

void AvatarLocator::stopTweens() {
    tween::killTweensOf(*this);
    if (!arrow_) return;
    tween::killTweensOf(*arrow_);
    tween::killTweensOf(*shadow_);
}

std::array<Rect, 2> AvatarLocator::bobIn(const DisplayObject* space) const {
    std::array<Rect, 2> ends;
    const Point shadowAt[] = {SHADOW_REST, SHADOW_BOB};
    for (std::size_t end = 0; end < ends.size(); ++end) {
        Rect box;
        if (arrow_) {
            const Rect arrow = arrow_->boundsIn(this);
            // Taking off the arrow's present y and adding that of the end makes the result
            // independent of the moment: caught at y = -4, the box moves down 4 for the rest and
            // up 7.25 for the top.
            box = {arrow.x, arrow.y - arrow_->y() + (end == 0 ? 0 : BOB_HEIGHT), arrow.width, arrow.height};
        }
        // The shadow slides aside as the arrow rises.
        if (shadow_) {
            const Rect shadow = shadow_->boundsIn(this);
            const Rect moved{shadow.x + shadowAt[end].x - shadow_->x(), shadow.y + shadowAt[end].y - shadow_->y(),
                             shadow.width, shadow.height};
            box = box.isEmpty() ? moved : box.united(moved);
        }
        ends[end] = matrixTo(space).map(box);
    }
    return ends;
}

Rect AvatarLocator::reachIn(const DisplayObject* space) const {
    Rect box = matrixTo(space).map(localBounds());
    for (const Rect& end : bobIn(space)) {
        if (!end.isEmpty()) box = box.united(end);
    }
    return box;
}

void AvatarLocator::bob() {
    if (!arrow_) return;
    const tween::Options options{.ease = tween::easeInOut(tween::Curve::Quad), .repeat = tween::ENDLESS, .yoyo = true};
    // Both tweens start from the present position and swing back to it, so the parts must be at
    // rest when this is called. The shared duration and options keep arrow and shadow in step.
    tween::to(*arrow_, BOB_SECONDS, {tween::y(BOB_HEIGHT)}, options);
    tween::to(*shadow_, BOB_SECONDS, {tween::x(SHADOW_BOB.x), tween::y(SHADOW_BOB.y)}, options);
}

double AvatarLocator::jumpTo(const kernel::LocationVO& target, double delay) {
    initializeNow();
    stopTweens();
    // A bob stopped midway leaves the parts off their rest, and the tweens below would carry that
    // into the arc.
    shadow_->setPosition(SHADOW_REST.x, SHADOW_REST.y);
    arrow_->setY(0);
    tween::delayedCall(delay, bind(this, [] { GuiSounds::playFX("map_locator_jump"); }));
    const auto& properties = target.properties();
    const Point goal{properties.positionX, properties.positionY - HEIGHT};
    if (alpha() == 0) {
        setPosition(goal.x, goal.y);
        tween::to(*this, FADE_SECONDS, {tween::alpha(1)},
                  {.delay = delay, .onComplete = bind(this, &AvatarLocator::bob)});
        return FADE_SECONDS;
    }
    const double distance = std::hypot(goal.x - x(), goal.y - y());
    // No flight is needed, but stopTweens has ended the bob, so it starts again here.
    if (distance == 0) {
        bob();
        return 0;
    }
    const double seconds = distance / SPEED;
    tween::to(
        *this, seconds, {tween::x(goal.x), tween::y(goal.y)},
        {.delay = delay, .ease = tween::easeInOut(tween::Curve::Quad), .onComplete = bind(this, &AvatarLocator::bob)});
    // y grows downwards, so a smaller goal.y is a climb and gets the longer rise. A climb of 150
    // units takes 1.5 s, 1 s rising and 0.5 s falling; a descent swaps the two, and a level move
    // splits the time evenly.
    const double rise = seconds * (goal.y < y() ? 2.0 / 3 : goal.y > y() ? 1.0 / 3 : 0.5);
    const double fall = seconds - rise;
    // The lift comes on top of the marker's own move: for 150 units the arrow goes up by 37.5, and
    // the shadow aside and up by 18.75. The fall ends together with the move, so the next bob
    // starts from rest.
    tween::to(*arrow_, rise, {tween::y(-distance * 0.25)},
              {.delay = delay, .ease = tween::easeOut(tween::Curve::Quad)});
    tween::to(*arrow_, fall, {tween::y(0)}, {.delay = delay + rise, .ease = tween::easeIn(tween::Curve::Quad)});
    tween::to(*shadow_, rise, {tween::x(SHADOW_REST.x + distance * 0.125), tween::y(SHADOW_REST.y - distance * 0.125)},
              {.delay = delay, .ease = tween::easeOut(tween::Curve::Quad)});
    tween::to(*shadow_, fall, {tween::x(SHADOW_REST.x), tween::y(SHADOW_REST.y)},
              {.delay = delay + rise, .ease = tween::easeIn(tween::Curve::Quad)});
    return seconds;
}

void AvatarLocator::followTouch(TouchEvent& event) {
    if (followsTap(*this, event, touchId_, [this](bool pressed) { pressedLook(pressed); })) onTriggered.execute();
}

void AvatarLocator::pressedLook(bool pressed) {
    if (!arrow_) return;
    const double shift = pressed ? 1 : -1;
    arrow_->setScale(pressed ? 0.9 * SCALE : SCALE);
    // The shift is relative, so each press needs one release, as followsTap gives it. It offsets
    // the shrinking: 1.5 across against half of the 3.15 lost in width.
    arrow_->setPosition(arrow_->x() + shift * 2 * SCALE, arrow_->y() + shift * 3 * SCALE);
}

SpotLocator::SpotLocator(kernel::SpotVO& spot) {
    setSpot(&spot);
    onTouch.add(bind(this, &SpotLocator::followTouch));
}

void SpotLocator::initialize() {
    LayoutGroup::initialize();
    add<assets::AtlasImage>("map/locator/spot_locator_shadow")->setPosition(1, 17);
    locator_ = add<LayoutGroup>(AnchorLayout{});
    locator_->setSize(27, 40);
    locator_->add<AtlasImageLoader>(fill(), "map/locator/spot_locator");
    bkg_ = locator_->add<AtlasImageLoader>({.top = 2.25, .right = 2.25, .left = 2.25}, "");
    bkg_->setHeight(20);
    icon_ = locator_->add<AtlasImageLoader>(centered(0, 2), "");
    amount_ = locator_->add<Label>({.top = 1, .centerX = 0}, "small_bold");
    amount_->setScale(0.75);
    refresh();
}

void SpotLocator::dispose() {
    onTouch.remove(bind(this, &SpotLocator::followTouch));
    setSpot(nullptr);
    onTriggered.removeAll();
    LayoutGroup::dispose();
}

void SpotLocator::setSpot(kernel::SpotVO* spot) {
    // Removing first keeps a single listener even when the same spot is set again.
    if (spot_) spot_->radio.remove(bind(this, &SpotLocator::refresh));
    spot_ = spot;
    if (spot_) spot_->radio.add(bind(this, &SpotLocator::refresh));
    refresh();
}

void SpotLocator::addedToStage() {
    LayoutGroup::addedToStage();
    // The scale depends on the parent, which the constructor's refresh did not have.
    refresh();
}

void SpotLocator::refresh() {
    if (!spot_) return;
    setVisible(!spot_->locked());
    // Set before the position, whose offsets use it. Under a parent at 0.5 the pin scales to 2 and
    // is placed 20 right of and 80 above the spot in map units, which the parent's scale turns
    // into 10 and 40.
    if (parent() && parent()->scale() != 0) setScale(1 / parent()->scale());
    if (spot_->hasProperties()) {
        setPosition(spot_->properties().positionX + 10 * scale(), spot_->properties().positionY - 40 * scale());
    }
    if (!isInitialized()) return;
    const bool premium = spot_->resource() == "premium";
    bkg_->setTextureName(std::string("map/locator/locator_spot_") + (premium ? "gold" : "quorbide"));
    icon_->setTextureName(std::string("hud/icons/icon_") + (premium ? "gold" : "quorbite"));
    amount_->setText("+" + std::to_string(spot_->amount()));
}

void SpotLocator::followTouch(TouchEvent& event) {
    if (followsTap(*this, event, touchId_, [this](bool pressed) { pressedLook(pressed); })) onTriggered.execute(spot_);
}

void SpotLocator::pressedLook(bool pressed) {
    if (!locator_) return;
    locator_->setScale(pressed ? 0.9 : 1);
    // The group rests at 0, so absolute positions do. At 0.9 its height of 40 becomes 36, and the
    // shift of 4 keeps the foot in place.
    locator_->setPosition(pressed ? 1.5 : 0, pressed ? 4 : 0);
}

}  // namespace gui
