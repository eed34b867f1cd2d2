#include <httplib.h>
#include <sys/wait.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "devserver/RawConnection.h"
#include "domain/proto/bootstrap.pb.h"
#include "domain/proto/common.pb.h"
#include "support/Fixture.h"
#include "support/folders.h"
#include "support/server/TestServer.h"

using namespace domain;
using devserver::Fault;
using support::TestServer;
using testing::Contains;
using testing::HasSubstr;
using testing::StartsWith;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

/// Far more than the program needs to read the content and give up.
constexpr int PATIENCE_SECONDS = 30;
/// Far more than the server needs to answer any request on the loopback.
constexpr auto REPLY_PATIENCE = 3s;
constexpr auto INDEX = "/content/latest/latest.txt";

/// Waits in real time, for at most that patience, until the server's own threads have made the condition hold.
bool eventually(const std::function<bool()>& condition) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(PATIENCE_SECONDS);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::yield();
    }
    return true;
}

/// The memory that this process holds, as the system counts it.
std::size_t residentBytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) return std::stoul(line.substr(line.find_first_of("0123456789"))) << 10;
    }
    throw std::runtime_error("No VmRSS in /proc/self/status");
}

class ServerTest : public support::Fixture {
protected:
    httplib::Client client() const { return httplib::Client("127.0.0.1", server->port()); }

    std::string signIn(const std::string& identifier) {
        const auto reply = client().Get("/auth?id=" + identifier + "&lang=de&tO=3600");
        return text::split(reply->get_header_value("Set-Cookie"), ";").front();
    }

    httplib::Result post(const std::string& cookie, const std::string& name, const std::string& body,
                         const std::string& key = {}) {
        httplib::Headers headers{{"Cookie", cookie}};
        if (!key.empty()) headers.emplace("Idempotency-Key", key);
        return client().Post("/api/" + name + ".proto", headers, body, "application/x-protobuf");
    }

    BootstrapResponse bootstrap(const std::string& cookie) {
        return decode<BootstrapResponse>(post(cookie, "UserService/bootstrap", encode(BootstrapRequest()))->body);
    }

    httplib::Result rename(const std::string& cookie, const std::string& name, const std::string& key = {}) {
        IdRequest request;
        request.set_id(name);
        return post(cookie, "UserService/setName", encode(request), key);
    }

    httplib::Result buyOrbs(const std::string& cookie, const std::string& key) {
        IdRequest request;
        request.set_id("SmallOrbs");
        return post(cookie, "ShopService/buy", encode(request), key);
    }

    std::optional<TestServer> server{std::in_place, *this, tempFolder() / "players.db"};
};

TEST_F(ServerTest, TheSignInsCountryIsTheOneTheBootstrapReports) {
    const auto countryAfter = [&](const std::string& query) {
        const auto reply = client().Get("/auth?id=greek&lang=el&tO=7200" + query);
        const BootstrapResponse start = bootstrap(text::split(reply->get_header_value("Set-Cookie"), ";").front());
        return start.user().has_country_code() ? start.user().country_code() : "(none)";
    };
    EXPECT_EQ(countryAfter(""), "(none)");
    EXPECT_EQ(countryAfter("&country=GR"), "GR");
    // A sign-in without a country, or with something that is none, keeps the one the player has.
    EXPECT_EQ(countryAfter(""), "GR");
    EXPECT_EQ(countryAfter("&country=G%00"), "GR");
    EXPECT_EQ(countryAfter("&country=GRC"), "GR");
    EXPECT_EQ(countryAfter("&country=CY"), "CY");
}

TEST_F(ServerTest, ANewPlayerHasTheIntroAheadAndAMonsterInTheTeam) {
    const BootstrapResponse start = bootstrap(signIn("device"));

    EXPECT_EQ(start.person().id(), "1");
    EXPECT_EQ(start.user().login_count(), 1u);
    EXPECT_EQ(start.user().locale(), "de");
    EXPECT_THAT(start.user().stories(), Contains("Intro_0"));
    EXPECT_THAT(start.user().tutorials(), Contains("FirstFight"));
    EXPECT_EQ(start.user().mini_games_size(), 4);
    EXPECT_THAT(start.user().team(0).slots(), testing::ElementsAre(start.monsters(0).id()));
    EXPECT_EQ(start.monsters(0).max_health(), std::floor(3 * start.monsters(0).health_modifier() + 50));
    EXPECT_EQ(start.monsters(0).current_health(), start.monsters(0).max_health());
    EXPECT_EQ(start.continent().stages(0).id(), "1_1_1");
    // It is noon in Greenwich, and the player is an hour ahead.
    EXPECT_EQ(start.daily_bonus().delta_next_day(), 11u * 3600);
}

