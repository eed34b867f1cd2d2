#pragma once

#include "gui/components/core/LayoutGroupLocaled.h"
#include "gui/components/rewards/IRewardAnimationParticipant.h"

namespace gui {

/// A bar with its value written on it, in one of the theme's looks: "green" (the default), "yellow", "red",
/// "greenNoBkg", "xp_p", "xp_e", "tp", "tp_locked", "health" (without label), "splash" and "loading". Without a
/// maximum it shows the current value alone.
class ProgressBarComponent : public LayoutGroupLocaled, public IRewardAnimationParticipant {
public:
    explicit ProgressBarComponent(bool bold = false, bool displayMax = true);
    void dispose() override;

    double current() const { return current_; }
    void setCurrent(double current);
    /// NaN for none.
    double max() const { return max_; }
    void setMax(double max);
    const std::string& preText() const { return preText_; }
    void setPreText(const std::string& text);
    const std::string& postText() const { return postText_; }
    void setPostText(const std::string& text);
    /// Writes the value, without a maximum, as a percentage in the player's language ("43 %" in German).
    bool percent() const { return percent_; }
    void setPercent(bool percent);
    const std::string& style() const { return style_; }
    void setStyle(const std::string& style);
    bool labelEnabled() const { return labelEnabled_; }
    void setLabelEnabled(bool enabled);
    bool displayMax() const { return displayMax_; }
    void setDisplayMax(bool displayMax);

    /// The share of the bar that is filled, in hundredths.
    double fill() const { return fill_; }
    /// The text on the bar.
    std::string labelText() const;

    void initRewardAnimation(kernel::AnimatedRewardE) override {}
    /// Counts the current value on by `delta` in a second.
    void startRewardAnimation(int delta) override;
    void completeRewardAnimation(bool force) override;

protected:
    void initialize() override;
    void draw() override;
    void localesChanged() override { invalidate(Invalid::Data); }

private:
    static constexpr auto INVALID_LOOK = ownFlag(0);

    void updateFill();
    void applyLook();
    /// The look's frame as the alpha mask of the tiled fill, as wide as the bar measures now.
    Ref<display::DisplayObject> frameMask(const std::string& frame) const;
    /// Makes the frame's mask as wide as the bar measures now.
    void fitMask(display::DisplayObject& mask) const;

    double current_ = 0;
    double max_ = numbers::NOT_SET;
    std::string preText_;
    std::string postText_;
    std::string style_ = "green";
    bool labelEnabled_ = true;
    bool percent_ = false;
    bool displayMax_;
    bool bold_;
    double fill_ = 0;
    Insets fillInsets_;
    double leftPadding_ = 0;
    double rightPadding_ = 0;
    Ref<AtlasImageLoader> background_;
    Ref<AtlasImageLoader> fillImage_;
    Ref<AtlasImageLoader> reflection_;
    Ref<Label> label_;
};

}  // namespace gui
