/*
 * Runs the client's start-up against a test server that holds a prepared player, then checks what
 * the bootstrap exchange has left in the user, the proxies and the recorded messages. Every test
 * prepares the server before it starts the client, and whatever has to influence the start, such
 * as an altered reply, a removed package file or a filled combat cache, is in place by then too.
 * Tests of the finished state use startUpCompletely; those that look at the first call or at a
 * start that is held back use startUp and drive the transfers themselves.
 */
#include <filesystem>

#include "domain/proto/bootstrap.pb.h"
#include "domain/proto/combat.pb.h"
#include "kernel/combat/Seed.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/messages/appMessages.h"
#include "kernel/sound/SoundHolder.h"
#include "kernel/sound/SoundManager.h"
#include "kernel/trellisk.h"
#include "kernel/utils/LocalDevice.h"
#include "kernel/vo/chest/ChamberSlotVO.h"
#include "kernel/vo/chest/ChestVO.h"
#include "kernel/vo/monster/MonsterTeamVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/user/UserVO.h"
#include "net/NetModuleNotifications.h"
#include "net/model/inventory/InventoryProxy.h"
#include "net/model/services/SimpleWebRPC.h"
#include "net/model/services/UserServicesProxy.h"
#include "net/model/shop/BillingProxy.h"
#include "net/model/user/UserProxy.h"
#include "net/model/world/WorldProxy.h"
#include "platform/runtime/Xml.h"
#include "support/net/NetFixture.h"

using kernel::KernelNotifications;
using kernel::NetStatus;
using net::NetModuleNotifications;
using support::players::afterTutorial;
using support::players::newcomer;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class StartupTest : public support::NetFixture {
protected:
    // Dereferences the proxy's user without a check, so it is called only after a completed
    // start-up.
    kernel::UserVO& user() const { return *proxy<net::UserProxy>().userVO(); }

    // Lists the ids by place: a free place yields an empty string, so the size tells the number of
    // places and not of monsters.
    std::vector<std::string> offense() const {
        std::vector<std::string> ids;
        for (const auto& slot : user().offenseTeam->slots) ids.push_back(slot->monsterID);
        return ids;
    }

    /// Lets the server's bootstrap reply reach the client changed.
    void changeBootstrap(const std::function<void(domain::BootstrapResponse&)>& change) const {
        // The real sender is built first and captured below, so requests still reach the test
        // server once the transport has been replaced.
        const domain::SendFunction toServer =
            make<net::SimpleWebRPC>(server.apiUrl(), "quorbits", true)->sendFunction();
        net::BaseServicesProxy::replaceTransport(
            [toServer, change](const std::string& name, const domain::ProtoMessage& request,
                               const domain::ResponseHandler& handler, const domain::ProtoMessage& type) {
                toServer(name, request, unowned([handler, change](const domain::Reply& reply) {
                             const auto* bootstrap = reply.as<domain::BootstrapResponse>();
                             // The cast yields null for a reply of another type, which then goes
                             // on untouched.
                             if (!bootstrap) return handler(reply);
                             // The reply gives read access only, so the change is made to a copy
                             // that is wrapped as a new reply.
                             domain::BootstrapResponse changed = *bootstrap;
                             change(changed);
                             handler(domain::Reply::of(changed));
                         }),
                         type);
            });
    }
};

TEST_F(StartupTest, ANewPlayerIsBuiltFromTheBootstrapAndTheNetModuleCompletes) {
    server.prepare(newcomer);
    // The watch has to stand before the start, because the messages counted below are sent during
    // it.
    messages->watch(KernelNotifications::REQUEST_DOWN_LOAD_STATE, KernelNotifications::HIDE_SPLASH);
    startUpCompletely();

    const auto requests = server.requestsTo<domain::BootstrapRequest>("UserService/bootstrap");
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].version(), "alpha");
    EXPECT_THAT(requests[0].actions(), IsEmpty());

    EXPECT_EQ(user().person().id(), server.player().id);
    EXPECT_EQ(user().person().lastLocation, "s_1_1_1");
    EXPECT_EQ(proxy<net::WorldProxy>().currentContinent(), "1_1");
    // The raw reply is held only until the start-up has evaluated it, so null belongs to a
    // finished start. Tests that stop midway wait for the same field to be set.
    EXPECT_EQ(proxy<net::UserProxy>().bootstrap, nullptr);
    EXPECT_EQ(messages->count(KernelNotifications::REQUEST_DOWN_LOAD_STATE), 1);
    // The result's quarter and the evaluation's three quarters of the bootstrap's share.
    EXPECT_THAT(messages->payloads(KernelNotifications::HIDE_SPLASH), testing::IsSupersetOf({0.5, 0.5, 0.5, 0.5}));
}

