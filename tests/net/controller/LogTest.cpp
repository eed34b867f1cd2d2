/*
 * Sends log records to the kernel and checks what reaches the test server as uploads, how often
 * and at what pace. A test queues faults for the upload call first and then logs a record, so that
 * the first attempts meet those faults. The clock moves through advance and the requests through
 * finishTransfers, which is why a resend needs both, in that order. Since dropped requests are
 * counted too, the number of uploads is the number of attempts.
 */
#include "domain/proto/common.pb.h"
#include "kernel/combat/BattleLog.h"
#include "kernel/log/LogVO.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/startup/Versions.h"
#include "support/net/NetFixture.h"

using devserver::Fault;
using kernel::KernelNotifications;
using kernel::LogLevelE;
using kernel::LogVO;
using testing::EndsWith;
using testing::IsEmpty;
using testing::StartsWith;

namespace {

constexpr auto UPLOAD = "UserService/log";
// The wait between a failed upload and the next attempt. The tests pin it from both sides: nothing
// is sent after 1233, and the resend comes at 1234.
constexpr int RESEND_DELAY = 1'234;

/// The net module before the player's state has arrived, which uploads what is logged.
class LogTest : public support::NetFixture {
protected:
    // The version is set before start-up and comes back in each upload's stack trace as "android:
    // 1.2.3".
    LogTest() {
        kernel::Versions::APP = "1.2.3";
        messages->watch(KernelNotifications::AUTO_LOGOUT);
        server.prepare(support::players::newcomer);
        startUp();
        finishTransfers();
    }

    // On return the first attempt is over, but a resend is still waiting for its delay.
    void logRecord(LogLevelE level, const std::string& message) {
        messages->sendKernel(KernelNotifications::LOG, LogVO(level, "test.Source", message));
        finishTransfers();
    }

    std::vector<domain::LogRequest> uploads() const { return server.requestsTo<domain::LogRequest>(UPLOAD); }

