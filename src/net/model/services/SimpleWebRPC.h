#pragma once

#include <string>

#include "domain/stubs.h"
#include "kernel/utils/Retry.h"

namespace runtime {
class Load;
}

namespace net {

/// Carries remote calls to the game server as HTTP posts, through the one serial queue that all transports share.
///
/// A must-reach transport reports its calls to the network monitor, resends a call that lost its connection until it
/// gets through, and logs what goes wrong. Any other transport hands each failure straight to the caller. Each call
/// carries a key of its own, the same on every resend, so that a call that the server carried out before its reply was
/// lost is answered as before rather than carried out again.
class SimpleWebRPC final : public virtual Object {
public:
    /// `urlPrefix` ends in "/".
    SimpleWebRPC(std::string urlPrefix, std::string environment, bool mustReach);

    /// Queues a call. `rpcResult` gets exactly one reply: a message of `responseType`'s type, an `ErrorResponse` or a
    /// failure.
    void send(const std::string& qualifiedMethodName, const domain::ProtoMessage& request,
              const domain::ResponseHandler& rpcResult, const domain::ProtoMessage& responseType);

    /// `send` as a stub wants it. The function keeps this transport alive.
    domain::SendFunction sendFunction();

protected:
    void constructed() override;

private:
    /// A lost call is sent again after a quarter of a second, then after waits that double up to a minute and a bit,
    /// for as long as it takes.
    static constexpr kernel::Retry::Schedule RESENDS{.firstWaitMs = 250, .longestWaitMs = 64'000};

    struct Call;
    using SharedCall = Ref<const Call>;

    void onNetStatus(bool hasNet) { hasNet_ = hasNet; }
    void onNetRetry() { resends_.restartWaits(); }

    std::string contentType(const domain::ProtoMessage& request) const;
    Ref<runtime::Load> createLoad(const SharedCall& call);
    void reportOnTheWire(const Call& call, bool onTheWire) const;
    void onCompleted(const Call& call, const std::string& body);
    domain::Reply readReply(const Call& call, const std::string& body) const;
    void onFailed(const SharedCall& call, const runtime::Load& load);
    void scheduleResend(const SharedCall& call);
    void resend(const SharedCall& call);
    /// A reply's body goes into `details` only as its excerpt: it may be megabytes of any bytes.
    void logFatal(const Call& call, const std::string& what, const std::string& details) const;

    std::string urlPrefix_;
    std::string environment_;
    bool mustReach_;
    /// Shared by all calls of the transport, since they all take the same way to the server.
    kernel::Retry resends_{RESENDS};
    bool hasNet_ = true;
};

}  // namespace net
