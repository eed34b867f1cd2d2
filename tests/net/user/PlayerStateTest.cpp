// The player's own state: the settings kept on the device, the user with progress and daily bonus, and the
// leaderboard with its cache.

#include "domain/proto/account.pb.h"
#include "domain/proto/backpack.pb.h"
#include "domain/proto/person.pb.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/sound/SoundManager.h"
#include "kernel/time/TimerVO.h"
#include "kernel/utils/RewardAnimator.h"
#include "kernel/utils/TextLimits.h"
#include "kernel/vo/chest/DailyBonusVO.h"
#include "kernel/vo/user/LeaderboardVO.h"
#include "kernel/vo/user/PersonVO.h"
#include "kernel/vo/user/UserVO.h"
#include "net/model/config/UserConfigLoaderProxy.h"
#include "net/model/quest/AchievementsProxy.h"
#include "net/model/settings/SharedObjectProxy.h"
#include "net/model/user/LeaderboardProxy.h"
#include "net/model/user/UserProxy.h"
#include "net/model/world/WorldProxy.h"
#include "net/utils/PersonUtils.h"
#include "platform/runtime/KeyValueStore.h"
#include "platform/runtime/Xml.h"
#include "support/net/StateFixture.h"

using kernel::KernelNotifications;
using testing::ElementsAre;

namespace {

/// Levels 1 to 5 with bars of 50, 100, 100, 150 and 200.
constexpr auto LEVELS = R"(<levels><level value="1" xp="50"/><level value="2" xp="100"/><level value="3" xp="100"/>
<level value="4" xp="150"/><level value="5" xp="200" max="1"/></levels>)";

// Stands in for the reward animator and keeps the deltas of USER_PROGRESS in the order of the
// calls, so a test can compare the whole sequence. Rewards of other kinds leave no trace here.
struct Animations final : kernel::IRewardAnimator {
    void animate(kernel::AnimatedRewardE kind, int delta, kernel::ITextureAtlasPresentation*) override {
        if (kind == kernel::AnimatedRewardE::USER_PROGRESS) progress.push_back(delta);
    }
    void unlockEquipment(kernel::MonsterEquipmentVO&) override {}
    void abort() override {}

    std::vector<int> progress;
};

// Opens the store under the proxy's own name. Tests use it from both sides: they put values in
// before the proxy is mapped, and read back what the proxy has written.
runtime::KeyValueStore& store() {
    return runtime::KeyValueStore::open(net::SharedObjectProxy::STORE_NAME);
}

class PlayerState : public support::StateFixture {
protected:
    PlayerState() {
        // The member initialisers have run before this body starts, so the recorder exists when it
        // is handed over by reference.
        kernel::RewardAnimatorInstance::setInstance(*animations);
        messages->watch(KernelNotifications::RESPONSE_USER, KernelNotifications::TUTORIAL_USER_LEVEL_AMOUNT,
                        KernelNotifications::RESPONSE_DAILY_BONUS, KernelNotifications::RESPONSE_LEADERBOARD,
                        KernelNotifications::REQUEST_LOADER, KernelNotifications::RELEASE_LOADER);
    }

    // Signs in and maps the proxies first, then gives the user to the user proxy as the last step,
    // once level, experience and country are set. The bars in LEVELS end at level 5, so a test
    // that counts experience across levels has to stay within 1 to 5.
    net::UserProxy& startUser(int level, int xp, const std::string& environment = "quorbits") {
        signIn(devserver::players::afterTutorial);
        net->mapProxy<net::SharedObjectProxy>();
        auto& users = net->mapProxy<net::UserProxy>(environment, "android");
        net->mapProxy<net::AchievementsProxy>();
        net->mapProxy<net::WorldProxy>();
        leaderboard = &net->mapProxy<net::LeaderboardProxy>();
        // The person takes the id of the signed-in player. The leaderboard test relies on this, as
        // it expects one row to hold this very person.
        auto person = make<kernel::PersonVO>(server.player().id, "Tester", runtime::Xml::parse(LEVELS), true);
        person->setLevel(level);
        person->setXp(xp);
        user = make<kernel::UserVO>(*person);
        // Upper case on purpose for the leaderboard test, which finds the country of the user's
        // own row as "de".
        user->country = "DE";
        users.initVo(*user);
        return users;
    }

