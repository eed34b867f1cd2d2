#pragma once

#include "gui/components/core/LayoutGroupLocaled.h"
#include "gui/components/core/viewRoles.h"
#include "kernel/enums/PlayerEnums.h"
#include "kernel/utils/DeviceBack.h"
#include "platform/controls/Panel.h"

namespace gui {

class BalanceComponent;
class LevelXpComponent;

/// Base of the stacked screens with the common header: back button, level and experience, and both balances. Children
/// go into the area beneath the header, which neither scrolls nor clips unless the subclass says so.
class Screen : public Localised<PanelScreen>,
               public IWithUser,
               public IAtlasInterested,
               public IStackedScreen,
               public IRewardAnimationTheater,
               public kernel::IDeviceBackReceiver {
public:
    Screen();
    void dispose() override;
    void initializeNow() final;

    kernel::UserVO* user() const final { return user_; }
    void setUser(kernel::UserVO* user) final;
    std::vector<std::string> listAtlasInterest() const override { return {}; }

    void goBack() override { onBack.execute(); }
    /// Lets the back button pulse from now on.
    virtual void backButtonBounce();
    void registerRewardAnimationParticipants() override;
    void unregisterRewardAnimationParticipants() override;

    /// The back button was tapped, or the back key has reached the screen.
    Signal<> onBack;
    /// The plus of that balance was tapped.
    Signal<kernel::CurrencyE> onBalance;

protected:
    void initialize() override;
    void createHeader() final;
    /// Runs when the user is set, and once the header exists.
    virtual void updateUser();
    /// Makes the back button one that tutorials can point at.
    virtual std::string backButtonHighlightId() const { return {}; }

    /// The prefix of the sounds of the screen's creation and destruction.
    std::string soundHook_ = "screen";
    bool withBack_ = true;
    /// Null until the first `draw`.
    Ref<LevelXpComponent> xp_;
    Ref<BalanceComponent> premium_;
    Ref<BalanceComponent> free_;

private:
    void addBackButton(LayoutGroup& items);
    Ref<BalanceComponent> addBalance();
    void registerRewardTargets();

    Ref<kernel::UserVO> user_;
    Ref<Button> backButton_;
    bool offersRewardTargets_ = false;
};

}  // namespace gui
