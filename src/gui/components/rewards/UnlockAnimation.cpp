/*
 * Builds and times two pieces: a cross-fade between a locked and an unlocked picture, and an
 * overlay that shows it above a banner with two texts. The overlay joins its layer, waits in
 * `draw` for a parent and a size, centres itself and only then runs `begin`. From there tweens and
 * one delayed call drive everything: `begin` leads to the animation's `start` and to `exit`, and
 * `exit` leads to `finish`. The parts exist only after `initialize`, and both `dispose` methods
 * cancel what is still scheduled on them.
 */
#include "gui/components/rewards/UnlockAnimation.h"

#include <numbers>

#include "assets/Asset.h"
#include "assets/AtlasImage.h"
#include "platform/display/FrameScheduler.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/tween/Tween.h"

namespace gui {

using tween::Curve;

namespace {

/// The room that the banner leaves at the screen's sides, and that its frame leaves around its texts.
constexpr double SCREEN_MARGIN = 10;
constexpr double BOX_SIDE = 15;

// A full turn takes far longer than the animation: in 1.5 seconds the shine covers 54 degrees.
constexpr double SHINE_TURN_SECONDS = 10;
constexpr double SWELL = 1.2;
constexpr double SPARK_FPS = 25;
constexpr double SPARK_BOX = 100;

Ref<assets::AtlasImage> centredImage(const std::string& texture, double x, double y) {
    auto image = assets::Asset::getImage(texture);
    image->setPosition(x, y);
    return image;
}

}  // namespace

UnlockAnimation::UnlockAnimation() : LayoutGroup(AnchorLayout{}) {}

// The parts are null when disposal comes before `initialize`, hence the checks. The sparks leave
// the frame scheduler here because `initialize` put them on it.
void UnlockAnimation::dispose() {
    for (display::DisplayObject* part :
         std::initializer_list<display::DisplayObject*>{shine_, locked_, unlocked_, closedLock_, openLock_}) {
        if (part) tween::killTweensOf(*part);
    }
    if (sparks_) display::FrameScheduler::instance().remove(*sparks_);
    onPeak.dispose();
    onComplete.dispose();
    LayoutGroup::dispose();
}

void UnlockAnimation::initialize() {
    LayoutGroup::initialize();
    auto holder = add<LayoutGroup>(centered());
    // The holder is a mere point in the middle. The negative image offsets put the shine around
    // its container's origin, so that it turns in place.
    holder->setSize(1, 1);
    shine_ = make<display::Container>();
    shine_->addChild(*centredImage("hud/bkg/shine_back", -65.5, -65.5));
    shine_->addChild(*centredImage("hud/bkg/shine", -67, -67));
    holder->addChild(*shine_);
    tween::to(*shine_, SHINE_TURN_SECONDS, {tween::rotation(2 * std::numbers::pi)},
              {.ease = tween::LINEAR, .repeat = tween::ENDLESS});

    locked_ = createLocked();
    place(*locked_, centered());
    unlocked_ = createUnlocked();
    place(*unlocked_, centered());
    unlocked_->setAlpha(0);

    auto lockBox = add<LayoutGroup>({.bottom = -8, .left = -10}, AnchorLayout{});
    lockBox->setSize(32, 41);
    closedLock_ = lockBox->add<AtlasImageLoader>(centered(), "hud/icons/lock_icon");
    openLock_ = lockBox->add<AtlasImageLoader>(centered(), "hud/icons/unlock_icon");
    openLock_->setAlpha(0);

    auto sparkBox = add<LayoutGroup>(centered());
    sparkBox->setSize(SPARK_BOX, SPARK_BOX);
    sparkBox->setTouchable(false);
    // Without frames `sparks_` stays null, and the animation runs without sparks.
    if (auto frames = assets::Asset::getTextures("hud/movies/unlockSpark_"); !frames.empty()) {
        sparks_ = make<display::MovieClip>(std::move(frames), SPARK_FPS);
        sparks_->setLoop(false);
        sparks_->stop();
        sparkBox->addChild(*sparks_);
        display::FrameScheduler::instance().add(*sparks_);
    }
}

// Grows the part to 1.2 in 0.75 seconds and shrinks it back in another 0.75. Four parts swell in
// step, but `start` asks for signals on one alone, so a full run raises `onPeak` and `onComplete`
// once each.
void UnlockAnimation::swell(DisplayObject& part, bool withSignals) {
    part.setScale(1);
    auto back = [this, &part, withSignals] {
        tween::to(part, HALF_DURATION, {tween::scale(1)},
                  {.ease = tween::easeOut(Curve::Cubic),
                   .onComplete = withSignals ? bind(this, [this] { onComplete.execute(); }) : Callback<>()});
    };
    tween::to(part, HALF_DURATION, {tween::scale(SWELL)},
              {.ease = tween::easeIn(Curve::Cubic), .onComplete = bind(this, [this, back, withSignals] {
                                                        if (withSignals) onPeak.execute();
                                                        back();
                                                    })});
}

void UnlockAnimation::start() {
    // A start may come before the first layout pass, when the parts are still null.
    if (!locked_) initializeNow();
    // Clears what an earlier run left, so that its callbacks cannot fire into this one. This also
    // stops the endless turn from `initialize`, which is why the turn begins again below.
    for (auto* part : std::initializer_list<DisplayObject*>{shine_, locked_, unlocked_, closedLock_, openLock_}) {
        tween::killTweensOf(*part);
    }
    // Counts from the present angle, so a restart makes no jump; each repeat begins a whole turn
    // back, which looks the same.
    tween::to(*shine_, SHINE_TURN_SECONDS, {tween::rotation(shine_->rotation() + 2 * std::numbers::pi)},
              {.ease = tween::LINEAR, .repeat = tween::ENDLESS});
    shine_->setAlpha(1);
    tween::to(*shine_, QUARTER_DURATION, {tween::alpha(0)},
              {.delay = DURATION - QUARTER_DURATION, .ease = tween::easeOut(Curve::Quad)});

    locked_->setAlpha(1);
    swell(*locked_, true);
    // The cross-fade runs from 0.375 to 1.125 seconds, around the peak at 0.75. With the opposed
    // cubic curves both pictures stand at alpha 0.875 at the peak, so the picture hardly thins as
    // it changes.
    tween::to(*locked_, HALF_DURATION, {tween::alpha(0)},
              {.delay = QUARTER_DURATION, .ease = tween::easeIn(Curve::Cubic)});
    unlocked_->setAlpha(0);
    swell(*unlocked_, false);
    tween::to(*unlocked_, HALF_DURATION, {tween::alpha(1)},
              {.delay = QUARTER_DURATION, .ease = tween::easeOut(Curve::Cubic)});
    closedLock_->setAlpha(1);
    swell(*closedLock_, false);
    tween::to(*closedLock_, HALF_DURATION, {tween::alpha(0)},
              {.delay = QUARTER_DURATION, .ease = tween::easeIn(Curve::Cubic)});
    openLock_->setAlpha(0);
    swell(*openLock_, false);
    tween::to(*openLock_, HALF_DURATION, {tween::alpha(1)},
              {.delay = QUARTER_DURATION,
               .ease = tween::easeOut(Curve::Cubic),
               .onComplete = bind(this, [this] {
                   // Runs from 1.125 to 1.5 seconds, together with the shine's fade.
                   tween::to(*openLock_, QUARTER_DURATION, {tween::alpha(0)}, {.ease = tween::easeOut(Curve::Quad)});
               })});
    if (sparks_) {
        sparks_->stop();
        sparks_->setCurrentFrame(1);
        sparks_->play();
    }
}

UnlockOverlayAnimation::UnlockOverlayAnimation(display::Container& layer)
    : LayoutGroupLocaled(VerticalLayout{.gap = 5, .horizontalAlign = HAlign::Center}), layer_(layer) {
    setTouchable(false);
}

// Joins the layer here rather than in the constructor, where a subclass's `createAnimation`,
// `title` and `description` could not be reached yet.
void UnlockOverlayAnimation::constructed() {
    LayoutGroupLocaled::constructed();
    if (auto* layer = layer_.get()) layer->addChild(*this);
}

void UnlockOverlayAnimation::dispose() {
    // An overlay torn down before its exit still raises `onGone`, so a listener that waits for it,
    // such as the combat reveal's unlock step, is not left hanging.
    if (!std::exchange(gone_, true)) onGone.execute();
    onGone.dispose();
    // `begin` keeps no handle to the delayed exit, so it is found by its object and method.
    tween::killDelayedCallsTo(bind(this, &UnlockOverlayAnimation::exit));
    tween::killTweensOf(*this);
    if (animation_) tween::killTweensOf(*animation_);
    if (box_) tween::killTweensOf(*box_);
    LayoutGroupLocaled::dispose();
}

void UnlockOverlayAnimation::initialize() {
    LayoutGroupLocaled::initialize();
    animation_ = createAnimation();
    addChild(*animation_);
    auto holder = add<LayoutGroup>(AnchorLayout{});
    const Insets padding{5, BOX_SIDE, 5, BOX_SIDE};
    box_ = make<LayoutGroup>(VerticalLayout{.gap = 5, .padding = padding, .horizontalAlign = HAlign::Center});
    box_->setBackgroundSkin(make<AtlasImageLoader>("hud/bkg/unlock", SCALED));
    auto heading = box_->add<Label>("large_bold", title());
    auto text = box_->add<Label>("bold", description());
    // The banner stays within the screen in every language and shape: a long title or text shrinks to the room, and the
    // banner keeps its height, which the glow behind it is sized to.
    if (const display::Stage* screen = stage() ? stage() : display::Stage::current()) {
        const double room = screen->stageWidth() - 2 * (SCREEN_MARGIN + BOX_SIDE);
        for (Label* line : {heading.get(), text.get()}) {
            line->validate();
            if (line->width() > room) line->setScale(room / line->width());
        }
    }
    box_->validate();
    // The holder takes the banner's full size, so the column keeps its room while `begin` scales
    // the banner up from half.
    holder->setSize(box_->width(), box_->height());
    holder->place(*box_, centered());
}

void UnlockOverlayAnimation::draw() {
    LayoutGroupLocaled::draw();
    auto* owner = parent();
    // Draws without a parent or a size are passed over; the first with both starts the show, and
    // `started_` keeps later ones from centring or starting it again.
    if (started_ || !owner || !(actualWidth() > 0) || !(actualHeight() > 0)) return;
    started_ = true;
    const Rect room = owner->localBounds();
    setPosition(room.x + (room.width - width()) / 2, room.y + (room.height - height()) / 2);
    begin();
}

// The animation fades in until 0.375 seconds, then plays until 1.875; the banner pops in between
// 0.375 and 0.75. `exit` is called at 1.5 and moves from 2.25 to 3.
void UnlockOverlayAnimation::begin() {
    animation_->setAlpha(0);
    box_->setAlpha(0);
    box_->setScale(0.5);
    tween::to(*animation_, UnlockAnimation::QUARTER_DURATION, {tween::alpha(1)},
              {.ease = tween::easeOut(Curve::Quad), .onComplete = bind(animation_.get(), &UnlockAnimation::start)});
    // The Back curve overshoots, so the banner springs past its full size before it settles.
    tween::to(*box_, UnlockAnimation::QUARTER_DURATION, {tween::alpha(1), tween::scale(1)},
              {.delay = UnlockAnimation::QUARTER_DURATION, .ease = tween::easeOut(Curve::Back).with(3)});
    tween::delayedCall(STAY_SECONDS, bind(this, &UnlockOverlayAnimation::exit));
}

void UnlockOverlayAnimation::exit() {
    tween::to(*this, EXIT_SECONDS, {tween::alpha(0), tween::y(y() - height())},
              {.delay = EXIT_DELAY,
               .ease = tween::easeOut(Curve::Quad),
               .onComplete = bind(this, &UnlockOverlayAnimation::finish)});
}

void UnlockOverlayAnimation::leave() {
    if (!gone_) finish();
}

void UnlockOverlayAnimation::finish() {
    // Set before the signal, since a listener may call `leave` in reply, as the combat reveal's
    // unlock step does; `leave` then does nothing instead of finishing a second time. It also
    // keeps `dispose` from raising `onGone` again.
    gone_ = true;
    onGone.execute();
    removeFromParent(true);
}

}  // namespace gui