TEST_F(ServerTest, PlayersAreKeptApartAndSurviveARestartButSessionsDoNot) {
    server->prepare(support::players::veteran);
    const std::string cookie = signIn("ada");
    rename(cookie, "Ada'); --");
    const BootstrapResponse before = bootstrap(cookie);
    EXPECT_EQ(bootstrap(signIn("bob")).person().level(), 1u);

    server.reset();
    server.emplace(*this, tempFolder() / "players.db");

    for (const std::string& stale : {cookie, std::string()})
        EXPECT_EQ(decode<ErrorResponse>(rename(stale, "Eve")->body).type(), INVALID_SESSION);
    BootstrapResponse after = bootstrap(signIn("ada"));
    EXPECT_EQ(after.person().display_name(), "Ada'); --");
    after.mutable_user()->set_login_count(after.user().login_count() - 1);
    EXPECT_EQ(after.DebugString(), before.DebugString());
}

TEST_F(ServerTest, ServesTheContentAndNothingAroundIt) {
    EXPECT_EQ(client().Get("/content/latest/appVersion.txt?ac=0.5~1")->body, "android=1.0.0");
    EXPECT_THAT(client().Get("/content/latest/latest.txt")->body, HasSubstr("bootstrap "));
    EXPECT_EQ(client().Get("/content/assetsPackage.txt")->status, 200);

    for (const char* path : {"/content/../all/data/xml/universe.xml", "/content/%2e%2e/all/data/xml/universe.xml",
                             "/content/latest/../../../CMakeCache.txt", "/content//etc/passwd"})
        EXPECT_EQ(client().Get(path)->status, 404) << path;
}

TEST_F(ServerTest, UnreadableAndUnknownCallsGetAnErrorWithStatus200) {
    const std::string cookie = signIn("device");
    for (const auto& reply : {post(cookie, "UserService/setName", "\x0a\x7f"), post(cookie, "UserService/fly", "x")}) {
        EXPECT_EQ(reply->status, 200);
        EXPECT_EQ(decode<ErrorResponse>(reply->body).type(), INVALID_ARGUMENT);
    }
}

TEST_F(ServerTest, InjectedFaultsSpoilOneCallEach) {
    const std::string cookie = signIn("device");
    server->injectFault(Fault::fail(), "UserService/setName");
    server->injectFault(Fault::drop(), "UserService/setName");
    server->injectFault(Fault::error(AUTO_LOGOUT, "60"), "UserService/setName");

    EXPECT_EQ(bootstrap(cookie).person().id(), "1");
    EXPECT_EQ(rename(cookie, "Ada")->status, 500);
    EXPECT_FALSE(rename(cookie, "Ada"));
    EXPECT_EQ(decode<ErrorResponse>(rename(cookie, "Ada")->body).data(), "60");
    EXPECT_EQ(server->player().name, "Explorer");

    server->injectFault(Fault::stall());
    std::thread caller([&] { rename(cookie, "Ada"); });
    EXPECT_TRUE(eventually([&] { return server->stalledClientPorts().size() == 1; }));
    EXPECT_EQ(server->player().name, "Explorer");
    server->releaseStalled();
    EXPECT_THAT(server->stalledClientPorts(), testing::IsEmpty());
    caller.join();
    EXPECT_EQ(server->player().name, "Ada");
}

TEST_F(ServerTest, SpoiltRepliesFollowACallThatTookEffect) {
    const std::string cookie = signIn("device");
    rename(cookie, "Ada");
    const std::string whole = rename(cookie, "Abe")->body;
    server->injectFault(Fault::cutShort(), "UserService/setName");
    server->injectFault(Fault::garble(), "UserService/setName");

    EXPECT_EQ(rename(cookie, "Bob")->body.size(), whole.size() / 2);
    EXPECT_EQ(server->player().name, "Bob");
    const std::string garbled = rename(cookie, "Cyd")->body;
    EXPECT_EQ(garbled.size(), whole.size());
    EXPECT_NE(garbled, whole);
    EXPECT_EQ(server->player().name, "Cyd");
}

