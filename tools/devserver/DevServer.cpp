#include "devserver/DevServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <map>

#include "devserver/RequestGate.h"
#include "domain/codec.h"
#include "domain/proto/common.pb.h"
#include "platform/core/numbers.h"
#include "platform/core/text.h"
#include "platform/runtime/File.h"

namespace devserver {
namespace {

constexpr auto HOST = "127.0.0.1";
constexpr auto PROTOBUF = "application/x-protobuf";
constexpr std::string_view SESSION_COOKIE = "session=";
constexpr size_t MAX_REQUEST_BYTES = 1 << 20;
constexpr RequestGate::Limits LIMITS{.head = DevServer::HEAD_LIMIT,
                                     .body = MAX_REQUEST_BYTES,
                                     .deadline = DevServer::REQUEST_DEADLINE,
                                     .waiting = DevServer::WAITING_LIMIT};

/// The registered type of each kind of file that the content build writes. Any other is served as bytes.
const std::map<std::string, std::string> FILE_TYPES = {{"atf", "application/octet-stream"},
                                                       {"mk", "application/octet-stream"},
                                                       {"mp3", "audio/mpeg"},
                                                       {"png", "image/png"},
                                                       {"zip", "application/zip"},
                                                       {"json", "application/json"},
                                                       {"xml", "application/xml"},
                                                       {"pex", "application/xml"},
                                                       {"clip", "application/xml"},
                                                       {"csv", "text/csv"},
                                                       {"txt", "text/plain"},
                                                       {"properties", "text/plain"}};
constexpr auto ANY_FILE_TYPE = "application/octet-stream";
/// How much of a file a download reads from disk at a time, and so all that it holds of the file.
constexpr std::size_t PIECE_BYTES = 64 << 10;
constexpr int NOT_FOUND = 404;
constexpr int RANGE_NOT_SATISFIABLE = 416;
constexpr auto CONTENT_RANGE = "Content-Range";

std::string sessionOf(const httplib::Request& request) {
    for (const std::string& part : text::split(request.get_header_value("Cookie"), ";")) {
        const std::string cookie = text::trim(part);
        if (cookie.starts_with(SESSION_COOKIE)) return cookie.substr(SESSION_COOKIE.size());
    }
    return {};
}

/// The library's reading of a request, from a connection that the gate has read it from.
class GateStream final : public httplib::Stream {
public:
    explicit GateStream(Connection connection) : connection_(std::move(connection)) {}

