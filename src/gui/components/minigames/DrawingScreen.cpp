/*
 * Plays the tracing game on top of the shared screen. Initializing picks a random pattern of the
 * difficulty and requests its reference image; the canvas is made, and the content reported ready,
 * only when that image arrives. From the start on, one finger at a time paints on the canvas.
 * Lifting it can win with a result of 1, while time over sends the covered share through the same
 * `publishResult`.
 */
#include "gui/components/minigames/DrawingScreen.h"

#include "assets/Asset.h"
#include "assets/Scale.h"
#include "gui/GUINotifications.h"
#include "gui/components/minigames/DrawingComponent.h"
#include "kernel/log/Logger.h"
#include "platform/display/Image.h"
#include "platform/runtime/EventLoop.h"
#include "platform/tween/Tween.h"

namespace gui {
namespace {

// One row for each difficulty from 1 to 5. Neighbouring rows share patterns, so a harder game may
// repeat one from the level below.
const std::vector<std::string> PATTERNS[] = {{"arc", "wave", "life_arc", "drop"},
                                             {"life_arc", "drop", "fish", "comma", "hills"},
                                             {"comma", "hills", "smile", "bull", "horn"},
                                             {"bull", "horn", "questionmark", "infinity", "Sshape"},
                                             {"infinity", "Sshape", "octopus", "star"}};
constexpr double COMPLETE_SHARES[] = {0.95, 0.96, 0.97, 0.98, 0.99};
constexpr double FADE_IN_SECONDS = 0.2;

}  // namespace

const std::vector<std::string>& DrawingScreen::patternsOf(kernel::DifficultyE difficulty) {
    return PATTERNS[difficulty.value() - 1];
}

// The difficulty's value must lie within 1 and 5, as it is the index plus one: difficulty 3 asks
// for more than 0.97.
double DrawingScreen::completeShare() const {
    return COMPLETE_SHARES[difficulty.value() - 1];
}

// Request and release both build the path here, so that they name the same asset.
std::string DrawingScreen::referencePath(const std::string& pattern) {
    return "assets/{x}/" + pattern + ".png";
}

void DrawingScreen::initializeGameContent() {
    BaseMiniGameScreen::initializeGameContent();
    onTouch.add(bind(this, &DrawingScreen::touched));
    onResize.add(bind(this, &DrawingScreen::place));
    listening_ = true;
    const auto& patterns = patternsOf(difficulty);
    // Scales the random number to an index: 0.7 with the five patterns of difficulty 2 gives 3.5,
    // so index 3, "comma".
    pattern_ = patterns[numbers::toInt32(std::floor(runtime::random() * lists::count(patterns)))];
    debug("took " + pattern_ + " pattern");
    assets::Asset::provider().requestBitmap(referencePath(pattern_), bind(this, &DrawingScreen::onReference),
                                            bind(this, &DrawingScreen::onReferenceFailed));
}

void DrawingScreen::onReference(display::Picture& picture) {
    // The image can arrive after the screen has gone; nothing may be built then.
    if (isDisposed()) return;
    gpu::Bitmap reference = picture.pixels();
    // One pixel of the reference to a point of the canvas.
    const int factor = assets::Scale::FACTOR();
    if (factor != 1) reference = reference.resized(reference.width() / factor, reference.height() / factor);
    canvas_ = make<DrawingComponent>(pattern_, &reference, 1);
    // Invisible until `start` fades it in, so the player cannot study the pattern beforehand.
    canvas_->setAlpha(0);
    addChild(*canvas_);
    // The canvas has read its targets while being constructed and keeps no hold on the reference,
    // so the image can go.
    assets::Asset::provider().release(referencePath(pattern_));
    place();
    setInitialized();
}

// Without its reference the game cannot measure anything: it is given up with the score of a game that cannot be
// played, instead of leaving the fight waiting for a game that never starts.
void DrawingScreen::onReferenceFailed() {
    kernel::Logger::instance().log(kernel::LogLevelE::WARNING, this,
                                   "cannot load the reference image of the pattern " + pattern_);
    assets::Asset::provider().release(referencePath(pattern_));
    onUnplayable.execute();
}

void DrawingScreen::draw() {
    BaseMiniGameScreen::draw();
    place();
}

// The pattern keeps the middle of the screen, whatever the monster's place.
void DrawingScreen::place() {
    if (!canvas_ || actualWidth() <= 0) return;
    canvas_->setX((actualWidth() - canvas_->width()) / 2);
    canvas_->setY((actualHeight() - canvas_->height()) / 2);
}

void DrawingScreen::start() {
    BaseMiniGameScreen::start();
    if (canvas_) tween::to(*canvas_, FADE_IN_SECONDS, {tween::alpha(1)});
    // Touches are followed before this too but leave no paint, so a finger already down at the
    // start paints with its next move.
    paintingAllowed_ = true;
}

void DrawingScreen::touched(TouchEvent& event) {
    if (!listening_ || !canvas_) return;
    // The first finger to come down holds the canvas until it lifts; others are ignored meanwhile.
    if (touchId_ == NO_TOUCH) {
        const Touch* began = event.touch(*this, TouchPhase::Began);
        if (!began) return;
        touchId_ = began->id;
        return paintTouch(*began);
    }
    const Touch* touch = event.touchById(touchId_);
    if (!touch) return;
    if (touch->phase == TouchPhase::Moved) return paintTouch(*touch);
    if (touch->phase != TouchPhase::Ended) return;
    touchId_ = NO_TOUCH;
    paintTouch(*touch);
    // The share must be exceeded: at difficulty 1, 950 of 1000 pixels do not win, 951 do. A
    // reference without targets gives NaN, which compares false and never wins here.
    if (canvas_->percent() > completeShare()) publishResult(1);
}

void DrawingScreen::paintTouch(const Touch& touch) {
    if (!paintingAllowed_ || touch.pressure <= 0) return;
    const Point at = touch.location(*canvas_);
    canvas_->addPaint(at.x, at.y, assets::Scale::FINGER_PRINT_RADIUS_PIXEL);
}

void DrawingScreen::publishResult(double result) {
    // Only a full win keeps the given result. The 0 of time over becomes the covered share, such
    // as 0.6 for 600 of 1000 pixels; without a canvas it stays 0.
    const double share = canvas_ && result < 1 ? canvas_->percent() : result;
    onTouch.remove(bind(this, &DrawingScreen::touched));
    listening_ = false;
    BaseMiniGameScreen::publishResult(share);
}

void DrawingScreen::dispose() {
    onResize.remove(bind(this, &DrawingScreen::place));
    onTouch.remove(bind(this, &DrawingScreen::touched));
    listening_ = false;
    // With a canvas, `onReference` has already released the image. Without one the request may
    // still be open, so its callback is handed over along with the path.
    if (!canvas_) assets::Asset::provider().release(referencePath(pattern_), bind(this, &DrawingScreen::onReference));
    BaseMiniGameScreen::dispose();
}

}  // namespace gui
