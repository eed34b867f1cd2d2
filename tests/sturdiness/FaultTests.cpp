#include <malloc.h>

#include <fstream>

#include "domain/ceilings.h"
#include "domain/proto/bootstrap.pb.h"
#include "domain/proto/common.pb.h"
#include "gui/components/splash/SplashScreen.h"
#include "kernel/log/LogVO.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/utils/BalanceUtils.h"
#include "kernel/vo/chest/ChamberSlotVO.h"
#include "kernel/vo/common/BalanceVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/shop/ProductVO.h"
#include "kernel/vo/user/UserVO.h"
#include "net/model/inventory/InventoryProxy.h"
#include "net/model/services/MonsterServicesProxy.h"
#include "net/model/services/ShopServicesProxy.h"
#include "net/model/services/UniverseServicesProxy.h"
#include "net/model/services/UserServicesProxy.h"
#include "net/model/user/UserProxy.h"
#include "net/model/world/WorldProxy.h"
#include "platform/runtime/Window.h"
#include "support/HttpServer.h"
#include "support/journey/Journey.h"
#include "support/journey/Road.h"
#include "support/net/NetFixture.h"

namespace {

using devserver::Fault;
using support::Road;
using support::players::afterTutorial;

/// The software renderer's time goes with the pixels, and the road needs no more than this.
constexpr int SMALL_WIDTH = 480;
constexpr int SMALL_HEIGHT = 270;

/// The calls and downloads of the road, in the order in which they come.
constexpr const char* ROAD[] = {
    "content/latest/appVersion.txt",         // the start-up's version check
    "auth",                                  // the sign-in
    "UserService/bootstrap",                 // the player's state
    "content/latest/latest.txt",             // the index of the content packs
    "content/versions/*.csv",                // a pack's file list
    "content/*.zip",                         // a pack's archive
    "InventoryService/getFunctionalItems",   // the grouping screen's items
    "ShopService/getBoughtAmounts",          // the grouping screen's offers
    "CombatService/transferCombatLog",       // the fight and its result
    "InventoryService/getMonsterEquipment",  // the map after the result
};
constexpr const char* FAULTS[] = {"drop", "stall", "cutShort", "garble", "refuse"};

struct Spoilt {
    const char* call;
    const char* fault;
};
void PrintTo(const Spoilt& spoilt, std::ostream* out) {
    *out << spoilt.fault << " " << spoilt.call;
}

std::vector<Spoilt> everyFaultOfEveryCall() {
    std::vector<Spoilt> rows;
    for (const char* call : ROAD) {
        for (const char* fault : FAULTS) rows.push_back({call, fault});
    }
    return rows;
}

Fault faultNamed(std::string_view name) {
    if (name == "drop") return Fault::drop();
    if (name == "stall") return Fault::stall();
    if (name == "cutShort") return Fault::cutShort();
    if (name == "garble") return Fault::garble();
    return Fault::error(domain::CONFIGURATION, "refused by the test");
}

/// Each call and download of the main road is spoilt in each way in turn. The game must come back to the map after a
/// fight, or log the player out, and never hang; and after a restart it must show what the server holds. Every answer
/// reaches the game at a moment set by the road alone, so that a row plays the same way on any machine.
class Faults : public support::Journey, public testing::WithParamInterface<Spoilt> {
protected:
    Faults() {
        // Warnings, errors and logouts are the game's report of the faults that the test makes.
        log.allow("");
        game.logouts.allow();
        repeatable = true;
    }

    void start() { runtime::window().resize(SMALL_WIDTH, SMALL_HEIGHT); }

