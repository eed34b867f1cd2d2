/*
 * Shows a logout notice in one of three forms: a general error, a countdown, or a message with
 * device data. refresh() picks the form from the record, and countDown() sets a timer for its own
 * next call and rewrites the texts. The copy buttons work in two steps: the trigger shows a
 * callout and starts listening on the stage, and a later tap there puts the log on the clipboard.
 */
#include "gui/components/popups/AutoLogoutPopup.h"

#include "assets/Scale.h"
#include "gui/components/core/Callout.h"
#include "gui/components/text/ScrollLabel.h"
#include "kernel/combat/BattleLog.h"
#include "kernel/time/ClockUtils.h"
#include "libraries/animationTree/AnimationLog.h"
#include "platform/display/Stage.h"
#include "platform/native/services.h"
#include "platform/native/system.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/Window.h"

namespace gui {

namespace {

constexpr double SECOND_MS = 1000;
constexpr int TIME_UNITS = 2;
constexpr double COPY_BUTTON_SCALE = 0.5;
constexpr double CALLOUT_WIDTH = 150;

std::string screenSize() {
    return std::to_string(runtime::window().width()) + "×" + std::to_string(runtime::window().height());
}

std::string dpi() {
    return numbers::toText(runtime::device().dpi());
}

void toClipboard(const std::string& text) {
    // Without a clipboard service, nothing is copied and nothing is reported.
    if (auto* clipboard = native::services().clipboard.get()) clipboard->setText(text);
}

// True if at least one finger was lifted; a cancelled touch does not count.
bool isTapEnd(const TouchEvent& event) {
    return std::ranges::any_of(event.touches(),
                               [](const Touch& touch) { return touch.phase == TouchPhase::Ended && !touch.cancelled; });
}

}  // namespace

AutoLogoutPopup::AutoLogoutPopup(kernel::AutoLogOutVO vo) : Popup({}, false, false), vo_(std::move(vo)) {
    setElement(kernel::ElementE::FIRE);
    setRarity(kernel::RarityE::LEGENDARY);
    if (!vo_.showDetails) addStyleName("small");
    kernel::DeviceBack::addBlocker(*this);
}

void AutoLogoutPopup::dispose() {
    countdown_.cancel();
    Popup::dispose();
}

void AutoLogoutPopup::setVo(kernel::AutoLogOutVO vo) {
    vo_ = std::move(vo);
    refresh();
}

void AutoLogoutPopup::initialize() {
    Popup::initialize();
    setLayout(AnchorLayout{});
    label_ = add<ScrollLabel>(fill(), "small");
    refresh();
}

void AutoLogoutPopup::addedToStage() {
    Popup::addedToStage();
    // Listens on the stage and not on the popup, so a tap beside the popup copies too. The
    // listener must go again when the popup leaves the stage.
    stage()->onTouch.add(bind(this, &AutoLogoutPopup::copyDetails));
}

void AutoLogoutPopup::removedFromStage() {
    stage()->onTouch.remove(bind(this, &AutoLogoutPopup::copyDetails));
    Popup::removedFromStage();
}

void AutoLogoutPopup::refresh() {
    if (!label_) return;
    // A countdown left running would overwrite the new record's texts at its next tick.
    countdown_.cancel();
    // The countdown needs both a number of seconds and a {0} in the message. With 90 seconds,
    // "Wait {0}" counts down, while "Wait" alone gets the device line. countDown() sets the label
    // itself, hence the early return.
    if (!vo_.showDetails) {
        setTitle(localized("generic", "errorReason"));
        text_ = localized("generic", "errorMessage");
    } else if (!std::isnan(vo_.secondsLeft) && vo_.message.find("{0}") != std::string::npos) {
        return countDown(numbers::toInt32(vo_.secondsLeft));
    } else {
        setTitle(vo_.reason);
        text_ = vo_.message + "\n\n" +
                deviceLine(dpi() + " dpi; scale factor ", std::to_string(assets::Scale::FACTOR()), " screen: ");
    }
    label_->setText(text_);
}

std::string AutoLogoutPopup::deviceLine(const std::string& dpi, const std::string& scale,
                                        const std::string& screen) const {
    // Only joins the parts: the caller puts labels and spaces into the arguments, and the screen
    // size is added here.
    return dpi + scale + screen + screenSize();
}

void AutoLogoutPopup::countDown(int seconds) {
    // Ends the chain: from 2 the texts show 2, 1 and 0, and the call with -1 returns without a new
    // timer, leaving the last text in place.
    if (seconds < 0 || !vo_.showDetails || !label_) return;
    countdown_ = runtime::setTimeout(bind(this, [this, seconds] { countDown(seconds - 1); }), SECOND_MS);
    const std::string time = kernel::ClockUtils::createTimeString(TIME_UNITS, seconds);
    // Starts from the record's templates each time, as the text shown has already lost its {0}.
    setTitle(text::replaceAll(vo_.reason, "{0}", time));
    text_ = text::replaceAll(vo_.message, "{0}", time);
    label_->setText(text_);
}

std::string AutoLogoutPopup::details() const {
    std::string copied = vo_.reason + "\n\n" + vo_.message + "\n\ndpi " + dpi() + "; scale factor " +
                         std::to_string(assets::Scale::FACTOR()) + "; resolution: " + screenSize();
    // The heading is added only when there is a log to follow it.
    if (libraries::AnimationLog::hasContent()) copied += "\n\nanimation log:\n" + libraries::AnimationLog::toString();
    return copied;
}

void AutoLogoutPopup::copyDetails(TouchEvent& event) {
    if (vo_.showDetails && isTapEnd(event)) toClipboard(details());
}

CopyLogButton::CopyLogButton(std::string label, std::string calloutText, std::function<std::string()> log)
    : Button({}, std::move(label)), calloutText_(std::move(calloutText)), log_(std::move(log)) {
    setScale(COPY_BUTTON_SCALE);
    on(TRIGGERED).add(bind(this, &CopyLogButton::offerCopy));
}

void CopyLogButton::dispose() {
    if (auto* stage = listened_.get()) stage->onTouch.remove(bind(this, &CopyLogButton::copy));
    // Lets go of whatever the function holds; copy() checks for it before the call.
    log_ = nullptr;
    Button::dispose();
}

void CopyLogButton::offerCopy() {
    Callout::showText(calloutText_, CALLOUT_WIDTH, *this);
    // A stage already listened to means that a copy is pending, so another trigger shows the
    // callout again but adds no second listener.
    if (!stage() || listened_) return;
    listened_ = stage();
    armed_ = false;
    stage()->onTouch.add(bind(this, &CopyLogButton::copy));
}

// The end of the triggering touch finds armed_ false and is ignored. The next touch to begin arms
// the button, and a tap's end then copies.
void CopyLogButton::copy(TouchEvent& event) {
    // The touch that triggered the button is still ending; the next one copies.
    if (!armed_) {
        armed_ =
            std::ranges::any_of(event.touches(), [](const Touch& touch) { return touch.phase == TouchPhase::Began; });
        if (!armed_) return;
    }
    if (!isTapEnd(event)) return;
    // Stops listening before the copy, so one trigger gives one copy; clearing listened_ lets the
    // button be used again.
    if (auto* stage = listened_.get()) stage->onTouch.remove(bind(this, &CopyLogButton::copy));
    listened_ = nullptr;
    if (log_) toClipboard(log_());
}

// The function runs at the copying tap, not when the button is made, so the text holds what was
// logged up to then.
CopyAnimationLogButton::CopyAnimationLogButton()
    : CopyLogButton("animation log",
                    "Touch anywhere on the screen to copy the animation log into the clipboard of your device!",
                    [] { return libraries::AnimationLog::toString(); }) {}

CopyBattleLogButton::CopyBattleLogButton()
    : CopyLogButton("battle log",
                    "Touch anywhere on the screen to copy the battle log into the clipboard of your device!",
                    [] { return kernel::BattleLog::instance().wholeText(); }) {}

}  // namespace gui
