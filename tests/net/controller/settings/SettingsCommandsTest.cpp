/*
 * Drives the settings commands through kernel notifications and checks what comes back: the
 * answers on the message bus, the requests to the server and the state kept by the proxies. Each
 * test calls begin() once, after writing the configuration it needs, and then sends notifications.
 * The requests for lists are followed by settle() before the answer is read, while changes and the
 * settings request are checked as soon as sendKernel() returns.
 */
#include "domain/proto/account.pb.h"
#include "domain/proto/quest.pb.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/messages/playerMessages.h"
#include "kernel/vo/common/SettingsVO.h"
#include "kernel/vo/user/AccountRecords.h"
#include "kernel/vo/user/LanguageVO.h"
#include "net/controller/settings/SettingsCommands.h"
#include "net/model/quest/MiniGameProxy.h"
#include "net/model/settings/SharedObjectProxy.h"
#include "platform/runtime/Device.h"
#include "support/net/NetStateFixture.h"

namespace net {
namespace {

using namespace kernel;
using testing::ElementsAre;
using K = KernelNotifications;

// The configured order differs from both expected answers, so a list that was passed on unsorted
// would fail.
constexpr auto LANGUAGES = R"(<languages><language>en_US</language><language>de_DE</language>
    <language>fr_FR</language><language>it_IT</language><language>lt_LT</language></languages>)";

class SettingsCommandsTest : public support::NetStateFixture {
protected:
    // The player and the device prefer different languages, so each source leaves its own mark on
    // the order. The three notations differ too: "fr-FR" on the device, "de" for the player,
    // "fr_FR" in the configuration, and they still have to match.
    SettingsCommandsTest() {
        runtime::device().preferredLanguages = {"fr-FR"};
        user->language = "de";
    }

    // Kept out of the constructor so that a test can write its XML before start(). A test that
    // writes none gets the behaviour for missing lists.
    void begin() {
        start();
        fakeServer();
        mapSettingsCommands(*net);
        messages->watch(K::RESPONSE_LANGUAGES, K::RESPONSE_MINI_TUTORIALS, K::SET_APP_LANGUAGE, K::RESPONSE_SETTINGS);
    }