    Road road{game, *this};
};

TEST_P(Faults, EndOnTheMapOrInALogoutAndAgreeWithTheServerAfterARestart) {
    const Spoilt spoilt = GetParam();
    server.injectFault(faultNamed(spoilt.fault), spoilt.call);
    game.startAs(afterTutorial);
    start();

    const Road::Outcome first = road.play(true);
    EXPECT_NE(first, Road::Outcome::Hung);
    server.releaseStalled();
    std::cout << spoilt.call << " " << spoilt.fault << ": " << toString(first) << "\n";

    game.restart();
    start();
    ASSERT_EQ(road.play(false), Road::Outcome::Played) << "The next start did not reach the map.";
    road.expectToAgreeWith(server);
}

INSTANTIATE_TEST_SUITE_P(MainRoad, Faults, testing::ValuesIn(everyFaultOfEveryCall()),
                         [](const testing::TestParamInfo<Spoilt>& row) {
                             std::string name = std::string(row.param.call) + "_" + row.param.fault;
                             std::ranges::replace_if(
                                 name, [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

/// The figure of /proc/self/status under that name, such as "VmHWM:", in megabytes.
double statusMegabytes(std::string_view name) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(name)) return std::stod(line.substr(name.size())) / 1024;
    }
    return 0;
}

/// A reply that cannot be read, nearly as large as a reply held in memory may be, as a broken or hostile server may
/// send it. The client logs the player out with one short record, uploaded once, and holds not much more than the
/// reply itself on the way.
class HugeUnreadableReply : public support::Journey {
protected:
    HugeUnreadableReply() {
        log.expect("leads into");
        game.logouts.expect("InventoryService/getFunctionalItems");
        repeatable = true;
    }
};

TEST_F(HugeUnreadableReply, EndsInOneShortRecordUploadedOnceAndLittleMemory) {
    constexpr auto UPLOAD = "UserService/log";
    constexpr auto SPOILT_CALL = "InventoryService/getFunctionalItems";
    // The reply is held on both sides of the loopback; a record made of the whole body took over a gigabyte.
    constexpr double MOST_MEMORY_MB = 250;
    // The level, and the tags and lengths of the fields.
    constexpr std::size_t FRAMING_BYTES = 16;
    game.startAs(afterTutorial);
    runtime::window().resize(SMALL_WIDTH, SMALL_HEIGHT);
    Road road{game, *this};
    ASSERT_EQ(road.play(false), Road::Outcome::Played);
    const std::size_t uploadsBefore = server.requestsTo<domain::LogRequest>(UPLOAD).size();
    server.injectFault(Fault::answer(200, std::string(std::size_t{30} << 20, '\xff'), "application/x-protobuf"),
                       SPOILT_CALL);

    const double residentBefore = statusMegabytes("VmRSS:");
    // Sets the peak back to what the process holds now.
    std::ofstream("/proc/self/clear_refs") << "5";
    game.tap("MAP_STAGE_PROVIDER_1_1_1");
    ASSERT_TRUE(game.waitUntil([this] { return game.find("Oh no!"); }, "the logout notice"));
    // Far longer than 26 resends would take.
    advance(60'000);
    const double peakGrowth = statusMegabytes("VmHWM:") - residentBefore;

    std::vector<domain::LogRequest> uploads = server.requestsTo<domain::LogRequest>(UPLOAD);
    uploads.erase(uploads.begin(), uploads.begin() + static_cast<std::ptrdiff_t>(uploadsBefore));
    std::size_t uploadedBytes = 0;
    for (const domain::LogRequest& upload : uploads) uploadedBytes += upload.ByteSizeLong();
    std::cout << fmt::format("Peak memory {:.1f} MB over the {:.1f} MB before, {} uploads of {} bytes in all\n",
                             peakGrowth, residentBefore, uploads.size(), uploadedBytes);

    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].level(), domain::LogRequest::FATAL);
    EXPECT_THAT(uploads[0].message(), testing::HasSubstr("InventoryService.getFunctionalItems"));
    EXPECT_THAT(uploads[0].message(), testing::HasSubstr("31457280 bytes"));
    EXPECT_LE(uploadedBytes, kernel::LogVO::MAX_BYTES + FRAMING_BYTES);
    EXPECT_LT(peakGrowth, MOST_MEMORY_MB);
}

/// Each start of the game in one process, as a restart of these tests makes it, leaves nothing of the game before: its
/// modules are ended, and nothing that the start made keeps the shell alive.
class Restarts : public support::Journey {
protected:
    Restarts() { repeatable = true; }

    void play() {
        runtime::window().resize(SMALL_WIDTH, SMALL_HEIGHT);
        ASSERT_EQ(road.play(false), Road::Outcome::Played);
    }