    Ref<Animations> animations = make<Animations>();
    Ref<kernel::UserVO> user;
    net::LeaderboardProxy* leaderboard = nullptr;
};

// Nothing is put into the store before the proxy is mapped, so the values read here are the
// defaults. Volumes count from 0 to 100, and the cache time of 60 is in minutes, as the
// leaderboard test shows.
TEST_F(PlayerState, AFreshDeviceHasTheDefaultSettings) {
    auto& settings = net->mapProxy<net::SharedObjectProxy>();
    const auto& read = settings.settings();
    EXPECT_TRUE(read.sound);
    EXPECT_EQ(read.ambientSound, 100);
    EXPECT_EQ(read.fxSound, 100);
    EXPECT_EQ(read.quality, 2);
    EXPECT_TRUE(read.notifications);
    EXPECT_EQ(read.leaderboardCacheTime, 60);
    EXPECT_EQ(settings.sliderStates().mapTeam, "normal");
    EXPECT_EQ(settings.sliderStates().battleLog, "closed");
    EXPECT_TRUE(settings.newSeen().ids.empty());
    EXPECT_TRUE(settings.activeHints().empty());
}

// The store is filled before the proxy is mapped, because the volumes are checked right after the
// mapping, with no further call. A stored 40 becomes a volume of 0.4.
TEST_F(PlayerState, StoredSettingsSetTheVolumesAndSurviveTheOtherChanges) {
    store().set("settings_sound_ambient", 40);
    store().set("settings_sound_ui", 10);
    store().set("settings_quality", "high");
    store().set("newSeen", runtime::Json::array({"Cindercub"}));
    auto& settings = net->mapProxy<net::SharedObjectProxy>();
    EXPECT_DOUBLE_EQ(kernel::SoundManager::instance().ambient().volume(), 0.4);
    EXPECT_DOUBLE_EQ(kernel::SoundManager::instance().ui().volume(), 1);
    EXPECT_EQ(settings.settings().quality, 2);

    // A change that is not stored is lost at the next read.
    settings.settings().fxSound = 10;
    EXPECT_EQ(settings.settings().fxSound, 100);

    settings.addActiveHint("s_1_1_1", "2");
    // Cindercub is in the stored list already, and adding it again must leave one entry.
    settings.addNewSeen("Cindercub");
    // Writes the settings back after the hint and the seen entry were added. If this step replaced
    // the whole store instead of its own keys, the next two checks would find them gone.
    settings.setSettings(settings.settings());
    EXPECT_THAT(store().get("newSeen").items(), ElementsAre(runtime::Json("Cindercub")));
    EXPECT_EQ(store().get("activeHints")["s_1_1_1"].text(), "2");
    EXPECT_EQ(store().get("settings_sound_ui").number(), 100);

    // An update changes a hint that exists. For an unknown id it must not create one, which the
    // last check of this test confirms.
    settings.updateActiveHint("s_9_9_9", "1");
    settings.removeActiveHint("s_1_1_1");
    EXPECT_FALSE(store().get("activeHints").has("s_1_1_1"));
    EXPECT_FALSE(store().get("activeHints").has("s_9_9_9"));
}