TEST_F(ServerTest, ACallThatComesAgainUnderItsKeyIsAnsweredAsBeforeAndCarriedOutOnce) {
    server->prepare(support::players::afterTutorial);
    const std::string ada = signIn("ada");
    const std::string first = buyOrbs(ada, "k1")->body;
    EXPECT_EQ(buyOrbs(ada, "k1")->body, first);
    server->injectFault(Fault::hangUp(), "ShopService/buy");
    EXPECT_FALSE(buyOrbs(ada, "k2"));
    const std::string second = buyOrbs(ada, "k2")->body;
    EXPECT_NE(second, first);
    EXPECT_EQ(buyOrbs(ada, "k2")->body, second);
    EXPECT_EQ(server->player().balances.at("free"), 500 - 2 * 90);

    // A key may not stand for another call, nor for the same call with another request.
    EXPECT_EQ(decode<ErrorResponse>(rename(ada, "Ada", "k1")->body).type(), INVALID_ARGUMENT);
    EXPECT_EQ(decode<ErrorResponse>(post(ada, "ShopService/buy", "", "k1")->body).type(), INVALID_ARGUMENT);
    EXPECT_EQ(server->player().name, "Explorer");

    // The keys of each player are their own, and only the latest are kept.
    for (int call = 0; call < 64; ++call) rename(ada, "Ada", "r" + std::to_string(call));
    buyOrbs(ada, "k1");
    EXPECT_EQ(server->player().balances.at("free"), 500 - 3 * 90);
    server->prepare(support::players::afterTutorial);
    buyOrbs(signIn("bob"), "k1");
    EXPECT_EQ(server->player().balances.at("free"), 500 - 90);
}

TEST_F(ServerTest, DownloadsAndTheSignInTakeFaultsByTheirNames) {
    const std::string index = client().Get("/content/latest/latest.txt")->body;
    server->injectFault(Fault::error(AUTO_LOGOUT), "content/latest/*.txt");
    server->injectFault(Fault::cutShort(), "content/latest/latest.txt");
    server->injectFault(Fault::hangUp(), "content/latest/latest.txt");
    server->injectFault(Fault::fail(), "auth");
    // A fault without a name waits for a game call.
    server->injectFault(Fault::fail());

    EXPECT_EQ(client().Get("/content/latest/latest.txt")->status, 403);
    EXPECT_EQ(client().Get("/content/latest/latest.txt")->body, index.substr(0, index.size() / 2));
    EXPECT_FALSE(client().Get("/content/latest/latest.txt"));
    EXPECT_EQ(client().Get("/content/latest/latest.txt")->body, index);
    EXPECT_EQ(client().Get("/auth?id=device&lang=en")->status, 500);
    const std::string cookie = signIn("device");
    EXPECT_EQ(rename(cookie, "Ada")->status, 500);
}

TEST_F(ServerTest, TricklingAndIdleConnectionsHoldUpNoOtherCaller) {
    constexpr int TRICKLING = 20;
    constexpr int IDLE = 16;
    constexpr auto TRICKLE_INTERVAL = 250ms;
    // Each attacker is cut off at the deadline; the attack itself ends a little later, whatever happens.
    const Clock::time_point opened = Clock::now();
    const Clock::time_point cutOff = opened + devserver::DevServer::REQUEST_DEADLINE + 1s;
    std::vector<RawConnection> attackers;
    for (int index = 0; index < TRICKLING + IDLE; ++index) attackers.emplace_back(server->port());
    for (int index = 0; index < TRICKLING; ++index)
        attackers[index].send("GET /content/latest/latest.txt HTTP/1.1\r\nX-Slow: ");

    // A byte more of the header each interval, from each attacker that the server has not yet cut off.
    std::thread trickle([&] {
        for (bool trickling = true; trickling && Clock::now() < cutOff + 1s;) {
            trickling = false;
            RawConnection* pacer = nullptr;
            for (int index = 0; index < TRICKLING; ++index) {
                if (attackers[index].answered()) continue;
                attackers[index].send("a");
                trickling = true;
                if (!pacer) pacer = &attackers[index];
            }
            if (pacer) pacer->answeredWithin(TRICKLE_INTERVAL);
        }
    });

    httplib::Client plain = client();
    plain.set_connection_timeout(1s);
    plain.set_read_timeout(1s);
    for (int request = 0; request < 3; ++request) {
        const Clock::time_point asked = Clock::now();
        const auto reply = plain.Get(INDEX);
        EXPECT_TRUE(reply && reply->status == 200) << request;
        EXPECT_LT(Clock::now() - asked, 1s) << request;
    }
    for (int index = 0; index < TRICKLING + IDLE; ++index) {
        const std::string reply = attackers[index].replyBy(cutOff);
        if (index < TRICKLING) {
            EXPECT_THAT(reply, StartsWith("HTTP/1.1 408 ")) << "trickling " << index;
        } else {
            EXPECT_EQ(reply, "") << "idle " << index;
        }
        EXPECT_TRUE(attackers[index].closedBy(cutOff)) << index;
    }
    trickle.join();
}

