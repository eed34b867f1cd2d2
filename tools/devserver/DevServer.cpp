#include "devserver/DevServer.h"

#include <httplib.h>

#include "domain/codec.h"
#include "domain/proto/common.pb.h"
#include "platform/core/numbers.h"
#include "platform/core/text.h"

namespace devserver {
namespace {

constexpr auto HOST = "127.0.0.1";
constexpr auto PROTOBUF = "application/x-protobuf";
constexpr std::string_view SESSION_COOKIE = "session=";
constexpr size_t MAX_REQUEST_BYTES = 1 << 20;

std::string sessionOf(const httplib::Request& request) {
    for (const std::string& part : text::split(request.get_header_value("Cookie"), ";")) {
        const std::string cookie = text::trim(part);
        if (cookie.starts_with(SESSION_COOKIE)) return cookie.substr(SESSION_COOKIE.size());
    }
    return {};
}

/// The library's own options would let a second server share the port.
void allowQuickRestart(socket_t socket) {
    const int on = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
}

void spoil(const Fault& fault, httplib::Response& response) {
    if (fault.kind == Fault::Kind::Fail) {
        response.status = 500;
        response.set_content("The dev server was told to fail.", "text/plain");
    } else if (fault.kind == Fault::Kind::Drop) {
        response.set_content_provider(1, PROTOBUF, [](size_t, size_t, httplib::DataSink&) { return false; });
    } else {
        domain::ErrorResponse error;
        error.set_type(static_cast<domain::ErrorType>(fault.errorType));
        if (!fault.errorData.empty()) error.set_data(fault.errorData);
        response.set_content(domain::encode(error), PROTOBUF);
    }
}

}  // namespace

class DevServer::Http {
public:
    Http(Game& game, const Options& options) : game_(game) {
        server_.set_socket_options(allowQuickRestart);
        // An idle connection would hold up the end of the server.
        server_.set_keep_alive_max_count(1);
        server_.set_payload_max_length(MAX_REQUEST_BYTES);
        server_.set_mount_point("/content", options.content / "server");
        server_.Get("/auth", std::bind_front(&Http::onSignIn, this));
        server_.Post(R"(/api/(\w+/\w+)\.proto)", httplib::Server::Handler(std::bind_front(&Http::onCall, this)));
        listen(options.port);
    }

    ~Http() {
        releaseStalled();
        server_.stop();
        thread_.join();
    }

    int port() const { return port_; }

    void injectFault(Fault fault, std::string callName) {
        const std::scoped_lock lock(mutex_);
        faults_.push_back({std::move(fault), std::move(callName)});
    }

    void releaseStalled() {
        const std::scoped_lock lock(mutex_);
        std::erase_if(faults_, [](const PlannedFault& planned) { return planned.fault.kind == Fault::Kind::Stall; });
        ++releases_;
        released_.notify_all();
    }

    void observeCalls(std::function<void(const ReceivedCall&)> observer) {
        const std::scoped_lock lock(mutex_);
        observer_ = std::move(observer);
    }

private:
    struct PlannedFault {
        Fault fault;
        std::string callName;
    };

    void listen(int port) {
        port_ = port == 0 ? server_.bind_to_any_port(HOST) : port;
        if (port == 0 ? port_ < 0 : !server_.bind_to_port(HOST, port))
            throw std::runtime_error(fmt::format("Cannot listen on {}:{}", HOST, port));

        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // A stop that came before this would be missed.
        while (!server_.is_running()) std::this_thread::yield();
    }

    void onSignIn(const httplib::Request& request, httplib::Response& response) {
        const std::string identifier = request.get_param_value("id");
        if (identifier.empty()) {
            response.status = 400;
            return;
        }
        const std::string session = game_.signIn(
            {identifier, request.get_param_value("lang"), numbers::intFromText(request.get_param_value("tO"))});
        response.set_header("Set-Cookie", fmt::format("{}{}; Path=/; HttpOnly", SESSION_COOKIE, session));
        response.set_content("OK", "text/plain");
    }

    void onCall(const httplib::Request& request, httplib::Response& response) {
        const ReceivedCall call{request.matches[1], request.body};
        if (const std::optional<Fault> fault = admit(call)) return spoil(*fault, response);
        response.set_content(game_.answer(sessionOf(request), call.name, call.request), PROTOBUF);
    }

    /// Reports the call and sits out a stall. Returns any other fault that was planned for it.
    std::optional<Fault> admit(const ReceivedCall& call) {
        std::unique_lock lock(mutex_);
        if (observer_) observer_(call);

        const auto planned = std::ranges::find_if(faults_, [&](const PlannedFault& candidate) {
            return candidate.callName.empty() || candidate.callName == call.name;
        });
        if (planned == faults_.end()) return std::nullopt;
        const Fault fault = planned->fault;
        faults_.erase(planned);
        if (fault.kind != Fault::Kind::Stall) return fault;

        released_.wait(lock, [this, seen = releases_] { return releases_ != seen; });
        return std::nullopt;
    }

    Game& game_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;

    std::mutex mutex_;
    std::vector<PlannedFault> faults_;
    std::function<void(const ReceivedCall&)> observer_;
    std::condition_variable released_;
    int releases_ = 0;
};

DevServer::DevServer(const Options& options)
    : Game(options.content / "all/data/xml", options.dataFile), http_(std::make_unique<Http>(*this, options)) {}

DevServer::~DevServer() = default;

int DevServer::port() const {
    return http_->port();
}

std::string DevServer::configUrl() const {
    return fmt::format("http://{}:{}/content/", HOST, port());
}

std::string DevServer::apiUrl() const {
    return fmt::format("http://{}:{}/api/", HOST, port());
}

std::string DevServer::authUrl() const {
    return fmt::format("http://{}:{}/auth?id={{0}}&lang={{1}}", HOST, port());
}

void DevServer::injectFault(Fault fault, std::string callName) {
    http_->injectFault(std::move(fault), std::move(callName));
}

void DevServer::releaseStalled() {
    http_->releaseStalled();
}

void DevServer::observeCalls(std::function<void(const ReceivedCall&)> observer) {
    http_->observeCalls(std::move(observer));
}

}  // namespace devserver
