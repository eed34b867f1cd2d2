#pragma once

#include "gui/components/core/LayoutGroupLocaled.h"
#include "shell/startup/StartupDisplay.h"

namespace gui {
class ProgressBarComponent;
}
namespace kernel {
class SimplePackedSound;
}

namespace shell {

/// The sign-in view, which the player sees between the logo and the interface's own splash (`gui::SplashScreen`): the
/// splash picture, a progress bar with its percentage, and the loading music. It shows what the start
/// (`StartupSequence`) hands it, and leaves when told.
class StartupSplash final : public gui::LayoutGroupLocaled, public StartupDisplay {
public:
    StartupSplash();
    void dispose() override;

    bool isReady() const override { return isInitialized(); }
    void showProgress(const StartupProgressState& progress) override;
    void stepDown() override;

protected:
    void initialize() override;
    void draw() override;

private:
    void drawProgress();

    StartupProgressState progress_;
    Ref<kernel::SimplePackedSound> music_;
    Ref<gui::AtlasImageLoader> background_;
    Ref<gui::ProgressBarComponent> bar_;
    Ref<gui::Label> label_;
};

}  // namespace shell
