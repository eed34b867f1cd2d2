#pragma once

#include "gui/components/core/LayoutGroupLocaled.h"

namespace gui {

class ProgressBarComponent;

/// The picture that covers the start: background, logo and a thin bar with its percentage. It only shows progress;
/// its mediator counts it and takes the splash away.
class SplashScreen final : public LayoutGroupLocaled {
public:
    SplashScreen();
    void dispose() override;

    double current() const { return current_; }
    void setCurrent(double current);
    /// NaN until it is set.
    double max() const { return max_; }
    void setMax(double max);

    /// Fades the background, the logo and the bar out, or back in.
    bool reduce() const { return reduce_; }
    void setReduce(bool reduce);

    /// Whether content packs are being fetched behind it.
    bool downloading() const { return downloading_; }
    void setDownloading(bool downloading) { downloading_ = downloading; }

protected:
    void initialize() override;
    void draw() override;
    void localesChanged() override { refreshPercentage(); }

private:
    static constexpr double REDUCE_SECONDS = 0.5;

    std::vector<DisplayObject*> content() const;
    void refreshBar();
    void refreshPercentage();
    void hideReducedContent();

    double current_ = 0;
    double max_ = numbers::NOT_SET;
    bool reduce_ = false;
    bool downloading_ = false;

    Ref<AtlasImageLoader> background_;
    Ref<LayoutGroup> logoArea_;
    Ref<LayoutGroup> strip_;
    Ref<ProgressBarComponent> bar_;
    Ref<Label> label_;
};

}  // namespace gui