    bool is_readable() const override { return connection_.readable(); }
    bool is_writable() const override { return connection_.writable(); }
    ssize_t read(char* into, size_t size) override { return connection_.read(into, size); }
    ssize_t write(const char* from, size_t size) override { return connection_.write(from, size); }
    void get_remote_ip_and_port(std::string& ip, int& port) const override { addressOf(getpeername, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { addressOf(getsockname, ip, port); }
    socket_t socket() const override { return connection_.socket(); }

private:
    void addressOf(int (*lookUp)(int, sockaddr*, socklen_t*), std::string& ip, int& port) const {
        sockaddr_in address{};
        socklen_t size = sizeof address;
        std::array<char, INET_ADDRSTRLEN> text{};
        if (lookUp(connection_.socket(), reinterpret_cast<sockaddr*>(&address), &size) != 0 ||
            !inet_ntop(AF_INET, &address.sin_addr, text.data(), text.size()))
            return;
        ip = text.data();
        port = ntohs(address.sin_port);
    }

    Connection connection_;
};

/// Requests reach the workers whole, so these are only ever busy answering.
class Workers final : public httplib::ThreadPool {
public:
    Workers() : ThreadPool(std::max(8U, std::thread::hardware_concurrency())) {}
    /// The library's pool would leave its threads running as it goes, which ends the program.
    ~Workers() override { shutdown(); }
};

/// The library's routing and answers, for requests that the gate has read.
class Router final : public httplib::Server {
public:
    /// The library writes an answer that comes from a provider (a download, a lost connection) only while it holds a
    /// listening socket of its own, and would otherwise send the head alone. The gate listens in its place, so the
    /// router is marked as listening; the library closes that socket only when it has listened itself.
    Router() { svr_sock_ = STDIN_FILENO; }
    Router(const Router&) = delete;
    Router& operator=(const Router&) = delete;
    ~Router() override { svr_sock_ = INVALID_SOCKET; }

    /// Answers one request and closes its connection. `prepare` sees the request once its head has been read.
    void answer(httplib::Stream& stream, const std::function<void(httplib::Request&)>& prepare) {
        bool closed = false;
        process_request(stream, true, closed, prepare);
    }
};

constexpr auto SIGN_IN_CALL = "auth";
constexpr std::string_view CONTENT_PREFIX = "/content/";
/// Every so many bytes of a garbled reply one is changed.
constexpr std::size_t GARBLED_STRIDE = 7;

/// Whether a call name matches a fault's, in which `*` stands for any text.
bool matches(std::string_view pattern, std::string_view name) {
    const std::size_t star = pattern.find('*');
    if (star == std::string_view::npos) return pattern == name;
    if (!name.starts_with(pattern.substr(0, star))) return false;
    const std::string_view rest = pattern.substr(star + 1);
    for (std::size_t from = star; from <= name.size(); ++from) {
        if (matches(rest, name.substr(from))) return true;
    }
    return false;
}

/// The answer as a spoilt exchange would deliver it.
std::string spoilt(const Fault& fault, std::string body) {
    if (fault.kind == Fault::Kind::CutShort) return body.substr(0, body.size() / 2);
    if (fault.kind == Fault::Kind::Rewrite) return fault.rewriting(std::move(body));
    for (std::size_t at = 0; at < body.size(); at += GARBLED_STRIDE) body[at] = static_cast<char>(body[at] ^ 0x5a);
    return body;
}

bool spoilsAnswer(const Fault& fault) {
    return fault.kind == Fault::Kind::CutShort || fault.kind == Fault::Kind::Garble ||
           fault.kind == Fault::Kind::HangUp || fault.kind == Fault::Kind::Rewrite;
}

/// Sets the answer, spoilt if there is a fault that spoils answers.
void deliver(const std::optional<Fault>& fault, std::string body, const char* type, httplib::Response& response) {
    if (!fault || fault->kind != Fault::Kind::HangUp)
        return response.set_content(fault ? spoilt(*fault, std::move(body)) : std::move(body), type);

    // A byte more than the whole is announced, so that an empty answer is cut as well.
    const std::string half = body.substr(0, body.size() / 2);
    response.set_content_provider(body.size() + 1, type, [half](size_t, size_t, httplib::DataSink& sink) {
        sink.write(half.data(), half.size());
        return false;
    });
}

void spoil(const Fault& fault, httplib::Response& response) {
    if (fault.kind == Fault::Kind::Answer) {
        response.status = fault.status;
        response.set_content(fault.body, fault.contentType);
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
        server_.set_payload_max_length(MAX_REQUEST_BYTES);
        server_.set_pre_routing_handler(std::bind_front(&Http::onDownload, this));
        server_.set_post_routing_handler(std::bind_front(&Http::nameWholeLength, this));
        contentFolder_ = options.content / "server";
        server_.Get("/content/.*", std::bind_front(&Http::onContentFile, this));
        server_.Get("/auth", std::bind_front(&Http::onSignIn, this));
        server_.Post(R"(/api/(\w+/\w+)\.proto)", httplib::Server::Handler(std::bind_front(&Http::onCall, this)));
        gate_ = std::make_unique<RequestGate>(HOST, options.port, LIMITS, [this](Connection connection) {
            workers_.enqueue([this, stream = std::make_shared<GateStream>(std::move(connection))] {
                server_.answer(*stream, [this](httplib::Request& request) { fitRanges(request); });
            });
        });
    }

    /// No more requests come in while the workers finish those that they have.
    ~Http() {
        releaseStalled();
        gate_.reset();
    }

    int port() const { return gate_->port(); }

    void injectFault(Fault fault, std::string callName) {
        const std::scoped_lock lock(mutex_);
        faults_.push_back({std::move(fault), std::move(callName)});
    }

    void releaseStalled() {
        const std::scoped_lock lock(mutex_);
        std::erase_if(faults_, [](const PlannedFault& planned) { return planned.fault.kind == Fault::Kind::Stall; });
        stalledPorts_.clear();
        ++releases_;
        released_.notify_all();
    }

    std::vector<int> stalledClientPorts() const {
        const std::scoped_lock lock(mutex_);
        return stalledPorts_;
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

    /// The library names, in refusing a range, the range asked for (or nothing, when it could not read it); the
    /// standard refusal names only the length of the whole answer.
    void nameWholeLength(const httplib::Request& request, httplib::Response& response) const {
        if (response.status != RANGE_NOT_SATISFIABLE) return;
        const std::optional<std::string> length = wholeLength(request, response);
        response.headers.erase(CONTENT_RANGE);
        if (length) response.set_header(CONTENT_RANGE, "bytes */" + *length);
    }

    std::optional<std::string> wholeLength(const httplib::Request& request, const httplib::Response& response) const {
        const std::string named = response.get_header_value(CONTENT_RANGE);
        if (!named.empty()) return named.substr(named.rfind('/') + 1);
        const std::optional<std::filesystem::path> file = contentFile(request);
        std::error_code unreadable;
        const std::uintmax_t size = file ? std::filesystem::file_size(*file, unreadable) : 0;
        if (!file || unreadable) return std::nullopt;
        return std::to_string(size);
    }

    /// The file that a download names, if it names one inside the content.
    std::optional<std::filesystem::path> contentFile(const httplib::Request& request) const {
        if (!request.path.starts_with(CONTENT_PREFIX)) return std::nullopt;
        const std::string path = request.path.substr(CONTENT_PREFIX.size());
        if (!runtime::File::isContainedPath(path)) return std::nullopt;
        return contentFolder_ / path;
    }

    /// Fits the ranges that a download asks for to its file, which the library does only for an answer that it holds
    /// whole: a range that ends past the file ends with it. One that starts past it, or asks for none of it, leaves
    /// no range at all, for `onContentFile` to refuse.
    void fitRanges(httplib::Request& request) const {
        const std::optional<std::filesystem::path> file = contentFile(request);
        std::error_code unreadable;
        if (request.ranges.empty() || !file || !std::filesystem::is_regular_file(*file, unreadable)) return;
        const auto size = static_cast<ssize_t>(std::filesystem::file_size(*file, unreadable));
        for (httplib::Range& range : request.ranges) {
            const auto [first, last] = range;
            // Without a first byte, a range asks for the file's last `last` bytes.
            if (unreadable || (first < 0 ? last <= 0 || size == 0 : first >= size)) return request.ranges.clear();
            range = first < 0 ? httplib::Range(std::max<ssize_t>(size - last, 0), size - 1)
                              : httplib::Range(first, last < 0 ? size - 1 : std::min(last, size - 1));
        }
    }

    /// Serves a file of the content from disk a piece at a time, so that a download holds one piece of it, however
    /// large the file and however slowly it is read. The library answers a range with the pieces that it covers.
    void onContentFile(const httplib::Request& request, httplib::Response& response) const {
        const std::optional<std::filesystem::path> path = contentFile(request);
        std::error_code unreadable;
        const bool found = path && std::filesystem::is_regular_file(*path, unreadable);
        const std::uintmax_t size = found ? std::filesystem::file_size(*path, unreadable) : 0;
        const auto file = found ? std::make_shared<std::ifstream>(*path, std::ios::binary) : nullptr;
        if (!file || unreadable || !*file) {
            response.status = NOT_FOUND;
            return;
        }
        if (request.has_header("Range") && request.ranges.empty()) {
            response.status = RANGE_NOT_SATISFIABLE;
            return;
        }
        const std::string extension = path->extension().string();
        const auto type = extension.empty() ? FILE_TYPES.end() : FILE_TYPES.find(extension.substr(1));
        const std::string typeName = type == FILE_TYPES.end() ? ANY_FILE_TYPE : type->second;
        // A provider of no bytes would be sent as an answer of unknown length.
        if (size == 0) return response.set_content(std::string(), typeName);
        response.set_content_provider(size, typeName, [file](size_t offset, size_t length, httplib::DataSink& sink) {
            std::vector<char> piece(std::min(length, PIECE_BYTES));
            file->seekg(static_cast<std::streamoff>(offset));
            file->read(piece.data(), static_cast<std::streamsize>(piece.size()));
            // A file cut short while it is sent ends the answer rather than filling it with anything else.
            const std::streamsize read = file->gcount();
            return read > 0 && sink.write(piece.data(), static_cast<size_t>(read));
        });
    }

    /// Spoils a download for which a fault is planned; `onContentFile` serves the others.
    httplib::Server::HandlerResponse onDownload(const httplib::Request& request, httplib::Response& response) {
        if (!request.path.starts_with(CONTENT_PREFIX)) return httplib::Server::HandlerResponse::Unhandled;
        const std::optional<Fault> fault = admit(request, request.path.substr(1));
        if (!fault) return httplib::Server::HandlerResponse::Unhandled;
        if (fault->kind == Fault::Kind::Error) {
            response.status = 403;
            return httplib::Server::HandlerResponse::Handled;
        }
        if (!spoilsAnswer(*fault)) {
            spoil(*fault, response);
            return httplib::Server::HandlerResponse::Handled;
        }
        const std::optional<std::filesystem::path> path = contentFile(request);
        if (!path) return httplib::Server::HandlerResponse::Unhandled;
        std::ostringstream file;
        file << std::ifstream(*path, std::ios::binary).rdbuf();
        deliver(fault, file.str(), "application/octet-stream", response);
        return httplib::Server::HandlerResponse::Handled;
    }

    void onSignIn(const httplib::Request& request, httplib::Response& response) {
        const std::optional<Fault> fault = admit(request, SIGN_IN_CALL);
        if (fault && !spoilsAnswer(*fault)) return spoil(*fault, response);
        const std::string identifier = request.get_param_value("id");
        if (identifier.empty()) {
            response.status = 400;
            return;
        }
        const std::string session =
            game_.signIn({identifier, request.get_param_value("lang"),
                          numbers::intFromText(request.get_param_value("tO")), request.get_param_value("country")});
        response.set_header("Set-Cookie", fmt::format("{}{}; Path=/; HttpOnly", SESSION_COOKIE, session));
        deliver(fault, "OK", "text/plain", response);
    }

    void onCall(const httplib::Request& request, httplib::Response& response) {
        const ReceivedCall call{request.matches[1], request.body};
        const std::optional<Fault> fault = admit(request, call.name, &call);
        if (fault && !spoilsAnswer(*fault)) return spoil(*fault, response);
        std::string answer = game_.answer(sessionOf(request), call.name, call.request,
                                          request.get_header_value(domain::CALL_KEY_HEADER));
        deliver(fault, std::move(answer), PROTOBUF, response);
    }

    /// Reports a game call and sits out a stall or a delay. Returns any other fault that was planned for it. A fault
    /// without a name waits for a game call.
    std::optional<Fault> admit(const httplib::Request& request, const std::string& name,
                               const ReceivedCall* call = nullptr) {
        std::unique_lock lock(mutex_);
        if (call && observer_) observer_(*call);

        const auto planned = std::ranges::find_if(faults_, [&](const PlannedFault& candidate) {
            return candidate.callName.empty() ? call != nullptr : matches(candidate.callName, name);
        });
        if (planned == faults_.end()) return std::nullopt;
        const Fault fault = std::move(planned->fault);
        faults_.erase(planned);
        const auto releasedSince = [this, seen = releases_] { return releases_ != seen; };
        if (fault.kind == Fault::Kind::Late) {
            released_.wait_for(lock, fault.delay, releasedSince);
            return std::nullopt;
        }
        if (fault.kind != Fault::Kind::Stall) return fault;

        stalledPorts_.push_back(request.remote_port);
        released_.wait(lock, releasedSince);
        return std::nullopt;
    }

    Game& game_;
    std::filesystem::path contentFolder_;

    mutable std::mutex mutex_;
    std::vector<PlannedFault> faults_;
    /// Emptied by each release.
    std::vector<int> stalledPorts_;
    std::function<void(const ReceivedCall&)> observer_;
    std::condition_variable released_;
    int releases_ = 0;

    // Last, so that they end first: the workers answer with everything above until they have ended.
    Router server_;
    Workers workers_;
    std::unique_ptr<RequestGate> gate_;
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

std::vector<int> DevServer::stalledClientPorts() const {
    return http_->stalledClientPorts();
}

void DevServer::observeCalls(std::function<void(const ReceivedCall&)> observer) {
    http_->observeCalls(std::move(observer));
}

}  // namespace devserver
