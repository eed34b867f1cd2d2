/*
 * Runs loads against a test server whose replies can be late, chunked, dropped, stalled or
 * endless, and checks what is reported, stored and left behind. The get method only prepares a
 * load whose callbacks write into notes, while fetch also starts one and waits for its transfer.
 * The clock is moved by hand, but bytes travel in real time. Tests of time limits therefore step
 * over many seconds at once, and where progress matters they wait for bytes before each step.
 */
#include <thread>

#include "platform/runtime/EventLoop.h"
#include "platform/runtime/HttpClient.h"
#include "platform/runtime/LoadQueue.h"
#include "support/Fixture.h"
#include "support/HttpServer.h"

namespace runtime {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using Cause = LoadFailure::Cause;
using Delivery = support::HttpServer::Reply::Delivery;

class LoadTest : public support::Fixture {
protected:
    // The path doubles as the load's name, so notes read "open /a". The load is not started: the
    // caller starts it or puts it in a queue.
    Ref<Load> get(const std::string& path) {
        const auto load = make<Load>(HttpRequest{.url = server.url(path)}, path);
        load->onOpen = note("open ");
        load->onComplete = note("done ");
        load->onFail = note("fail ");
        return load;
    }

    // Sets no callbacks; the caller reads the outcome from the finished load, whether it succeeded
    // or failed.
    Ref<Load> fetch(HttpRequest request) {
        const auto load = make<Load>(std::move(request));
        load->start();
        finishTransfers();
        return load;
    }

    Callback<Load&> note(std::string what) {
        return unowned([this, what](const Load& load) { notes.push_back(what + load.name()); });
    }

    /// Waits, without time passing, until more of the reply has come.
    static void awaitMoreBytes(const Load& load) {
        const std::int64_t before = load.bytesLoaded();
        // Measured on the real clock, because the test's clock stands still in this loop. After
        // ten seconds without new bytes it returns all the same, and the caller is not told.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (load.bytesLoaded() == before && std::chrono::steady_clock::now() < giveUp) {
            HttpClient::instance().moveQuietly();
            std::this_thread::yield();
        }
    }

    // Lists whatever the folder holds, so that a partial download left behind would show up beside
    // the expected file.
    static std::vector<std::string> storedFiles(const std::string& folder) {
        std::vector<std::string> paths;
        for (const File& file : File::inStorage(folder).list()) paths.push_back(file.path());
        return paths;
    }

    support::HttpServer server;
    std::vector<std::string> notes;
};

TEST_F(LoadTest, APostCarriesItsBytesAndTheCookieOfAnEarlierReply) {
    server.serve("/login", {.headers = {{"Set-Cookie", "id=42; Path=/"}}});
    // The s suffix keeps the zero byte and what follows it; a plain literal would end there when
    // made into a string.
    server.serve("/call", {.body = "re\0ply"s});

    const auto login = fetch({.url = server.url("/login")});
    const auto call = fetch({.url = server.url("/call"), .body = "a\0b"s, .contentType = "application/x-test"});

    EXPECT_THAT(login->cookiesSet(), ElementsAre("id"));
    // Only cookies that the reply itself sets are named, not the one that was sent with the
    // request.
    EXPECT_THAT(call->cookiesSet(), testing::IsEmpty());
    EXPECT_EQ(call->content(), "re\0ply"s);
    const auto request = server.requests().at(1);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.body, "a\0b"s);
    EXPECT_EQ(request.contentType, "application/x-test");
    EXPECT_EQ(request.cookie, "id=42");
    // Waiting for transfers does not move the test's clock.
    EXPECT_EQ(now(), 0);
}

