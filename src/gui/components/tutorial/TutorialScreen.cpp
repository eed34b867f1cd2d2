/*
 * Lays the current slide over the game: a dimmed background, a copy of the highlighted control, a
 * bubble near it, and an area where a touch counts. The setters, the signals of the watched
 * controls, a resize and the frame tick lead to update(), which does nothing until initialize()
 * has made the bubble and fills in the slide only once draw() has run. The copy is rebuilt only
 * while highlightDirty_ is set, and updating_ drops the calls that measuring sets off. Controls
 * are measured in stage coordinates and converted to the screen's own for placing. A completed
 * touch raises onNext.
 */
#include "gui/components/tutorial/TutorialScreen.h"

#include "gui/components/core/LayerList.h"
#include "gui/components/decorators/PrimaryDecorator.h"
#include "gui/components/tutorial/ITutorialComponent.h"
#include "gui/components/tutorial/TellBubbleComponent.h"
#include "kernel/vo/quest/TutorialVO.h"
#include "platform/display/Filter.h"
#include "platform/display/Quad.h"
#include "platform/tween/Tween.h"

namespace gui {
namespace {

constexpr double DIMMING = 0.1;
constexpr std::uint32_t BLACK = 0x000000;
constexpr std::uint32_t GLOW_COLOR = 0xFFFFFF;
constexpr double GLOW_BLUR = 5;
constexpr double HAND_WIDTH = 24;
constexpr double HAND_BLINK_SECONDS = 0.5;
constexpr double HAND_PAUSE_SECONDS = 0.25;
constexpr auto HAND_UP = "hud/frg/hand2";
constexpr auto HAND_DOWN = "hud/frg/hand1";

// The bubble keeps this far from the control it points at, and this far from the screen's edges.
constexpr double GAP = 5;
constexpr double EDGE = 10;
constexpr double SIDE = 20;
constexpr double ARROW_INSET = 20;

std::string withLineBreaks(const std::string& text) {
    return text::replaceAll(text, "<br>", "\n");
}

// All four edges count as inside: an area at x = 10 with a width of 5 takes every x from 10 to 15.
bool inside(const Rect& area, Point point) {
    return point.x >= area.x && point.y >= area.y && point.x <= area.x + area.width && point.y <= area.y + area.height;
}

}  // namespace

TutorialScreen::TutorialScreen() {
    setLayout(AnchorLayout{});
    setLayoutData(fill());
}

void TutorialScreen::initialize() {
    LayoutGroup::initialize();
    auto dimming = make<display::Quad>(1, 1, BLACK);
    dimming->setAlpha(DIMMING);
    setBackgroundSkin(dimming);
    clones_ = add<LayoutGroup>(fill(), AnchorLayout{});
    bubble_ = add<TellBubbleComponent>(LayoutData{.right = SIDE, .bottom = EDGE, .left = SIDE});
    bubble_->setVisible(false);

    // Not a child yet: drawHighlight() places the hand only when the highlighted control is also
    // the one to touch, and the field keeps it alive between slides.
    hand_ = make<LayoutGroup>(AnchorLayout{});
    hand_->setWidth(HAND_WIDTH);
    hand_->setTouchable(false);
    handUp_ = hand_->add<AtlasImageLoader>({.right = 0, .bottom = 2, .left = 0}, HAND_UP);
    const auto down = hand_->add<AtlasImageLoader>({.right = 0, .bottom = 0, .left = 0}, HAND_DOWN);
    // The second image lies over the first and fades out and back, so the two seem to alternate.
    // The tween has no end of its own, which is why dispose() kills it.
    tween::to(*down, HAND_BLINK_SECONDS, {tween::alpha(0)},
              {.ease = tween::LINEAR, .repeat = tween::ENDLESS, .repeatDelay = HAND_PAUSE_SECONDS, .yoyo = true});

    update();
    onTouch.add(bind(this, &TutorialScreen::handleTouch));
    display::FrameScheduler::instance().add(*this);
}

void TutorialScreen::advanceTime(double) {
    if (!clone_ || !clonedAt_ || updating_) return;
    ITutorialComponent* highlight = highlight_;
    if (!highlight || !highlight->control().stage()) return;
    // Only the place is read here: measuring would validate the control, and so announce it, every frame.
    if (highlight->control().boundsIn(nullptr) == *clonedAt_) return;
    // The flag is needed, since update() alone would leave the old copy where it stands.
    highlightDirty_ = true;
    update();
}

void TutorialScreen::draw() {
    LayoutGroup::draw();
    // Laid out anew, for the first time or at another size: everything is measured again.
    const Point size{actualWidth(), actualHeight()};
    if (drawnOnce_ && size.x == drawnSize_.x && size.y == drawnSize_.y) return;
    drawnOnce_ = true;
    drawnSize_ = size;
    highlightDirty_ = true;
    update();
}

void TutorialScreen::dispose() {
    display::FrameScheduler::instance().remove(*this);
    onTouch.remove(bind(this, &TutorialScreen::handleTouch));
    // Goes through the setters so that the listeners come off both controls and leaveTutorial() is
    // called. This has to precede the base's disposal, because the updates it sets off still use
    // the bubble and the copies.
    setHighlight(nullptr);
    setForceTouch(nullptr);
    tutorial_ = nullptr;
    // There is no hand if the screen goes before initialize() has run.
    if (hand_) {
        for (const auto& child : hand_->children()) tween::killTweensOf(child.get());
    }
    onNext.removeAll();
    LayoutGroup::dispose();
}

// The slide only names its controls; the controls themselves come in through setHighlight() and
// setForceTouch().
void TutorialScreen::setTutorial(kernel::TutorialVO* tutorial) {
    tutorial_ = tutorial;
    update();
}

kernel::TutorialSlideVO* TutorialScreen::slide() const {
    return tutorial_ ? tutorial_->currentSlide() : nullptr;
}

void TutorialScreen::setHighlight(ITutorialComponent* highlight) {
    if (highlight == highlight_.get()) return;
    if (auto* previous = highlight_.get()) {
        // The listener comes off first, so that a change of appearance made while leaving is not
        // answered here.
        previous->onAppearanceUpdate.remove(bind(this, &TutorialScreen::highlightChanged));
        previous->leaveTutorial();
    }
    highlight_ = highlight;
    if (highlight) highlight->onAppearanceUpdate.add(bind(this, &TutorialScreen::highlightChanged));
    highlightChanged();
}

void TutorialScreen::highlightChanged() {
    // Measuring the control validates it, which announces its appearance again.
    if (updating_) return;
    highlightDirty_ = true;
    update();
}

void TutorialScreen::setForceTouch(ITutorialComponent* forceTouch) {
    if (forceTouch == forceTouch_.get()) return;
    if (auto* previous = forceTouch_.get()) {
        previous->onAppearanceUpdate.remove(bind(this, &TutorialScreen::update));
    }
    forceTouch_ = forceTouch;
    // Bound to update() and not to highlightChanged(): the touch area is measured on every pass,
    // so the copy needn't be rebuilt for it.
    if (forceTouch) forceTouch->onAppearanceUpdate.add(bind(this, &TutorialScreen::update));
    update();
}

// Only the hints change at once. The next update() that shows a slide clears the flag again.
void TutorialScreen::setBlocked(bool blocked) {
    blocked_ = blocked;
    refreshHints();
}

// Only the origin is converted, so the size holds as long as the screen is not scaled against the
// stage.
Rect TutorialScreen::stageArea() const {
    const Point origin = localToGlobal({0, 0});
    return {origin.x, origin.y, actualWidth(), actualHeight()};
}

// Gives nothing for a control that is absent, disabled or off the stage, and callers treat these
// alike. Validating settles a pending layout before the measuring but may raise the control's
// appearance signal, so call this only while updating_ is set.
std::optional<Rect> TutorialScreen::stageBoundsOf(ITutorialComponent* component) {
    if (!component) return std::nullopt;
    Control& control = component->control();
    if (!control.isEnabled() || !control.stage()) return std::nullopt;
    control.validate();
    return control.boundsIn(nullptr);
}

std::optional<Rect> TutorialScreen::listAround(ITutorialComponent* component) {
    if (!component) return std::nullopt;
    for (const DisplayObject* up = component->control().parent(); up; up = up->parent()) {
        if (const auto* list = dynamic_cast<const LayerList*>(up)) return list->boundsIn(nullptr);
    }
    return std::nullopt;
}

void TutorialScreen::update() {
    if (updating_ || !bubble_) return;
    updating_ = true;
    const auto* current = slide();
    // Before the first draw the screen has no size to lay out in. highlightDirty_ stays set until
    // then, and draw() calls again.
    if (current && drawnOnce_) {
        blocked_ = false;
        const std::string title = current->title();
        bubble_->setTitle(title.empty() ? std::nullopt : std::optional(withLineBreaks(title)));
        bubble_->setDescription(withLineBreaks(current->description()));
        // Places the bubble with the new texts. If the copy is rebuilt below, the bubble is placed
        // once more, since its visibility depends on that copy.
        layOutBubble(std::nullopt);
        if (highlightDirty_) {
            highlightDirty_ = false;
            std::optional<Rect> measured;
            drawHighlight(measured);
            layOutBubble(measured);
        }
        // A slide that names no control to touch is completed by a touch anywhere on the screen.
        // If the named control is absent or disabled, the area stays empty and touches are
        // ignored.
        if (current->forceTouch.empty()) {
            touchArea_ = stageArea();
        } else {
            touchArea_ = stageBoundsOf(forceTouch_);
        }
        if (!highlight_) layOutBubble(std::nullopt);
    }
    refreshHints();
    updating_ = false;
}

// Fills `measured` even when the control lies off the screen and gets no copy, so that the bubble
// is placed without measuring again.
void TutorialScreen::drawHighlight(std::optional<Rect>& measured) {
    clearClones();
    ITutorialComponent* highlight = highlight_;
    measured = stageBoundsOf(highlight);
    if (!measured) return;
    clonedAt_ = measured;
    const Rect stageBounds = *measured;
    const Rect shown = stageArea();
    // An overlap test with the edges included: on a screen from 0 to 800, a control at -50 with a
    // width of 40 ends at -10 and gets no copy, while one ending at 0 does.
    const bool onStage = stageBounds.x + stageBounds.width >= shown.x &&
                         stageBounds.y + stageBounds.height >= shown.y && stageBounds.x <= shown.x + shown.width &&
                         stageBounds.y <= shown.y + shown.height;
    if (!onStage) return;

    const Point origin = globalToLocal({stageBounds.x, stageBounds.y});
    clone_ = highlight->createTutorialClone();
    clone_->setWidth(stageBounds.width);
    clone_->setHeight(stageBounds.height);
    clone_->setFilter(make<display::GlowFilter>(GLOW_COLOR, 1, GLOW_BLUR));
    const LayoutData place{.top = origin.y, .left = origin.x};
    // slide() is used unchecked, because update() comes here only with a slide at hand.
    const bool mustTouch = slide()->highlight == slide()->forceTouch;
    if (mustTouch) {
        const auto decorator = make<PrimaryDecorator>(*clone_);
        clones_->place(*decorator, place);
        // The hand taps a third of the way down the control's middle, but a control at the screen's edge keeps it
        // from reaching past the edge.
        hand_->validate();
        // On a screen 600 high, with a hand of 40 and a control 60 high at 570, the wanted 570 +
        // 20 = 590 is cut to 560. The max below keeps a hand larger than the screen from starting
        // at a negative place.
        const double top = std::min(origin.y + stageBounds.height / 3, actualHeight() - hand_->actualHeight());
        const double left = std::min(origin.x + stageBounds.width / 2, actualWidth() - hand_->actualWidth());
        clones_->place(*hand_, {.top = std::max(0.0, top), .left = std::max(0.0, left)});
    } else {
        clones_->place(*clone_, place);
    }
    // Runs at each rebuild, whereas leaveTutorial() comes only when the highlight changes, so a
    // component has to bear being entered repeatedly.
    highlight->enterTutorial();
}

void TutorialScreen::clearClones() {
    // The hand serves later slides too, so it is taken out before the loop empties the group.
    if (hand_->parent()) hand_->removeFromParent();
    while (clones_->numChildren() > 0) clones_->childAt(0).removeFromParent(true);
    clone_ = nullptr;
    clonedAt_ = std::nullopt;
}

// Falls back step by step: the bounds just measured, the highlighted control, the control to
// touch, and at last the bottom of the screen.
void TutorialScreen::layOutBubble(const std::optional<Rect>& bounds) {
    if (bounds) {
        placeBubbleBy(*bounds, listAround(highlight_));
    } else if (auto measured = stageBoundsOf(highlight_)) {
        placeBubbleBy(*measured, listAround(highlight_));
    } else if (auto touched = stageBoundsOf(forceTouch_)) {
        placeBubbleBy(*touched);
        // Cleared after the placing, which sets an arrow of its own.
        bubble_->setArrowDirection("");
    } else {
        placeBubbleAtBottom();
    }
    bubble_->invalidate();
    const auto* current = slide();
    const bool cloned = clone_ && highlight_ && highlight_->control().isEnabled();
    // A slide that names a highlight shows its bubble only with a copy up, and one that names none
    // only without a copy. While slide and controls are out of step, the bubble stays hidden.
    bubble_->setVisible(current && (current->highlight.empty() ? !cloned : cloned));
}

void TutorialScreen::placeBubbleAtBottom() {
    bubble_->setLayoutData({.right = SIDE, .bottom = EDGE, .left = SIDE});
    bubble_->setWidth(actualWidth() - 2 * SIDE);
    bubble_->setArrowDirection("");
}

void TutorialScreen::placeBubbleBy(const Rect& stageBounds, const std::optional<Rect>& list) {
    const Rect screen = stageArea();
    const double width = screen.width;
    const double height = screen.height;
    const double x = stageBounds.x - screen.x;
    const double y = stageBounds.y - screen.y;
    const double w = stageBounds.width;
    const double h = stageBounds.height;
    if (x + w < 0 || y + h < 0 || x > width || y > height) {
        placeBubbleAtBottom();
        return;
    }
    const double centre = x + w / 2;
    // The margin shrinks near the sides. On a screen 800 wide, a centre at 400 gives the full 20,
    // one at 30 gives min(10, 20) = 10 and so a bubble 780 wide, and one within 20 of an edge
    // gives 0.
    const double margin =
        std::min(std::clamp(centre - ARROW_INSET, 0.0, SIDE), std::clamp(width - centre - ARROW_INSET, 0.0, SIDE));
    // The bubble's height depends on its width: measure it at the width that it would have above or below.
    bubble_->setWidth(width - 2 * margin);
    bubble_->validate();
    const double bubbleHeight = bubble_->actualHeight();
    const bool leftIsRoomier = x > width - (x + w);
    const auto beside = [&](LayoutData place, double arrowOffset) {
        if (leftIsRoomier) {
            place.right = width - x - GAP;
            place.left = EDGE;
            bubble_->setWidth(x - GAP - EDGE);
            bubble_->setArrowDirection("right");
        } else {
            // On a screen 800 wide with a control from 100 to 200, the bubble starts at 205 and is
            // 800 - 205 - 10 = 585 wide.
            place.right = EDGE;
            place.left = x + w + GAP;
            bubble_->setWidth(width - (x + w + GAP) - EDGE);
            bubble_->setArrowDirection("left");
        }
        bubble_->setLayoutData(place);
        bubble_->arrowOffset = arrowOffset;
    };
    bubble_->arrowOffset = centre - ARROW_INSET;
    // An entry of a list that goes on above or below it keeps the bubble beside it, off the other entries.
    const bool listAbove = list && list->y < stageBounds.y - GAP;
    // The gap serves as slack in both tests: a list that reaches past its entry by 5 or less does
    // not count as going on.
    const bool listBelow = list && list->y + list->height > stageBounds.y + h + GAP;
    // The side with more room wins. On a screen 600 high, a control from 400 to 450 has 400 above
    // and 150 below, so a bubble of up to 395 goes above it.
    if (y > height - (y + h)) {
        if (bubbleHeight > y - GAP || listAbove) {
            beside({.bottom = height - y - h}, bubbleHeight - h / 2);
            return;
        }
        bubble_->setLayoutData({.right = margin, .bottom = height - y + GAP, .left = margin});
        bubble_->setArrowDirection("down");
        return;
    }
    if (bubbleHeight > height - (y + h + GAP) || listBelow) {
        // The tops are flush here, so the control's middle lies h / 2 down the bubble.
        beside({.top = y}, h / 2);
        return;
    }
    bubble_->setLayoutData({.top = y + h + GAP, .right = margin, .left = margin});
    bubble_->setArrowDirection("up");
}

// Both hints are off without a slide, or when the slide names a control to touch; otherwise
// blocked_ picks one of them.
void TutorialScreen::refreshHints() {
    if (!bubble_) return;
    const auto* current = slide();
    const bool free = current && current->forceTouch.empty();
    bubble_->setShowTouchHint(free && !blocked_);
    bubble_->setShowWaitHint(free && blocked_);
}

void TutorialScreen::handleTouch(TouchEvent& event) {
    if (!slide() || !touchArea_ || !bubble_->visible() || blocked_) {
        // Forgets a touch in progress, so that its end cannot complete a slide that appears or
        // unblocks in the meantime.
        touchID_ = -1;
        return;
    }
    if (touchID_ < 0) {
        const Touch* began = event.touch(*this, TouchPhase::Began);
        if (began && inside(*touchArea_, began->position)) touchID_ = began->id;
        return;
    }
    const Touch* followed = event.touchById(touchID_);
    if (!followed || followed->phase != TouchPhase::Ended) return;
    touchID_ = -1;
    if (!inside(*touchArea_, followed->position)) return;
    // The control is used before onNext is raised, since a listener may move on to another slide
    // and replace forceTouch_.
    if (auto* control = forceTouch_.get()) control->tutorialInteraction();
    onNext.execute();
}

}  // namespace gui