    // Requests the list and returns the codes in the order of the answer. The settle() is needed
    // before last(), as the answer may not have arrived when sendKernel() returns.
    std::vector<std::string> languages() {
        messages->sendKernel(K::REQUEST_LANGUAGES);
        settle();
        std::vector<std::string> codes;
        for (const auto& language : messages->last(K::RESPONSE_LANGUAGES)) codes.push_back(language->available());
        return codes;
    }
};

TEST_F(SettingsCommandsTest, ThePlayersAndTheDevicesLanguagesComeFirst) {
    writeXml("languages", LANGUAGES);
    begin();
    // The two preferred languages stand in reverse configuration order: fr_FR before de_DE here,
    // lt_LT before de_DE below, although the player and the device swap roles. The others keep
    // their configured order.
    EXPECT_THAT(languages(), ElementsAre("fr_FR", "de_DE", "en_US", "it_IT", "lt_LT"));
    user->language = "lt";
    runtime::device().preferredLanguages = {"de-DE"};
    EXPECT_THAT(languages(), ElementsAre("lt_LT", "de_DE", "en_US", "fr_FR", "it_IT"));

    // Index 1 is de_DE in the answer just checked. The player's language is "lt" at this point, so
    // choosing German is a real change.
    LanguageVO& german = *messages->last(K::RESPONSE_LANGUAGES)[1];
    messages->sendKernel(K::CHANGE_USER_LANGUAGE, &german);
    // The server and the player's record get the short "de", while the application is told the
    // full "de_DE".
    EXPECT_EQ(requestsTo<domain::SetLanguageRequest>("UserService/setLanguage").at(0).language(), "de");
    EXPECT_EQ(user->language, "de");
    EXPECT_THAT(messages->payloads(K::SET_APP_LANGUAGE), testing::Contains("de_DE"));
    messages->sendKernel(K::CHANGE_USER_LANGUAGE, &german);
    EXPECT_EQ(calls.size(), 1u) << "no call for the language that the player has";
}

TEST_F(SettingsCommandsTest, MissingListsAreAnsweredEmpty) {
    begin();
    // Both log lines are announced before the requests that cause them.
    log.expect("The configuration languages is missing.");
    log.expect("The configuration miniGames is missing.");
    EXPECT_TRUE(languages().empty());
    messages->sendKernel(K::REQUEST_MINI_TUTORIALS);
    settle();
    EXPECT_TRUE(messages->last(K::RESPONSE_MINI_TUTORIALS).empty());
}

TEST_F(SettingsCommandsTest, MiniGameTutorialsAreSortedAndTheirSwitchMarksTheOpposite) {
    writeXml("miniGames", R"(<games><game id="tap"/><game id="aim"/><game id="hold"/></games>)");
    begin();
    // The ids given to setup() are those whose tutorial is still unseen: "hold" reads as not seen,
    // while "aim", which is not in the list, reads as seen. Sorted, the games are aim, hold, tap.
    get<MiniGameProxy>().setup({"hold"});
    messages->sendKernel(K::REQUEST_MINI_TUTORIALS);
    settle();
    const auto tutorials = messages->last(K::RESPONSE_MINI_TUTORIALS);
    ASSERT_EQ(tutorials.size(), 3u);
    EXPECT_EQ(tutorials[0].id, "aim");
    EXPECT_TRUE(tutorials[0].seen);
    EXPECT_FALSE(tutorials[1].seen);

    // The payload carries the state as it is now, seen = true, and the command stores and sends
    // the opposite. Sending the wanted state instead would change nothing.
    messages->sendKernel(K::CHANGE_MINI_TUTORIAL_SEEN, tutorials[0]);
    EXPECT_FALSE(get<MiniGameProxy>().wasSeen("aim"));
    EXPECT_FALSE(requestsTo<domain::MarkTutorialRequest>("QuestService/markMiniGame").at(0).done());
}

TEST_F(SettingsCommandsTest, FlagsHintsAndSettingsGoThroughTheStore) {
    begin();
    auto& store = get<SharedObjectProxy>();
    // The same flag is added twice and must be kept once.
    messages->sendKernel(K::ADD_NEW_FLAG, std::string("Sproutle"));
    messages->sendKernel(K::ADD_NEW_FLAG, std::string("Sproutle"));
    EXPECT_THAT(store.newSeen().ids, ElementsAre("Sproutle"));
    messages->sendKernel(K::UPDATE_ACTIVE_HINT, ActiveHint{"Sproutle", "A"});
    EXPECT_FALSE(store.activeHints().contains("Sproutle")) << "only a hint that exists is updated";
    messages->sendKernel(K::ADD_ACTIVE_HINT, ActiveHint{"Sproutle", "A|B"});
    // Removal takes only the id and drops the whole entry, whatever text the hint holds.
    messages->sendKernel(K::REMOVE_ACTIVE_HINT, std::string("Sproutle"));
    EXPECT_TRUE(store.activeHints().empty());

    messages->sendKernel(K::REQUEST_SETTINGS);
    SettingsVO& settings = *messages->last(K::RESPONSE_SETTINGS);
    settings.fxSound = 40;
    // The second field of SettingsChange says whether to store. With false the edit to 40 is lost
    // and the next request answers 100, the value from before.
    messages->sendKernel(K::SETTINGS_CHANGED, SettingsChange{&settings, false});
    messages->sendKernel(K::REQUEST_SETTINGS);
    EXPECT_EQ(messages->last(K::RESPONSE_SETTINGS)->fxSound, 100) << "a change that was not stored is dropped";
    // Set again because the dropped change may have put this object back to 100; the stored change
    // has to carry 40 in either case.
    settings.fxSound = 40;
    messages->sendKernel(K::SETTINGS_CHANGED, SettingsChange{&settings, true});
    messages->sendKernel(K::REQUEST_SETTINGS);
    EXPECT_EQ(messages->last(K::RESPONSE_SETTINGS)->fxSound, 40);
}

TEST_F(SettingsCommandsTest, SwappingTheGenderSwitchesThePictureAtOnce) {
    begin();
    // "7" is neither of the two pictures that a swap leads to, so the first swap shows that the
    // picture follows the new gender: gender 0 gives "0", gender 1 gives "1". It is read without
    // settle(), since it must not wait for the server.
    person->setAvatarId("7");
    messages->sendKernel(K::SWAP_GENDER);
    EXPECT_EQ(person->avatarId(), "0");
    messages->sendKernel(K::SWAP_GENDER);
    EXPECT_EQ(person->avatarId(), "1");
    const auto changes = requestsTo<domain::SelectGenderRequest>("UserService/selectGender");
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].gender(), 0);
    EXPECT_EQ(changes[1].gender(), 1);
}

}  // namespace
}  // namespace net
