/*
 * Builds the popups that show an animated hand playing one of four mini games, and the base class
 * they share. The base's initialize() takes the demonstration from createContainerContent(), picks
 * texts by the player's side and opens the popup once a user is known. Each demonstration is a
 * chain of tweens and delayed steps in which the end of one starts the next, until loop() is
 * entered again; looping_ keeps a second chain from starting beside the first. On dispose() a
 * subclass kills the tweens on its own objects, then the base kills the pending steps.
 */
#include "gui/components/minigames/MiniGameTutorialPopups.h"

#include <numbers>

#include "assets/AtlasImage.h"
#include "gui/components/decorators/PrimaryDecorator.h"
#include "gui/components/minigames/DrawingComponent.h"
#include "gui/components/minigames/WhackAMoleScreen.h"
#include "gui/components/text/ScrollLabel.h"
#include "kernel/vo/user/PersonVO.h"
#include "kernel/vo/user/UserVO.h"
#include "platform/display/FrameScheduler.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Texture.h"
#include "platform/runtime/EventLoop.h"

namespace gui {
namespace {

constexpr auto TEXTS = "miniGames";
constexpr double PI = std::numbers::pi;
constexpr double TICK_BOX_SIZE = 10;
/// Between the end of the box's label and the action button.
constexpr double TICK_LABEL_GAP = 4;
/// How much lower the pressed hand lies.
constexpr double PRESSED_OFFSET = 2;

// A text made for one side wins over the common one: for prefix "title_", side "a" and game
// "timing" it tries "title_a_timing" and falls back to "title_timing".
std::string sidedText(const std::string& prefix, const std::string& side, const std::string& gameId) {
    const std::string sided = prefix + side + "_" + gameId;
    const bool hasSided = kernel::ResourceManager::getInstance().hasProperty(TEXTS, sided);
    return localized(TEXTS, hasSided ? sided : prefix + gameId);
}

// `then` runs when the fade has ended, so after delay plus seconds: 0.1 s with a delay of 0.4 s
// calls it at 0.5 s. The chains below count on this to keep their steps in order.
void fade(DisplayObject& object, double alpha, double seconds, double delay = 0, const Callback<>& then = {}) {
    tween::to(object, seconds, {tween::alpha(alpha)}, {.delay = delay, .ease = tween::LINEAR, .onComplete = then});
}

Ref<LayoutGroup> demoGroup() {
    auto group = make<LayoutGroup>();
    // The other 30 percent of the height goes to the description that initialize() adds under the
    // demonstration.
    group->setLayoutData({.percentWidth = 100, .percentHeight = 70});
    return group;
}

}  // namespace

// The hand ------------------------------------------------------------------------------------------------------------

TutorialHand TutorialHand::build() {
    TutorialHand hand;
    hand.group = make<display::Container>();
    hand.pressed = make<assets::AtlasImage>("hud/frg/hand2");
    hand.released = make<assets::AtlasImage>("hud/frg/hand1");
    // The order matters: a later child is drawn on top, so the released hand covers the pressed
    // one until it fades.
    for (const auto& image : {hand.pressed, hand.released}) {
        image->readjustSize();
        hand.group->addChild(*image);
    }
    hand.pressed->setY(PRESSED_OFFSET);
    hand.pressed->setAlpha(0);
    hand.group->setAlpha(0);
    hand.group->setTouchable(false);
    return hand;
}

// One repeat with yoyo means one way there and one way back, so a tap lasts delay + 2 * seconds.
// The callback comes at the turn, when the pressed image is fully shown: tap(1, 0.2) calls it at
// 1.2 s and ends at 1.4 s.
void TutorialHand::tap(double delay, double seconds, const Callback<>& whenPressed) const {
    tween::to(*released, seconds, {tween::alpha(0)},
              {.delay = delay, .ease = tween::LINEAR, .repeat = 1, .yoyo = true});
    tween::to(*pressed, seconds, {tween::alpha(1)}, {.delay = delay, .ease = tween::LINEAR, .repeat = 1, .yoyo = true});
    if (whenPressed) tween::delayedCall(delay + seconds, whenPressed);
}

// The parts are null if the popup goes before its demonstration was built, hence the check on
// each.
void TutorialHand::dispose() const {
    for (const DisplayObject* part :
         {static_cast<DisplayObject*>(group.get()), static_cast<DisplayObject*>(released.get()),
          static_cast<DisplayObject*>(pressed.get())}) {
        if (part) tween::killTweensOf(*part);
    }
}

// The base ------------------------------------------------------------------------------------------------------------

BaseMiniGamesTutorialPopup::BaseMiniGamesTutorialPopup() : PopupWithUser({}, false, true) {
    setActionLabel(localized("ui", "buttonLabelOk"));
}

// Not pure virtual, so a subclass without an override still compiles and fails only when
// initialize() looks up its texts.
std::string BaseMiniGamesTutorialPopup::gameId() const {
    throw std::logic_error("You have to overwrite the getter 'gameId' in " + className() + "!");
}

// The visibility of the tick is the only record of the choice. Without a footer there is no tick,
// and the answer is false.
bool BaseMiniGamesTutorialPopup::seen() const {
    return tick_ && tick_->visible();
}

// With no user yet, a default-constructed side supplies the letter, so that initialize() can build
// its texts.
std::string BaseMiniGamesTutorialPopup::sideLetter() const {
    return user() ? user()->person().side().pathAbbr() : kernel::UserSideE().pathAbbr();
}

void BaseMiniGamesTutorialPopup::initialize() {
    PopupWithUser::initialize();
    setLayout(VerticalLayout{.horizontalAlign = HAlign::Center});
    // Added before the description, so the vertical layout puts it above. The base's own version
    // returns null, which leaves just the texts.
    if (const auto demo = createContainerContent()) addChild(*demo);
    setTitle(sidedText("title_", sideLetter(), gameId()));
    const auto description =
        add<ScrollLabel>({.percentWidth = 100, .percentHeight = 30}, "small", HAlign::Center, VAlign::Middle);
    description->setText(sidedText("description_", sideLetter(), gameId()));
    // Has to follow createContainerContent(): the whack-a-mole override of update() needs the
    // images made there. It also opens the popup at once if the user was set earlier.
    update();
}

void BaseMiniGamesTutorialPopup::createFooter() {
    PopupWithUser::createFooter();
    // Without a footer the box's members stay null, which seen(), fitTickLabel() and dispose()
    // allow for.
    if (!footer()) return;
    tickGroup_ = make<LayoutGroup>(HorizontalLayout{.gap = 3, .verticalAlign = VAlign::Middle});
    auto box = tickGroup_->add<LayoutGroup>(AnchorLayout{});
    box->setWidth(TICK_BOX_SIZE);
    box->setHeight(TICK_BOX_SIZE);
    box->add<AtlasImageLoader>(fill(), "monsterdetails/frg/outlined_frame", SCALED);
    tick_ = box->add<AtlasImageLoader>(fill(), "monsterdetails/icons/checkmark_white");
    tick_->setVisible(false);
    tickLabel_ = tickGroup_->add<Label>("small");
    tickLabel_->setText(localized("ui", "dontShowAgain"));
    // Listens on the whole group, so a touch on the label toggles the box as well as one on the
    // small square.
    tickGroup_->onTouch.add(bind(this, &BaseMiniGamesTutorialPopup::onTickTouch));
    // The footer spans the popup's frame; the box keeps off it by the padding that the content keeps.
    footer()->place(*tickGroup_, {.left = padding().left, .centerY = 0});
}

void BaseMiniGamesTutorialPopup::draw() {
    PopupWithUser::draw();
    // The footer is laid out in this pass; a shrunk label is laid out again in the next.
    if (fitTickLabel()) invalidate(Invalid::Layout);
}

// Returns true only when it changed the scale, which is draw()'s sign that another layout pass is
// needed.
bool BaseMiniGamesTutorialPopup::fitTickLabel() {
    // In a long language, and on a 4:3 screen in most, the box's label reaches under the centred action button: it
    // shrinks to the room beside the button instead.
    if (!tickLabel_ || !footer() || !actionButton()) return false;
    // The label's bounds, its text's shadow included, at its own scale; the button as far as its pulse reaches.
    const Rect label = tickLabel_->boundsIn(footer());
    const Rect button = actionButton()->boundsIn(footer());
    const double reach = actionButton()->actualWidth() * PrimaryDecorator::PULSE_SCALE;
    // The free width from the label's left edge to the button at its widest. With the button's
    // centre at 140, a reach of 90 and the label at 11, it is 140 - 45 - 4 - 11 = 80.
    const double room = button.x + button.width / 2 - reach / 2 - TICK_LABEL_GAP - label.x;
    // Dividing by the current scale gives the width at full size, so that repeated passes don't
    // shrink the label further: 80 wide at scale 0.8 is measured as 100 again.
    const double text = tickLabel_->scaleX() > 0 ? label.width / tickLabel_->scaleX() : 0;
    // A text of 100 in a room of 80 gets the scale 0.8; one of 60 stays at 1. The label is never
    // enlarged, and with no room at all it keeps its full size.
    const double scale = text > 0 && room > 0 && text > room ? room / text : 1;
    // This ends the cycle with draw(): once the same scale comes out again, no further pass is
    // requested.
    if (scale == tickLabel_->scaleX()) return false;
    tickLabel_->setScale(scale);
    tickGroup_->invalidate(Invalid::Layout);
    return true;
}

// Reached from initialize() and from each user update; shown_ makes sure that the popup is added
// just once.
void BaseMiniGamesTutorialPopup::update() {
    if (shown_ || !user()) return;
    shown_ = true;
    add();
}

// Follows a single finger by its id from Began to Ended. While one is tracked, other fingers have
// no effect, and the box toggles only if the tracked one lifts without having left the group.
void BaseMiniGamesTutorialPopup::onTickTouch(TouchEvent& event) {
    if (touchId_ == NO_TOUCH) {
        const Touch* began = event.touch(*tickGroup_, TouchPhase::Began);
        if (began) touchId_ = began->id;
        return;
    }
    const Touch* touch = event.touchById(touchId_);
    if (!touch) return;
    if (touch->phase == TouchPhase::Moved) {
        // Forgetting the touch here cancels it for good: sliding back in and lifting does not
        // toggle the box.
        if (!tickGroup_->boundsIn(nullptr).contains(touch->position)) touchId_ = NO_TOUCH;
        return;
    }
    if (touch->phase != TouchPhase::Ended) return;
    // Cleared before the toggle returns, since a new touch is accepted only while no id is held.
    touchId_ = NO_TOUCH;
    tick_->setVisible(!tick_->visible());
}

// Delayed steps of the demonstrations go through here, so that the base holds them and can kill
// them in dispose().
void BaseMiniGamesTutorialPopup::after(double seconds, const Callback<>& step) {
    // Finished steps are dropped first; a demonstration that loops would otherwise lengthen the
    // list for as long as the popup is open.
    std::erase_if(steps_, [](const Ref<tween::Tween>& each) { return !each->active(); });
    steps_.push_back(tween::delayedCall(seconds, step));
}

void BaseMiniGamesTutorialPopup::dispose() {
    // Kills the steps before the popup is taken down, so that none runs on a demonstration that is
    // going away.
    for (const auto& step : steps_) step->kill();
    steps_.clear();
    if (tickGroup_) tickGroup_->onTouch.remove(bind(this, &BaseMiniGamesTutorialPopup::onTickTouch));
    PopupWithUser::dispose();
}

// Drawing -------------------------------------------------------------------------------------------------------------

namespace {

// Offsets from the hand's start, not from the point before. With the start itself they make 16
// points and 15 segments.
constexpr Point STROKE[] = {{6, 3},     {7, 7},     {7, 15},   {0, 21},  {-12, 22}, {-24, 15}, {-30, 0}, {-28, -15},
                            {-22, -22}, {-15, -28}, {-7, -31}, {9, -30}, {24, -22}, {37, -7},  {39, 30}};
// Each segment gets an equal share, a third of a second, so the hand moves faster where the points
// lie further apart.
constexpr double STROKE_SECONDS = 5;
constexpr int TUTORIAL_BRUSH = 5;
// From the origin of the hand's group to the spot where its paint lands.
constexpr Point BRUSH_OFFSET{7, 5};

// Gives the tween an object whose field it can drive. The stroke's update callback holds a
// reference, which keeps it alive while the tween runs.
struct StrokeProgress final : public virtual Object {
    double value = 0;
};

/// A point of a smooth curve through the hand's start and the stroke's points, at `t` from 0 to 1.
Point strokeAt(Point start, double t) {
    std::vector<Point> points{start};
    for (const Point& offset : STROKE) points.push_back({start.x + offset.x, start.y + offset.y});
    const int segments = lists::count(points) - 1;
    // At t = 0.5 the position is 7.5: halfway between points 7 and 8, the offsets (-30, 0) and
    // (-28, -15). The curve gives (-29.75, -8) from the start there.
    const double position = std::clamp(t, 0.0, 1.0) * segments;
    // At t = 1 the position is 15, one past the last segment. Held at 14, u becomes 1 and the
    // result is exactly the last point.
    const int at = std::min(numbers::toInt32(std::floor(position)), segments - 1);
    const double u = position - at;
    // The curve needs a neighbour on either side of a segment; at both ends the end point stands
    // in for the missing one.
    const auto point = [&points, segments](int index) { return points[std::clamp(index, 0, segments)]; };
    const Point p0 = point(at - 1), p1 = point(at), p2 = point(at + 1), p3 = point(at + 2);
    // A Catmull-Rom spline: it yields b at u = 0 and c at u = 1, so neighbouring segments meet in
    // the given points, while a and d only shape the bend.
    const auto spline = [u](double a, double b, double c, double d) {
        return 0.5 *
               ((2 * b) + (-a + c) * u + (2 * a - 5 * b + 4 * c - d) * u * u + (-a + 3 * b - 3 * c + d) * u * u * u);
    };
    return {spline(p0.x, p1.x, p2.x, p3.x), spline(p0.y, p1.y, p2.y, p3.y)};
}

}  // namespace

Ref<LayoutGroup> DrawingTutorialPopup::createContainerContent() {
    group_ = demoGroup();
    canvas_ = make<DrawingComponent>("life_arc", nullptr, 0.5);
    canvas_->setAlpha(0);
    // The canvas goes in before the hand, which is thus drawn above its own paint.
    group_->addChild(*canvas_);
    hand_ = TutorialHand::build();
    group_->addChild(*hand_.group);
    group_->onCreationComplete.add(bind(this, &DrawingTutorialPopup::placed));
    group_->onResize.add(bind(this, &DrawingTutorialPopup::placed));
    return group_;
}

// Runs on creation and on every resize. The canvas is centred again each time, but the loop is
// started once; the hand takes up a new size at its next round.
void DrawingTutorialPopup::placed() {
    canvas_->setX((group_->actualWidth() - canvas_->width()) / 2);
    canvas_->setY((group_->actualHeight() - canvas_->height()) / 2);
    if (looping_) return;
    looping_ = true;
    // The first pass measures the group before the popup gives it its share: the hand starts from the middle of the
    // size that it ends up with.
    after(0, bind(this, &DrawingTutorialPopup::loop));
}

void DrawingTutorialPopup::loop() {
    if (isDisposed()) return;
    fade(*canvas_, 1, 0.2);
    // In a group of 200 by 100 the hand starts at (88, 45), and with BRUSH_OFFSET the first paint
    // lands at (95, 50).
    handStart_ = {group_->actualWidth() / 2 - 12, group_->actualHeight() / 2 - 5};
    hand_.group->setX(handStart_.x);
    hand_.group->setY(handStart_.y);
    fade(*hand_.group, 1, 0.1, 0.4, bind(this, [this] {
        fade(*hand_.released, 0, 0.2, 0.3);
        fade(*hand_.pressed, 1, 0.2, 0.3,
             bind(this, [this] { after(0.2, bind(this, &DrawingTutorialPopup::stroke)); }));
    }));
}

void DrawingTutorialPopup::stroke() {
    if (isDisposed()) return;
    // Puts paint at the starting point before the tween's first update moves the hand away.
    paintAtHand();
    auto progress = make<StrokeProgress>();
    tween::to(*progress, STROKE_SECONDS, {tween::field<&StrokeProgress::value>(1)},
              {.ease = tween::LINEAR,
               .onUpdate = bind(this,
                                [this, progress] {
                                    // The tween runs on the progress object, which dispose() does
                                    // not stop, so its callbacks check for themselves.
                                    if (isDisposed()) return;
                                    const Point at = strokeAt(handStart_, progress->value);
                                    hand_.group->setX(at.x);
                                    hand_.group->setY(at.y);
                                    paintAtHand();
                                }),
               .onComplete = bind(this, [this] {
                   if (isDisposed()) return;
                   paintAtHand();
                   fade(*hand_.pressed, 0, 0.2);
                   fade(*hand_.released, 1, 0.2, 0, bind(this, [this] {
                       fade(*hand_.group, 0, 0.1, 0.4);
                       fade(*canvas_, 0, 0.1, 0.4, bind(this, [this] {
                           // Cleared only once the canvas has faded out, so the drawing is not
                           // seen to vanish and the next round begins blank.
                           canvas_->clear();
                           after(0.5, bind(this, &DrawingTutorialPopup::loop));
                       }));
                   }));
               })});
}

void DrawingTutorialPopup::paintAtHand() {
    // The hand and the canvas share a parent, so subtracting the canvas's position turns the
    // hand's place into canvas coordinates.
    canvas_->addPaint(hand_.group->x() - canvas_->x() + BRUSH_OFFSET.x,
                      hand_.group->y() - canvas_->y() + BRUSH_OFFSET.y, TUTORIAL_BRUSH);
}

void DrawingTutorialPopup::dispose() {
    hand_.dispose();
    if (canvas_) tween::killTweensOf(*canvas_);
    BaseMiniGamesTutorialPopup::dispose();
}

// Rapid clicking ------------------------------------------------------------------------------------------------------

namespace {

constexpr double BUBBLE_BASE = 0.5;

}  // namespace

Ref<LayoutGroup> RapidClickingTutorialPopup::createContainerContent() {
    group_ = demoGroup();
    bubble_ = AuraBubble::build();
    bubble_.group->setScaleXY(0.6 * BUBBLE_BASE, 0.6 * BUBBLE_BASE);
    group_->addChild(*bubble_.group);
    hand_ = TutorialHand::build();
    group_->addChild(*hand_.group);
    group_->onCreationComplete.add(bind(this, &RapidClickingTutorialPopup::placed));
    group_->onResize.add(bind(this, &RapidClickingTutorialPopup::placed));
    return group_;
}

void RapidClickingTutorialPopup::placed() {
    bubble_.group->setX(group_->actualWidth() / 2);
    bubble_.group->setY(group_->actualHeight() * 6 / 7);
    if (looping_) return;
    looping_ = true;
    // As for the drawing: the hand goes near the middle of the group's final size.
    after(0, bind(this, &RapidClickingTutorialPopup::loop));
}

void RapidClickingTutorialPopup::loop() {
    if (isDisposed()) return;
    // Each round puts the hand somewhere else around the middle. A random value of 0.5 gives x = 0
    // and y = -5, so the spread reaches further up than down.
    const double x = runtime::random() * 80 - 40;
    const double y = runtime::random() * 70 - 40;
    hand_.group->setX(group_->actualWidth() / 2 + x);
    hand_.group->setY(group_->actualHeight() / 2 + y);
    fade(*hand_.group, 1, 0.1, 0.9, bind(this, [this] { tap(1); }));
}

void RapidClickingTutorialPopup::tap(int number) {
    if (isDisposed()) return;
    // One entry for each tap, so `number` must be 1 or 2. With BUBBLE_BASE the bubble grows from
    // 0.3 to about 0.33, then to about 0.37.
    constexpr double GROWTH[] = {2.0 / 3, 11.0 / 15};
    const double goal = GROWTH[number - 1] * BUBBLE_BASE;
    // The bubble starts to grow at 1.2 s, when the hand is fully pressed. The next step follows
    // 0.2 s later, as the hand is back up and the growth ends.
    hand_.tap(1, 0.2, bind(this, [this, goal, number] {
                  tween::to(*bubble_.group, 0.2, {tween::scale(goal)});
                  if (number == 1) return after(0.2, bind(this, [this] { tap(2); }));
                  after(0.2, bind(this, &RapidClickingTutorialPopup::burst));
              }));
}

// Swaps the bubble for its pop clip while the group swells, leaves the scene for a second, then
// fades out bubble and hand together.
void RapidClickingTutorialPopup::burst() {
    if (isDisposed()) return;
    bubble_.bubble->setVisible(false);
    bubble_.pop->setVisible(true);
    bubble_.pop->play();
    fade(*bubble_.pop, 0, 0.2);
    tween::to(*bubble_.group, 0.1, {tween::scale(0.8 * BUBBLE_BASE)},
              {.onComplete = bind(this, [this] { bubble_.particles->setVisible(false); })});
    fade(*bubble_.group, 0, 0.2, 1);
    // Everything that the burst changed is put back here, while the group is invisible; a part
    // left out would start the next round in its burst state.
    fade(*hand_.group, 0, 0.2, 1, bind(this, [this] {
        bubble_.bubble->setVisible(true);
        bubble_.particles->setVisible(true);
        bubble_.pop->setVisible(false);
        // Rewound and paused, so that the next burst plays the clip from its first frame.
        bubble_.pop->setCurrentFrame(0);
        bubble_.pop->pause();
        bubble_.pop->setAlpha(1);
        bubble_.group->setScale(0.6 * BUBBLE_BASE);
        fade(*bubble_.group, 1, 0.1, 0.4, bind(this, &RapidClickingTutorialPopup::loop));
    }));
}

void RapidClickingTutorialPopup::dispose() {
    hand_.dispose();
    // AuraBubble::build() registered the clips with the FrameScheduler; this removes them there as
    // well as killing their tweens.
    bubble_.dispose();
    BaseMiniGamesTutorialPopup::dispose();
}

// Timing --------------------------------------------------------------------------------------------------------------

Ref<LayoutGroup> TimingTutorialPopup::createContainerContent() {
    group_ = demoGroup();
    dial_ = TimingDial::build(1);
    dial_.dial->setScale(0.5);
    group_->addChild(*dial_.dial);
    hand_ = TutorialHand::build();
    // The hand is a child of the dial, whose scale is 0.5, so 2 brings it back to its normal size.
    // Its position is in the dial's units too: 80 there are 40 in the group.
    hand_.group->setScale(2);
    dial_.dial->addChild(*hand_.group);
    group_->onCreationComplete.add(bind(this, &TimingTutorialPopup::placed));
    group_->onResize.add(bind(this, &TimingTutorialPopup::placed));
    return group_;
}

void TimingTutorialPopup::placed() {
    dial_.dial->setX(group_->actualWidth() / 3);
    dial_.dial->setY(group_->actualHeight() / 2);
    if (looping_) return;
    looping_ = true;
    // Called directly, unlike in the other demonstrations: the hand is placed relative to the
    // dial, so the group's final size is not needed.
    loop();
}

void TimingTutorialPopup::loop() {
    if (isDisposed()) return;
    tween::killTweensOf(*dial_.pointer);
    dial_.pointer->setRotation(0);
    // The pointer takes 1.6 s for each way. The press comes at 1.0 + 1.4 = 2.4 s, halfway back, so
    // it stops near PI / 2. Changing any of these times moves the place where it stops.
    tween::to(*dial_.pointer, 1.6, {tween::rotation(PI)},
              {.ease = tween::LINEAR, .repeat = tween::ENDLESS, .yoyo = true});
    hand_.group->setX(runtime::random() * 80);
    hand_.group->setY(runtime::random() * 70 - 40);
    fade(*hand_.group, 1, 0.1, 0.9, bind(this, [this] {
        hand_.tap(1.2, 0.2, bind(this, [this] {
                      tween::killTweensOf(*dial_.pointer);
                      fade(*hand_.group, 0, 0.1, 0.5, bind(this, &TimingTutorialPopup::loop));
                  }));
    }));
}

void TimingTutorialPopup::dispose() {
    hand_.dispose();
    // This tween repeats endlessly and would not end by itself.
    if (dial_.pointer) tween::killTweensOf(*dial_.pointer);
    BaseMiniGamesTutorialPopup::dispose();
}

// Whack-a-mole --------------------------------------------------------------------------------------------------------

namespace {

constexpr double SYMBOL_SCALE = WhackAMoleScreen::IMAGE_SCALING;
constexpr Point HAND_ON_SYMBOL{5, 7};
constexpr double SYMBOL_TAP_SECONDS = 0.25;
constexpr double HAND_LIFT_SECONDS = 0.1;

// Takes x and y as the top left corner; the width and height follow the symbol's current scale.
Point centreOf(const DisplayObject& symbol) {
    return {symbol.x() + symbol.width() / 2, symbol.y() + symbol.height() / 2};
}

}  // namespace

Ref<LayoutGroup> WhackAMoleTutorialPopup::createContainerContent() {
    group_ = demoGroup();
    // Both symbols stay without a texture until update() knows the player's side.
    good_ = make<assets::AtlasImage>();
    bad_ = make<assets::AtlasImage>();
    // The mark shown over a hit symbol. It is separate from the base's private member of the same
    // name, which belongs to the footer's box.
    tick_ = make<assets::AtlasImage>("minigames/whackamole/tick");
    tick_->readjustSize();
    for (const auto& part : {good_, bad_, tick_}) {
        part->setAlpha(0);
        group_->addChild(*part);
    }
    hand_ = TutorialHand::build();
    group_->addChild(*hand_.group);
    return group_;
}

void WhackAMoleTutorialPopup::update() {
    BaseMiniGamesTutorialPopup::update();
    // A user update may arrive before the images exist, or again after the loop has begun; neither
    // may start a chain.
    if (!user() || !good_ || looping_) return;
    // The player's own side is the one to hit: for EVOLUTION the good symbol is "e" and the bad
    // one "p", for any other side the reverse.
    const bool evolution = user()->person().side() == kernel::UserSideE::EVOLUTION;
    good_->setTextureName(std::string("minigames/whackamole/") + (evolution ? "e" : "p"));
    bad_->setTextureName(std::string("minigames/whackamole/") + (evolution ? "p" : "e"));
    good_->readjustSize();
    bad_->readjustSize();
    looping_ = true;
    after(0, bind(this, &WhackAMoleTutorialPopup::loop));
}

// `at` is where the top left corner ends up. The symbol starts as a point half a side further in
// and moves out as it grows, so it seems to swell from its centre.
void WhackAMoleTutorialPopup::popIn(assets::AtlasImage& symbol, Point at, const Callback<>& then) {
    // The width at the final scale, found by first undoing the current one. It serves for both
    // axes, so the symbols are taken to be square.
    const double side = symbol.width() / std::max(symbol.scaleX(), 1e-9) * SYMBOL_SCALE;
    symbol.setX(at.x + side / 2);
    symbol.setY(at.y + side / 2);
    symbol.setScale(0);
    symbol.setAlpha(1);
    tween::to(symbol, 0.5, {tween::x(at.x), tween::y(at.y), tween::scale(SYMBOL_SCALE)},
              {.ease = tween::easeOut(tween::Curve::Elastic), .onComplete = then});
}

void WhackAMoleTutorialPopup::hitGood(const Callback<>& then) {
    fade(*good_, 0, 0.1);
    const Point centre = centreOf(*good_);
    tick_->setX(centre.x);
    tick_->setY(centre.y);
    tick_->setScale(0);
    tick_->setAlpha(1);
    // Measured on its texture: at the scale 0 that it grows from, the image itself has no width.
    const double tickWidth = tick_->texture() ? tick_->texture()->width() : 0;
    // Makes the tick end as wide as the symbol: 60 over a texture of 120 gives 0.5. Without a
    // texture the scale is 1.
    const double scale = tickWidth > 0 ? good_->width() / tickWidth : 1;
    tween::to(*tick_, 0.2, {tween::x(good_->x()), tween::y(good_->y()), tween::scale(scale)},
              {.ease = tween::easeOut(tween::Curve::Back)});
    // The tick is full-grown at 0.2 s, starts to fade at 0.3 s and is gone at 0.5 s, when `then`
    // runs.
    fade(*tick_, 0, 0.2, 0.3, then);
}

void WhackAMoleTutorialPopup::loop() {
    if (isDisposed() || !group_) return;
    const double w = group_->actualWidth();
    const double h = group_->actualHeight();
    // Brings the parts back to their starting state for each round. The good symbol needs no
    // reset, as popIn() sets its scale and alpha.
    tick_->setAlpha(0);
    hand_.group->setAlpha(0);
    hand_.pressed->setAlpha(0);
    bad_->setAlpha(0);
    hand_.released->setAlpha(1);
    // `then` runs after 0.5 s, when the hand is down and up again, and goes through after() so
    // that dispose() cancels it. The nested steps copy this lambda, w and h, because loop() has
    // returned by the time they run.
    const auto tapGood = [this](const Callback<>& then) {
        hand_.tap(0, SYMBOL_TAP_SECONDS, {});
        after(2 * SYMBOL_TAP_SECONDS, then);
    };
    // The round: the good symbol pops up and is hit, the bad one appears, the good one returns
    // elsewhere, the bad one shrinks away untouched, and the good one is hit again. In a group of
    // 300 by 120 they stand at (100, 90), (120, 40) and (200, 40).
    popIn(*good_, {w / 3, 3 * h / 4}, bind(this, [this, w, h, tapGood] {
        hand_.group->setX(good_->x() + HAND_ON_SYMBOL.x);
        hand_.group->setY(good_->y() + HAND_ON_SYMBOL.y);
        fade(*hand_.group, 1, 0.1, 0, bind(this, [this, w, h, tapGood] {
            tapGood(bind(this, [this, w, h, tapGood] {
                // The hand lifts off with the hit: resting where it was, it would point at the paw that pops up
                // next to it, while the help says to leave the paws alone.
                fade(*hand_.group, 0, HAND_LIFT_SECONDS);
                hitGood(bind(this, [this, w, h, tapGood] {
                    popIn(*bad_, {2 * w / 5, h / 3}, bind(this, [this, w, h, tapGood] {
                        popIn(*good_, {2 * w / 3, h / 3}, bind(this, [this, tapGood] {
                            const Point centre = centreOf(*bad_);
                            tween::to(*bad_, 0.5, {tween::x(centre.x), tween::y(centre.y), tween::scale(0)},
                                      {.delay = 0.15});
                            hand_.group->setX(good_->x() + HAND_ON_SYMBOL.x);
                            hand_.group->setY(good_->y() + HAND_ON_SYMBOL.y);
                            // The hand is fully back at 0.5 s and taps until 1.0 s; the bad
                            // symbol, shrinking from 0.15 s to 0.65 s, goes meanwhile.
                            fade(*hand_.group, 1, HAND_LIFT_SECONDS, 0.5 - HAND_LIFT_SECONDS,
                                 bind(this, [this, tapGood] {
                                     tapGood(bind(this, [this] {
                                         hitGood(bind(this, [this] {
                                             fade(*hand_.group, 0, 0.5, 0, bind(this, [this] {
                                                 after(1, bind(this, &WhackAMoleTutorialPopup::loop));
                                             }));
                                         }));
                                     }));
                                 }));
                        }));
                    }));
                }));
            }));
        }));
    }));
}

void WhackAMoleTutorialPopup::dispose() {
    hand_.dispose();
    for (const auto& part : {good_, bad_, tick_}) {
        // The symbols are null if the popup goes before its content was created.
        if (part) tween::killTweensOf(*part);
    }
    BaseMiniGamesTutorialPopup::dispose();
}

}  // namespace gui
