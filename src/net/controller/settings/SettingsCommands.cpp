/*
 * Serves the settings screens: user, settings, sliders, hints, languages, mini tutorials and the
 * player's picture. Most commands pass straight through to SharedObjectProxy or answer from a
 * proxy. The lists of languages and mini tutorials wait for their configuration, and a missing one
 * is logged and answered with an empty list, so the receiver still gets a reply. Changes of
 * language and picture go through UserServicesProxy as well, but differ in order: the language
 * waits for the server, while the picture changes first.
 */
#include "net/controller/settings/SettingsCommands.h"

#include "kernel/log/Logger.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/messages/playerMessages.h"
#include "kernel/vo/common/SettingsVO.h"
#include "kernel/vo/user/AccountRecords.h"
#include "kernel/vo/user/LanguageVO.h"
#include "kernel/vo/user/PersonVO.h"
#include "kernel/vo/user/UserVO.h"
#include "net/model/config/MonsterConfigLoaderProxy.h"
#include "net/model/config/UserConfigLoaderProxy.h"
#include "net/model/quest/MiniGameProxy.h"
#include "net/model/services/UserServicesProxy.h"
#include "net/model/settings/SharedObjectProxy.h"
#include "net/model/user/UserProxy.h"
#include "platform/mvc/Command.h"
#include "platform/runtime/Device.h"

