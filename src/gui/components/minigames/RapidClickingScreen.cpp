#include "gui/components/minigames/RapidClickingScreen.h"

#include "assets/Asset.h"
#include "platform/display/Container.h"
#include "platform/display/FrameScheduler.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/tween/Tween.h"

namespace gui {
namespace {

constexpr int NEEDED_CLICKS[] = {15, 20, 25, 30, 35};
constexpr double CLIP_FPS = 30;
constexpr double GROW_SECONDS = 0.2;
constexpr double FADE_SECONDS = 0.2;
constexpr double BURST_SCALE = 1.1;
constexpr double BURST_SECONDS = 0.1;
/// The bubble sits a little below the monster's middle.
constexpr double BELOW_ANCHOR = 20;
/// A bubble over a monster at the very edge is drawn no smaller than this, and is cut by the edge rather than vanish.
constexpr double SMALLEST_FIT = 0.5;

/// How far the frames draw to either side of the clip's group, the frames' empty borders left out.
double reachOf(const display::TextureList& frames) {
    double reach = 0;
    for (const auto& frame : frames) {
        const display::Rect& drawn = frame->content();
        reach = std::max({reach, -(AuraBubble::CLIP_OFFSET.x + drawn.x), AuraBubble::CLIP_OFFSET.x + drawn.right()});
    }
    return reach;
}

Ref<display::MovieClip> clip(const std::string& prefix, bool looping, double* reach = nullptr) {
    const auto frames = assets::Asset::getTextures("minigames/rapidclicking/" + prefix);
    if (reach) *reach = std::max(*reach, reachOf(frames));
    auto movie = make<display::MovieClip>(frames, CLIP_FPS);
    movie->setLoop(looping);
    movie->setX(AuraBubble::CLIP_OFFSET.x);
    movie->setY(AuraBubble::CLIP_OFFSET.y);
    display::FrameScheduler::instance().add(*movie);
    return movie;
}

}  // namespace

AuraBubble AuraBubble::build() {
    AuraBubble aura;
    aura.group = make<display::Container>();
    aura.particles = clip("skill_based_aura_particle000", true, &aura.reach);
    aura.bubble = clip("skill_based_aura_0000", true, &aura.reach);
    aura.pop = clip("skill_based_aura_start_effect0000", false);
    aura.pop->setVisible(false);
    aura.pop->pause();
    for (const auto& part : {aura.particles, aura.bubble, aura.pop}) aura.group->addChild(*part);
    return aura;
}

void AuraBubble::dispose() {
    if (group) tween::killTweensOf(*group);
    for (const auto& part : {particles, bubble, pop}) {
        if (!part) continue;
        tween::killTweensOf(*part);
        display::FrameScheduler::instance().remove(*part);
    }
    particles = bubble = pop = nullptr;
}

int RapidClickingScreen::neededClicks() const {
    return NEEDED_CLICKS[difficulty.value() - 1];
}

double RapidClickingScreen::grownReach() const {
    return bubble_.reach * TARGET_SCALE * (place_ ? place_->scaleX() : 1);
}

void RapidClickingScreen::initializeGameContent() {
    BaseMiniGameScreen::initializeGameContent();
    bubble_ = AuraBubble::build();
    bubble_.group->setScale(INIT_SCALE);
    bubble_.group->setAlpha(0);
    place_ = make<display::Container>();
    place_->addChild(*bubble_.group);
    addChild(*place_);
    setInitialized();
}

void RapidClickingScreen::updatePosition() {
    BaseMiniGameScreen::updatePosition();
    if (!place_ || !position()) return;
    // The bubble stands on the monster wherever the camera has brought it. Near the screen's edge, as on a 4:3
    // screen or in the close view of the player's side, it is drawn smaller so that the grown bubble and its
    // particles stay whole, where moving it inwards set it beside the monster. Its burst may fly past the edge: it
    // fades out within a fifth of a second.
    const double x = position()->x;
    const double reach = bubble_.reach * TARGET_SCALE;
    double fit = 1;
    if (const display::Stage* on = stage(); on && reach > 0) {
        const double room = std::min(x, on->stageWidth() - x);
        fit = std::clamp(room / reach, SMALLEST_FIT, 1.0);
    }
    place_->setScale(fit);
    place_->setX(x);
    place_->setY(position()->y + BELOW_ANCHOR);
}

void RapidClickingScreen::start() {
    BaseMiniGameScreen::start();
    tween::to(*bubble_.group, FADE_SECONDS, {tween::alpha(1)});
    onTouch.add(bind(this, &RapidClickingScreen::touched));
    listening_ = true;
}

void RapidClickingScreen::touched(TouchEvent& event) {
    if (!listening_ || !event.touch(*this, TouchPhase::Began)) return;
    display::Container& group = *bubble_.group;
    // The growth of the tap before completes at once.
    tween::killTweensOf(group);
    group.setAlpha(1);
    group.setScale(targetScale_);
    ++clicks_;
    const int needed = neededClicks();
    targetScale_ = INIT_SCALE + (TARGET_SCALE - INIT_SCALE) * clicks_ / needed;
    if (clicks_ < needed) {
        tween::to(group, GROW_SECONDS, {tween::scale(targetScale_)});
        return;
    }
    tween::to(group, GROW_SECONDS, {tween::scale(targetScale_)},
              {.onComplete = bind(this, &RapidClickingScreen::burst)});
    publishResult(1);
}

void RapidClickingScreen::burst() {
    if (!bubble_.pop) return;
    bubble_.bubble->setVisible(false);
    bubble_.pop->setVisible(true);
    bubble_.pop->play();
    tween::to(*bubble_.pop, FADE_SECONDS, {tween::alpha(0)});
    tween::to(*bubble_.group, BURST_SECONDS, {tween::scale(BURST_SCALE)}, {.onComplete = bind(this, [this] {
                                                                               if (bubble_.particles)
                                                                                   bubble_.particles->setVisible(false);
                                                                           })});
}

void RapidClickingScreen::publishResult(double) {
    onTouch.remove(bind(this, &RapidClickingScreen::touched));
    listening_ = false;
    debug("current " + std::to_string(clicks_));
    debug("needed " + std::to_string(neededClicks()));
    BaseMiniGameScreen::publishResult(static_cast<double>(clicks_) / neededClicks());
}

void RapidClickingScreen::dispose() {
    onTouch.remove(bind(this, &RapidClickingScreen::touched));
    bubble_.dispose();
    place_ = nullptr;
    BaseMiniGameScreen::dispose();
}

}  // namespace gui
