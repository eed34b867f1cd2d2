#pragma once

#include <optional>
#include <string>
#include <typeinfo>

#include "domain/stubs.h"
#include "kernel/vo/fwd.h"
#include "platform/mvc/Proxy.h"

namespace net {

/// How the things in a reply's backpack came to the player.
struct Receipt {
    /// They were bought, won or harvested: analytics hear of increases, and new monsters count as newly obtained.
    static Receipt from(std::string source) { return {true, std::move(source)}; }

    bool received = false;
    /// The label for analytics.
    std::string source = {};
};

/// Base of the facades through which every call reaches the game server. It hands out the service stubs, and examines
/// each reply: an expected one has its backpack applied to the player's state, and almost any other logs the player
/// out.
class BaseServicesProxy : public mvc::Proxy {
public:
    BaseServicesProxy(std::string apiPath, std::string environment);

    /// Logs the player out over an error that the examination handed back but that the caller cannot handle.
    void forceLogout(const domain::ErrorResponse& error);

    /// Makes calls go to `send` instead of the server, for tests. Set it before the first call.
    static void replaceTransport(domain::SendFunction send);

protected:
    /// The one stub of a service. Once the player is logged out there is none, except that of the user service.
    template <class Service>
    Service* service() const {
        if (isLoggedOut() && !std::is_same_v<Service, domain::UserService>) return nullptr;
        Ref<domain::ServiceStub>& stub = sharedStub(typeid(Service));
        if (!stub) stub = connect(*make<Service>(), true);
        return static_cast<Service*>(stub.get());
    }

    /// Gives a stub a transport of its own.
    domain::ServiceStub& connect(domain::ServiceStub& stub, bool mustReach) const;

    /// The expected message, after its backpack has been applied. Otherwise null, and unless the reply is an error
    /// that is `handedBack`, the player has been logged out.
    template <class Expected>
    const Expected* examineResult(const domain::Reply& reply, const Receipt& receipt = {}) {
        const auto* expected = reply.as<Expected>();
        if (expected) {
            accept(reply, receipt);
        } else {
            reject(reply, Expected::default_instance());
        }
        return expected;
    }

    /// Examines the reply as a `ResultResponse`, and returns whether that says SUCCESS.
    bool succeeded(const domain::Reply& reply, const Receipt& receipt = {});

    /// The handler of the calls whose caller needs nothing back.
    void onResult(const domain::Reply& reply) { succeeded(reply); }

    /// The reply's error, if it is of a type that the examination leaves to the caller.
    static const domain::ErrorResponse* handedBack(const domain::Reply& reply);
    /// The seconds that the server says are still to wait, if the reply is the error LIMIT_EXCEEDED.
    static std::optional<int> correctedWait(const domain::Reply& reply);

    static domain::NoOpRequest noOpRequest();
    static domain::IdRequest idRequest(const std::string& id);

    void requestLoader(const std::string& holder) const;
    void releaseLoader(const std::string& holder) const;

    /// Asks for the common configuration, which the server's texts may need.
    void onRegister() override;
    /// Whether the player may see the details of a failure.
    bool userIsStaff() const;

private:
    static bool isLoggedOut();
    static Ref<domain::ServiceStub>& sharedStub(const std::type_info& service);

    void accept(const domain::Reply& reply, const Receipt& receipt) const;
    void reject(const domain::Reply& reply, const domain::ProtoMessage& expected) const;
    kernel::AutoLogOutVO logoutFor(const domain::ErrorResponse& error, const domain::ProtoMessage& expected) const;

    std::string apiPath_;
    std::string environment_;
};

}  // namespace net
