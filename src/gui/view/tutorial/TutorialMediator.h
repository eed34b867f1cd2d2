#pragma once

#include "gui/components/tutorial/TutorialScreen.h"
#include "kernel/enums/PlayerEnums.h"
#include "platform/mvc/Mediator.h"

namespace kernel {
struct LoginStateVO;
struct StageResponse;
}  // namespace kernel

namespace gui {

/// Walks a tutorial's slides: reports each step, collects the reward, runs the slides' actions, fetches the controls
/// that a slide points at, skips slides whose states no longer hold, and takes the screen away after the last one.
class TutorialMediator final : public mvc::Mediator<TutorialScreen> {
public:
    static constexpr auto LOADER_HOLDER = "tutorial";
    static constexpr auto LOCATION_HOLDER = "tutorial-location";
    /// The fight's share of the splash: once its loading has come this far, it may show.
    static constexpr double COMBAT_AMOUNT = 7;

protected:
    void onRegister() override;
    void onRemove() override;

private:
    kernel::TutorialVO& tutorial() const { return *view().tutorial(); }
    void releaseLoader();
    void startSlide();
    void checkSlide();
    void slideChecked(kernel::TutorialStatesVO* states);
    void requestControls();
    void highlightArrived(ITutorialComponent& component);
    void forceTouchArrived(ITutorialComponent& component);
    void leaveSlide();
    void finish();
    void statesChanged(kernel::TutorialStateTypeE kind);
    void changedStatesChecked(kernel::TutorialStatesVO* states);
    void runAction(const std::string& action, const std::string& parameter);
    void awaitMessage(const std::string& name, bool kernelScope);
    void awaitedMessageArrived();
    void stageArrived(const kernel::StageResponse& response);
    void startCombatOnceStarted();
    void startupDone();
    void combatProgress(double amount);
    void roundCombatProgress();
    void announceCombatWhenVisible();
    void loginState(const std::optional<kernel::LoginStateVO>& state);

    bool showNamePopup_ = false;
    double combatStartProgress_ = 0;
    bool checking_ = false;
    bool finished_ = false;
    bool combatAwaitsStartup_ = false;
};

}  // namespace gui
