/*
 * Runs a game of timing in which a pointer swings between straight up and straight down over a
 * half dial, and a tap is scored by a table of points per angle. Setting up the content draws one
 * layout number for the difficulty, and that number alone picks the points table, the zone
 * pictures and the angle of a perfect hit, so the three have to agree. Starting needs that
 * content, since it animates the pointer at once. Each stage frame stores the pointer's angle, and
 * a tap is scored from the stored angle, then publishes the result, which ends the listening and
 * the swing.
 */
#include "gui/components/minigames/TimingScreen.h"

#include <fmt/format.h>

#include <numbers>

#include "assets/Asset.h"
#include "assets/AtlasImage.h"
#include "platform/display/Container.h"
#include "platform/display/Stage.h"
#include "platform/runtime/EventLoop.h"
#include "platform/tween/Tween.h"

namespace gui {
namespace {

constexpr double PI = std::numbers::pi;
constexpr double FADE_IN_SECONDS = 0.5;
/// Larger than the dial's radius.
constexpr double HALF_MASK_SIZE = 200;

/// The time of one sweep from end to end, by difficulty.
constexpr double SWING_SECONDS[] = {1.2, 1.1, 1, 0.9, 0.8};
// Indexed by difficulty minus 1: difficulty 1 has only layout 1, difficulty 2 draws between 2 and
// 3.
const std::vector<int> LAYOUTS_BY_DIFFICULTY[] = {{1}, {2, 3}, {1, 2, 3}, {2, 3, 4, 5}, {1, 2, 3, 4, 5}};

// Each entry covers an equal slice of the half circle, from straight up onwards. The middle of the first table is
// uneven on purpose (0.9 before 0.95, 0.8 before 0.85).
const std::vector<double> TABLE_MIDDLE = {
    0, 0.05, 0.1,  0.15, 0.2,  0.25, 0.3, 0.35, 0.4, 0.45, 0.5, 0.55, 0.6, 0.65, 0.7, 0.75, 0.8, 0.85, 0.9, 0.95, 1, 1,
    1, 0.9,  0.95, 0.8,  0.85, 0.75, 0.7, 0.65, 0.6, 0.55, 0.5, 0.45, 0.4, 0.35, 0.3, 0.25, 0.2, 0.15, 0.1, 0.05, 0};
// 22 slices of about 8.2 degrees; the two full scores cover the first 16.4 degrees or so.
const std::vector<double> TABLE_UP = {1,   1,    0.95, 0.9,  0.85, 0.8,  0.75, 0.7,  0.65, 0.6,  0.55,
                                      0.5, 0.45, 0.4,  0.35, 0.3,  0.25, 0.2,  0.15, 0.1,  0.05, 0};
const std::vector<double> TABLE_SLANTED = {0.55, 0.6, 0.65, 0.7, 0.75, 0.8, 0.85, 0.9, 0.95, 1,   1,    1,   0.95, 0.9,
                                           0.85, 0.8, 0.75, 0.7, 0.65, 0.6, 0.55, 0.5, 0.45, 0.4, 0.35, 0.3, 0.25, 0.2,
                                           0.15, 0.1, 0.05, 0,   0.05, 0.1, 0.15, 0.2, 0.25, 0.3, 0.35, 0.4, 0.45, 0.5};

// Works on its own copy, so the shared table keeps its order.
std::vector<double> reversed(std::vector<double> table) {
    std::ranges::reverse(table);
    return table;
}

Ref<display::DisplayObject> picture(const std::string& name) {
    return assets::Asset::getImage("minigames/timing/" + name);
}

/// Two green zones facing each other, turned and cut to the dial's right half.
Ref<display::Container> slantedZones(double turn) {
    auto group = make<display::Container>();
    for (const double rotation : {0.0, PI}) {
        auto zone = picture("middle_green");
        zone->alignPivot();
        zone->setRotation(rotation);
        group->addChild(*zone);
    }
    group->setRotation(turn);
    return group;
}

}  // namespace

std::vector<double> TimingScreen::tableOf(int layout) {
    switch (layout) {
        case 2: return TABLE_UP;
        case 3: return reversed(TABLE_UP);
        case 4: return TABLE_SLANTED;
        case 5: return reversed(TABLE_SLANTED);
        default: return TABLE_MIDDLE;
    }
}

// Each angle is the middle of its table's full scores, except in layouts 2 and 3, where it is the
// end of the swing.
double TimingScreen::bestAngleOf(int layout) {
    constexpr double BEST[] = {PI / 2, 0, PI, PI / 4, 3 * PI / 4};
    return BEST[std::clamp(layout, 1, 5) - 1];
}

// Finds the slice that holds the angle; the table needs at least one entry. With 43 entries a
// slice is about 4.19 degrees, so 90 degrees gives index 21. Exactly 180 degrees would give 43,
// one past the end, which the clamp brings back to 42.
double TimingScreen::pointsAt(const std::vector<double>& table, double rotation) {
    const int n = lists::count(table);
    const double angle = rotation / PI * 180;
    const int index = std::clamp(numbers::toInt32(std::floor(angle / (180.0 / n))), 0, n - 1);
    return table[index];
}

void TimingScreen::initializeGameContent() {
    BaseMiniGameScreen::initializeGameContent();
    const auto& layouts = LAYOUTS_BY_DIFFICULTY[difficulty.value() - 1];
    // Difficulty 3 with a draw of 0.5 gives floor(1.5) = 1, hence layout 2. The index stays in
    // range as long as the draw is below 1.
    layout_ = layouts[numbers::toInt32(std::floor(runtime::random() * lists::count(layouts)))];
    debug(fmt::format("took color layout {}", layout_));
    points_ = tableOf(layout_);
    const TimingDial built = TimingDial::build(layout_);
    dial_ = built.dial;
    pointer_ = built.pointer;
    pointer_->setAlpha(0);
    addChild(*dial_);
    setInitialized();
}

TimingDial TimingDial::build(int layout) {
    TimingDial built;
    built.dial = make<display::Container>();
    display::Container& dial = *built.dial;
    // Every centred part takes the same offset as the pointer, so that the pointer turns about the
    // middle of the circles.
    const auto addCentred = [&dial](const Ref<display::DisplayObject>& part) {
        part->alignPivot();
        part->setX(TimingScreen::CIRCLE_OFFSET);
        dial.addChild(*part);
    };
    addCentred(picture("main_circle"));
    addCentred(picture("deko"));
    if (layout <= 3) {
        constexpr const char* ZONES[] = {"middle_green", "middle_up", "middle_down"};
        addCentred(picture(ZONES[std::max(layout, 1) - 1]));
    } else {
        // Layouts 4 and 5 share the green picture of layout 1, turned 45 degrees up or down.
        const auto zones = slantedZones(layout == 4 ? -PI / 4 : PI / 4);
        zones->setX(TimingScreen::CIRCLE_OFFSET);
        // Only the right half of the dial shows zones.
        const auto half = make<display::Quad>(HALF_MASK_SIZE, 2 * HALF_MASK_SIZE);
        // With the pivot halfway down its left edge, the quad reaches from the dial's centre 200
        // to the right, and 200 both up and down.
        half->setPivot(0, HALF_MASK_SIZE);
        half->setX(TimingScreen::CIRCLE_OFFSET);
        dial.addChild(*zones);
        dial.addChild(*half);
        zones->setMask(half);
    }
    addCentred(picture("middle_circle"));
    built.pointer = make<display::Container>();
    const auto arrow = picture("arrow");
    arrow->setPivot(0, arrow->height() / 2);
    // The arrow extends to the right of its pivot, so a quarter turn back makes it point up while
    // its container is at rotation 0. The container's rotation can then be looked up in the tables
    // directly.
    arrow->setRotation(-PI / 2);
    built.pointer->addChild(*arrow);
    built.pointer->setX(TimingScreen::CIRCLE_OFFSET);
    dial.addChild(*built.pointer);
    return built;
}

void TimingScreen::updatePosition() {
    BaseMiniGameScreen::updatePosition();
    if (!dial_ || !position()) return;
    dial_->setX(position()->x);
    dial_->setY(position()->y);
}

void TimingScreen::addedToStage() {
    BaseMiniGameScreen::addedToStage();
    stage()->onEnterFrame.add(bind(this, &TimingScreen::noteShownRotation));
}

void TimingScreen::removedFromStage() {
    // Has to come before the base class's part, while the stage can still be reached.
    stage()->onEnterFrame.remove(bind(this, &TimingScreen::noteShownRotation));
    BaseMiniGameScreen::removedFromStage();
}

void TimingScreen::noteShownRotation() {
    if (pointer_) shownRotation_ = pointer_->rotation();
}

void TimingScreen::start() {
    BaseMiniGameScreen::start();
    tween::to(*pointer_, FADE_IN_SECONDS, {tween::alpha(1)});
    const bool fromTop = runtime::random() < 0.5;
    debug(fromTop ? "start arrow from top" : "start arrow from bottom");
    pointer_->setRotation(fromTop ? 0 : PI);
    // The time is for one direction; the yoyo then runs the same sweep backwards, without end.
    tween::to(*pointer_, SWING_SECONDS[difficulty.value() - 1], {tween::rotation(fromTop ? PI : 0)},
              {.ease = tween::LINEAR, .repeat = tween::ENDLESS, .yoyo = true});
    // A tap may come before the next frame is noted. Without this, a start from the bottom could
    // be scored at the old angle 0, which is a full score in layout 2.
    noteShownRotation();
    onTouch.add(bind(this, &TimingScreen::touched));
    listening_ = true;
}

void TimingScreen::touched(TouchEvent& event) {
    if (!listening_ || !event.touch(*this, TouchPhase::Began)) return;
    const double rotation = shownRotation_;
    debug("touch down at " + numbers::toText(rotation));
    const double points = pointsAt(points_, rotation);
    debug("got " + numbers::toText(points) + " points at " + numbers::toText(rotation / PI * 180) + "°");
    // An exact comparison holds here, because the points are table entries that no arithmetic has
    // touched.
    if (points == 1) {
        // The swing has to end first, or it would carry the pointer off the resting angle again.
        // In layout 4 a tap at 40 degrees comes to rest at 45.
        tween::killTweensOf(*pointer_);
        pointer_->setRotation(bestAngleOf(layout_));
    }
    publishResult(points);
}

void TimingScreen::publishResult(double result) {
    onTouch.remove(bind(this, &TimingScreen::touched));
    // Further taps are turned away, so one round publishes one tap.
    listening_ = false;
    if (pointer_) tween::killTweensOf(*pointer_);
    BaseMiniGameScreen::publishResult(result);
}

void TimingScreen::dispose() {
    onTouch.remove(bind(this, &TimingScreen::touched));
    // The swing repeats without end, so it has to be stopped here too, for a screen that goes away
    // before any result.
    if (pointer_) tween::killTweensOf(*pointer_);
    BaseMiniGameScreen::dispose();
}

}  // namespace gui
