/*
 * Encodes remote calls as HTTP posts, puts them on the shared services queue and turns what comes
 * back into a reply for the caller's handler. send packs a call into one shared record, and
 * createLoad wires a load to it; a finished load runs through onCompleted and readReply, a broken
 * one through onFailed. A must-reach transport answers a lost connection by pausing the queue and,
 * after a wait, putting a new load for the same record at its front, so later calls do not
 * overtake it. The failure count in resends_ and the network state in hasNet_ are shared by the
 * transport's calls.
 */
#include "net/model/services/SimpleWebRPC.h"

#include "domain/codec.h"
#include "domain/proto/bootstrap.pb.h"
#include "domain/proto/common.pb.h"
#include "kernel/log/LogVO.h"
#include "kernel/log/Logger.h"
#include "kernel/utils/Net.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/EventLoop.h"
#include "platform/runtime/LoadQueue.h"

namespace net {

using domain::ProtoMessage;
using domain::Reply;
using kernel::Logger;
using kernel::LogLevelE;
using kernel::Net;

/// One call, shared by its first load and every resend of it.
struct SimpleWebRPC::Call final : public virtual Object {
    std::string method;
    runtime::HttpRequest request;
    domain::ResponseHandler rpcResult;
    std::unique_ptr<const ProtoMessage> responseType;
};

namespace {

/// Where a debugging proxy finds the schema of a test environment.
constexpr auto DESCRIPTION_SERVER = "http://protocol-editor.invalid";
constexpr auto DESCRIPTION_PREFIX = "tindercrag";

/// Field 1 as a varint. In every other reply field 1 is length-delimited.
constexpr char ERROR_RESPONSE_TAG = 0x08;

/// "com.kavro.tindercrag.UserService.log" becomes "UserService/log": a package of three segments is left out.
std::string pathOf(const std::string& qualifiedMethodName) {
    constexpr int PACKAGE_SEGMENTS = 3;
    const auto isWord = [](const std::string& segment) {
        return !segment.empty() &&
               std::ranges::all_of(segment, [](unsigned char c) { return std::isalnum(c) || c == '_'; });
    };

    std::vector<std::string> segments = text::split(qualifiedMethodName, ".");
    const bool hasDomain = segments[0] == "com" || segments[0] == "org" || segments[0] == "net";
    // The size must exceed three, so that something is left after the erase: "com.a.b" stays
    // "com/a/b". A name without a leading domain keeps its segments as well, as "UserService.log"
    // gives "UserService/log".
    if (hasDomain && segments.size() > PACKAGE_SEGMENTS && isWord(segments[1]) && isWord(segments[2]))
        segments.erase(segments.begin(), segments.begin() + PACKAGE_SEGMENTS);
    return text::join(segments, "/");
}

// Message types other than BootstrapResponse pass unchecked. A bootstrap reply needs a user and a
// person id that is neither empty nor "0"; otherwise decodeAs gives null and readReply goes on to
// read the same body as an ErrorResponse.
bool isUsable(const ProtoMessage& message) {
    const auto* bootstrap = dynamic_cast<const domain::BootstrapResponse*>(&message);
    if (!bootstrap) return true;
    const std::string& personId = bootstrap->person().id();
    return bootstrap->has_user() && !personId.empty() && personId != "0";
}

/// Null when the body is not a reply of that type. Throws a TooManyRecords for a reply of that type that holds more
/// records of a kind than any true reply does.
Ref<const domain::DecodedMessage> decodeAs(const ProtoMessage& type, const std::string& body) {
    if (body.starts_with(ERROR_RESPONSE_TAG)) return nullptr;

    std::unique_ptr<ProtoMessage> message(type.New());
    try {
        domain::decode(body, *message, domain::replyCeilings());
    } catch (const domain::TooManyRecords&) {
        // Passed on ahead of the handler below, so that an overfull reply reaches the outer catch
        // of readReply instead of being tried again as an ErrorResponse.
        throw;
    } catch (const domain::DecodeError&) {
        return nullptr;
    }
    if (!isUsable(*message)) return nullptr;
    return make<domain::DecodedMessage>(std::move(message));
}

}  // namespace

SimpleWebRPC::SimpleWebRPC(std::string urlPrefix, std::string environment, bool mustReach)
    : urlPrefix_(std::move(urlPrefix)), environment_(std::move(environment)), mustReach_(mustReach) {}

// Without a monitor, or when the transport need not reach the server, nothing is subscribed and
// hasNet_ keeps its initial true. The handlers are added before status() is called, so an answer
// that came during that call would find them in place.
void SimpleWebRPC::constructed() {
    kernel::INetTransmitter* monitor = Net::transmitter();
    if (!mustReach_ || !monitor) return;

    monitor->onStatus.add(bind(this, &SimpleWebRPC::onNetStatus));
    monitor->onRetry.add(bind(this, &SimpleWebRPC::onNetRetry));
    monitor->status();
}

domain::SendFunction SimpleWebRPC::sendFunction() {
    return std::bind_front(&SimpleWebRPC::send, Ref<SimpleWebRPC>(this));
}

void SimpleWebRPC::send(const std::string& qualifiedMethodName, const ProtoMessage& request,
                        const domain::ResponseHandler& rpcResult, const ProtoMessage& responseType) {
    const auto call = make<Call>();
    call->method = qualifiedMethodName;
    call->request = {urlPrefix_ + pathOf(qualifiedMethodName) + ".proto", domain::encode(request),
                     contentType(request)};
    // Kept in the call, so that its resends carry it too: the server answers them as it answered the first.
    call->request.headers = {{domain::CALL_KEY_HEADER, runtime::uniqueKey()}};
    call->rpcResult = rpcResult;
    // The reply comes after send has returned, so the call owns an empty message of the wanted
    // type instead of holding on to the caller's reference.
    call->responseType = std::unique_ptr<const ProtoMessage>(responseType.New());
    Net::servicesQueue().append(*createLoad(call));
}

std::string SimpleWebRPC::contentType(const ProtoMessage& request) const {
    const bool isTest = environment_ == "fixes" || environment_ == "staging" || environment_ == "testing";
    if (!isTest) return "application/x-protobuf;charset=UTF-8";
    return fmt::format(R"(application/x-protobuf;messagetype="{}";desc="{}/protobuf/{}-{}.desc";charset=UTF-8)",
                       request.GetTypeName(), DESCRIPTION_SERVER, DESCRIPTION_PREFIX, environment_);
}

Ref<runtime::Load> SimpleWebRPC::createLoad(const SharedCall& call) {
    // A load stands for one attempt and is made anew for a resend, while its callbacks share
    // ownership of the call and keep it alive as long as they exist.
    auto load = make<runtime::Load>(call->request);
    load->onOpen = bind(this, [this, call] { reportOnTheWire(*call, true); });
    load->onComplete = bind(this, [this, call](runtime::Load& done) { onCompleted(*call, done.content()); });
    load->onFail = bind(this, [this, call](runtime::Load& failed) { onFailed(call, failed); });
    return load;
}

void SimpleWebRPC::reportOnTheWire(const Call& call, bool onTheWire) const {
    kernel::INetTransmitter* monitor = Net::transmitter();
    if (!mustReach_ || !monitor) return;

    const std::string key = "rpc#" + call.method;
    onTheWire ? monitor->addInteraction(key) : monitor->removeInteraction(key);
}

// readReply looks at the failure count for its log line, so it runs before succeeded() is told of
// the success. An ErrorResponse counts as success here too, because the connection held. The
// handler comes last, when the transport's own state is settled.
void SimpleWebRPC::onCompleted(const Call& call, const std::string& body) {
    reportOnTheWire(call, false);
    const Reply reply = readReply(call, body);
    resends_.succeeded();
    call.rpcResult(reply);
}

Reply SimpleWebRPC::readReply(const Call& call, const std::string& body) const {
    try {
        if (Ref<const domain::DecodedMessage> expected = decodeAs(*call.responseType, body)) {
            if (resends_.failures() > 0) {
                // Two failures are logged as 3 times: two lost sends and the one that got through.
                Logger::instance().log(
                    LogLevelE::WARNING, this,
                    fmt::format("send service call '{}' {} times", call.method, resends_.failures() + 1));
            }
            return Reply(std::move(expected));
        }

        domain::ErrorResponse error;
        try {
            domain::decode(body, error, domain::replyCeilings());
        } catch (const domain::TooManyRecords&) {
            throw;
        } catch (const domain::DecodeError& failure) {
            logFatal(call, failure.what(), kernel::excerptOf(body));
        }
        return Reply::of(std::move(error));
    } catch (const domain::TooManyRecords& overfull) {
        // Nothing of it reaches the caller, which takes the server to be at fault, as for a reply that cannot be read.
        logFatal(call, overfull.what(), kernel::excerptOf(body));
        return Reply::of(domain::ErrorResponse());
    }
}

void SimpleWebRPC::onFailed(const SharedCall& call, const runtime::Load& load) {
    using Cause = runtime::LoadFailure::Cause;
    const runtime::LoadFailure& failure = load.failure();
    reportOnTheWire(*call, false);
    // The handler is not called on this path; its reply comes from a later load. Other causes are
    // final and reach the handler below as a failure.
    if (mustReach_ && failure.cause == Cause::InputOutput) return scheduleResend(call);

    const char* cause = failure.cause == Cause::Security   ? "security error"
                        : failure.cause == Cause::TooLarge ? "reply too large"
                                                           : "error status";
    logFatal(*call, failure.text, failure.body ? kernel::excerptOf(*failure.body) : cause);
    call->rpcResult(Reply::failure(failure.text, failure.status));
}

void SimpleWebRPC::scheduleResend(const SharedCall& call) {
    runtime::LoadQueue& queue = Net::servicesQueue();
    // A queue that is already paused is left as it is. Turning autoLoad off marks a pause made
    // here, and resend looks at that mark: with a network it starts the queue again if autoLoad is
    // off, and leaves the queue alone where it is still on.
    if (!queue.paused()) {
        queue.setAutoLoad(false);
        queue.pause();
    }
    runtime::trace(fmt::format("Connection to '{}' lost! Retrying service call {} in {} seconds ...", urlPrefix_,
                               call->method, numbers::toText(resends_.nextWaitMs() / 1000.0)));
    resends_.scheduleAgain(bind(this, [this, call] { resend(call); }));
}

void SimpleWebRPC::resend(const SharedCall& call) {
    runtime::trace("... retrying service call " + call->method);
    runtime::LoadQueue& queue = Net::servicesQueue();
    queue.prepend(*createLoad(call));

    // Without a network the queue stays paused until the monitor resumes it.
    if (!hasNet_ || queue.autoLoad()) return;
    queue.setAutoLoad(true);
    queue.start();
}

void SimpleWebRPC::logFatal(const Call& call, const std::string& what, const std::string& details) const {
    if (!mustReach_) return;
    Logger::instance().log(LogLevelE::FATAL, this,
                           fmt::format("service call {} leads into: {} === {}", call.method, what, details));
}

}  // namespace net