TEST_F(LoadTest, ARequestCarriesItsOwnHeadersAndRefusesOnesThatWouldBreakTheLine) {
    server.serve("/call", {});
    const std::pair<std::string, std::string> key{"X-Call", "k1"};
    fetch({.url = server.url("/call"), .headers = {key}});
    // With a body and a content type of its own, the request must still carry the added header,
    // and the other way round.
    fetch({.url = server.url("/call"), .body = "x", .contentType = "text/plain", .headers = {key}});

    for (const auto& request : server.requests()) EXPECT_EQ(request.headers.at("X-Call"), "k1") << request.method;
    EXPECT_EQ(server.requests().at(1).contentType, "text/plain");
    // A line break in the value would begin a header of its own, a colon would end the name early,
    // and a name must not be empty. The refusal comes when the load is made, before anything is
    // sent.
    for (const auto& [name, value] : {std::pair{"X-Call", "k\r\nX-Other: 1"}, {"X-Call: 1", ""}, {"", "v"}}) {
        EXPECT_THROW(make<Load>(HttpRequest{.url = server.url("/call"), .headers = {{name, value}}}),
                     std::invalid_argument)
            << name;
    }
}

TEST_F(LoadTest, ProgressKnowsTheTotalOnlyWhenTheServerStatesIt) {
    // A chunked reply states no length, so its total stays 0.
    for (const auto& [delivery, total] : {std::pair{Delivery::Whole, 500'000}, {Delivery::Chunked, 0}}) {
        server.serve("/file", {.body = std::string(500'000, 'x'), .delivery = delivery});
        std::set<std::int64_t> totals;
        const auto load = get("/file");
        load->onProgress = unowned([&](const Load& running) { totals.insert(running.bytesTotal()); });
        load->start();
        finishTransfers();
        // The set gathers the total seen at every progress call, so a single element means that it
        // never changed on the way.
        EXPECT_THAT(totals, ElementsAre(total));
        EXPECT_EQ(load->progress(), 1);
    }
}

TEST_F(LoadTest, FailuresNameTheirCause) {
    server.serve("/dropped", {.body = "half of this", .delivery = Delivery::Dropped});
    server.serve("/error", {.body = "sorry", .status = 500});

    // The failure's text goes straight from the path to the colon, without the query, which may
    // hold things that do not belong in a log.
    const LoadFailure dropped = fetch({.url = server.url("/dropped?id=secret")})->failure();
    EXPECT_EQ(dropped.cause, Cause::InputOutput);
    EXPECT_THAT(dropped.text, testing::StartsWith(server.url("/dropped: ")));
    // A reply cut short gives no body, though some of it came; an error status below keeps the
    // body that the server sent with it.
    EXPECT_FALSE(dropped.body);

    const LoadFailure error = fetch({.url = server.url("/error")})->failure();
    EXPECT_EQ(error.cause, Cause::Status);
    EXPECT_EQ(error.body, "sorry");

    EXPECT_EQ(fetch({.url = "file:///etc/passwd"})->failure().cause, Cause::Security);
}

TEST_F(LoadTest, ThirtySecondsWithoutProgressCountAsALostConnection) {
    server.serve("/stalled", {.delivery = Delivery::Stalled});
    const auto load = get("/stalled");
    load->start();

    // The limit is exact: 10 ms short of 30,000 nothing has failed, and the next 10 ms bring the
    // failure.
    advance(29'990);
    EXPECT_THAT(notes, ElementsAre("open /stalled"));
    advance(10);
    EXPECT_THAT(notes, ElementsAre("open /stalled", "fail /stalled"));
    EXPECT_EQ(load->failure().cause, Cause::InputOutput);
}

TEST_F(LoadTest, AReplyHeldInMemoryStopsAtTheCapAndOneToAFileDoesNot) {
    // One byte over the cap, the smallest reply that has to be refused in memory.
    const auto tooLarge = static_cast<std::size_t>(Load::MAX_HELD_BYTES + 1);
    server.serve("/endless", {.body = std::string(std::size_t{64} * 1024, 'x'), .delivery = Delivery::Endless});
    server.serve("/large", {.body = std::string(tooLarge, 'x')});

    for (const char* path : {"/endless", "/large"}) {
        const auto held = fetch({.url = server.url(path)});
        EXPECT_EQ(held->failure().cause, Cause::TooLarge) << path;
        EXPECT_LE(held->bytesLoaded(), Load::MAX_HELD_BYTES) << path;
    }

    const File file = File::inStorage("packs/large.zip");
    const auto saved = fetch({.url = server.url("/large"), .saveTo = file});
    // An empty text means no failure; comparing the text rather than a flag prints the reason if
    // there is one.
    EXPECT_EQ(saved->failure().text, "");
    EXPECT_EQ(saved->bytesLoaded(), tooLarge);
    // The bytes went to the file and are not held in memory as well.
    EXPECT_TRUE(saved->content().empty());
    EXPECT_EQ(std::filesystem::file_size(file.nativePath()), tooLarge);
}

TEST_F(LoadTest, ADownloadReplacesItsFileOnlyOnceItHasComeWhole) {
    const File file = File::inStorage("packs/a.zip");
    ASSERT_TRUE(file.write("old"));
    server.serve("/dropped", {.body = "half of this", .delivery = Delivery::Dropped});
    server.serve("/error", {.body = "sorry", .status = 500});
    server.serve("/stalled", {.delivery = Delivery::Stalled});
    server.serve("/whole", {.body = "new"});

    // Three ways to end early follow, a dropped connection, an error status and a cancelled load,
    // and each must leave the old file as it was.
    EXPECT_EQ(fetch({.url = server.url("/dropped"), .saveTo = file})->failure().cause, Cause::InputOutput);
    EXPECT_EQ(fetch({.url = server.url("/error"), .saveTo = file})->failure().body, "sorry");
    const auto cancelled = make<Load>(HttpRequest{.url = server.url("/stalled"), .saveTo = file});
    cancelled->start();
    advance(100);
    cancelled->cancel();
    EXPECT_EQ(file.read(), "old");
    // The file stands alone in its folder, so the attempts above left no partial download there.
    EXPECT_THAT(storedFiles("packs"), ElementsAre(file.path()));

    const auto whole = fetch({.url = server.url("/whole"), .saveTo = file});
    EXPECT_EQ(whole->bytesLoaded(), 3);
    EXPECT_EQ(file.read(), "new");
    EXPECT_THAT(storedFiles("packs"), ElementsAre(file.path()));

    // The package cannot be written, nor can a folder where a file stands.
    for (const File& unwritable : {File::inPackage("a.zip"), file.resolve("inner.zip")}) {
        const LoadFailure failure = fetch({.url = server.url("/whole"), .saveTo = unwritable})->failure();
        EXPECT_EQ(failure.cause, Cause::Storage) << unwritable.url();
        EXPECT_THAT(failure.text, testing::HasSubstr(unwritable.url()));
    }
}

TEST_F(LoadTest, AReplyThatNeverEndsFailsAtItsDeadlineThoughItNeverStalls) {
    // Steps shorter than the stall limit, each of which sees new bytes.
    constexpr double STEP_MS = 20'000;
    server.serve("/trickle", {.body = "x", .delivery = Delivery::Endless, .pause = std::chrono::milliseconds(1)});
    const std::pair<std::optional<File>, Clock::Duration> cases[] = {
        {std::nullopt, Load::HELD_DEADLINE},
        {File::inStorage("packs/trickled.zip"), Load::SAVED_DEADLINE},
    };
    for (const auto& [saveTo, deadline] : cases) {
        SCOPED_TRACE(saveTo ? "to a file" : "in memory");
        notes.clear();
        const auto trickled = make<Load>(HttpRequest{.url = server.url("/trickle"), .saveTo = saveTo}, "/trickle");
        trickled->onOpen = note("open ");
        trickled->onFail = note("fail ");
        trickled->start();

        const double deadlineMs = std::chrono::duration<double, std::milli>(deadline).count();
        // Stops one step short of the deadline. Were it 60,000, the loop would step to 20,000 and
        // 40,000, and the step after it would reach 60,000.
        for (double passed = STEP_MS; passed < deadlineMs; passed += STEP_MS) {
            // Without new bytes between them, two steps would make 40 seconds of silence, and the
            // load would fail as stalled instead.
            awaitMoreBytes(*trickled);
            advance(STEP_MS);
        }
        EXPECT_THAT(notes, ElementsAre("open /trickle"));
        awaitMoreBytes(*trickled);
        advance(STEP_MS);
        EXPECT_THAT(notes, ElementsAre("open /trickle", "fail /trickle"));
        EXPECT_EQ(trickled->failure().cause, Cause::InputOutput);
        // A stall has the same cause, so only the text tells that it was the deadline that ended
        // the load.
        EXPECT_THAT(trickled->failure().text, testing::HasSubstr("no end within"));
        EXPECT_THAT(storedFiles("packs"), testing::IsEmpty());
    }
}

TEST_F(LoadTest, TimeThatTheLoopDidNotWatchIsNoStall) {
    server.serve("/stalled", {.delivery = Delivery::Stalled});
    for (const bool inBackground : {true, false}) {
        SCOPED_TRACE(inBackground ? "in the background" : "held up in the foreground");
        notes.clear();
        const auto load = get("/stalled");
        load->start();
        advance(0);

        // The clock jumps in one step, as after the application was suspended.
        setActive(!inBackground);
        // Far more than the 30 seconds allowed without progress, yet the load goes on, because the
        // loop did not run in between.
        skip(145'000);
        setActive(true);
        EXPECT_THAT(notes, ElementsAre("open /stalled"));

        // The full 30 seconds are counted from here, so the jump used up none of them.
        advance(30'000);
        EXPECT_THAT(notes, ElementsAre("open /stalled", "fail /stalled"));
    }
}

TEST_F(LoadTest, ARepeatableRunHearsEveryAnswerAtTheFirstTurnAndInTheOrderOfTheLoads) {
    server.serve("/slow", {.delivery = Delivery::Late, .pause = std::chrono::milliseconds(200)});
    server.serve("/fast", {});
    repeatable = true;
    const auto slow = get("/slow");
    slow->onComplete =
        unowned([this](const Load& load) { notes.push_back(fmt::format("done {} at {}", load.name(), now())); });
    slow->start();
    get("/fast")->start();

    advance(1000);
    // The server holds /slow back for 200 ms of real time, but the clock still says 0 when it is
    // heard. Started first, it is also heard first, though /fast can be answered sooner.
    EXPECT_THAT(notes, ElementsAre("open /slow", "done /slow at 0", "open /fast", "done /fast"));
}

TEST_F(LoadTest, OnlyAReplyThatTheServerHoldsBackLetsTimeGoOnAndOneThatNeverComesFailsTheTestByName) {
    server.serve("/held", {.delivery = Delivery::Stalled});
    server.serve("/late", {.delivery = Delivery::Late, .pause = std::chrono::seconds(10)});
    for (const bool inRepeatableRun : {false, true}) {
        SCOPED_TRACE(inRepeatableRun ? "in a repeatable run" : "in a run that waits for a condition");
        repeatable = inRepeatableRun;
        notes.clear();
        get("/held")->start();
        // A stalled reply is one that the server says it holds back, so the clock may move on to
        // the 30-second limit; 31,000 leaves room for that.
        EXPECT_TRUE(runUntil([this] { return notes.size() == 2; }, 31'000));
        EXPECT_THAT(notes, ElementsAre("open /held", "fail /held"));

        // Shorter than the 10 seconds that the server waits, so the wait for /late is given up
        // long before its reply.
        hangLimit = std::chrono::milliseconds(100);
        const auto late = get("/late");
        late->start();
        EXPECT_THAT(
            [this] {
                // The exception may come from either call, and has to name the address that was
                // waited for.
                advance(0);
                finishTransfers();
            },
            testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(server.url("/late"))));
        // The load is still open after the exception and must not reach into the next round, which
        // also needs a longer limit again.
        late->cancel();
        hangLimit = std::chrono::seconds(60);
    }
}

TEST_F(LoadTest, ARequestThatArrivesAsItsReplyIsHeldBackIsSeenBeforeTimeGoesOn) {
    server.serve("/held", {.delivery = Delivery::Stalled});
    get("/held")->start();
    bool firstLook = true;
    // The first look finds nothing, and the server takes the request and holds its reply back right after it, which a
    // loaded machine may do at any moment.
    const auto arrived = [&] {
        // Taken before the wait below, so the first look answers false even though the request has
        // arrived by the time it returns.
        const bool seen = !server.requests().empty();
        if (std::exchange(firstLook, false)) {
            while (server.requests().empty()) {
                HttpClient::instance().moveQuietly();
                std::this_thread::yield();
            }
        }
        return seen;
    };

    ASSERT_TRUE(runUntil(arrived));
    // Had the loop trusted that outdated answer and moved time for the held reply, the clock would
    // no longer be at 0.
    EXPECT_EQ(runtime::now(), 0);
}

TEST_F(LoadTest, AQueueIsSerialAndCanBePausedAndReorderedFromACallback) {
    for (const auto* path : {"/b", "/c"}) server.serve(path, {});
    LoadQueue& queue = LoadQueue::named("q", 1, true);
    queue.onAllDone.add(unowned([this] { notes.push_back("all done"); }));
    const auto first = get("/a");
    // The server has no /a, so this load fails, and the queue is paused from inside its own
    // callback with /b still waiting.
    first->onFail = unowned([&] { queue.pause(); });
    queue.append(*first);
    queue.append(*get("/b"));
    EXPECT_TRUE(notes.empty());
    finishTransfers();

    // The name finds the queue made above. The new load goes ahead of /b, and the queue stays
    // paused and serial despite the other arguments.
    LoadQueue::named("q", 5, false).prepend(*get("/c"));
    finishTransfers();
    EXPECT_THAT(notes, ElementsAre("open /a"));

    queue.resume();
    finishTransfers();
    // "all done" comes only when the queue has run empty, not when it was paused.
    EXPECT_THAT(notes, ElementsAre("open /a", "open /c", "done /c", "open /b", "done /b", "all done"));
}

TEST_F(LoadTest, AQueueDisposedInsideItsOwnCallbackFallsSilentAndGoes) {
    server.serve("/a", {});
    server.serve("/b", {.delivery = Delivery::Stalled});
    auto queue = make<LoadQueue>(2, false);
    // Watches the queue without keeping it alive, to show at the end that it is gone.
    const Weak<LoadQueue> watched = queue;
    Ref<Load> first = get("/a");
    // The exchange empties the test's own reference first, so the last one held here goes while
    // the queue is still inside this callback.
    first->onComplete = unowned([&] { std::exchange(queue, nullptr)->dispose(); });
    // The list's temporary references end with the loop, after which the test itself holds none of
    // the loads.
    for (const Ref<Load>& load : {std::exchange(first, nullptr), get("/b"), get("/c")}) queue->append(*load);
    finishTransfers();
    // Made with false, the queue starts nothing until it is told to.
    EXPECT_TRUE(notes.empty());

    queue->start();
    finishTransfers();

    // Whether /b opens before /a is done depends on real timing, so both outcomes pass. /c must
    // never open, as both places were taken until the queue was disposed.
    EXPECT_THAT(notes, testing::IsSubsetOf({"open /a", "open /b"}));
    EXPECT_FALSE(watched);
    EXPECT_FALSE(core::liveObjectsByClass().contains("Load"));
}

}  // namespace
}  // namespace runtime