TEST_F(PlayerState, ALevelUpAnimatesAllTheExperienceOnTheWay) {
    auto& users = startUser(3, 20);
    users.updateProgress(5, 30);
    // 80 to end level 3, 150 for level 4, and 30 in level 5.
    EXPECT_THAT(animations->progress, ElementsAre(260));
    // One message with the level reached, although level 4 was passed on the way.
    EXPECT_THAT(messages->payloads(KernelNotifications::TUTORIAL_USER_LEVEL_AMOUNT),
                ElementsAre(kernel::TriggerValue(5)));
    EXPECT_EQ(user->level(), 5);
    EXPECT_EQ(user->person().xp(), 30);

    // Going down from level 5 to 4 animates the 10 points of the new level, not a negative sum
    // over the bars.
    users.updateProgress(4, 10);
    EXPECT_THAT(animations->progress, ElementsAre(260, 10));

    // The count is taken before the repeated state, so the check below measures that one call.
    // Equal values animate nothing and announce no level, which leaves the total at 2 (for 5 and
    // for 4), but the user is still sent out once more.
    const int responses = messages->count(KernelNotifications::RESPONSE_USER);
    users.updateProgress(4, 10);
    EXPECT_THAT(animations->progress, ElementsAre(260, 10));
    EXPECT_EQ(messages->count(KernelNotifications::TUTORIAL_USER_LEVEL_AMOUNT), 2);
    EXPECT_EQ(messages->count(KernelNotifications::RESPONSE_USER), responses + 1);

    // Within one level the delta is the plain difference, 4 - 10 = -6, so a loss is animated as
    // well.
    users.updateProgress(4, 4);
    EXPECT_THAT(animations->progress, ElementsAre(260, 10, -6));
}

// startUser has already given the user, so the call here is the second one and must throw instead
// of replacing the user that others hold. The environment "testing" is what marks the user as an
// employee.
TEST_F(PlayerState, TheUserIsGivenOnce) {
    auto& users = startUser(1, 0, "testing");
    EXPECT_TRUE(user->isEmployee);
    EXPECT_THROW(users.initVo(*user), std::logic_error);
}