namespace net {
namespace {

using namespace kernel;
using Notes = KernelNotifications;

class RequestUserCommand final : public mvc::Command<> {
public:
    void execute() override { sendKernel(Notes::RESPONSE_USER, proxy<UserProxy>().userVO()); }
};

class RequestSettingsCommand final : public mvc::Command<> {
public:
    // Sends the address of the settings object, so the receiver works on that object and not on a
    // copy of its own.
    void execute() override { sendKernel(Notes::RESPONSE_SETTINGS, &proxy<SharedObjectProxy>().settings()); }
};

/// The volumes follow every change at once, so that a slider is heard while it moves; the store only the final ones.
class SettingsChangedCommand final : public mvc::Command<SettingsChange> {
public:
    void execute(const SettingsChange& change) override {
        // The two parts of a change are independent, and either may be absent. The flush takes
        // nothing from the payload: it works on what the proxy holds at that moment.
        if (change.storeNow) proxy<SharedObjectProxy>().flushData();
        // A change without data leaves the volumes alone and can still ask for a flush.
        if (change.data) SharedObjectProxy::applyVolumes(*change.data);
    }
};

class RequestSliderStatesCommand final : public mvc::Command<> {
public:
    void execute() override { sendKernel(Notes::RESPONSE_SLIDER_STATES, proxy<SharedObjectProxy>().sliderStates()); }
};

class SliderStatesChangedCommand final : public mvc::Command<SliderStatesVO> {
public:
    void execute(const SliderStatesVO& states) override { proxy<SharedObjectProxy>().setSliderStates(states); }
};

class RequestNewFlagsCommand final : public mvc::Command<> {
public:
    void execute() override { sendKernel(Notes::RESPONSE_NEW_FLAGS, &proxy<SharedObjectProxy>().newSeen()); }
};

class AddNewFlagCommand final : public mvc::Command<std::string> {
public:
    void execute(const std::string& id) override { proxy<SharedObjectProxy>().addNewSeen(id); }
};

class AddActiveHintCommand final : public mvc::Command<ActiveHint> {
public:
    // The hint's id and data are handed over separately; the update command below takes the same
    // payload, while removal needs just the id.
    void execute(const ActiveHint& hint) override { proxy<SharedObjectProxy>().addActiveHint(hint.id, hint.data); }
};

class UpdateActiveHintCommand final : public mvc::Command<ActiveHint> {
public:
    void execute(const ActiveHint& hint) override { proxy<SharedObjectProxy>().updateActiveHint(hint.id, hint.data); }
};

class RemoveActiveHintCommand final : public mvc::Command<std::string> {
public:
    void execute(const std::string& id) override { proxy<SharedObjectProxy>().removeActiveHint(id); }
};

/// The player's language and the device's come first; of the two, the one listed later ends up in front.
class RequestLanguagesCommand final : public mvc::Command<> {
public:
    void execute() override {
        proxy<UserConfigLoaderProxy>().loadLanguages(bind(this, [this] {
            const runtime::Xml languages = proxy<UserConfigLoaderProxy>().languages();
            std::vector<Ref<LanguageVO>> list;
            if (!languages) {
                Logger::instance().log(LogLevelE::WARNING, this, "The configuration languages is missing.");
                // The list is still empty here, so the receiver is answered without any language
                // to choose from.
                return sendKernel(Notes::RESPONSE_LANGUAGES, list);
            }
            const std::string& current = proxy<UserProxy>().userVO()->language;
            const std::string device = runtime::device().languageCode();
            for (const runtime::Xml& element : languages.children()) {
                auto language = make<LanguageVO>();
                // The current language and the element's text are both set before isSet() and
                // lang() are asked about the entry.
                language->current = current;
                language->setAvailable(element.text());
                // Matches go to the front one after the other, the rest keep the configuration's
                // order. With en, de, fr listed, a player using fr and a device set to de, the
                // list grows from en to de, en and then to fr, de, en. Were fr listed before de,
                // the device's language would lead.
                if (language->isSet() || language->lang() == device) {
                    list.insert(list.begin(), language);
                } else {
                    list.push_back(language);
                }
            }
            sendKernel(Notes::RESPONSE_LANGUAGES, list);
        }));
    }
};

class ChangeLanguageCommand final : public mvc::Command<LanguageVO*> {
public:
    void execute(LanguageVO* language) override {
        UserVO& user = *proxy<UserProxy>().userVO();
        auto* service = findProxy<UserServicesProxy>();
        // Null has to be tested first, as the next test reads the language. Choosing the language
        // already in use ends here too and costs no call to the server.
        if (!language || user.language == language->lang() || !service) return;
        // Both strings are copied, because the callback may run when the language object that was
        // passed in is gone.
        const std::string lang = language->lang();
        const std::string code = language->available();
        // The user's record and the app follow only once the service calls back, so until then the
        // old language stays in force. The record gets lang, whereas the app gets the available
        // text, so the two values must not be swapped.
        service->changeLanguage(lang, bind(this, [this, lang, code] {
                                    proxy<UserProxy>().userVO()->language = lang;
                                    sendKernel(Notes::SET_APP_LANGUAGE, code);
                                }));
    }
};

class RequestMiniTutorialsCommand final : public mvc::Command<> {
public:
    void execute() override {
        proxy<MonsterConfigLoaderProxy>().loadMiniGames(bind(this, [this] {
            const runtime::Xml miniGames = proxy<MonsterConfigLoaderProxy>().miniGames();
            std::vector<MiniTutorialVO> tutorials;
            if (!miniGames) {
                Logger::instance().log(LogLevelE::WARNING, this, "The configuration miniGames is missing.");
                return sendKernel(Notes::RESPONSE_MINI_TUTORIALS, tutorials);
            }
            const auto& games = proxy<MiniGameProxy>();
            // The side is read once from the player and is the same for every tutorial in the
            // list.
            const UserSideE side = proxy<UserProxy>().userVO()->person().side();
            for (const runtime::Xml& element : miniGames.children()) {
                const std::string id = element.attribute("id");
                tutorials.push_back({id, games.wasSeen(id), side});
            }
            // The ids are compared as text, so "10" comes before "2". Entries with equal ids keep
            // the configuration's order, since the sort is stable.
            std::stable_sort(tutorials.begin(), tutorials.end(),
                             [](const auto& a, const auto& b) { return a.id < b.id; });
            sendKernel(Notes::RESPONSE_MINI_TUTORIALS, tutorials);
        }));
    }
};

/// Switches the tutorial to the opposite of what the player saw.
class ChangeMiniTutorialSeenCommand final : public mvc::Command<MiniTutorialVO> {
public:
    // The value in the payload decides, not the stored mark: a tutorial sent with seen = true is
    // marked as not seen, and sending the same payload twice gives the same result.
    void execute(const MiniTutorialVO& tutorial) override { proxy<MiniGameProxy>().mark(tutorial.id, !tutorial.seen); }
};

/// The picture changes at once; the server confirms with a fresh user record.
class SwapGenderCommand final : public mvc::Command<> {
public:
    void execute() override {
        PersonVO& person = proxy<UserProxy>().userVO()->person();
        // Only "0" turns into "1"; any other id, not just "1", becomes "0". After one swap the id
        // is therefore one of these two.
        const std::string avatar = person.avatarId() == "0" ? "1" : "0";
        person.setAvatarId(avatar);
        // The service is looked up as optional: without it the picture still changes here, but no
        // request is sent. The number sent matches the new picture, 0 for "0" and 1 for "1".
        if (auto* service = findProxy<UserServicesProxy>()) service->changeGender(avatar == "0" ? 0 : 1);
    }
};

}  // namespace

// The commands are mapped by notification, so the payload type that a command declares has to fit
// what is sent under its notification.
void mapSettingsCommands(const mvc::Actor& module) {
    module.mapKernel<RequestUserCommand>(Notes::REQUEST_USER);
    module.mapKernel<RequestSettingsCommand>(Notes::REQUEST_SETTINGS);
    module.mapKernel<SettingsChangedCommand>(Notes::SETTINGS_CHANGED);
    module.mapKernel<RequestSliderStatesCommand>(Notes::REQUEST_SLIDER_STATES);
    module.mapKernel<SliderStatesChangedCommand>(Notes::SLIDER_STATES_CHANGED);
    module.mapKernel<RequestNewFlagsCommand>(Notes::REQUEST_NEW_FLAGS);
    module.mapKernel<AddNewFlagCommand>(Notes::ADD_NEW_FLAG);
    module.mapKernel<AddActiveHintCommand>(Notes::ADD_ACTIVE_HINT);
    module.mapKernel<UpdateActiveHintCommand>(Notes::UPDATE_ACTIVE_HINT);
    module.mapKernel<RemoveActiveHintCommand>(Notes::REMOVE_ACTIVE_HINT);
    module.mapKernel<RequestLanguagesCommand>(Notes::REQUEST_LANGUAGES);
    module.mapKernel<ChangeLanguageCommand>(Notes::CHANGE_USER_LANGUAGE);
    module.mapKernel<RequestMiniTutorialsCommand>(Notes::REQUEST_MINI_TUTORIALS);
    module.mapKernel<ChangeMiniTutorialSeenCommand>(Notes::CHANGE_MINI_TUTORIAL_SEEN);
    module.mapKernel<SwapGenderCommand>(Notes::SWAP_GENDER);
}

}  // namespace net
