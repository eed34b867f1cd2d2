/*
 * Opens the settings popup and moves data both ways between it and the kernel. On registration
 * five requests go out through the loader, each under its own holder, and each answer fills the
 * view and releases that holder. Language and settings changes are passed on as they happen, while
 * tutorial switches are collected and sent on removal.
 */
#include "gui/view/settings/SettingsPopupMediator.h"

#include "gui/view/settings/ChangeNamePopupMediator.h"
#include "kernel/messages/LoaderRequest.h"
#include "kernel/messages/playerMessages.h"
#include "kernel/utils/Push.h"
#include "kernel/vo/common/SettingsVO.h"
#include "kernel/vo/user/LanguageVO.h"

namespace gui {

using kernel::KernelNotifications;

void ShowSettingsPopupCommand::execute() {
    loadAndMediate<SettingsPopupMediator>(*make<SettingsPopup>());
}

void SettingsPopupMediator::onRegister() {
    PopupMediatorBase::onRegister();
    tutorialChanges_.clear();
    SettingsPopup& popup = view();
    popup.onChangeLanguage.add(bind(this, [this](kernel::LanguageVO* language) {
        sendKernel(KernelNotifications::CHANGE_USER_LANGUAGE, language);
    }));
    popup.onChangeSettings.add(bind(this, &SettingsPopupMediator::changeSettings));
    popup.onChangeNotifications.add(bind(this, &SettingsPopupMediator::changeNotifications));
    // Only recorded here; sendTutorialChanges works out the net effect when the popup goes.
    popup.onChangeTutorial.add(
        bind(this, [this](kernel::MiniTutorialVO tutorial) { tutorialChanges_.push_back(std::move(tutorial)); }));

    addKernelHandler(KernelNotifications::RESPONSE_USER, bind(this, [this](kernel::UserVO* user) {
                         view().setUser(user);
                         release(HOLDERS[0]);
                     }));
    addKernelHandler(KernelNotifications::RESPONSE_LOGIN_STATE,
                     bind(this, [this](const std::optional<kernel::LoginStateVO>& login) {
                         view().setLogin(login);
                         release(HOLDERS[1]);
                     }));
    addKernelHandler(KernelNotifications::RESPONSE_LANGUAGES,
                     bind(this, [this](const std::vector<Ref<kernel::LanguageVO>>& languages) {
                         view().setLanguages(languages);
                         release(HOLDERS[2]);
                     }));
    // The list is asked for again under the same holder, so the RESPONSE_LANGUAGES handler above
    // releases this request just like the first one.
    addKernelHandler(KernelNotifications::SET_APP_LANGUAGE,
                     bind(this, [this] { request(HOLDERS[2], KernelNotifications::REQUEST_LANGUAGES); }));
    addKernelHandler(KernelNotifications::RESPONSE_SETTINGS, bind(this, [this](kernel::SettingsVO* settings) {
                         view().setSettings(settings);
                         release(HOLDERS[3]);
                     }));
    addKernelHandler(KernelNotifications::RESPONSE_MINI_TUTORIALS,
                     bind(this, [this](const std::vector<kernel::MiniTutorialVO>& tutorials) {
                         view().setTutorials(tutorials);
                         release(HOLDERS[4]);
                     }));

    // The requests come after the handlers, so an answer that arrives within the request itself is
    // not missed.
    request(HOLDERS[0], KernelNotifications::REQUEST_USER);
    request(HOLDERS[1], KernelNotifications::REQUEST_LOGIN_STATE);
    request(HOLDERS[2], KernelNotifications::REQUEST_LANGUAGES);
    request(HOLDERS[3], KernelNotifications::REQUEST_SETTINGS);
    request(HOLDERS[4], KernelNotifications::REQUEST_MINI_TUTORIALS);
}

// Holders are released whether or not their answer has come, so a popup closed early does not keep
// the loader waiting. The tutorial changes are matched against the view's list, so they go out
// before the base class takes its turn.
void SettingsPopupMediator::onRemove() {
    sendTutorialChanges();
    for (const char* holder : HOLDERS) release(holder);
    PopupMediatorBase::onRemove();
}

void SettingsPopupMediator::request(const char* holder, Message<> note) {
    sendKernel(KernelNotifications::REQUEST_LOADER, kernel::LoaderRequest(holder, kernel::NoteVO::kernel(note)));
}

void SettingsPopupMediator::release(const char* holder) {
    sendKernel(KernelNotifications::RELEASE_LOADER, std::string(holder));
}

void SettingsPopupMediator::changeSettings(kernel::SettingsVO* settings, bool storeNow) {
    sendKernel(KernelNotifications::SETTINGS_CHANGED, kernel::SettingsChange{settings, storeNow});
}

// The push service is optional: without one, the setting is still passed on, with storeNow set.
void SettingsPopupMediator::changeNotifications(kernel::SettingsVO* settings) {
    if (auto* notifications = kernel::Push::notifications()) notifications->setEnabled(settings->notifications);
    changeSettings(settings, true);
}

// A switch tapped an even number of times is back where it was.
void SettingsPopupMediator::sendTutorialChanges() {
    // Counts the taps for each id. Taps on a, b and a give a = 2 and b = 1, so only b is sent.
    OrderedMap<std::string, int> taps;
    for (const auto& change : tutorialChanges_) taps.set(change.id, taps.get(change.id) + 1);
    for (const auto& [id, count] : taps) {
        if (count % 2 == 0) continue;
        // What goes out is the view's own entry, not the recorded change; an id that the view does
        // not list sends nothing.
        for (const auto& tutorial : view().tutorials()) {
            if (tutorial.id != id) continue;
            sendKernel(KernelNotifications::CHANGE_MINI_TUTORIAL_SEEN, tutorial);
            break;
        }
    }
    tutorialChanges_.clear();
}

void mapSettingsCommands(const mvc::Actor& module) {
    module.map<ShowSettingsPopupCommand>(GUINotifications::SHOW_SETTINGS_POPUP);
    module.map<ShowChangeNamePopupCommand>(GUINotifications::SHOW_CHANGE_NAME_POPUP);
}

}  // namespace gui