TEST_F(PlayerState, TheDailyBonusRollsOverEachDay) {
    clock.setWallTime(runtime::LocalTime{2024, 1, 15, 14, 23, 10}.toWallTime());
    // The day ends in 3600 seconds, at 15:23:10. From there it is 18 whole hours to 09:23:10, so
    // the delay is 1 + 18 = 19 hours from now. Minutes and seconds are kept, not rounded down to
    // 9:00.
    EXPECT_EQ(net::UserProxy::getDelayToNextHourOfDay(3600, 9), 19 * 3600);
    // An end of the day between 9:00 and 10:00 is the reminder itself.
    EXPECT_EQ(net::UserProxy::getDelayToNextHourOfDay(19 * 3600, 9), 19 * 3600);

    auto& users = startUser(2, 0);
    users.config().loadConfigs();
    // The configuration has to be there before the first state comes in: the last day, the factors
    // and the cumulative days checked below are not set in that state.
    await([&] { return bool(users.config().dailyBonus()); });
    domain::DailyBonus state;
    state.set_login_count_row(2);
    state.set_delta_next_day(60);
    state.set_days_played(3);
    state.set_supplied(true);
    users.updateBonus(state);
    auto* bonus = users.bonus();
    ASSERT_TRUE(bonus);
    EXPECT_EQ(bonus->consecutiveLastDay, 5);
    EXPECT_DOUBLE_EQ(bonus->consecutiveFactors.at(2), 1.2);
    EXPECT_EQ(bonus->cumulativeDays.front(), 2);
    EXPECT_TRUE(bonus->supplied());

    // The day had 60 seconds left, so 61 seconds carry the clock just past its end. Without any
    // word from the server both counts go up by one (2 to 3, 3 to 4), the bonus is open again, and
    // a new day of 86,400 seconds is running.
    skip(61'000);
    EXPECT_FALSE(bonus->supplied());
    EXPECT_EQ(bonus->consecutiveLogins, 3);
    EXPECT_EQ(bonus->cumulativeLogins, 4);
    EXPECT_GT(bonus->consecutiveNext->count(), 86000);

    // A later state restarts the same timer.
    state.set_delta_next_day(500);
    users.updateBonus(state);
    // The same object is updated in place, so a pointer taken earlier stays usable. The checks
    // below go on using it.
    EXPECT_EQ(users.bonus(), bonus);
    EXPECT_EQ(bonus->consecutiveNext->count(), 500);
    // One for each of the two states given so far, and one for the roll-over between them.
    EXPECT_EQ(messages->count(KernelNotifications::RESPONSE_DAILY_BONUS), 3);

    // The largest counts that the server can send stay whole, and the streak is on its last configured day.
    state.set_login_count_row(4'294'967'295);
    state.set_days_played(4'294'967'295);
    users.updateBonus(state);
    // Compared as text, because a count narrowed to a signed 32-bit number would print as -1,
    // while a comparison of mixed integers could convert it back and pass.
    EXPECT_EQ(std::to_string(bonus->consecutiveLogins) + " " + std::to_string(bonus->cumulativeLogins),
              "4294967295 4294967295");
    // Both days stop at consecutiveLastDay, which is 5, however long the streak is.
    EXPECT_EQ(bonus->today(), 5);
    EXPECT_EQ(bonus->tomorrow(), 5);
}

TEST_F(PlayerState, TheLeaderboardIsCachedUntilTheUserProgresses) {
    auto& users = startUser(2, 0);
    leaderboard->requestList();
    await([&] { return leaderboard->list().has_value(); });
    // A copy, so the rows can be examined whatever happens to the cached list.
    const auto rows = *leaderboard->list();
    ASSERT_FALSE(rows.empty());
    for (int position = 0; position < static_cast<int>(rows.size()); ++position) {
        EXPECT_EQ(rows[position]->current(), position + 1);
        const auto& person = rows[position]->person();
        if (person.isUser()) {
            // The user's own row shares the person object instead of holding a copy, so later
            // changes to the user show in the row too.
            EXPECT_EQ(&person, &user->person());
            EXPECT_EQ(rows[position]->country(), "de");
        } else {
            EXPECT_EQ(person.avatarId(), "0");
            EXPECT_EQ(person.side(), kernel::UserSideE::UNDECIDED);
        }
    }
    EXPECT_EQ(messages->count(KernelNotifications::RELEASE_LOADER), 1);

    // With reloading off, a cleared list stays empty until the next request. The checks for an
    // empty list and the count of two calls at the end depend on it.
    leaderboard->setReloadOnClear(false);
    users.updateProgress(2, 5);
    EXPECT_FALSE(leaderboard->list());
    leaderboard->requestList();
    await([&] { return leaderboard->list().has_value(); });
    // The cache time of 60 minutes in milliseconds. Running out clears the list but asks the
    // server for nothing, so the two calls are the two explicit requests.
    skip(60 * 60'000);
    EXPECT_FALSE(leaderboard->list());
    const auto calls = server.callNames();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "UserService/leaderboard"), 2);
}

TEST_F(PlayerState, ARefusedLeaderboardReleasesTheLoaderAndCachesNothing) {
    startUser(2, 0);
    server.injectFault(devserver::Fault::error(4), "UserService/leaderboard");
    leaderboard->requestList();
    // Waits for the loader's release, since the list that other tests wait for does not come after
    // an error.
    await([&] { return messages->count(KernelNotifications::RELEASE_LOADER) == 1; });
    EXPECT_EQ(messages->last(KernelNotifications::RELEASE_LOADER), "leaderboard");
    EXPECT_FALSE(leaderboard->list());
    EXPECT_EQ(messages->count(KernelNotifications::RESPONSE_LEADERBOARD), 0);
}

TEST_F(PlayerState, PeopleKeepTheirUnsignedNumbersWhole) {
    // Zero, an ordinary number, and 2^32 - 1, which does not fit a signed 32-bit integer. The
    // values are compared as text so that a wrong sign cannot hide in a conversion.
    for (const std::uint32_t value : {0u, 37u, 4'294'967'295u}) {
        domain::Person person;
        person.set_level(value);
        person.set_xp(value);
        person.set_rating(value);
        domain::LeaderboardEntry entry;
        entry.set_level(value);
        entry.set_xp(value);
        const auto converted = net::PersonUtils::createVOFromDTO(person, runtime::Xml());
        const auto ranked = net::PersonUtils::createVoFromLeaderboardDto(entry, runtime::Xml());
        const std::string expected = std::to_string(value);
        EXPECT_EQ(std::to_string(converted->level()) + " " + std::to_string(converted->xp()) + " " +
                      std::to_string(converted->rating()),
                  expected + " " + expected + " " + expected);
        EXPECT_EQ(std::to_string(ranked->level()) + " " + std::to_string(ranked->xp()), expected + " " + expected);
    }
}

TEST_F(PlayerState, PeopleTakeTheirAvatarFromTheirGender) {
    struct Case {
        std::optional<int> gender;
        std::optional<std::string> avatar;
        std::optional<int> side;
        std::string expectedAvatar;
        kernel::UserSideE expectedSide;
    };
    // A gender wins over the avatar that was sent, so gender 1 with avatar "7" gives "1". Without
    // a gender the avatar sent is used, and without either it is "0". Side 0 is PRIME, while a
    // missing side is UNDECIDED.
    const Case cases[] = {
        {1, "7", 1, "1", kernel::UserSideE::EVOLUTION},
        {std::nullopt, "7", 0, "7", kernel::UserSideE::PRIME},
        {std::nullopt, std::nullopt, std::nullopt, "0", kernel::UserSideE::UNDECIDED},
    };
    for (const auto& one : cases) {
        domain::Person person;
        person.set_id("p");
        person.set_display_name("P");
        // The setters run just for values that are given, because a field left unset must stay
        // distinct from one set to 0.
        if (one.gender) person.set_gender(static_cast<domain::Person::Gender>(*one.gender));
        if (one.avatar) person.set_avatar_id(*one.avatar);
        if (one.side) person.set_side(static_cast<domain::Person::UserSide>(*one.side));
        const auto converted = net::PersonUtils::createVOFromDTO(person, runtime::Xml());
        EXPECT_EQ(converted->avatarId(), one.expectedAvatar);
        EXPECT_EQ(converted->side(), one.expectedSide);
    }
}

TEST_F(PlayerState, ANameLongerThanAPlayerMayChooseArrivesCutAtTheEndOfACharacter) {
    const std::string typable = std::string(31, 'a') + "ż";
    // The limit counts characters, not bytes. The first name has 32 characters in 33 bytes of
    // UTF-8 and stays whole. With one more "ż" it has 33 characters and loses the last. In the
    // third, 31 letters and one emoji are kept, with its four bytes intact.
    const std::pair<std::string, std::string> names[] = {
        {typable, typable},
        {typable + "ż", typable},
        {std::string(31, 'a') + "😀😀", std::string(31, 'a') + "😀"},
        {std::string(4096, 'x'), std::string(kernel::TextLimits::PLAYER_NAME, 'x')},
    };
    for (const auto& [sent, kept] : names) {
        domain::Person person;
        person.set_id("p");
        person.set_display_name(sent);
        domain::LeaderboardEntry entry;
        entry.set_id("p");
        entry.set_display_name(sent);
        // Both ways in, the full person and the leaderboard entry, have to cut a name alike.
        EXPECT_EQ(net::PersonUtils::createVOFromDTO(person, runtime::Xml())->name(), kept) << kept;
        EXPECT_EQ(net::PersonUtils::createVoFromLeaderboardDto(entry, runtime::Xml())->name(), kept) << kept;
    }
}

}  // namespace
