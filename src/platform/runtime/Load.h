#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/core.h"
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
};

struct LoadFailure {
    enum class Cause {
        /// The connection could not be made, was lost, or made no progress in 30 seconds of the application running in
        /// the foreground.
        InputOutput,
        /// The server's certificate was not accepted, or the address is not a web address.
        Security,
        /// The server answered with an error status.
        Status,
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
    explicit Load(HttpRequest request, std::string name = {});

    void start();
    /// Ends the load, waiting or running, without any further callback.
    void cancel();

    const HttpRequest& request() const { return request_; }
    const std::string& name() const { return name_; }

    std::int64_t bytesLoaded() const { return static_cast<std::int64_t>(content_.size()); }
    /// 0 while it is unknown.
    std::int64_t bytesTotal() const { return bytesTotal_; }
    /// From 0 to 1; 0 while the total is unknown.
    double progress() const;

    const Bytes& content() const { return content_; }
    /// Meaningful from `onFail` on.
    const LoadFailure& failure() const { return failure_; }
    /// The reply's HTTP status once it has ended, 0 before.
    int status() const { return status_; }
    /// The reply's "Content-Type" header once it has ended, empty when it had none.
    const std::string& contentType() const { return contentType_; }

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
    std::int64_t bytesTotal_ = 0;
    LoadFailure failure_;
    int status_ = 0;
    std::string contentType_;
    Weak<LoadQueue> queue_;
};

}  // namespace runtime