/// Holds the entries of a fight that ended with the client.
struct CombatCacheStandIn final : kernel::ICombatCache {
    void addAction(const kernel::RawAction& action) override { actions.push_back(action); }
    void flushActions() override { actions.clear(); }
    // Returns a copy and keeps the list, so the entries go only when flushActions is called.
    std::vector<kernel::RawAction> generateRawActions() override { return actions; }

    std::vector<kernel::RawAction> actions;
};

// Leaves two entries in the cache before the start, one with nothing but a type and one with the
// full data of a round's end. Both have to arrive in the request in the same order, and the cache
// has to be empty afterwards, as entries left behind could be reported twice.
TEST_F(StartupTest, TheBootstrapCarriesTheFightThatNeverReachedTheServer) {
    const auto cache = make<CombatCacheStandIn>();
    cache->addAction({.type = domain::CombatAction::USE_SKILL});
    cache->addAction({.type = domain::CombatAction::ROUND_END,
                      .seedIndex = 4,
                      .seedValue = -7,
                      .hpDelta = {{.delta = -12, .side = 0}, {.delta = 0, .side = 1}}});
    // Registered before the start, since the bootstrap request takes its actions from this cache.
    // It is passed by reference, and the local owner keeps it alive for the whole test.
    kernel::LocalDevice::setCombatCache(trellisk::ACCESS, *cache);
    server.prepare(newcomer);
    startUp();
    finishTransfers();

    const auto requests = server.requestsTo<domain::BootstrapRequest>("UserService/bootstrap");
    ASSERT_EQ(requests.size(), 1);
    const auto& actions = requests[0].actions();
    ASSERT_EQ(actions.size(), 2);
    // The text form lists just the fields that are set, so this also proves that no seed or hp
    // delta is made up for an entry without them.
    EXPECT_EQ(actions[0].ShortDebugString(), "type: USE_SKILL");
    EXPECT_EQ(actions[1].seed_info().seed_index(), 4u);
    // The negative value has to keep its sign: -7 cut to an unsigned 32-bit number would come back
    // as 4294967289.
    EXPECT_EQ(static_cast<std::int64_t>(actions[1].seed_info().seed_value()), -7);
    // A delta of 0 is sent too, so both sides are present; side 0 of the cache becomes SELF and
    // side 1 becomes OPPONENT.
    ASSERT_EQ(actions[1].hp_deltas_size(), 2);
    EXPECT_EQ(actions[1].hp_deltas(0).hp_delta(), -12);
    EXPECT_EQ(actions[1].hp_deltas(0).side(), domain::CombatAction::SELF);
    EXPECT_EQ(actions[1].hp_deltas(1).side(), domain::CombatAction::OPPONENT);
    // From here on the transport carries them.
    EXPECT_TRUE(cache->actions.empty());
}

TEST_F(StartupTest, AReturningPlayerGetsMonstersTeamAndLastLocation) {
    server.prepare(afterTutorial);
    startUpCompletely();

    EXPECT_EQ(user().person().lastLocation, "s_1_1_1");
    EXPECT_EQ(user().getBalance(kernel::CurrencyE::FREE).amount(), 500);
    EXPECT_EQ(user().getBalance(kernel::CurrencyE::PREMIUM).amount(), 50);
    const auto& monsters = proxy<net::InventoryProxy>().monsters();
    EXPECT_EQ(monsters.size(), 2);
    // Every team has three places; a team of two leaves the last one free.
    const std::vector<std::string> team = offense();
    ASSERT_EQ(team.size(), 3);
    // The team holds ids only. Looking them up in the inventory shows that both were filled with
    // matching ids.
    EXPECT_EQ(monsters.get(team[0])->sku(), "Cindercub");
    EXPECT_EQ(monsters.get(team[1])->sku(), "Sproutle");
    EXPECT_EQ(team[2], "");
    // Membership is kept on the monster as well as in the team's slots, and the two have to agree.
    EXPECT_TRUE(monsters.get(team[0])->isInTeam(kernel::MonsterTeamVO::OFFENSE));
}

