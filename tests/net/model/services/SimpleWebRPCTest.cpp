/*
 * Checks how SimpleWebRPC carries service calls over HTTP: one at a time across its instances,
 * with lost calls sent again and unreadable replies turned into errors or failures. Generated
 * stubs send through it to a local server that can drop, stall or spoil an answer. The test's
 * network monitor records when calls begin and end, and the log and replies are collected in the
 * fixture. Time is read from and moved through the runtime, so waits of a minute can be compared
 * closely.
 */
#include "domain/codec.h"
#include "domain/proto/bootstrap.pb.h"
#include "domain/proto/common.pb.h"
#include "kernel/log/Logger.h"
#include "kernel/trellisk.h"
#include "kernel/utils/Net.h"
#include "net/model/services/SimpleWebRPC.h"
#include "platform/runtime/EventLoop.h"
#include "platform/runtime/LoadQueue.h"
#include "support/Fixture.h"
#include "support/HttpServer.h"

using domain::Reply;
using support::HttpServer;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

constexpr auto OPEN_CHEST = "/api/UserService/openChest.proto";
constexpr auto SET_NAME = "/api/UserService/setName.proto";
// The length is passed because the body contains a zero byte, at which a string built from the
// bare literal would end.
const HttpServer::Reply SUCCESS{.body = std::string("\x10\x00", 2)};
const HttpServer::Reply DROPPED{.body = "cut short", .delivery = HttpServer::Reply::Delivery::Dropped};

// A network monitor under the test's control. It notes the start of an interaction as "+key" and
// its end as "-key", and `online` decides what the transport learns about the network.
struct Monitor final : kernel::INetTransmitter {
    void status() override { onStatus.execute(online, online); }
    void initialize(display::Container&) override {}
    void addInteraction(const std::string& key) override { events.push_back("+" + key); }
    void removeInteraction(const std::string& key) override { events.push_back("-" + key); }
    bool hidden() const override { return false; }
    void setHidden(bool) override {}
    bool hasNet() const override { return online; }
    bool hasCSV(const std::string&) const override { return false; }
    bool avoidWlan() const override { return false; }
    void setAvoidWlan(bool) override {}
    void setBackground(bool) override {}

    bool online = true;
    std::vector<std::string> events;
};

class SimpleWebRPCTest : public support::Fixture {
protected:
    SimpleWebRPCTest() {
        kernel::Net::setTransmitterInstance(trellisk::ACCESS, monitor.get());
        kernel::Logger::instance().setup(unowned(
            [this](const kernel::LogVO& record) { log.push_back(record.level.toString() + " " + record.message); }));
        server.serve(OPEN_CHEST, SUCCESS);
        server.serve(SET_NAME, SUCCESS);
    }

    // Builds a new transport for every call of this helper, so calls on two results test what
    // transports share, and two calls on one result test what one remembers.
    Ref<domain::UserService> connect(bool mustReach = true, const std::string& environment = "quorbits") {
        auto stub = make<domain::UserService>();
        stub->sendFunction = make<net::SimpleWebRPC>(server.url("/api/"), environment, mustReach)->sendFunction();
        return stub;
    }

