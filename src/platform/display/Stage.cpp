/*
 * Drives the display list frame by frame: time runs through the scheduler and the frame events,
 * then the tree is painted into the renderer's frame and drawn. Pointer events are converted from
 * window pixels to stage points and become touches, which keep the target hit at their beginning
 * until they end. `start` and `stop` switch the clock and the input listeners together, while
 * drawing works in either state.
 */
#include "platform/display/Stage.h"

#include "platform/display/FrameScheduler.h"
#include "platform/display/render/Painter.h"
#include "platform/display/render/Renderer.h"
#include "platform/display/render/TexturePage.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/input.h"

namespace display {

namespace {

using PointerPhase = runtime::PointerEvent::Phase;

constexpr double MS_PER_SECOND = 1000;
/// Where a cancelled touch ends, so that nothing takes it for a tap.
constexpr Point NOWHERE{-1e4, -1e4};

Weak<Stage> currentStage;
const core::OnReset forgetStage([] { currentStage = nullptr; });

TouchPhase phaseOf(PointerPhase phase) {
    if (phase == PointerPhase::Began) return TouchPhase::Began;
    return phase == PointerPhase::Ended ? TouchPhase::Ended : TouchPhase::Moved;
}

}  // namespace

Stage* Stage::current() {
    return currentStage;
}

Stage::Stage(double width, double height) : size_{width, height}, viewPort_{0, 0, width, height} {}

Stage::~Stage() = default;

void Stage::constructed() {
    stage_ = this;
    currentStage = this;
}

// Stopping comes first, so that running touches are cancelled while their targets are still on the
// stage.
void Stage::dispose() {
    stop();
    removeChildren(true);
    Container::dispose();
    renderer_ = nullptr;
    // A stage made later may already have taken this place and must keep it.
    if (currentStage == this) currentStage = nullptr;
}

void Stage::setStageSize(double width, double height) {
    if (std::exchange(size_, {width, height}) != size_) onResize.emit();
}

double Stage::pointsPerInch() const {
    // At 320 dots per inch and 2 pixels to a point this is 160.
    return runtime::device().dpi() / contentScale();
}

void Stage::start() {
    started_ = true;
    // The first frame then counts from the start and not from zero or an earlier run.
    lastFrameAt_ = runtime::now();
    runtime::input().pointer.add(bind(this, &Stage::followPointer));
    runtime::input().keyDown.add(bind(this, &Stage::forwardKey));
}

void Stage::stop() {
    // Cleared first: a listener that hears of a cancelled touch cannot begin a new one while the
    // stage stays stopped. The loop below ends because each cancelled touch is removed in
    // `deliver`.
    started_ = false;
    runtime::input().pointer.remove(bind(this, &Stage::followPointer));
    runtime::input().keyDown.remove(bind(this, &Stage::forwardKey));
    while (!touches_.empty()) cancelTouch(touches_.back());
}

void Stage::nextFrame(gpu::Context* context) {
    const double now = runtime::now();
    // The time is taken over even while stopped, so no backlog builds up.
    advance((now - std::exchange(lastFrameAt_, now)) / MS_PER_SECOND);
    if (context) draw(*context);
}

void Stage::advance(double seconds) {
    if (!started_) return;
    time_ += seconds;
    FrameScheduler::instance().advance(seconds);
    onEnterFrame.emit(seconds);
    onValidate.emit();
}

void Stage::draw(gpu::Context& context) {
    if (context.isDisposed()) return;
    // A renderer belongs to one context, so another context gets a new one.
    if (!renderer_ || &renderer_->context() != &context) renderer_ = make<Renderer>(context);

    // With 640 points across a view port 1280 pixels wide that begins at pixel 100, point 10 lands
    // on pixel 10 * 2 + 100 = 120.
    const Matrix toPixels{.a = contentScale(), .d = viewPort_.height / size_.y, .tx = viewPort_.x, .ty = viewPort_.y};
    renderer_->frame().clear();
    Painter(renderer_->frame(), toPixels, viewPort_, contentScale()).paint(*this);

    // The counter also holds what the caller drew before, so only the difference is the stage's
    // own.
    const int callsBefore = context.counts().drawCalls;
    renderer_->drawFrame();
    drawCount_ = context.counts().drawCalls - callsBefore;
    preparePagesAhead();
}

void Stage::preparePagesAhead(const std::vector<Ref<TexturePage>>& pages) {
    pagesAhead_.assign(pages.begin(), pages.end());
}

void Stage::preparePagesAhead() {
    std::size_t allowance = AHEAD_BYTES_PER_FRAME;
    std::size_t done = 0;
    for (; done < pagesAhead_.size() && allowance > 0; ++done) {
        TexturePage* page = pagesAhead_[done];
        // A page that no longer exists counts as done. One that returns false stays first in the
        // list for the next frame.
        if (page && !page->prepareAhead(*renderer_, allowance)) break;
    }
    pagesAhead_.erase(pagesAhead_.begin(), pagesAhead_.begin() + static_cast<std::ptrdiff_t>(done));
}

const gpu::Context* Stage::context() const {
    return renderer_ ? &renderer_->context() : nullptr;
}

DisplayObject* Stage::hitTest(Point point) {
    if (!admitsTouch(point) || !localBounds().contains(point)) return nullptr;
    DisplayObject* target = Container::hitTest(point);
    return target ? target : this;
}

void Stage::followPointer(const runtime::PointerEvent& event) {
    if (event.phase == PointerPhase::Hover) return;
    // Undoes the matrix of `draw`: pixel 120 becomes (120 - 100) / 1280 * 640 = 10 again.
    touch(event.id, phaseOf(event.phase),
          {(event.x - viewPort_.x) / viewPort_.width * size_.x, (event.y - viewPort_.y) / viewPort_.height * size_.y});
}

void Stage::forwardKey(runtime::KeyEvent& event) {
    onKeyDown.emit(event);
}

void Stage::touch(int id, TouchPhase phase, Point position, double pressure) {
    if (phase == TouchPhase::Began) {
        // An id that begins twice without an end would leave two touches under one id, so the old
        // one is cancelled.
        if (Touch* neverLifted = findTouch(id)) cancelTouch(*neverLifted);
        if (DisplayObject* target = started_ ? hitTest(position) : nullptr) {
            touches_.push_back({.id = id, .position = position, .target = target});
        }
    }

    Touch* touch = findTouch(id);
    // Drops moves and ends of touches that never began here, and beginnings that found no target.
    if (!touch) return;
    touch->phase = phase;
    touch->previousPosition = std::exchange(touch->position, position);
    touch->pressure = pressure;
    deliver(*touch);
}

Touch* Stage::findTouch(int id) {
    const auto found =
        std::find_if(touches_.begin(), touches_.end(), [id](const Touch& touch) { return touch.id == id; });
    return found == touches_.end() ? nullptr : &*found;
}

void Stage::cancelTouch(Touch& touch) {
    touch.phase = TouchPhase::Ended;
    touch.cancelled = true;
    touch.position = touch.previousPosition = NOWHERE;
    // The touch is gone from the list afterwards, so the reference must not be used after this.
    deliver(touch);
}

void Stage::deliver(Touch& touch) {
    touch.timestamp = time_;
    // A target that has left the stage keeps its old ancestors, who would otherwise wait for the touch's end for ever.
    if (touch.target->stage() == this) touch.chain = touch.target->ancestry();
    // A copy, because `touch` lies in `touches_` and the erasing below may remove or shift it.
    const std::vector<Ref<DisplayObject>> chain = touch.chain;
    TouchEvent event(touches_, *touch.target);

    // The books are closed before the listeners run, since they may stop the stage or report other touches.
    std::erase_if(touches_, [](const Touch& each) { return each.phase == TouchPhase::Ended; });
    // Thus the next event finds the other touches stationary, and only the one it reports in
    // another phase.
    for (Touch& each : touches_) each.phase = TouchPhase::Stationary;

    for (const auto& object : chain) {
        object->onTouch.emit(event);
        if (event.isStopped()) return;
    }
}

}  // namespace display