// A stage that cannot be resolved does not stop the start: it is logged, and both the location and
// the continent fall back to the first.
TEST_F(StartupTest, ALastStageThatNamesNoLocationStartsThePlayerAtTheFirst) {
    log.expect("lastStage");
    changeBootstrap([](domain::BootstrapResponse& reply) { reply.mutable_user()->set_last_stage("nowhere"); });
    server.prepare(afterTutorial);
    startUpCompletely();

    EXPECT_EQ(user().person().lastLocation, "s_1_1_1");
    EXPECT_EQ(proxy<net::WorldProxy>().currentContinent(), "1_1");
}

TEST_F(StartupTest, TheFightsAreSeededWithTheLowWordOfTheServersSeed) {
    // 2^60 + 2^31 + 5: its low 32 bits, read as a signed number.
    changeBootstrap(
        [](domain::BootstrapResponse& reply) { reply.mutable_user()->set_seed((1ull << 60) + (1ull << 31) + 5); });
    server.prepare(afterTutorial);
    startUpCompletely();

    // The bit for 2^60 lies above the low word and falls away. What remains is 2^31 + 5 =
    // 2147483653, which has the sign bit set and reads as 2147483653 - 2^32 = -2147483643.
    EXPECT_EQ(kernel::Seed::instance().seed(), -2'147'483'643);
}

TEST_F(StartupTest, TeamsChestsAndUnreadCountsAreRebuiltFromTheBootstrap) {
    changeBootstrap([](domain::BootstrapResponse& reply) {
        const std::string first = reply.monsters(0).id();
        const std::string second = reply.monsters(1).id();
        auto& user = *reply.mutable_user();
        // Without this the prepared player's own teams would mix with the ones added here.
        user.clear_team();
        const auto addTeam = [&user](domain::Team::Type type, std::initializer_list<std::string> ids) {
            domain::Team& team = *user.add_team();
            team.set_type(type);
            for (const std::string& id : ids) team.add_slots(id);
        };
        // An id of no monster keeps its place free; of two defence teams the later counts.
        addTeam(domain::Team::OFFENSE, {first, "nobody", second, first});
        addTeam(domain::Team::DEFENSE, {second});
        addTeam(domain::Team::DEFENSE, {first});
        user.mutable_unread_messages()->set_attack(2);
        user.mutable_unread_messages()->set_news(5);

        reply.clear_chamber();
        domain::ChamberSlot& open = *reply.add_chamber();
        open.set_id(0);
        open.set_rarity(domain::ChamberSlot::EPIC);
        open.set_level(3);
        // A cooldown set to 0 differs from one left unset: this chest comes out open, the next one
        // closed, although both report a wait of 0.
        open.set_cooldown(0);
        domain::ChamberSlot& waiting = *reply.add_chamber();
        waiting.set_id(1);
        waiting.set_rarity(domain::ChamberSlot::RARE);
        // A slot with an id but no rarity is an unlocked, empty place. The slot with id 3 is not
        // sent at all and stays locked.
        reply.add_chamber()->set_id(2);
    });
    server.prepare(afterTutorial);
    startUpCompletely();

    const auto& monsters = proxy<net::InventoryProxy>().monsters();
    const std::vector<std::string> team = offense();
    // Four ids meet three places: the first monster takes place 0, the unknown id leaves place 1
    // empty, the second monster takes place 2, and the repeated fourth id is dropped.
    ASSERT_EQ(team.size(), 3);
    EXPECT_EQ(monsters.get(team[0])->sku(), "Cindercub");
    EXPECT_EQ(team[1], "");
    EXPECT_EQ(monsters.get(team[2])->sku(), "Sproutle");
    // The defence team was sent with a single id and is still filled up to three places.
    ASSERT_EQ(user().defenseTeam->slots.size(), 3);
    EXPECT_EQ(monsters.get(user().defenseTeam->slots[0]->monsterID)->sku(), "Cindercub");
    EXPECT_EQ(user().defenseTeam->name, user().person().name() + " - defense");

    const kernel::ChamberMap& chamber = proxy<net::InventoryProxy>().chamber();
    const kernel::ChestVO* open = chamber.get(0)->chest();
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(open->open());
    EXPECT_EQ(open->wait(), 0);
    EXPECT_EQ(open->rarity(), kernel::RarityE::EPIC);
    EXPECT_EQ(open->level(), 3);
    const kernel::ChestVO* waiting = chamber.get(1)->chest();
    ASSERT_NE(waiting, nullptr);
    EXPECT_FALSE(waiting->open());
    EXPECT_EQ(waiting->wait(), 0);
    EXPECT_FALSE(chamber.get(2)->locked());
    EXPECT_EQ(chamber.get(2)->chest(), nullptr);
    EXPECT_TRUE(chamber.get(3)->locked());

    // 2 attacks and 5 news make 7. In the details, key 0 holds the attacks and key 3 the news,
    // while key 1 is listed with 0 rather than left out.
    EXPECT_EQ(user().notifications.newMessages, 7);
    EXPECT_EQ(user().notifications.newMessageDetails, (std::map<int, int>{{0, 2}, {1, 0}, {3, 5}}));
}

TEST_F(StartupTest, AContinentWhoseContentIsMissingWaitsAsideWhileThePlayerStartsOnTheFirst) {
    server.prepare(afterTutorial);
    // The server's form of a location lacks the prefix of the client's ids: 1_2_1 arrives as
    // s_1_2_1.
    server.editPlayer([](devserver::Player& player) { player.lastLocation = "1_2_1"; });
    std::filesystem::remove(tempFolder() / "package/data/xml/continent_1_2.xml");
    startUpCompletely();

    const std::optional<net::ContinentSiding>& siding = proxy<net::WorldProxy>().siding;
    // The optional is dereferenced below, so an empty one has to end the test here.
    ASSERT_TRUE(siding);
    EXPECT_EQ(siding->id, "1_2");
    EXPECT_EQ(siding->location, "s_1_2_1");
    EXPECT_EQ(proxy<net::WorldProxy>().currentContinent(), "1_1");
    EXPECT_EQ(user().person().lastLocation, "s_1_1_1");
}

TEST_F(StartupTest, TheChamberHoldsTheChestsThatAreNotStartedYet) {
    server.prepare(support::players::veteran);
    messages->watch(KernelNotifications::NEW_CHEST_AVAILABLE);
    startUpCompletely();

    const kernel::ChamberMap& chamber = proxy<net::InventoryProxy>().chamber();
    ASSERT_NE(chamber.get(0), nullptr);
    ASSERT_NE(chamber.get(0)->chest(), nullptr);
    EXPECT_FALSE(chamber.get(0)->locked());
    EXPECT_FALSE(chamber.get(0)->chest()->open());
    EXPECT_EQ(chamber.get(0)->chest()->wait(), 0);
    // Sent during the start, three times for this player. The chest commands answer this message
    // by filling in the configured waiting time and rewards.
    EXPECT_EQ(messages->count(KernelNotifications::NEW_CHEST_AVAILABLE), 3);
}

TEST_F(StartupTest, TheStartUpRunsOnceAndIsRemovedWhenDone) {
    server.prepare(afterTutorial);
    startUpCompletely();

    EXPECT_FALSE(net->isKernelMapped(KernelNotifications::PHASE_STARTUP));
    EXPECT_FALSE(net->isMapped(KernelNotifications::AFFILIATE_STARTUP_ANDROID));
    EXPECT_FALSE(net->isMapped(NetModuleNotifications::GET_BOOTSTRAP));
    EXPECT_FALSE(net->isKernelMapped(KernelNotifications::DOWN_LOAD_STATE));
    EXPECT_TRUE(net->isMapped(NetModuleNotifications::STARTUP_READY));

    // A second bootstrap request finds nobody to answer it.
    net->send(NetModuleNotifications::GET_BOOTSTRAP);
    // Gives a request that went out after all the time to reach the server, so that the count of 1
    // means something.
    finishTransfers();
    EXPECT_EQ(server.requestsTo<domain::BootstrapRequest>("UserService/bootstrap").size(), 1);
}

TEST_F(StartupTest, TheEndOfTheStartUpGivesTheSoundsTheirAliasesChannelByChannel) {
    server.prepare(afterTutorial);
    startUpCompletely();

    const kernel::SoundManager& sounds = kernel::SoundManager::instance();
    // An alias belongs to one channel: ambient translates the name, while fx has no entry for it
    // and hands it back unchanged.
    EXPECT_EQ(sounds.ambient().resolve("story_Hollow"), "story_Intro");
    EXPECT_EQ(sounds.fx().resolve("story_Hollow"), "story_Hollow");
}

TEST_F(StartupTest, ThePreloaderConfigurationIsAnsweredAtOnceWithoutADocument) {
    server.prepare(afterTutorial);
    startUpCompletely();
    messages->watch(KernelNotifications::RESPONSE_PRELOADER_CONFIG);
    messages->sendKernel(KernelNotifications::REQUEST_PRELOADER_CONFIG);

    // Nothing runs between the request and this check, so the answer has to be sent synchronously.
    ASSERT_EQ(messages->count(KernelNotifications::RESPONSE_PRELOADER_CONFIG), 1);
    EXPECT_FALSE(messages->last(KernelNotifications::RESPONSE_PRELOADER_CONFIG));
}

TEST_F(StartupTest, OnlyMobileAffiliatesWaitForTheDownloadAndGetBilling) {
    server.prepare(afterTutorial);
    startUp("kavro");
    // Follows the start only until the reply is stored; the mappings checked below are settled by
    // then.
    ASSERT_TRUE(runUntil([this] { return proxy<net::UserProxy>().bootstrap != nullptr; }));

    EXPECT_FALSE(net->isKernelMapped(KernelNotifications::DOWN_LOAD_STATE));
    EXPECT_EQ(net->findProxy<net::BillingProxy>(), nullptr);
}

TEST_F(StartupTest, WithoutTheBootstrapPackTheCallWaitsForANetworkThePlayerAccepts) {
    server.prepare(newcomer);
    messages->watch(KernelNotifications::SHOW_NET_STATUS_POPUP, KernelNotifications::UPDATE_NET_STATUS_POPUP,
                    KernelNotifications::HIDE_NET_STATUS_POPUP);
    monitor->change(false, false);
    startUp();
    // The second argument is the wlan state. The client is online now, but without wlan, which
    // updates the popup and does not yet release the call.
    monitor->change(true, false);
    finishTransfers();

    EXPECT_THAT(server.callNames(), IsEmpty());
    const NetStatus shown = messages->last(KernelNotifications::SHOW_NET_STATUS_POPUP);
    EXPECT_FALSE(shown.net);
    const NetStatus updated = messages->last(KernelNotifications::UPDATE_NET_STATUS_POPUP);
    EXPECT_TRUE(updated.net);
    EXPECT_FALSE(updated.wlan);

    // The dialog's button: the player agrees to mobile data.
    monitor->setAvoidWlan(true);
    // The setting is followed by a new status round, after which the held call goes out and the
    // popup closes.
    monitor->status();
    finishTransfers();
    EXPECT_THAT(server.callNames(), ElementsAre("UserService/bootstrap"));
    EXPECT_EQ(messages->count(KernelNotifications::HIDE_NET_STATUS_POPUP), 1);
    // Counted over the whole test: the change of network updates the open popup and does not show
    // a second one.
    EXPECT_EQ(messages->count(KernelNotifications::SHOW_NET_STATUS_POPUP), 1);
}

TEST_F(StartupTest, WithTheBootstrapPackInstalledTheCallGoesOutAtOnce) {
    server.prepare(newcomer);
    messages->watch(KernelNotifications::SHOW_NET_STATUS_POPUP);
    // The installed pack is the one thing that differs from the mobile network of the test before,
    // where the same call was held back.
    monitor->installedLists = {"bootstrap"};
    monitor->change(true, false);
    startUp();
    finishTransfers();

    EXPECT_THAT(server.callNames(), ElementsAre("UserService/bootstrap"));
    EXPECT_EQ(messages->count(KernelNotifications::SHOW_NET_STATUS_POPUP), 0);
}

}  // namespace