TEST_F(ServerTest, AHeadPastTheLimitIsRefusedAndItsMemoryGivenBack) {
    constexpr std::size_t FLOOD_BYTES = 32 << 20;
    constexpr std::size_t CHUNK_BYTES = 64 << 10;
    constexpr std::size_t MEMORY_MARGIN = 16 << 20;
    std::string manyLines;
    while (manyLines.size() < CHUNK_BYTES) manyLines += "X-Flood: " + std::string(90, 'a') + "\r\n";
    const std::vector<std::pair<std::string, std::string>> floods = {
        {"GET /content/latest/latest.txt HTTP/1.1\r\nX-Flood: ", std::string(CHUNK_BYTES, 'a')},
        {"GET /content/latest/latest.txt HTTP/1.1\r\n", manyLines}};

    const std::size_t before = residentBytes();
    for (const auto& [start, chunk] : floods) {
        RawConnection flood(server->port());
        flood.send(start);
        for (std::size_t sent = 0; sent < FLOOD_BYTES && !flood.answered() && flood.send(chunk);) sent += chunk.size();
        flood.endSending();
        EXPECT_THAT(flood.replyBy(Clock::now() + REPLY_PATIENCE), StartsWith("HTTP/1.1 431 ")) << start;
        EXPECT_TRUE(flood.closedBy(Clock::now() + REPLY_PATIENCE));
    }
    EXPECT_LT(residentBytes(), before + MEMORY_MARGIN);
    EXPECT_EQ(client().Get(INDEX)->status, 200);
}

TEST_F(ServerTest, MalformedLengthsAreRefused) {
    const std::vector<std::pair<std::string, std::string>> cases = {{"Content-Length: two", "400"},
                                                                    {"Content-Length: -1", "400"},
                                                                    {"Content-Length: 0\r\nContent-Length: 2", "400"},
                                                                    {"Content-Length: 2, 3", "400"},
                                                                    {"Content-Length: 2\r\nContent-Length: 2", "200"},
                                                                    {"Content-Length: 2", "200"}};
    for (const auto& [lengths, status] : cases) {
        RawConnection caller(server->port());
        caller.send("POST /api/UserService/bootstrap.proto HTTP/1.1\r\nHost: 127.0.0.1\r\n" + lengths + "\r\n\r\nab");
        EXPECT_THAT(caller.replyBy(Clock::now() + REPLY_PATIENCE), StartsWith("HTTP/1.1 " + status + " ")) << lengths;
    }
}

TEST_F(ServerTest, ARangeOutsideTheAnswerIsRefusedWithTheAnswersLength) {
    const std::size_t length = client().Get(INDEX)->body.size();
    const std::string size = std::to_string(length);
    struct Case {
        std::string path, range;
        int status;
        std::string contentRange;
    };
    const std::vector<Case> cases = {{INDEX, "bytes=999999-", 416, "bytes */" + size},
                                     {INDEX, "bytes=999999-1000000", 416, "bytes */" + size},
                                     {INDEX, "bytes=3-1", 416, "bytes */" + size},
                                     {INDEX, "bytes=0-3", 206, "bytes 0-3/" + size},
                                     {INDEX, "bytes=2-999999", 206, fmt::format("bytes 2-{}/{}", length - 1, length)},
                                     {"/auth?id=device&lang=en", "bytes=999-", 416, "bytes */2"}};
    for (const Case& asked : cases) {
        const auto reply = client().Get(asked.path, {{"Range", asked.range}});
        ASSERT_TRUE(reply) << asked.range;
        EXPECT_EQ(reply->status, asked.status) << asked.range;
        EXPECT_EQ(reply->get_header_value("Content-Range"), asked.contentRange) << asked.range;
    }
}

/// Those bytes of a large test file, whose pattern no whole number of pieces repeats.
std::string largeFileBytes(std::size_t from, std::size_t count) {
    std::string bytes(count, 0);
    for (std::size_t index = 0; index < count; ++index) bytes[index] = static_cast<char>((from + index) % 251);
    return bytes;
}

