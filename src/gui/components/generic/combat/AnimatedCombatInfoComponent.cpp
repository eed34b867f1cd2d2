/*
 * Queues combat texts by link, finds each a place clear of the others and animates it until it has
 * faded. A request enters the storage through enqueue() and waits for its link's lock; unlock()
 * opens the lock and calls playNext(), which starts the oldest text of that link and locks it
 * again. After NEXT_WAIT_MS, waited() unlocks the link if the text has left its spot, or else
 * leaves that to the text's own signal. A text that ends by itself, by a tap or by clear() passes
 * through completed(), which frees its spot and may thereby start the next. Timers are not
 * cancelled, so their handlers test disposed_ or the count of clears.
 */
#include "gui/components/generic/combat/AnimatedCombatInfoComponent.h"

#include "kernel/vo/combat/CombatMonsterVO.h"
#include "platform/display/Stage.h"
#include "platform/runtime/EventLoop.h"
#include "platform/tween/Tween.h"

namespace gui {
namespace {

constexpr double LABEL_HEIGHT = 25;
// Applied to the right and downwards, and counted in the text's reach on both sides.
constexpr double SHADOW_OFFSET = 2;
constexpr double SHADOW_ALPHA = 0.75;
constexpr double DEFAULT_FADE_SECONDS = 2;
// The largest pulse. A wide text may get less from fitPulseTo(), but the height kept free between
// texts is reckoned with this value.
constexpr double PULSE_SCALE = 1.5;
/// How far a text must have risen before the next one starts on its spot: enough for the next one's pulse, and more,
/// since the rise slows towards its end and the next text, rising fast at first, would catch up with one nearer.
constexpr double SPOT_CLEARANCE = 2 * LABEL_HEIGHT;
/// The room left between the texts of two monsters that stand close.
constexpr double TEXT_GAP = 4;

}  // namespace

// At least one blink, so a kind with 0 still pulses once before it fades. The text stays
// transparent until pulse() brings it in.
CombatInfoAnimation::CombatInfoAnimation(std::string text, std::string color, int blink, double durationMs)
    : LayoutGroup(AnchorLayout{}),
      text_(std::move(text)),
      color_(std::move(color)),
      blink_(std::max(1, blink)),
      durationMs_(durationMs),
      pulseScale_(PULSE_SCALE) {
    setAlpha(0);
    setTouchable(true);
}

// Three copies of the text lie on one another: the shadow, the white one and, on top and
// transparent at first, the coloured one that each pulse fades in. They are validated first
// because the width is needed to centre them on the animation's origin, so that scaling grows the
// text evenly to both sides.
void CombatInfoAnimation::initialize() {
    LayoutGroup::initialize();
    shadow_ = add<Label>("extraLarge_bold_black", text_);
    shadow_->setAlpha(SHADOW_ALPHA);
    white_ = add<Label>("extraLarge_bold_white", text_);
    colored_ = add<Label>(color_.empty() ? "extraLarge_bold_white" : "extraLarge_bold_" + color_, text_);
    for (Label* label : {shadow_.get(), white_.get(), colored_.get()}) {
        label->setHeight(LABEL_HEIGHT);
        label->validate();
    }
    const double width = white_->width();
    white_->setPosition(-width / 2, -LABEL_HEIGHT / 2);
    colored_->setPosition(-width / 2, -LABEL_HEIGHT / 2);
    shadow_->setPosition(-width / 2 + SHADOW_OFFSET, -LABEL_HEIGHT / 2 + SHADOW_OFFSET);
    colored_->setAlpha(0);
}

// A text 96 wide at a pulse of 1.5 reaches (48 + 2) * 1.5 = 75 to each side. Before the labels
// exist it is 0.
double CombatInfoAnimation::reach() const {
    return white_ ? (white_->width() / 2 + SHADOW_OFFSET) * pulseScale_ : 0;
}

// A text 396 wide on a screen of 500 gets 500 / (396 + 4) = 1.25 and then just fills the width.
// The lower bound of 1 means that a text wider than the screen is not shrunk.
void CombatInfoAnimation::fitPulseTo(double width) {
    if (!white_) return;
    pulseScale_ = std::clamp(width / (white_->width() + 2 * SHADOW_OFFSET), 1.0, PULSE_SCALE);
}

// The flag is set before the signal goes out, so listeners are told once at most, even if one of
// them leads back here.
void CombatInfoAnimation::leaveItsSpot() {
    if (std::exchange(leftItsSpot_, true)) return;
    onLeftItsSpot.execute(this);
}

void CombatInfoAnimation::dispose() {
    stop();
    onComplete.dispose();
    onLeftItsSpot.dispose();
    LayoutGroup::dispose();
}

// Any tweens still running are killed first, or two chains of pulses would drive the same text.
void CombatInfoAnimation::start() {
    stop();
    running_ = true;
    pulse();
}

// Ends the motion only: neither signal is sent, so whoever stops a text early must also pass it to
// completed(), as clear() and tapped() do.
void CombatInfoAnimation::stop() {
    running_ = false;
    tween::killTweensOf(*this);
    if (colored_) tween::killTweensOf(*colored_);
}

// One pulse grows for 0.25 s and shrinks for 0.25 s, so a text with three blinks pulses for 1.5 s
// before it rises. The callbacks test running_ again, since a stop may come between the two
// halves.
void CombatInfoAnimation::pulse() {
    if (!running_) return;
    ++blinks_;
    validate();
    setScale(1);
    tween::to(*this, 0.1, {tween::alpha(1)});
    tween::to(*this, 0.25, {tween::scale(pulseScale_)});
    tween::to(*colored_, 0.25, {tween::alpha(1)}, {.onComplete = bind(this, [this] {
                                                       if (!running_) return;
                                                       tween::to(*colored_, 0.25, {tween::alpha(0)});
                                                       tween::to(*this, 0.25, {tween::scale(1)},
                                                                 {.onComplete = bind(this, [this] {
                                                                      // The count went up when this pulse began. With two
                                                                      // blinks, 1 < 2 starts another pulse and 2 < 2 goes
                                                                      // on to the fade.
                                                                      if (blinks_ < blink_) return pulse();
                                                                      fadeOut();
                                                                  })});
                                                   })});
}

// Rises by a third of the layer's height while it fades. The rise ends 0.1 s before the fade would
// and completes the text: 1500 ms give a fade of 1.5 s and a rise of 1.4 s. The maximum keeps a
// duration under 0.1 s from turning negative.
void CombatInfoAnimation::fadeOut() {
    if (!running_) return;
    const double seconds = isSet(durationMs_) ? durationMs_ / 1000 : DEFAULT_FADE_SECONDS;
    const double rise = parent() ? parent()->height() / 3 : 0;
    startY_ = y();
    tween::to(*this, seconds, {tween::alpha(0)});
    tween::to(*this, std::max(0.0, seconds - 0.1), {tween::y(y() - rise)},
              {.onUpdate = bind(this, &CombatInfoAnimation::rose), .onComplete = bind(this, [this] {
                                                                       stop();
                                                                       // Comes before onComplete, whose handler disposes
                                                                       // the text. It also frees the spot where the whole
                                                                       // rise is shorter than SPOT_CLEARANCE, as in a layer
                                                                       // less than 150 high.
                                                                       leaveItsSpot();
                                                                       onComplete.execute(this);
                                                                   })});
}

// y grows downwards, so a text that began at 300 has left its spot at 250.
void CombatInfoAnimation::rose() {
    if (startY_ - y() >= SPOT_CLEARANCE) leaveItsSpot();
}

AnimatedCombatInfoComponent::AnimatedCombatInfoComponent() : Localised<LayoutGroup>(AnchorLayout{}) {
    setLayoutData(fill());
}

void AnimatedCombatInfoComponent::initialize() {
    LayoutGroupLocaled::initialize();
    // The texts lie over the mini-games, where the player's tap is the game's: a tap on "GO" must count for the game.
    setTouchable(false);
}

void AnimatedCombatInfoComponent::addedToStage() {
    LayoutGroupLocaled::addedToStage();
    listenToStage(true);
}

void AnimatedCombatInfoComponent::removedFromStage() {
    listenToStage(false);
    LayoutGroupLocaled::removedFromStage();
}

// Removes the old registration first, so repeated calls never register twice. The stage is
// remembered in listened_, so the removal does not depend on what stage() returns by then.
void AnimatedCombatInfoComponent::listenToStage(bool listen) {
    if (auto* stage = listened_.get()) stage->onTouch.remove(bind(this, &AnimatedCombatInfoComponent::tapped));
    listened_ = nullptr;
    if (!listen || !stage() || disposed_) return;
    listened_ = stage();
    stage()->onTouch.add(bind(this, &AnimatedCombatInfoComponent::tapped));
}

// The flag goes up first, so timers that fire later neither queue nor start a text. Those waiting
// in afterTexts_ are dropped without a call.
void AnimatedCombatInfoComponent::dispose() {
    disposed_ = true;
    listenToStage(false);
    storage_.clear();
    locks_.clear();
    killOnClick_.clear();
    afterTexts_.clear();
    for (const auto& animation : std::vector(playing_)) animation->dispose();
    playing_.clear();
    LayoutGroupLocaled::dispose();
}

// The delay is in seconds and the timer in milliseconds. A delayed text counts as due from now on,
// so afterTheTexts() waits for it as well.
void AnimatedCombatInfoComponent::addInfo(kernel::CombatInfoTypeE info, const std::string& link, double delay,
                                          const std::vector<std::string>& params, double specificDuration) {
    Stored stored{info, link, params, specificDuration};
    if (delay > 0) {
        ++delayed_;
        runtime::setTimeout(bind(this,
                                 [this, stored, clears = clears_] {
                                     // A clear has already set delayed_ to 0; counting down for a
                                     // text from before it would make the number wrong for later
                                     // ones.
                                     if (clears != clears_) return;
                                     --delayed_;
                                     enqueue(stored);
                                     tellIfPlayedOut();
                                 }),
                            delay * 1000);
        return;
    }
    enqueue(std::move(stored));
}

// Calls back at once, before it returns, if no text is due.
void AnimatedCombatInfoComponent::afterTheTexts(const Callback<>& then) {
    if (disposed_) return;
    afterTexts_.push_back(then);
    tellIfPlayedOut();
}

void AnimatedCombatInfoComponent::tellIfPlayedOut() {
    if (textsDue()) return;
    // The list is emptied before the calls, so a callback that registers again joins a new list
    // and does not disturb this loop.
    for (const Callback<>& then : std::exchange(afterTexts_, {})) then();
}

// Read when a text starts; one that already plays keeps its place.
void AnimatedCombatInfoComponent::setLinkPosition(const std::string& link, Point point) {
    positions_[link] = point;
}

std::optional<Point> AnimatedCombatInfoComponent::linkPosition(const std::string& link) const {
    const auto found = positions_.find(link);
    if (found == positions_.end()) return std::nullopt;
    return found->second;
}

// The pointers are borrowed: completed() disposes a text and drops the layer's reference to it.
std::vector<CombatInfoAnimation*> AnimatedCombatInfoComponent::playing() const {
    std::vector<CombatInfoAnimation*> shown;
    for (const auto& animation : playing_) shown.push_back(animation.get());
    return shown;
}

void AnimatedCombatInfoComponent::clear() {
    ++clears_;
    delayed_ = 0;
    // Dropped first, so that the spots which the ended texts free start nothing.
    storage_.clear();
    killOnClick_.clear();
    // Goes over a copy, since completed() takes each text out of playing_.
    for (const auto& animation : std::vector(playing_)) {
        animation->stop();
        completed(animation.get());
    }
    locks_.clear();
    // Needed where no text was playing and completed() never ran, as when only delayed or queued
    // texts were dropped.
    tellIfPlayedOut();
}

// On an idle link the text waits FIRST_WAIT_MS and takes the lock meanwhile. Texts that come while
// it is held are only stored, since the coming unlock() goes on to the next one.
void AnimatedCombatInfoComponent::enqueue(Stored stored) {
    if (disposed_) return;
    const std::string link = stored.link;
    storage_.push_back(std::move(stored));
    if (locks_[link]) return;
    locks_[link] = true;
    runtime::setTimeout(bind(this, [this, link] { unlock(link); }), FIRST_WAIT_MS);
}

// If nothing waits for this link, the lock stays open and the next enqueue() starts a new first
// wait.
void AnimatedCombatInfoComponent::unlock(const std::string& link) {
    if (disposed_) return;
    locks_[link] = false;
    playNext(link);
}

void AnimatedCombatInfoComponent::playNext(const std::string& link) {
    // The oldest text of this link, not the oldest of all: a text of another link would start while the last one over
    // its own monster has hardly begun to rise, and the two would be drawn over each other.
    const auto found = std::ranges::find(storage_, link, &Stored::link);
    if (found == storage_.end()) return;
    const Stored next = *found;
    // Remembered so that a text which finds no room goes back to its old place and keeps its turn.
    const auto index = found - storage_.begin();
    storage_.erase(found);
    locks_[next.link] = true;
    const auto animation =
        make<CombatInfoAnimation>(localized("ui", next.info.textKey(), kernel::TextParameters(next.params)),
                                  next.info.color(), next.info.blink(), next.specificDuration);
    animation->setLink(next.link);
    // Joins the layer before it is measured: without labels fitPulseTo() does nothing and reach()
    // is 0.
    addChild(*animation);
    const Point place = placeOf(next.link);
    // A long text over a monster near the screen's edge, as on a 4:3 screen, moves inwards so that it stays whole.
    // One too wide for that pulses less, in the middle.
    animation->fitPulseTo(width());
    const double reach = animation->reach();
    // With a width of 1000 and a reach of 75, a monster at 30 has its text at 75. The test for
    // room also keeps the clamp's lower bound below its upper one.
    const double x = width() > 2 * reach ? std::clamp(place.x, reach, width() - reach) : width() / 2;
    // Where the camera has brought the two monsters close, the text of one would lie on the other's: it moves aside
    // to its own monster's side of that text, or, where the screen has no room for that, waits until it has risen.
    const std::optional<double> free = freeSpot(*animation, x, place.y);
    // The link stays locked here. freeSpot() has left a listener on the text in the way, and that
    // unlocks the link and tries again.
    if (!free) {
        removeChild(*animation);
        animation->dispose();
        storage_.insert(storage_.begin() + index, next);
        return;
    }
    animation->onComplete.add(bind(this, &AnimatedCombatInfoComponent::completed));
    animation->setPosition(*free, place.y);
    if (next.info.removeOnClick()) killOnClick_.push_back(animation.get());
    playing_.push_back(animation);
    animation->start();
    runtime::setTimeout(bind(this, [this, link] { waited(link); }), NEXT_WAIT_MS);
}

// Searches from the newest text backwards, as an older one of the same link may still be fading.
// If none is left or the newest has risen clear, the link opens now; otherwise that text's signal
// opens it.
void AnimatedCombatInfoComponent::waited(const std::string& link) {
    if (disposed_) return;
    const auto last = std::find_if(playing_.rbegin(), playing_.rend(),
                                   [&link](const auto& animation) { return animation->link() == link; });
    if (last == playing_.rend() || (*last)->leftItsSpot()) return unlock(link);
    (*last)->onLeftItsSpot.add(bind(this, &AnimatedCombatInfoComponent::spotLeft));
}

void AnimatedCombatInfoComponent::spotLeft(CombatInfoAnimation* animation) {
    animation->onLeftItsSpot.remove(bind(this, &AnimatedCombatInfoComponent::spotLeft));
    unlock(animation->link());
}

// Texts in the middle of the screen and those that have left their spot block nothing. Two reaches
// of 75 and 60 need 75 + 60 + 4 = 139 between their centres, or 1.5 * 25 + 4 = 41.5 in height. A
// text exactly that far away counts as clear, which the move aside in freeSpot() relies on.
CombatInfoAnimation* AnimatedCombatInfoComponent::textInTheWay(double x, double y, double reach) const {
    for (const auto& other : playing_) {
        if (other->link().empty() || other->leftItsSpot()) continue;
        const double across = reach + other->reach() + TEXT_GAP;
        const double down = PULSE_SCALE * LABEL_HEIGHT + TEXT_GAP;
        if (std::abs(other->x() - x) < across && std::abs(other->y() - y) < down) return other.get();
    }
    return nullptr;
}

std::optional<double> AnimatedCombatInfoComponent::freeSpot(CombatInfoAnimation& animation, double x, double y) {
    // A text in the middle of the screen, as the go of a mini-game, keeps its place and its time.
    if (animation.link().empty()) return x;
    const double reach = animation.reach();
    CombatInfoAnimation* blocker = textInTheWay(x, y, reach);
    if (!blocker) return x;
    const double side = x >= blocker->x() ? 1 : -1;
    // A blocker at 400 with a reach of 75 sends a text with a reach of 60 that wanted 450 to 400 +
    // 139 = 539. The new place is taken only if it lies whole on the screen and no third text is
    // in the way there.
    const double aside = blocker->x() + side * (blocker->reach() + reach + TEXT_GAP);
    if (aside >= reach && aside <= width() - reach && !textInTheWay(aside, y, reach)) return aside;
    const std::string& link = animation.link();
    // The link is captured by value, because playNext() disposes this animation as soon as it gets
    // the empty result.
    blocker->onLeftItsSpot.add(bind(this, [this, link](CombatInfoAnimation*) { unlock(link); }));
    return std::nullopt;
}

// Until a monster's position is set, the player's text stands at a quarter of the width and that
// of any other link at three quarters, at half the height.
Point AnimatedCombatInfoComponent::placeOf(const std::string& link) const {
    if (link.empty()) return {width() / 2, height() / 2};
    if (const auto found = positions_.find(link); found != positions_.end()) return found->second;
    const double share = link == kernel::CombatMonsterVO::PLAYER_SLOT ? 0.25 : 0.75;
    return {width() * share, height() / 2};
}

void AnimatedCombatInfoComponent::completed(CombatInfoAnimation* animation) {
    animation->onComplete.remove(bind(this, &AnimatedCombatInfoComponent::completed));
    std::erase_if(killOnClick_, [animation](const auto& weak) { return weak.get() == animation; });
    // Keeps the text alive after playing_ lets go of it, for the calls that follow.
    const Ref<CombatInfoAnimation> held(animation);
    std::erase(playing_, held);
    removeChild(*animation);
    // A text ended by a tap frees its spot at once.
    animation->leaveItsSpot();
    animation->dispose();
    // Comes last, since freeing the spot may have started the next text, and then the texts have
    // not played out yet.
    tellIfPlayedOut();
}

// Looks at touches that begin, so a finger dragged onto a text does not count. All playing texts
// are tested, including those that a tap does not end.
bool AnimatedCombatInfoComponent::beganOnAText(const TouchEvent& event) const {
    for (const auto& touch : event.touches()) {
        if (touch.phase != TouchPhase::Began) continue;
        for (const auto& animation : playing_) {
            if (animation->visible() && animation->hitTest(animation->globalToLocal(touch.position))) return true;
        }
    }
    return false;
}

void AnimatedCombatInfoComponent::tapped(TouchEvent& event) {
    if (killOnClick_.empty() || !beganOnAText(event)) return;
    // A copy, because completed() removes entries from the list during the loop.
    for (const auto& weak : std::vector(killOnClick_)) {
        if (CombatInfoAnimation* animation = weak.get()) {
            animation->stop();
            completed(animation);
        }
    }
    killOnClick_.clear();
}

}  // namespace gui