    Road road{game, *this};
};

TEST_F(Restarts, LeaveNothingOfTheGameBefore) {
    constexpr int STARTS = 4;
    const auto heapMb = [] {
        const auto heap = mallinfo2();
        return static_cast<double>(heap.uordblks + heap.hblkhd) / (1 << 20);
    };
    game.startAs(afterTutorial);
    play();
    // The first start fills caches that later ones reuse.
    game.restart();
    play();
    const double before = heapMb();
    for (int start = 0; start < STARTS; ++start) {
        game.restart();
        play();
    }
    const double grownMb = heapMb() - before;
    std::cout << "Held after " << STARTS << " more starts: " << grownMb << " MB\n";

    std::map<std::string, int> live = core::liveObjectsByClass();
    for (const char* kind : {"Shell", "ShellModule", "StartupSequence", "HomeScreen"}) EXPECT_EQ(live[kind], 1) << kind;
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "The sanitizer's allocator keeps freed blocks in quarantine.";
#endif
#endif
    EXPECT_LT(grownMb, 1);
}

/// A call that changes the player: how the player is set up for it, how the client makes it, and what of the player
/// it changes. `make` returns by how much a call that is carried out once changes `measure`.
struct Change {
    const char* call;
    std::function<void(devserver::Player&)> setUp;
    std::function<int(support::NetFixture&)> make;
    std::function<int(const devserver::Player&)> measure;
};

void PrintTo(const Change& change, std::ostream* out) {
    *out << change.call;
}

kernel::MonsterVO& ownMonster(support::NetFixture& fixture, const std::string& sku) {
    for (const auto& [id, monster] : fixture.proxy<net::InventoryProxy>().monsters()) {
        if (monster->sku() == sku) return *monster;
    }
    throw std::logic_error("The player has no " + sku);
}

std::vector<Change> callsThatChangeThePlayer() {
    using devserver::Player;
    using support::NetFixture;
    const auto noSetUp = [](Player&) {};
    const auto coins = [](const Player& player) { return player.balances.at("free"); };
    constexpr devserver::Seconds LONG_AGO = 1;
    return {
        {"ShopService/buy", noSetUp,
         [](NetFixture& fixture) {
             constexpr int PRICE = 90;
             const auto orbs = make<kernel::ProductVO>("SmallOrbs");
             orbs->setPrice(make<kernel::BalanceVO>(kernel::CurrencyE::FREE, PRICE).get());
             fixture.proxy<net::ShopServicesProxy>().purchase(*orbs, unowned([](bool) {}));
             return -PRICE;
         },
         coins},
        {"UserService/openChest", [=](Player& player) { player.chests.at(0).opensAt = LONG_AGO; },
         [](NetFixture& fixture) {
             fixture.proxy<net::UserServicesProxy>().openChest(*fixture.proxy<net::InventoryProxy>().chamber().get(0),
                                                               true, 0);
             return -1;
         },
         [](const Player& player) { return static_cast<int>(player.chests.size()); }},
        {"UniverseService/harvestSpot", noSetUp,
         [](NetFixture& fixture) {
             fixture.proxy<net::UniverseServicesProxy>().harvest(*fixture.proxy<net::WorldProxy>().getSpot("1_1_1"));
             return 1;
         },
         [](const Player& player) { return static_cast<int>(player.spotsReadyAt.size()); }},
        {"MonsterService/train", noSetUp,
         [](NetFixture& fixture) {
             fixture.proxy<net::MonsterServicesProxy>().train(ownMonster(fixture, "Cindercub"), {}, {});
             return 1;
         },
         [](const Player& player) { return player.monsters.at("Cindercub").level; }},
        {"MonsterService/instantHeal", [](Player& player) { player.monsters.at("Cindercub").health = 1; },
         [](NetFixture& fixture) {
             kernel::MonsterVO& hurt = ownMonster(fixture, "Cindercub");
             const int rest = hurt.healthRegeneration().timeToMax();
             fixture.proxy<net::MonsterServicesProxy>().healInstantly(hurt, rest, {});
             return -kernel::BalanceUtils::calculateSkipTimeFreeAmount(rest);
         },
         coins},
        {"UserService/claimDailyBonus", [](Player& player) { player.bonus.claimed = false; },
         [](NetFixture& fixture) {
             const kernel::DailyBonusVO* bonus = fixture.proxy<net::UserProxy>().bonus();
             if (!bonus) throw std::logic_error("No bonus is due");
             fixture.proxy<net::UserServicesProxy>().claimBonus(*bonus, {});
             return 1;
         },
         [](const Player& player) { return player.bonus.claimed ? 1 : 0; }},
    };
}

/// The server carries out each call that changes the player, and then the connection breaks before the whole reply has
/// arrived. The client sends the call again, which must not be carried out a second time, and must end up showing
/// what the server holds, without logging the player out.
class LostReplies : public support::NetFixture, public testing::WithParamInterface<Change> {
protected:
    LostReplies() {
        log.expect("send service call");
        messages->watch(kernel::KernelNotifications::AUTO_LOGOUT);
    }
};

TEST_P(LostReplies, OfCallsThatChangeThePlayerLetEachTakeEffectOnce) {
    const Change& change = GetParam();
    server.prepare(support::players::veteran);
    server.editPlayer(change.setUp);
    startUpCompletely();
    const devserver::Player before = server.player();

    server.injectFault(Fault::hangUp(), change.call);
    const int expected = change.make(*this);
    ASSERT_TRUE(runUntil([&] { return std::ranges::count(server.callNames(), change.call) == 2; }));
    finishTransfers();
    advance(0);

    const devserver::Player after = server.player();
    EXPECT_EQ(change.measure(after) - change.measure(before), expected);
    EXPECT_EQ(messages->count(kernel::KernelNotifications::AUTO_LOGOUT), 0);
    kernel::UserVO& user = *proxy<net::UserProxy>().userVO();
    EXPECT_EQ(user.getBalance(kernel::CurrencyE::FREE).amount(), after.balances.at("free"));
    EXPECT_EQ(user.getBalance(kernel::CurrencyE::PREMIUM).amount(), after.balances.at("premium"));
    EXPECT_EQ(user.level(), after.level);
}

INSTANTIATE_TEST_SUITE_P(Sturdiness, LostReplies, testing::ValuesIn(callsThatChangeThePlayer()),
                         [](const testing::TestParamInfo<Change>& row) {
                             std::string name = row.param.call;
                             std::ranges::replace(name, '/', '_');
                             return name;
                         });

/// A kind of record that the player's state lists: how the bootstrap holds it, how to add one more, and how many the
/// client took in.
struct Listed {
    const char* kind;
    std::function<int(const domain::BootstrapResponse&)> count;
    std::function<void(domain::BootstrapResponse&, int index)> add;
    std::function<std::size_t(support::NetFixture&)> taken;
};

void PrintTo(const Listed& listed, std::ostream* out) {
    *out << listed.kind;
}

int ceilingOf(std::string_view kind) {
    const auto ceilings = domain::replyCeilings();
    const auto ceiling = std::ranges::find(ceilings, kind, &domain::RecordCeiling::kind);
    if (ceiling == ceilings.end()) throw std::logic_error("No ceiling for " + std::string(kind));
    return ceiling->most;
}

const Listed LISTED_IN_THE_BOOTSTRAP[] = {
    {"Monster", [](const domain::BootstrapResponse& reply) { return reply.monsters_size(); },
     [](domain::BootstrapResponse& reply, int index) {
         domain::Monster& monster = *reply.add_monsters();
         monster.set_id(fmt::format("{}_Cindercub", 900'000 + index));
         monster.set_sku("Cindercub");
         monster.set_level(1);
         monster.set_current_health(10);
     },
     [](support::NetFixture& fixture) { return fixture.proxy<net::InventoryProxy>().monsters().size(); }},
    {"MonsterTrainingPoints", [](const domain::BootstrapResponse& reply) { return reply.training_points_size(); },
     [](domain::BootstrapResponse& reply, int index) {
         domain::MonsterTrainingPoints& points = *reply.add_training_points();
         points.set_sku(fmt::format("Unknown{}", index));
         points.set_points(1);
     },
     [](support::NetFixture& fixture) { return fixture.proxy<net::InventoryProxy>().trainingPoints().size(); }},
};

/// The bootstrap filled with records of a kind up to its ceiling, or one past it. One at the ceiling is taken in
/// whole; one past it is the server's fault, which logs the player out, and none of it reaches the game.
class OverfullReplies : public support::NetFixture, public testing::WithParamInterface<std::tuple<Listed, bool>> {
protected:
    OverfullReplies() { messages->watch(kernel::KernelNotifications::AUTO_LOGOUT); }
};

TEST_P(OverfullReplies, AreRefusedWholeAsTheServersFaultAndOnesAtTheCeilingAreTakenIn) {
    const Listed& listed = std::get<0>(GetParam());
    const bool past = std::get<1>(GetParam());
    const int records = ceilingOf(listed.kind) + (past ? 1 : 0);
    server.prepare(afterTutorial);
    server.injectFault(Fault::rewrite([&listed, records](const std::string& body) {
                           auto reply = domain::decode<domain::BootstrapResponse>(body);
                           for (int index = listed.count(reply); index < records; ++index) listed.add(reply, index);
                           return domain::encode(reply);
                       }),
                       "UserService/bootstrap");

    if (!past) {
        startUpCompletely();
        EXPECT_EQ(listed.taken(*this), static_cast<std::size_t>(records));
        EXPECT_EQ(messages->count(kernel::KernelNotifications::AUTO_LOGOUT), 0);
        return;
    }
    const std::string fault = fmt::format("more than {} records of the kind {}", records - 1, listed.kind);
    log.expect(fault);
    startUp();
    ASSERT_TRUE(runUntil([&] { return messages->count(kernel::KernelNotifications::AUTO_LOGOUT) > 0; }));
    EXPECT_TRUE(std::ranges::any_of(log.records(), [&](const kernel::LogVO& record) {
        return record.level.value() == kernel::LogLevelE::FATAL && record.message.find(fault) != std::string::npos;
    }));
    EXPECT_EQ(proxy<net::UserProxy>().bootstrap, nullptr);
    EXPECT_EQ(proxy<net::UserProxy>().userVO(), nullptr);
    EXPECT_EQ(listed.taken(*this), 0u);
}

INSTANTIATE_TEST_SUITE_P(Sturdiness, OverfullReplies,
                         testing::Combine(testing::ValuesIn(LISTED_IN_THE_BOOTSTRAP), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<Listed, bool>>& row) {
                             return std::string(std::get<0>(row.param).kind) +
                                    (std::get<1>(row.param) ? "_PastTheCeiling" : "_AtTheCeiling");
                         });

/// An error in place of the player's state, carrying fields that the schema does not list up to their ceiling or one
/// past it. One at the ceiling is heard as the error that it is; one past it is the server's fault, as any overfull
/// reply is, and nothing of it reaches the game.
class OverfullErrorReplies : public support::NetFixture, public testing::WithParamInterface<bool> {
protected:
    OverfullErrorReplies() { messages->watch(kernel::KernelNotifications::AUTO_LOGOUT); }
};

TEST_P(OverfullErrorReplies, AreRefusedAsTheServersFaultAndOnesAtTheCeilingAreHeard) {
    const bool past = GetParam();
    const int fields = ceilingOf(domain::UNLISTED_FIELD) + (past ? 1 : 0);
    domain::ErrorResponse error;
    error.set_type(domain::CONFIGURATION);
    error.set_reason("refused by the test");
    std::string body = domain::encode(error);
    // Field 30 as a varint, which the schema does not list.
    for (int field = 0; field < fields; ++field) body += "\xf0\x01\x01";
    server.prepare(afterTutorial);
    server.injectFault(Fault::answer(200, body, "application/x-protobuf"), "UserService/bootstrap");

    const std::string fault = fmt::format("more than {} records of the kind {}", fields - 1, domain::UNLISTED_FIELD);
    if (past) log.expect(fault);
    startUp();
    ASSERT_TRUE(runUntil([&] { return messages->count(kernel::KernelNotifications::AUTO_LOGOUT) > 0; }));
    EXPECT_EQ(messages->last(kernel::KernelNotifications::AUTO_LOGOUT).reason,
              past ? "Unknown Error Response" : "refused by the test");
    EXPECT_EQ(proxy<net::UserProxy>().bootstrap, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Sturdiness, OverfullErrorReplies, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& row) {
                             return row.param ? "PastTheCeiling" : "AtTheCeiling";
                         });

/// A reply that comes late in real time, as from a loaded machine or a distant server, is a healthy reply however late
/// it comes: the game's time stands still until it has come, so that the game hears it at the moment of the call, in a
/// repeatable run as in any other, and neither times the call out nor sends it again.
class LateReplies : public support::NetFixture {};

TEST_F(LateReplies, AreHeardAtTheMomentOfTheCallInEitherKindOfRun) {
    // Longer than a stalled call of the fault table used to hold the clock up before the client's time-out could run.
    constexpr std::chrono::milliseconds LATE{1'000};
    const Change purchase = callsThatChangeThePlayer().front();
    server.prepare(support::players::veteran);
    startUpCompletely();
    const auto clientCoins = [this] {
        return proxy<net::UserProxy>().userVO()->getBalance(kernel::CurrencyE::FREE).amount();
    };

    for (const bool inRepeatableRun : {false, true}) {
        SCOPED_TRACE(inRepeatableRun ? "in a repeatable run" : "in a run that waits for a condition");
        repeatable = inRepeatableRun;
        const int coinsBefore = server.player().balances.at("free");
        const auto callsBefore = std::ranges::count(server.callNames(), purchase.call);
        const auto calledAt = clock.time;
        server.injectFault(Fault::late(LATE), purchase.call);

        const int change = purchase.make(*this);
        ASSERT_TRUE(runUntil([&] { return clientCoins() == coinsBefore + change; }));
        EXPECT_EQ(clock.time, calledAt);
        EXPECT_EQ(server.player().balances.at("free"), coinsBefore + change);
        EXPECT_EQ(std::ranges::count(server.callNames(), purchase.call), callsBefore + 1);
    }
}

/// Sign-in replies that a broken or hostile server may give. The later calls reach the player only through the
/// cookie that the sign-in sets, so none of these signs anybody in.
struct HostileSignIn {
    const char* name;
    support::HttpServer::Reply reply;

    friend void PrintTo(const HostileSignIn& row, std::ostream* out) { *out << row.name; }
};

const std::map<std::string, std::string> SESSION_COOKIE = {{"Set-Cookie", "session=s1; Path=/; HttpOnly"}};

const HostileSignIn HOSTILE_SIGN_INS[] = {
    {"NoContent", {.status = 204, .headers = SESSION_COOKIE}},
    {"RedirectionWithoutTarget", {.body = "OK", .status = 302, .headers = SESSION_COOKIE}},
    {"WithoutCookie", {.body = "OK"}},
    {"CookieWithoutValue", {.body = "OK", .headers = {{"Set-Cookie", "session=; Path=/"}}}},
    {"Endless",
     {.body = std::string(std::size_t{64} * 1024, 'x'),
      .delivery = support::HttpServer::Reply::Delivery::Endless,
      .headers = SESSION_COOKIE}},
};

class HostileSignIns : public support::Journey, public testing::WithParamInterface<HostileSignIn> {};

TEST_P(HostileSignIns, EndInTheSignInsFailureAndNeverStartTheGame) {
    support::HttpServer signIn;
    signIn.serve("/auth", GetParam().reply);
    game.settings["authUrl"] = signIn.url("/auth?id={0}&lang={1}");

    game.startAs(afterTutorial);
    game.waitUntil([this] { return game.find("Unable to sign in!"); }, "the sign-in dialog");
    EXPECT_EQ(game.find<gui::SplashScreen>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(SignIn, HostileSignIns, testing::ValuesIn(HOSTILE_SIGN_INS),
                         [](const testing::TestParamInfo<HostileSignIn>& row) { return row.param.name; });

}  // namespace
