/*
 * Adds endless animations to the push feedback: `PrimaryDecorator` makes its control pulse, and
 * `SecondaryDecorator` moves a masked band of light across it. Both work in `arrange()`, which
 * stops the running tween, lets inactive decorators rest, and otherwise starts afresh from the
 * control's current place and size. Since the tweens never end by themselves, `dispose()` has to
 * stop them.
 */
#include "gui/components/decorators/PrimaryDecorator.h"

#include <numbers>

#include "platform/display/Quad.h"
#include "platform/runtime/EventLoop.h"
#include "platform/tween/Tween.h"

namespace gui {

PrimaryDecorator::PrimaryDecorator(Control& target) : PushDecorator(target) {
    sound = "pri";
}

void PrimaryDecorator::dispose() {
    // Must come before the base call, after which `target()` is null.
    if (target()) tween::killTweensOf(*target());
    PushDecorator::dispose();
}

bool PrimaryDecorator::arrange() {
    if (!target() || !PushDecorator::arrange()) return false;
    Control& control = *target();
    tween::killTweensOf(control);
    if (!active()) return true;
    const double growth = PULSE_SCALE - 1;
    tween::to(control, PULSE_SECONDS,
              {tween::scale(control.scale() * PULSE_SCALE), tween::x(control.x() - control.width() * growth / 2),
               tween::y(control.y() - control.height() * growth / 2)},
              {.ease = tween::easeInOut(tween::Curve::Cubic), .repeat = tween::ENDLESS, .yoyo = true});
    return true;
}

namespace {

bool hasPlainButtonStyle(const Control& control) {
    const auto* button = dynamic_cast<const Button*>(&control);
    return button && !button->hasStyleName("back") && !button->hasStyleName("menu");
}

}  // namespace

// The random phase becomes the delay of the sweep, so that several buttons on one screen do not
// all shine in step.
SecondaryDecorator::SecondaryDecorator(Control& target) : PushDecorator(target), phase_(runtime::random()) {
    sound = "sec";
    if (hasPlainButtonStyle(target)) setupButtonStyle();
}

void SecondaryDecorator::dispose() {
    // While the sweep is hidden, these two have no parent that would dispose them, so it is done
    // here.
    if (sweep_ && !sweep_->parent()) sweep_->dispose();
    if (mask_ && !mask_->parent()) mask_->dispose();
    if (band_) tween::killTweensOf(*band_);
    band_ = nullptr;
    PushDecorator::dispose();
}

SecondaryDecorator& SecondaryDecorator::setupMaskPadding(double top, double right, double bottom, double left) {
    maskPadding_ = {top, right, bottom, left};
    return *this;
}

void SecondaryDecorator::initialize() {
    sweep_ = make<display::Container>();
    sweep_->setTouchable(false);
    mask_ = make<display::Quad>(BAND_WIDTH, BAND_WIDTH, 0x000000);
    mask_->setTouchable(false);
    band_ = sweep_->add<AtlasImageLoader>("hud/frg/upgrade_reflection");
    band_->setTiled(true);
    band_->setRotation(std::numbers::pi / 4);
    band_->setY(-BAND_WIDTH);
    // Comes last because the base initialisation leads to `arrange()`, which skips the sweep as
    // long as `band_` is null.
    PushDecorator::initialize();
}

void SecondaryDecorator::hideSweep() {
    if (sweep_ && sweep_->parent()) removeChild(*sweep_);
    if (mask_ && mask_->parent()) removeChild(*mask_);
}

bool SecondaryDecorator::arrange() {
    const bool arranged = PushDecorator::arrange();
    if (!band_ || !arranged) return arranged;
    tween::killTweensOf(*band_);
    if (!active()) {
        hideSweep();
        return true;
    }
    const Control& control = *target();
    const double width = control.width() - maskPadding_.horizontal();
    const double height = control.height() - maskPadding_.vertical();
    // Padding may exceed the control: a width of 40 less a padding of 50 gives -10. Written this
    // way, the test also turns away NaN.
    if (!(width > 0) || !(height > 0)) {
        hideSweep();
        return true;
    }
    sweep_->setPosition(control.x() + maskPadding_.left, control.y() + maskPadding_.top);
    mask_->setSize(width, height);
    mask_->setPosition(sweep_->x(), sweep_->y());
    // The band is turned by 45 degrees and hangs down to the left from its top. For a width of 100
    // its length is about 141 plus the overhang, so it spans the full 100 across and also reaches
    // 100 down. Starting at -100 less the overhang therefore keeps it above the mask.
    const double start = -width - BAND_OVERHANG;
    band_->setSize(BAND_WIDTH, std::sqrt(2 * width * width) + BAND_OVERHANG);
    // The band hangs from the container's right edge as measured from the control's own origin, so the inset
    // that moved the container counts once more here.
    band_->setPosition(sweep_->x() + width, start);
    addChild(*sweep_);
    addChild(*mask_);
    sweep_->setMask(mask_);
    // The duration depends on the height alone, so a control twice as high takes twice as long.
    tween::fromTo(*band_, height / SWEEP_POINTS_PER_SECOND, {tween::y(start)}, {tween::y(height)},
                  {.delay = phase_,
                   .ease = tween::easeInOut(tween::Curve::Quad),
                   .repeat = tween::ENDLESS,
                   .repeatDelay = PAUSE_SECONDS});
    return true;
}

}  // namespace gui