TEST_F(ServerTest, SlowReadersOfALargeDownloadHoldOnlyPiecesOfItInMemory) {
    constexpr std::size_t FILE_BYTES = 64 << 20;
    constexpr int READERS = 4;
    constexpr std::size_t MEMORY_MARGIN = 32 << 20;
    constexpr auto REQUEST = "GET /content/large.bin HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    const std::filesystem::path content = tempFolder() / "content";
    std::filesystem::create_directories(content / "server");
    std::filesystem::create_directory_symlink(support::buildFolder() + "/content/all", content / "all");
    std::ofstream(content / "server/large.bin", std::ios::binary) << largeFileBytes(0, FILE_BYTES);
    const devserver::DevServer large({.content = content});

    const std::size_t before = residentBytes();
    std::vector<RawConnection> readers;
    for (int index = 0; index < READERS; ++index) readers.emplace_back(large.port()).send(REQUEST);
    // Each reader has the start of its answer, so a worker is sending it the file, and reads no further for now.
    for (const RawConnection& reader : readers) ASSERT_TRUE(reader.answeredWithin(REPLY_PATIENCE));
    EXPECT_LT(residentBytes(), before + MEMORY_MARGIN);

    const std::string reply = readers.front().replyBy(Clock::now() + std::chrono::seconds(PATIENCE_SECONDS));
    const std::size_t bodyAt = reply.find("\r\n\r\n") + 4;
    ASSERT_EQ(reply.size() - bodyAt, FILE_BYTES);
    EXPECT_TRUE(std::string_view(reply).substr(bodyAt) == largeFileBytes(0, FILE_BYTES));

    // A range far into the file is read from its place; one past its end is refused with the file's length.
    httplib::Client caller("127.0.0.1", large.port());
    const auto part = caller.Get("/content/large.bin", {{"Range", "bytes=50000000-50000009"}});
    ASSERT_TRUE(part);
    EXPECT_EQ(part->status, 206);
    EXPECT_EQ(part->body, largeFileBytes(50'000'000, 10));
    const auto past = caller.Get("/content/large.bin", {{"Range", "bytes=67108864-"}});
    ASSERT_TRUE(past);
    EXPECT_EQ(past->status, 416);
    EXPECT_EQ(past->get_header_value("Content-Range"), "bytes */67108864");
}

TEST_F(ServerTest, EachKindOfFileIsServedWithItsRegisteredType) {
    const std::map<std::string, std::string> types = {{".atf", "application/octet-stream"},
                                                      {".mk", "application/octet-stream"},
                                                      {".mp3", "audio/mpeg"},
                                                      {".png", "image/png"},
                                                      {".zip", "application/zip"},
                                                      {".json", "application/json"},
                                                      {".xml", "application/xml"},
                                                      {".pex", "application/xml"},
                                                      {".clip", "application/xml"},
                                                      {".csv", "text/csv"},
                                                      {".txt", "text/plain"},
                                                      {".properties", "text/plain"}};
    const std::filesystem::path served = support::buildFolder() + "/content/server";
    std::map<std::string, std::filesystem::path> examples;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(served)) {
        if (entry.is_regular_file()) examples.emplace(entry.path().extension().string(), entry.path());
    }
    for (const auto& [extension, file] : examples) {
        const auto reply = client().Head("/content/" + std::filesystem::relative(file, served).string());
        ASSERT_TRUE(reply) << file;
        EXPECT_EQ(reply->get_header_value("Content-Type"), types.contains(extension) ? types.at(extension) : "none")
            << file;
    }
}

TEST_F(ServerTest, ATakenPortIsReported) {
    EXPECT_THROW(devserver::DevServer({.content = support::buildFolder() + "/content", .port = server->port()}),
                 std::runtime_error);

    // The program ends at once, saying where it could not listen, rather than waiting for ever.
    const std::string address = fmt::format("127.0.0.1:{}", server->port());
    const auto started = std::chrono::steady_clock::now();
    FILE* program = popen(fmt::format("timeout {} '{}/bin/quorbits-devserver' --port {} 2>&1", PATIENCE_SECONDS,
                                      support::buildFolder(), server->port())
                              .c_str(),
                          "r");
    ASSERT_TRUE(program);
    std::string said;
    std::array<char, 256> buffer{};
    while (fgets(buffer.data(), buffer.size(), program)) said += buffer.data();
    const int status = pclose(program);

    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << said;
    EXPECT_THAT(said, HasSubstr("Cannot listen on " + address));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(PATIENCE_SECONDS / 2));
}

}  // namespace
