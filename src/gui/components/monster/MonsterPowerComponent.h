#pragma once

#include "gui/components/core/LayoutGroupLocaled.h"

namespace gui {

class LayoutGroupCallout;
class PushDecorator;

/// A monster's power on a small badge with the power icon. A tap explains the number in a callout, and tells how a
/// fight changed it when `original` is set.
class MonsterPowerComponent : public LayoutGroupLocaled {
public:
    static constexpr double HEIGHT = 11;

    MonsterPowerComponent();
    void dispose() override;

    double power() const { return power_; }
    /// NaN leaves the badge as it was.
    void setPower(double power);
    /// The power before the fight changed it; read at the next change of `power` or of the enabled state.
    double original = numbers::NOT_SET;
    void setIsEnabled(bool enabled) override;

    std::string text() const;
    const std::string& callout() const;
    const std::string& backgroundTexture() const;
    const std::string& iconTexture() const;

protected:
    void initialize() override;
    void draw() override;

private:
    static constexpr double LABEL_MARGIN = 12;
    static constexpr double ICON_SCALE = 0.8;

    double power_ = numbers::NOT_SET;
    Ref<LayoutGroupCallout> badge_;
    Ref<PushDecorator> push_;
    Ref<AtlasImageLoader> background_;
    Ref<Label> label_;
    Ref<AtlasImageLoader> icon_;
};

}  // namespace gui
