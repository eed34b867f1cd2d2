/*
 * Links the service stubs to the server, or to a function put in its place, and judges the
 * replies. An accepted reply has its backpack applied; a rejected one is either left to the caller
 * or turned into an AUTO_LOGOUT notice whose text depends on the error type. The stubs, the
 * logged-out flag and the replaced transport are shared by all facades built on this class, so a
 * logout caused by one of them cuts off the others as well.
 */
#include "net/model/services/BaseServicesProxy.h"

#include <map>
#include <typeindex>

#include "domain/proto/backpack.pb.h"
#include "domain/proto/common.pb.h"
#include "kernel/log/Logger.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/utils/TextLimits.h"
#include "kernel/vo/user/UserVO.h"
#include "net/model/config/UserConfigLoaderProxy.h"
#include "net/model/services/SimpleWebRPC.h"
#include "net/model/services/backPack.h"
#include "net/model/user/UserProxy.h"

namespace net {
namespace {

using domain::ErrorResponse;
using kernel::AutoLogOutVO;
using kernel::KernelNotifications;
using kernel::TextLimits;

constexpr auto GENERIC = "generic";
constexpr auto UNKNOWN_ERROR = "Unknown Error";
constexpr auto UNKNOWN_ERROR_RESPONSE = "Unknown Error Response";
constexpr auto ERROR_WITHOUT_DATA = "service call with error response, but without data";

// State common to all instances. In this code `loggedOut` is only ever raised; it falls back to
// false through the reset below.
struct Services {
    bool loggedOut = false;
    // Keyed by the service's type, so two facades that use the same service get the same stub.
    std::map<std::type_index, Ref<domain::ServiceStub>> stubs;
    domain::SendFunction replacedTransport;
};

Services services;
// The whole struct is replaced, so a reset drops the flag, the stubs and a replaced transport
// together.
const core::OnReset forgetServices([] { services = {}; });

constexpr auto PVP_REASON = "blockedByPvpReason";
constexpr auto PVP_MESSAGE = "blockedByPvpMessage";

/// BLOCKED_BY_PVP names the seconds, "|" and a locale. The texts come in that locale where the client holds them: it
/// loads only the bundles of its own languages, and would show a blank notice for another one.
AutoLogOutVO blockedByPvp(const std::string& data) {
    // For example, "90|de_DE" gives 90 seconds and the locale de_DE: the first part is read as the
    // number, the last as the locale.
    const std::vector<std::string> parts = text::split(data, "|");
    const kernel::ResourceManager& texts = kernel::ResourceManager::getInstance();
    const std::string& locale = parts.back();
    // Both texts must exist in the locale. With only one of them there, neither is taken from it,
    // so reason and message do not end up in different languages.
    const bool held = lists::contains(texts.locales(), locale) && texts.hasProperty(GENERIC, PVP_REASON, locale) &&
                      texts.hasProperty(GENERIC, PVP_MESSAGE, locale);
    const std::string only = held ? locale : std::string();
    return {.showDetails = true,
            .reason = texts.getString(GENERIC, PVP_REASON, {}, only),
            .message = texts.getString(GENERIC, PVP_MESSAGE, {}, only),
            .secondsLeft = numbers::parseInt(parts.front())};
}

/// A logout in the server's words, cut to what the notice shows.
AutoLogOutVO inServersWords(bool showDetails, std::string_view reason, std::string_view message) {
    return {.showDetails = showDetails,
            .reason = TextLimits::cut(reason, TextLimits::ERROR_REASON),
            .message = TextLimits::cut(message, TextLimits::ERROR_MESSAGE)};
}

}  // namespace

BaseServicesProxy::BaseServicesProxy(std::string apiPath, std::string environment)
    : apiPath_(std::move(apiPath)), environment_(std::move(environment)) {}

void BaseServicesProxy::onRegister() {
    if (auto* config = findProxy<UserConfigLoaderProxy>()) config->loadCommon({});
}

void BaseServicesProxy::forceLogout(const ErrorResponse& error) {
    // Raised before the notification, so that a receiver which tries another call already gets no
    // stub, unless it is for the user service.
    services.loggedOut = true;
    sendKernel(KernelNotifications::AUTO_LOGOUT,
               inServersWords(userIsStaff(), error.has_reason() ? error.reason() : UNKNOWN_ERROR_RESPONSE,
                              error.has_data() ? error.data() : ERROR_WITHOUT_DATA));
}

void BaseServicesProxy::replaceTransport(domain::SendFunction send) {
    services.replacedTransport = std::move(send);
}

domain::ServiceStub& BaseServicesProxy::connect(domain::ServiceStub& stub, bool mustReach) const {
    // The function is stored in the stub when it is connected. A stub that already exists
    // therefore keeps its old transport when replaceTransport is called later.
    stub.sendFunction = services.replacedTransport
                            ? services.replacedTransport
                            : make<SimpleWebRPC>(apiPath_, environment_, mustReach)->sendFunction();
    return stub;
}

bool BaseServicesProxy::succeeded(const domain::Reply& reply, const Receipt& receipt) {
    // A ResultResponse that does not say SUCCESS is still an expected reply: its backpack is
    // applied and the player stays logged in, but the answer is false. The presence check matters
    // because an unset enum field would read as its default value.
    const auto* result = examineResult<domain::ResultResponse>(reply, receipt);
    return result && result->has_result() && result->result() == domain::ResultResponse::SUCCESS;
}

// Null means either that there is no error or that it is of another type, so a caller asks this
// only after examineResult has returned null.
const ErrorResponse* BaseServicesProxy::handedBack(const domain::Reply& reply) {
    const ErrorResponse* error = reply.error();
    const bool isHandedBack =
        error && (error->type() == domain::INVENTORY_ITEM || error->type() == domain::NO_OPPONENT_FOUND);
    return isHandedBack ? error : nullptr;
}

std::optional<int> BaseServicesProxy::correctedWait(const domain::Reply& reply) {
    const ErrorResponse* error = reply.error();
    // LIMIT_EXCEEDED is not among the types that handedBack leaves to the caller, so giving the
    // same reply to examineResult logs the player out. Error data of "30" yields 30.
    if (!error || error->type() != domain::LIMIT_EXCEEDED) return std::nullopt;
    return numbers::intFromText(error->data());
}

domain::NoOpRequest BaseServicesProxy::noOpRequest() {
    domain::NoOpRequest request;
    request.set_version("_");
    return request;
}

domain::IdRequest BaseServicesProxy::idRequest(const std::string& id) {
    domain::IdRequest request;
    request.set_id(id);
    return request;
}

void BaseServicesProxy::requestLoader(const std::string& holder) const {
    sendKernel(KernelNotifications::REQUEST_LOADER, holder);
}

void BaseServicesProxy::releaseLoader(const std::string& holder) const {
    sendKernel(KernelNotifications::RELEASE_LOADER, holder);
}

bool BaseServicesProxy::isLoggedOut() {
    return services.loggedOut;
}

Ref<domain::ServiceStub>& BaseServicesProxy::sharedStub(const std::type_info& service) {
    // The map creates an empty entry for a service asked for the first time. The caller fills it
    // through the returned reference, which stays valid while other entries are added.
    return services.stubs[service];
}

bool BaseServicesProxy::userIsStaff() const {
    const auto* users = findProxy<UserProxy>();
    // While no user is known yet the answer is false, so a failure during start-up is shown
    // without details.
    return users && users->userVO() && users->userVO()->isEmployeeOrAdmin();
}

void BaseServicesProxy::accept(const domain::Reply& reply, const Receipt& receipt) const {
    if (const domain::BackPack* backPack = reply.backPack()) applyBackPack(*this, *backPack, receipt);
}

void BaseServicesProxy::reject(const domain::Reply& reply, const domain::ProtoMessage& expected) const {
    // Returning before the flag is raised keeps the session going; the caller still gets null from
    // examineResult and has to deal with the error itself.
    if (handedBack(reply)) return;
    services.loggedOut = true;

    const ErrorResponse* error = reply.error();
    // Without an error the reply is a message of some other type. The log gets the full
    // description, while the notice gets it cut to the length limit.
    if (!error) {
        const std::string description = "service call with expected result: " + expected.GetTypeName() +
                                        "\ngot unexpected result instead:\t" + reply.toString();
        kernel::Logger::instance().log(kernel::LogLevelE::WARNING, this, description);
        sendKernel(KernelNotifications::AUTO_LOGOUT, inServersWords(userIsStaff(), UNKNOWN_ERROR, description));
        return;
    }
    sendKernel(KernelNotifications::AUTO_LOGOUT, logoutFor(*error, expected));
}

AutoLogOutVO BaseServicesProxy::logoutFor(const ErrorResponse& error, const domain::ProtoMessage& expected) const {
    const kernel::ResourceManager& texts = kernel::ResourceManager::getInstance();
    // The three named types show their details to everybody, since their texts are written for
    // players. In the default case, with the server's own words, that depends on userIsStaff.
    switch (static_cast<int>(error.type())) {
        case domain::INVALID_SESSION:
            return {.showDetails = true,
                    .reason = texts.getString(GENERIC, "invalidSessionReason"),
                    .message = texts.getString(GENERIC, "invalidSessionMessage")};
        case domain::AUTO_LOGOUT:
            // The error's data holds the seconds left, so "60" gives a notice with 60 seconds.
            return {.showDetails = true,
                    .reason = texts.getString(GENERIC, "autoLogoutReason"),
                    .message = texts.getString(GENERIC, "autoLogoutMessage"),
                    .secondsLeft = numbers::parseInt(error.data())};
        case domain::BLOCKED_BY_PVP: return blockedByPvp(error.data());
        default:
            // A missing reason or missing data is replaced by a fixed text. If the data is
            // missing, the name of the expected message is added, to tell which call failed.
            return inServersWords(userIsStaff(), error.has_reason() ? error.reason() : UNKNOWN_ERROR_RESPONSE,
                                  error.has_data()
                                      ? error.data()
                                      : std::string(ERROR_WITHOUT_DATA) + "\nexpecting " + expected.GetTypeName());
    }
}

}  // namespace net
