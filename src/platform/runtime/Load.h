#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/core.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/File.h"

namespace runtime {

class LoadQueue;

struct HttpRequest {
    std::string url;
    /// With a body the request is a POST, without one a GET.
    std::optional<Bytes> body;
    std::string contentType;
    /// Further header lines, by name and value. Neither may hold a line break.
    std::vector<std::pair<std::string, std::string>> headers;
    /// With a file, the reply's body goes there instead of into memory, and replaces the file only once it has come
    /// whole and is on the disk (`FileWriter`). For archives, which may be larger than a reply held in memory may be. A
    /// download cut by the end of the process is never continued: the next start removes what it left.
    std::optional<File> saveTo;
};

struct LoadFailure {
    enum class Cause {
        /// The connection could not be made, was lost, made no progress in 30 seconds of the application running in
        /// the foreground, or the reply did not end within its deadline.
        InputOutput,
        /// The server's certificate was not accepted, or the address is not a web address.
        Security,
        /// The server answered with an error status.
        Status,
        /// The reply was larger than a reply held in memory may be.
        TooLarge,
        /// The reply could not be written to its file.
        Storage,
    };

    Cause cause = Cause::InputOutput;
    /// The failure in words.
    std::string text;
    int status = 0;
    /// What came with an error status, if anything did.
    std::optional<Bytes> body;
};

/// One HTTP request and its reply. Set the callbacks, then `start` it or hand it to a `LoadQueue`.
///
/// The callbacks run in later turns of the loop: `onOpen` when the attempt begins, `onProgress` as bytes arrive, and
/// then either `onComplete` or `onFail`. Until then the load keeps itself and their receivers alive; when it has ended
/// or been cancelled it drops them. All loads share one cookie jar, in memory.
class Load final : public virtual Object {
public:
    /// The most that a reply held in memory may bring, error pages included. The largest reply that the game gets is a
    /// content file of a delta, well below a megabyte, and a player's state comes in about a kilobyte; the margin is
    /// for content to come. A hostile or broken server cannot make the client hold more.
    static constexpr std::int64_t MAX_HELD_BYTES = std::int64_t{32} << 20;
    /// How long a reply held in memory may take from the start of its attempt to its end, in the time that the
    /// application ran in the foreground: a server that trickles bytes never stalls, but must not hold a caller for
    /// good. Five minutes bring a megabyte at 3.5 KB a second, far below what any network that the game can be
    /// played on gives.
    static constexpr Clock::Duration HELD_DEADLINE = std::chrono::minutes(5);
    /// The same for a download to a file: two hours bring an archive of 100 MB at 14 KB a second. A download that is
    /// cut starts again from its first byte, so this is set far beyond what a player would wait for.
    static constexpr Clock::Duration SAVED_DEADLINE = std::chrono::hours(2);

    explicit Load(HttpRequest request, std::string name = {});

    void start();
    /// Ends the load, waiting or running, without any further callback.
    void cancel();

    const HttpRequest& request() const { return request_; }
    const std::string& name() const { return name_; }

    std::int64_t bytesLoaded() const { return bytesLoaded_; }
    /// 0 while it is unknown.
    std::int64_t bytesTotal() const { return bytesTotal_; }
    /// From 0 to 1; 0 while the total is unknown.
    double progress() const;

    /// Empty for a reply that went to a file.
    const Bytes& content() const { return content_; }
    /// Meaningful from `onFail` on.
    const LoadFailure& failure() const { return failure_; }
    /// The reply's HTTP status once it has ended, 0 before.
    int status() const { return status_; }
    /// The reply's "Content-Type" header once it has ended, empty when it had none.
    const std::string& contentType() const { return contentType_; }
    /// The names of the cookies, with a value, that the reply and any redirection on its way set, once it has ended.
    const std::vector<std::string>& cookiesSet() const { return cookiesSet_; }

    Callback<Load&> onOpen;
    Callback<Load&> onProgress;
    Callback<Load&> onComplete;
    Callback<Load&> onFail;

private:
    friend class HttpClient;
    friend class LoadQueue;

    enum class State { Waiting, Running, Ended };

    void notify(Callback<Load&> callback);
    void complete();
    void fail(LoadFailure failure);
    void end(const Callback<Load&>& outcome);

    HttpRequest request_;
    std::string name_;
    State state_ = State::Waiting;
    Bytes content_;
    std::int64_t bytesLoaded_ = 0;
    std::int64_t bytesTotal_ = 0;
    LoadFailure failure_;
    int status_ = 0;
    std::string contentType_;
    std::vector<std::string> cookiesSet_;
    Weak<LoadQueue> queue_;
};

}  // namespace runtime
