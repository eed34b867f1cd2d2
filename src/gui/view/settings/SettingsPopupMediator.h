#pragma once

#include "gui/components/settings/SettingsPopup.h"
#include "gui/controller/core/ShowAtlasScreenCommand.h"
#include "gui/view/core/BasicPopupMediator.h"

namespace gui {

/// Opens the settings, on "SHOW_SETTINGS_POPUP"; the mediator follows once the mini-game icons are loaded.
class ShowSettingsPopupCommand final : public LoadAtlasCommand<> {
public:
    void execute() override;
};

/// Fetches what the settings show, turns the popup's changes into messages, and hands in the mini-game tutorial
/// changes when the popup closes.
class SettingsPopupMediator final : public BasicPopupMediator<SettingsPopup> {
public:
    /// The loader holders, one for each answer that the popup waits for.
    static constexpr const char* HOLDERS[] = {"settings-user", "settings-login", "settings-languages", "settings",
                                              "settings-tutorials"};

protected:
    void onRegister() override;
    void onRemove() override;

private:
    void request(const char* holder, Message<> note);
    void release(const char* holder);
    void changeSettings(kernel::SettingsVO* settings, bool storeNow);
    void changeNotifications(kernel::SettingsVO* settings);
    void sendTutorialChanges();

    std::vector<kernel::MiniTutorialVO> tutorialChanges_;
};

/// The settings popup and the change-name popup.
void mapSettingsCommands(const mvc::Actor& module);

}  // namespace gui