    /// Lets the uploads go on until no new one comes for a while, and returns the waits before each after the first.
    std::vector<double> waitsBetweenUploads() {
        // About eight times the resend delay, so a silence of this length means that sending has
        // ended.
        constexpr double LONGER_THAN_A_RESEND = 10'000;
        std::vector<double> waits;
        std::size_t seen = uploads().size();
        // The first wait is measured from this call, so it should come right after logRecord, when
        // the first attempt has just been made.
        double last = runtime::now();
        while (runUntil([&] { return uploads().size() > seen; }, LONGER_THAN_A_RESEND)) {
            seen = uploads().size();
            waits.push_back(runtime::now() - last);
            last = runtime::now();
        }
        return waits;
    }
};

TEST_F(LogTest, WarningsAndWorseAreUploadedWithTheClientsVersion) {
    logRecord(LogLevelE::DEBUG, "only for the debug output");
    EXPECT_THAT(uploads(), IsEmpty());

    logRecord(LogLevelE::ERROR, "a file was unreadable");
    ASSERT_EQ(uploads().size(), 1);
    // Taken as a copy, because uploads() returns a temporary list that is gone after this line.
    const domain::LogRequest upload = uploads().at(0);
    EXPECT_EQ(upload.level(), domain::LogRequest::ERROR);
    EXPECT_EQ(upload.logger_name(), "test.Source");
    EXPECT_EQ(upload.stack_trace(), "android: 1.2.3");
    EXPECT_EQ(messages->count(KernelNotifications::AUTO_LOGOUT), 0);
}

// The record's own message becomes the reason of the logout, and the record is still uploaded.
TEST_F(LogTest, AFatalRecordEndsTheGameWithoutDetailsForAnUnknownPlayer) {
    logRecord(LogLevelE::FATAL, "the scene broke");

    ASSERT_EQ(messages->count(KernelNotifications::AUTO_LOGOUT), 1);
    const kernel::AutoLogOutVO logout = messages->last(KernelNotifications::AUTO_LOGOUT);
    EXPECT_FALSE(logout.showDetails);
    EXPECT_EQ(logout.reason, "the scene broke");
    EXPECT_EQ(uploads().size(), 1);
}

TEST_F(LogTest, ARecordThatDoesNotGetThroughIsSentAgainLater) {
    server.injectFault(Fault::drop(), UPLOAD);
    logRecord(LogLevelE::WARNING, "first try");
    advance(RESEND_DELAY - 1);
    finishTransfers();
    EXPECT_EQ(uploads().size(), 1);

    advance(1);
    finishTransfers();
    ASSERT_EQ(uploads().size(), 2);
    EXPECT_EQ(uploads().at(1).message(), "first try");
}

TEST_F(LogTest, ARecordStaysWithinItsCeilingWhateverItIsMadeOf) {
    // Two bytes a letter, so that a cut in the middle of one would show.
    std::string message;
    for (int letter = 0; letter < 1'000'000; ++letter) message += "\u00e4";
    const std::string line(100, '-');
    // Each line adds its 100 bytes and a line break, so 10,000 lines make the 1,010,000 bytes
    // named in the cut mark. The version at the head of the stack trace is not part of that
    // figure.
    for (int lines = 0; lines < 10'000; ++lines) kernel::BattleLog::instance().addToLog(line, 0);
    logRecord(LogLevelE::WARNING, message);

    ASSERT_EQ(uploads().size(), 1);
    const domain::LogRequest upload = uploads().at(0);
    // The ceiling holds for the three texts together and in bytes, not for each text or in
    // letters.
    EXPECT_LE(upload.logger_name().size() + upload.message().size() + upload.stack_trace().size(), LogVO::MAX_BYTES);
    EXPECT_THAT(upload.message(), StartsWith("\u00e4\u00e4"));
    EXPECT_THAT(upload.message(), EndsWith(" [cut from 2000000 bytes]"));
    // The letters contain no space, so the first one found belongs to the cut mark and what
    // precedes it is the kept text.
    const std::string kept = upload.message().substr(0, upload.message().find(' '));
    EXPECT_EQ(text::fromCodePoints(text::toCodePoints(kept)), kept) << "A letter was cut in two.";
    EXPECT_THAT(upload.stack_trace(), StartsWith("android: 1.2.3\n\n" + line + "\n" + line));
    EXPECT_THAT(upload.stack_trace(), EndsWith(" [cut from 1010000 bytes]"));
}

// The first record takes 26 attempts, 25 dropped and one answered, which makes 25 waits. The
// second fails 26 times and is given up, which brings the total to 52. After that even a new
// record is not uploaded.
TEST_F(LogTest, UploadsFailingInARowAreSentAgainAtAnEvenPaceUntilTheTwentySixthEndsThem) {
    const auto expectEvenWaits = [](const std::vector<double>& waits, std::size_t count) {
        EXPECT_EQ(waits.size(), count);
        // The tolerance leaves room for the time a transfer takes on top of the delay.
        for (std::size_t i = 0; i < waits.size(); ++i) EXPECT_NEAR(waits[i], RESEND_DELAY, 50) << "wait " << i + 1;
    };
    // 25 failures in a row, and then an answer, which starts the count again.
    for (int failure = 0; failure < 25; ++failure) server.injectFault(Fault::drop(), UPLOAD);
    logRecord(LogLevelE::WARNING, "heard at last");
    expectEvenWaits(waitsBetweenUploads(), 25);
    EXPECT_EQ(uploads().size(), 26);

    // More faults than the 26 attempts use up, so the end comes from the limit and not from an
    // answer.
    for (int failure = 0; failure < 30; ++failure) server.injectFault(Fault::drop(), UPLOAD);
    logRecord(LogLevelE::WARNING, "never heard");
    expectEvenWaits(waitsBetweenUploads(), 25);
    EXPECT_EQ(uploads().size(), 52);
    EXPECT_EQ(uploads().back().message(), "never heard");

    logRecord(LogLevelE::ERROR, "after the end");
    advance(RESEND_DELAY * 3);
    finishTransfers();
    EXPECT_EQ(uploads().size(), 52);
}

/// How the server answers an upload, and how often the record is sent in all.
struct UploadAnswer {
    const char* name;
    Fault fault;
    // Counts the first attempt too: 1 means no resend, 2 means one resend.
    int sent;

    // GoogleTest finds this by argument type and prints the row's name instead of its raw bytes.
    friend void PrintTo(const UploadAnswer& row, std::ostream* out) { *out << row.name; }
};

const UploadAnswer UPLOAD_ANSWERS[] = {
    // The record itself is refused: it would be refused again.
    {"TooLarge", Fault::answer(413, "<html><body>Request Entity Too Large</body></html>", "text/html"), 1},
    {"Malformed", Fault::answer(400, "Bad Request", "text/plain"), 1},
    {"ErrorReply", Fault::error(domain::INVALID_ARGUMENT, "unreadable"), 1},
    // The server or the way to it may be back later.
    {"Unavailable", Fault::answer(503, "Service Unavailable", "text/plain"), 2},
    {"ServerFault", Fault::fail(), 2},
    {"ConnectionLost", Fault::drop(), 2},
};

// LogTest already brings the GoogleTest base class, so just the parameter interface is added.
class UploadAnswers : public LogTest, public testing::WithParamInterface<UploadAnswer> {};

TEST_P(UploadAnswers, SendARecordAgainOnlyIfItMayGetThroughLater) {
    // One fault is queued, so a second attempt gets a normal answer and the count stops at 2,
    // although three delays pass.
    server.injectFault(GetParam().fault, UPLOAD);
    logRecord(LogLevelE::WARNING, "one record");
    for (int resend = 0; resend < 3; ++resend) {
        advance(RESEND_DELAY);
        finishTransfers();
    }

    ASSERT_EQ(uploads().size(), GetParam().sent);
    for (const domain::LogRequest& upload : uploads()) EXPECT_EQ(upload.message(), "one record");
}

// The row's name becomes part of the test's name, so it has to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(LogTest, UploadAnswers, testing::ValuesIn(UPLOAD_ANSWERS),
                         [](const testing::TestParamInfo<UploadAnswer>& row) { return row.param.name; });

}  // namespace