    // Waits for a reply beyond those already there, so call it before the loop has had a chance to
    // deliver the one you want. The reference points into `replies` and is void once another reply
    // makes the vector grow.
    const Reply& awaitReply() {
        const size_t before = replies.size();
        EXPECT_TRUE(runUntil([&] { return replies.size() > before; }, 600'000));
        return replies.at(before);
    }

    /// Lets the server receive a request for each of `waits`, and compares the time before each with its wait. The
    /// first wait runs from now.
    void expectWaitsForRequests(const std::vector<double>& waits) {
        // The clock stands still while a request is on its way, so a wait can only be made longer by the loop's turn.
        constexpr double SLACK_MS = 50;
        std::size_t received = server.requests().size();
        double last = runtime::now();
        for (std::size_t i = 0; i < waits.size(); ++i) {
            // The limit leaves room for the longest wait, 64 seconds. A failed assertion leaves
            // this helper but not the test that called it.
            ASSERT_TRUE(runUntil([&] { return server.requests().size() > received; }, 100'000)) << "wait " << i + 1;
            received = server.requests().size();
            EXPECT_NEAR(runtime::now() - last, waits[i], SLACK_MS) << "wait " << i + 1;
            last = runtime::now();
        }
    }

    const Reply& openChestAnswered(const HttpServer::Reply& answer, bool mustReach = true) {
        // Replaces the answer to one request; later ones get SUCCESS again, which is how a resend
        // gets through.
        server.serveOnce(OPEN_CHEST, answer);
        connect(mustReach)->openChest({}, keep);
        return awaitReply();
    }

    HttpServer server;
    Ref<Monitor> monitor = make<Monitor>();
    std::vector<std::string> log;
    std::vector<Reply> replies;
    domain::ResponseHandler keep = unowned([this](const Reply& reply) { replies.push_back(reply); });
};

TEST_F(SimpleWebRPCTest, PostsTheCallsOfAllTransportsOneAtATime) {
    domain::IdRequest request;
    request.set_id("2");
    connect()->openChest(request, keep);
    connect(true, "staging")->setName(request, keep);
    ASSERT_TRUE(runUntil([&] { return replies.size() == 2; }));

    const auto requests = server.requests();
    EXPECT_THAT(server.requestedPaths(), ElementsAre(OPEN_CHEST, SET_NAME));
    // The literal is split because a hex escape takes every hex digit that follows: "\x012" would
    // be a single escape instead of the length 1 and the character 2.
    EXPECT_EQ(requests[0].body,
              "\x0a\x01"
              "2");
    // The two transports differ in their environment: "quorbits" gets the plain content type,
    // "staging" one that also names the message type and carries a description of it.
    EXPECT_EQ(requests[0].contentType, "application/x-protobuf;charset=UTF-8");
    EXPECT_THAT(requests[1].contentType, HasSubstr(R"(messagetype="com.kavro.tindercrag.domain.IdRequest";desc=")"));
    EXPECT_TRUE(replies[0].as<domain::ResultResponse>()->has_result());

    const std::string key = "rpc#com.kavro.tindercrag.UserService.";
    // Each "-" comes before the next "+", so the second call did not begin until the first had
    // ended, although they belong to different transports.
    EXPECT_THAT(monitor->events, ElementsAre("+" + key + "openChest", "-" + key + "openChest", "+" + key + "setName",
                                             "-" + key + "setName"));
}

TEST_F(SimpleWebRPCTest, ResendsALostCallWithADoublingDelayAheadOfLaterCalls) {
    constexpr int LOSSES = 10;
    for (int loss = 0; loss < LOSSES; ++loss) server.serveOnce(OPEN_CHEST, DROPPED);
    const auto users = connect();
    users->openChest({}, keep);
    users->setName({}, keep);
    // The first wait is measured from the arrival of the first request, so that one must be in
    // before the measuring starts.
    ASSERT_TRUE(runUntil([&] { return server.requests().size() == 1; }));

    // From a quarter of a second up to 64 s, and the ceiling once more.
    expectWaitsForRequests({250, 500, 1'000, 2'000, 4'000, 8'000, 16'000, 32'000, 64'000, 64'000});
    ASSERT_TRUE(runUntil([&] { return replies.size() == 2; }, 600'000));
    // Ten losses and the success make eleven requests for the chest. setName was called before any
    // of the resends and still comes last, so a later call cannot overtake a lost one.
    std::vector<std::string> expected(LOSSES + 1, OPEN_CHEST);
    expected.emplace_back(SET_NAME);
    EXPECT_EQ(server.requestedPaths(), expected);
    EXPECT_THAT(log, ElementsAre("WARNING send service call 'com.kavro.tindercrag.UserService.openChest' 11 times"));
}

TEST_F(SimpleWebRPCTest, TheMonitorsRetryStartsTheWaitsAgainAndASuccessTheCountAsWell) {
    for (int loss = 0; loss < 3; ++loss) server.serveOnce(OPEN_CHEST, DROPPED);
    const auto users = connect();
    users->openChest({}, keep);
    ASSERT_TRUE(runUntil([&] { return server.requests().size() == 2; }));
    // Lets the second loss reach the transport, so that its wait of 500 ms is already running when
    // the monitor asks for a retry.
    finishTransfers();
    // The resend that is waiting keeps its wait; the one after it waits a quarter of a second again.
    monitor->onRetry.execute();
    // Without the retry these would be 500 and 1000. The number of sends is not reset by it, as
    // the "4 times" below shows.
    expectWaitsForRequests({500, 250});
    ASSERT_TRUE(runUntil([&] { return replies.size() == 1; }));
    EXPECT_THAT(log, ElementsAre("WARNING send service call 'com.kavro.tindercrag.UserService.openChest' 4 times"));

    server.serveOnce(OPEN_CHEST, DROPPED);
    users->openChest({}, keep);
    // Four requests belong to the first call, so the fifth is the first attempt of the second one.
    ASSERT_TRUE(runUntil([&] { return server.requests().size() == 5; }));
    expectWaitsForRequests({250});
    ASSERT_TRUE(runUntil([&] { return replies.size() == 2; }));
    // One loss and one success. Had the count gone on from the first call, the record would say
    // more than 2.
    EXPECT_THAT(log.back(), HasSubstr("2 times"));
}

TEST_F(SimpleWebRPCTest, EveryResendOfACallCarriesItsKeyAndEveryNewCallANewOne) {
    server.serveOnce(OPEN_CHEST, DROPPED);
    server.serveOnce(OPEN_CHEST, DROPPED);
    const auto users = connect();
    users->openChest({}, keep);
    users->setName({}, keep);
    ASSERT_TRUE(runUntil([&] { return replies.size() == 2; }));
    // Goes through a transport of its own, so a key must be new across transports as well as
    // within one.
    connect()->openChest({}, keep);
    awaitReply();

    std::vector<std::string> keys;
    for (const HttpServer::Request& request : server.requests()) keys.push_back(request.headers.at("Idempotency-Key"));
    ASSERT_EQ(keys.size(), 5u);
    EXPECT_THAT(keys[0], testing::MatchesRegex("[0-9a-f]{32}"));
    // Requests 0 to 2 are the chest call and its two resends, 3 is setName and 4 the second chest
    // call, which makes three different keys in five requests.
    EXPECT_THAT(keys, ElementsAre(keys[0], keys[0], keys[0], keys[3], keys[4]));
    EXPECT_EQ(std::set(keys.begin(), keys.end()).size(), 3u);
}

TEST_F(SimpleWebRPCTest, WithoutANetworkTheResendWaitsForTheMonitor) {
    monitor->online = false;
    server.serveOnce(OPEN_CHEST, DROPPED);
    connect()->openChest({}, keep);
    // Five seconds is far beyond the 250 ms after which a first resend would go out with a
    // network.
    EXPECT_FALSE(runUntil([&] { return !replies.empty(); }, 5'000));
    EXPECT_EQ(server.requests().size(), 1u);

    // Setting the queue to load by itself and resuming it lets the resend go, even though `online`
    // is still false here.
    kernel::Net::servicesQueue().setAutoLoad(true);
    kernel::Net::servicesQueue().resume();
    EXPECT_TRUE(awaitReply().as<domain::ResultResponse>());
}

TEST_F(SimpleWebRPCTest, ACallThatTheServerAnswersWhileTheGameIsInTheBackgroundIsSentOnce) {
    server.serveOnce(OPEN_CHEST, {.body = SUCCESS.body, .delivery = HttpServer::Reply::Delivery::Stalled});
    connect()->openChest({}, keep);
    ASSERT_TRUE(runUntil([&] { return server.requests().size() == 1; }));

    // The request has arrived but its answer is held back until the game is active again. The 145
    // seconds in between must not be taken for a loss, which would send the call twice.
    runtime::setActive(false);
    skip(145'000);
    runtime::setActive(true);
    server.releaseStalled();

    EXPECT_TRUE(awaitReply().as<domain::ResultResponse>());
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(SimpleWebRPCTest, AnErrorThatWouldAlsoReadAsTheExpectedReplyIsAnError) {
    // In protobuf 0x08 is the tag of field 1 as a varint, so this body sets that field to 0. The
    // reply must be read as an error of type UNKNOWN and not as a result.
    const Reply& reply = openChestAnswered({.body = std::string("\x08\x00", 2)});

    ASSERT_TRUE(reply.error());
    EXPECT_EQ(reply.error()->type(), domain::UNKNOWN);
    EXPECT_THAT(log, IsEmpty());
}

/// A reply that the client cannot read, and what the fatal record that it causes shows of its body.
struct UnreadableReply {
    const char* name;
    HttpServer::Reply reply;
    std::string excerpt;
    /// Whether the caller gets the transport's failure rather than an error reply.
    bool failure = false;

    // GoogleTest uses this to print a row; the name keeps a body of 30 MiB out of the output.
    friend void PrintTo(const UnreadableReply& row, std::ostream* out) { *out << row.name; }
};

std::string repeated(const std::string& part, int times) {
    std::string whole;
    for (int time = 0; time < times; ++time) whole += part;
    return whole;
}

// The spaces lengthen the page to 365 bytes, well over the 128 that an excerpt shows.
const std::string PORTAL_PAGE =
    "<!DOCTYPE html>\n<html><head><title>Hotel Aurora Wi-Fi</title></head>\n<body><form "
    "action=\"/login\" method=\"post\">Room number: <input name=\"room\"></form>" +
    std::string(200, ' ') + "</body></html>\n";
const std::string UNAVAILABLE_PAGE =
    "<html><body><h1>503 Service Unavailable</h1>\r\nNo server is available to handle this request.\r\n</body></html>";

// Bodies over 128 bytes are cut and say so, shorter ones are quoted whole. 30 << 20 is 31457280
// bytes, and 128 of them escaped as four characters each give 512, the longest excerpt here. In
// CutShort the length byte promises five bytes, but just "h" follows.
const UnreadableReply UNREADABLE_REPLIES[] = {
    {"HugeBinaryBody",
     {.body = std::string(std::size_t{30} << 20, '\xff')},
     "31457280 bytes, the first 128: \"" + repeated("\\xff", 128) + "\""},
    {"CutShort", {.body = "\x0a\x05\x68"}, R"(3 bytes: "\n\x05h")"},
    {"CaptivePortalPage",
     {.body = PORTAL_PAGE},
     R"(365 bytes, the first 128: "<!DOCTYPE html>\n<html><head><title>Hotel Aurora Wi-Fi</title></head>\n<body>)"
     R"(<form action=\"/login\" method=\"post\">Room number: <inp")"},
    {"ErrorStatusBody",
     {.body = UNAVAILABLE_PAGE, .status = 503},
     R"(108 bytes: "<html><body><h1>503 Service Unavailable</h1>\r\nNo server is available to handle this request.)"
     R"(\r\n</body></html>")",
     true},
};

class UnreadableReplies : public SimpleWebRPCTest, public testing::WithParamInterface<UnreadableReply> {};

TEST_P(UnreadableReplies, AreFatalWithAShortEscapedExcerptAndTheirSize) {
    const UnreadableReply& row = GetParam();
    const Reply& reply = openChestAnswered(row.reply);
    // A failure has neither message nor error, whereas an unreadable body under a good status
    // reaches the caller as an error reply. With status 503 the row expects the former.
    EXPECT_EQ(reply.message() == nullptr, row.failure);
    EXPECT_EQ(reply.error() != nullptr, !row.failure);

    ASSERT_EQ(log.size(), 1u);
    EXPECT_THAT(log[0],
                testing::StartsWith("FATAL service call com.kavro.tindercrag.UserService.openChest leads into: "));
    EXPECT_THAT(log[0], testing::EndsWith(" === " + row.excerpt));
    // Keeps the record small whatever the size of the body, with the 512 characters of the binary
    // excerpt as the hardest case.
    EXPECT_LT(log[0].size(), 1024u);
}

// The names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(SimpleWebRPCTest, UnreadableReplies, testing::ValuesIn(UNREADABLE_REPLIES),
                         [](const testing::TestParamInfo<UnreadableReply>& row) { return row.param.name; });

TEST_F(SimpleWebRPCTest, ABootstrapReplyNeedsARealPerson) {
    // An id of "0" or an empty one decodes without trouble, yet the caller must get an error in
    // place of the response.
    for (const auto& [personId, accepted] : {std::pair{"7", true}, {"0", false}, {"", false}}) {
        domain::BootstrapResponse response;
        response.mutable_person()->set_id(personId);
        server.serveOnce("/api/UserService/bootstrap.proto", {.body = domain::encode(response)});
        connect()->bootstrap({}, keep);

        EXPECT_EQ(awaitReply().error() == nullptr, accepted) << personId;
    }
}

TEST_F(SimpleWebRPCTest, ATransportThatNeedNotReachGivesUpQuietly) {
    // With mustReach false a dropped call is not sent again; the caller gets a reply without a
    // message straight away.
    EXPECT_FALSE(openChestAnswered(DROPPED, false).message());
    EXPECT_TRUE(openChestAnswered({.body = "<html>"}, false).error());

    // One request for each call proves that nothing was resent. The unreadable page leaves no
    // fatal record either, and the monitor hears of neither call.
    EXPECT_EQ(server.requests().size(), 2u);
    EXPECT_THAT(log, IsEmpty());
    EXPECT_THAT(monitor->events, IsEmpty());
}

}  // namespace
