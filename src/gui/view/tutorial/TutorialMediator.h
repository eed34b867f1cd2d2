#pragma once

#include "gui/components/tutorial/TutorialScreen.h"
#include "kernel/enums/PlayerEnums.h"
#include "platform/mvc/Mediator.h"
#include "platform/runtime/EventLoop.h"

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
    /// How long a slide waits for the control that it points at to come back once it has left.
    static constexpr double CONTROL_RETURN_MS = 500;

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
    void takeScreenAway();
    void controlLeft(const std::string& id);
    void withdrawUnlessBack();
    void withdraw();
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
    runtime::Timer controlGone_;
};

}  // namespace gui
