/*
 * Draws a bar filled by the ratio of current to max, with a label and a look chosen by a style
 * string. The setters store values and raise flags: changed numbers renew the label, a changed
 * ratio the fill's width, and a new style the whole look. draw() works through the flags in a
 * fixed order, since the width depends on paddings that the look sets. Rewards tween the current
 * value through its normal setter, so the label and the fill follow along.
 */
#include "gui/components/common/ProgressBarComponent.h"

#include "kernel/utils/StringUtils.h"
#include "platform/tween/Tween.h"

namespace gui {

using kernel::StringUtils;

namespace {

constexpr double REWARD_SECONDS = 1;

// lookOf() fills this by position, so a field added in the middle would shift the values of those
// after it.
struct Look {
    std::string background;
    std::string fill;
    std::string reflection;
    Insets fillInsets;
    double padding = 0;
    bool tiled = false;
    bool label = true;
    /// The frame, as an alpha mask, clips the tiled fill.
    bool masked = false;
};

/// Where the frame's mask lies within the fill, and how much narrower than the bar it is.
constexpr display::Point MASK_OFFSET{-1.25, -0.25};
constexpr double MASK_NARROWING = 2.5;

constexpr auto PLAIN_BACKGROUND = "hud/bars/bar_monster_level_background";

// The part of the style before the first underscore picks the look and the second part refines it:
// "xp_p" gives the background "hud/bars/progress_p_xp_bar" and the same name with "_load" for the
// fill.
Look lookOf(const std::string& style) {
    const auto pieces = text::split(style, "_");
    const std::string& kind = pieces[0];
    const std::string second = pieces.size() > 1 ? pieces[1] : std::string();
    if (kind == "xp") {
        const std::string background = "hud/bars/progress_" + second + "_xp_bar";
        return {background, background + "_load", "hud/bars/progress_reflection_bar", {3, 0, 4, 2}, 2};
    }
    if (kind == "tp") {
        return {PLAIN_BACKGROUND,
                second == "locked" ? "hud/bars/bar_monster_level_locked" : "hud/bars/bar_monster_level"};
    }
    // The last false turns the label off, and setLabelEnabled(true) does not bring it back.
    if (kind == "health") return {"hud/bars/mf_prog_energy_back", "hud/bars/mf_prog_energy", {}, {}, 0, false, false};
    if (kind == "yellow") return {PLAIN_BACKGROUND, "hud/bars/bar_yellow_level"};
    if (kind == "red") return {PLAIN_BACKGROUND, "hud/bars/bar_red_level"};
    if (kind == "greenNoBkg") return {{}, "hud/bars/bar_green_level"};
    if (kind == "splash") {
        return {"splash/progress_frame", "splash/progress_bar", {}, {1.5, 0, 3, 2.5}, 2.5, true, true, true};
    }
    if (kind == "loading") {
        return {"hud/bars/loading_progress_frame",
                "hud/bars/loading_progress_bar",
                {},
                {1.5, 0, 3, 2.5},
                2.5,
                true,
                true,
                true};
    }
    // A style that matches none of the kinds above ends here, with the green fill.
    return {PLAIN_BACKGROUND, "hud/bars/bar_green_level"};
}

}  // namespace

ProgressBarComponent::ProgressBarComponent(bool bold, bool displayMax)
    : LayoutGroupLocaled(AnchorLayout{}), displayMax_(displayMax), bold_(bold) {}

void ProgressBarComponent::dispose() {
    // This stops every tween that targets the bar, including one started by its owner, such as the
    // level fill of LevelXpComponent.
    tween::killTweensOf(*this);
    LayoutGroupLocaled::dispose();
}

// The value is not limited to the max: the label may read more than the max while the fill stops
// at full.
void ProgressBarComponent::setCurrent(double current) {
    if (setAndInvalidate(current_, current, Invalid::Data)) updateFill();
}

void ProgressBarComponent::setMax(double max) {
    if (numbers::same(max, max_)) return;
    max_ = max;
    invalidate(Invalid::Data);
    updateFill();
}

void ProgressBarComponent::setPreText(const std::string& text) {
    setAndInvalidate(preText_, text, Invalid::Data);
}

void ProgressBarComponent::setPostText(const std::string& text) {
    setAndInvalidate(postText_, text, Invalid::Data);
}

void ProgressBarComponent::setStyle(const std::string& style) {
    setAndInvalidate(style_, style, INVALID_LOOK);
}

void ProgressBarComponent::setPercent(bool percent) {
    setAndInvalidate(percent_, percent, Invalid::Data);
}

void ProgressBarComponent::setLabelEnabled(bool enabled) {
    labelEnabled_ = enabled;
    // The label shows only if both the caller and the style allow it; applyLook() applies the same
    // rule when the style changes.
    if (label_) label_->setVisible(enabled && lookOf(style_).label);
}

void ProgressBarComponent::setDisplayMax(bool displayMax) {
    setAndInvalidate(displayMax_, displayMax, Invalid::Data);
}

void ProgressBarComponent::updateFill() {
    // NaN stands for a bar without a max: the fill stays as it was, and the label shows the
    // current value alone.
    if (std::isnan(max_)) return;
    double ratio = current_ / max_;
    // A max of 0 gives NaN or infinity, and both count as an empty bar.
    if (!std::isfinite(ratio)) ratio = 0;
    // Cut down to whole hundredths, so 999 of 1000 gives 0.99 and the bar looks full only once the
    // max is reached. Changes too small to reach the next hundredth leave the width alone.
    ratio = std::clamp(std::trunc(ratio * 100) / 100, 0.0, 1.0);
    if (setAndInvalidate(fill_, ratio, Invalid::Size)) return;
}

std::string ProgressBarComponent::labelText() const {
    const std::string pre = preText_.empty() ? std::string() : preText_ + " ";
    // The percent form applies only in this branch; with a max on show, percent_ has no effect.
    if (std::isnan(max_) || !displayMax_) {
        if (percent_) return pre + StringUtils::formatPercent(current_) + postText_;
        return pre + StringUtils::shortenMillion(current_) + postText_;
    }
    const std::string now = StringUtils::shortenThousand(current_);
    const std::string most = StringUtils::shortenThousand(max_);
    // The key is optional, so it is looked for before it is read.
    if (resourceManager().hasProperty("ui", "proportionValue")) {
        return pre + resourceManager().getString("ui", "proportionValue", {now, most}) + postText_;
    }
    // This form puts a space before the post text, while the others append it as it is.
    return pre + now + "/" + most + (postText_.empty() ? std::string() : " " + postText_);
}

void ProgressBarComponent::startRewardAnimation(int delta) {
    // The target is fixed at the start: from 40 with a delta of 15 the value runs to 55, whatever
    // else happens to it meanwhile.
    tween::to(*this, REWARD_SECONDS,
              {tween::property<&ProgressBarComponent::current, &ProgressBarComponent::setCurrent>(current_ + delta)},
              {.ease = tween::LINEAR});
}

// Stops the value where the tween stands and does not jump to the target, so the exact amount has
// to come through setCurrent().
void ProgressBarComponent::completeRewardAnimation(bool) {
    tween::killTweensOf(*this);
}

void ProgressBarComponent::initialize() {
    LayoutGroupLocaled::initialize();
    background_ = add<AtlasImageLoader>(controls::fill(), "", SCALED);
    // Anchored at the left without a right edge, because draw() sets its width. The textures stay
    // empty until applyLook() names them.
    fillImage_ = add<AtlasImageLoader>({.top = 0, .bottom = 0, .left = 0}, "", SCALED);
    reflection_ = add<AtlasImageLoader>({.top = 3, .right = 2, .left = 2}, "", SCALED);
    reflection_->setHeight(5);
    label_ = add<Label>({.centerX = 0, .centerY = -1}, bold_ ? "small_bold" : "small");
}

void ProgressBarComponent::applyLook() {
    const Look look = lookOf(style_);
    background_->setTextureName(look.background);
    if (Ref<display::DisplayObject> old = fillImage_->mask()) {
        // The old mask is detached before it is disposed, so the fill does not hold on to a dead
        // object.
        fillImage_->setMask(nullptr);
        old->dispose();
    }
    if (look.masked) fillImage_->setMask(frameMask(look.background));
    fillImage_->setTiled(look.tiled);
    fillImage_->setTextureName(look.fill);
    reflection_->setTextureName(look.reflection);
    fillInsets_ = look.fillInsets;
    leftPadding_ = rightPadding_ = look.padding;
    fillImage_->setLayoutData({.top = fillInsets_.top, .bottom = fillInsets_.bottom, .left = fillInsets_.left});
    label_->setVisible(labelEnabled_ && look.label);
}

Ref<display::DisplayObject> ProgressBarComponent::frameMask(const std::string& frame) const {
    const auto mask = make<AtlasImageLoader>(frame, SCALED);
    mask->setPosition(MASK_OFFSET.x, MASK_OFFSET.y);
    fitMask(*mask);
    return mask;
}

void ProgressBarComponent::fitMask(display::DisplayObject& mask) const {
    // Kept from going negative on very narrow bars; a bar 100 wide gets a mask of 97.5.
    mask.setWidth(std::max(0.0, actualWidth() - MASK_NARROWING));
    // Validated at once, so that the mask has its new width when it next clips the fill.
    if (auto* frame = dynamic_cast<controls::Control*>(&mask)) frame->validate();
}

void ProgressBarComponent::draw() {
    // Comes first, because it sets the paddings and the mask that the steps below use.
    if (isInvalid(INVALID_LOOK)) applyLook();
    if (isInvalid(Invalid::Data)) label_->setText(labelText());
    if (isInvalid(INVALID_LOOK | Invalid::Size | Invalid::Layout)) {
        // The fill gets its share of the width between the paddings: a bar 65 wide with 2 on each
        // side, half full, gives (65 - 4) * 0.5 = 30.5.
        const double width = std::max(0.0, (actualWidth() - leftPadding_ - rightPadding_) * fill_);
        fillImage_->setWidth(width);
        fillImage_->setVisible(width > 0);
        // A bar that its holder's layout widens after the look was applied would keep a mask of its old width, which
        // hides the fill.
        if (display::DisplayObject* mask = fillImage_->mask()) fitMask(*mask);
    }
    LayoutGroupLocaled::draw();
}

}  // namespace gui
