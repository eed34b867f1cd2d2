#pragma once

#include <chrono>

#include "devserver/Game.h"
#include "devserver/players.h"

namespace devserver {

/// What the server does with a call instead of answering it properly.
struct Fault {
    enum class Kind { Answer, Drop, Stall, Late, Error, CutShort, Garble, HangUp, Rewrite };

    /// Status 500 with a body.
    static Fault fail() { return answer(500, "The dev server was told to fail.", "text/plain"); }
    /// This status and body in place of the answer, as a broken server or a network's sign-in page gives them.
    static Fault answer(int status, std::string body, std::string contentType) {
        return {.kind = Kind::Answer, .status = status, .body = std::move(body), .contentType = std::move(contentType)};
    }
    /// The connection is lost before the call takes effect.
    static Fault drop() { return {Kind::Drop}; }
    /// The call waits for `DevServer::releaseStalled`, and is then answered.
    static Fault stall() { return {Kind::Stall}; }
    /// The call is answered whole, but only after that long in real time, as a loaded or distant server answers it.
    /// `DevServer::releaseStalled` cuts the wait short.
    static Fault late(std::chrono::milliseconds delay) { return {.kind = Kind::Late, .delay = delay}; }
    /// The call takes effect, but the reply ends halfway, as a whole HTTP message.
    static Fault cutShort() { return {Kind::CutShort}; }
    /// The call takes effect, but bytes of the reply are changed.
    static Fault garble() { return {Kind::Garble}; }
    /// The call takes effect, but the connection is closed halfway through the reply, which the client sees as a lost
    /// connection.
    static Fault hangUp() { return {Kind::HangUp}; }
    /// An `ErrorResponse` of that `domain::ErrorType`.
    static Fault error(int type, std::string data = {}) { return {Kind::Error, type, std::move(data)}; }
    /// The call takes effect, but the reply is what `change` makes of its bytes (on a thread of the server).
    static Fault rewrite(std::function<std::string(std::string)> change) {
        return {.kind = Kind::Rewrite, .rewriting = std::move(change)};
    }

    Kind kind;
    int errorType = 0;
    std::string errorData;
    int status = 0;
    std::string body;
    std::string contentType;
    std::function<std::string(std::string)> rewriting;
    std::chrono::milliseconds delay{};
};

/// The stand-in for the sign-in, content and game servers. It listens on 127.0.0.1, on threads of its own, for as long
/// as it exists. `Game` has the controls for players, time and chance; docs/devserver.md says what it does.
class DevServer : public Game {
public:
    /// Where the packaged settings send the client.
    static constexpr int DEFAULT_PORT = 8470;
    /// A request's line and headers, and the body that they announce, must have arrived this long after the connection
    /// opened; a connection still sending them then is cut off, so that slow or silent callers hold nothing for long.
    static constexpr std::chrono::seconds REQUEST_DEADLINE{5};
    /// The most that a request's line and headers may take together; a longer head is refused with status 431.
    static constexpr std::size_t HEAD_LIMIT = 32 << 10;
    /// The most connections whose requests are still being read at once; further callers wait in the system's queue.
    static constexpr std::size_t WAITING_LIMIT = 256;

    struct Options {
        /// The folder that the content build has written.
        std::filesystem::path content;
        /// The players' database. Empty: they are kept in memory.
        std::filesystem::path dataFile;
        /// 0: any free port.
        int port = 0;
    };

    struct ReceivedCall {
        /// As in "UserService/openChest".
        std::string name;
        /// For `domain::decode`.
        std::string request;
    };

    /// Throws when the configuration cannot be read or the port is taken.
    explicit DevServer(const Options& options);
    ~DevServer();

    int port() const;
    /// The client's settings of the same names.
    std::string configUrl() const;
    std::string apiUrl() const;
    std::string authUrl() const;

    /// Spoils the next call of that name ("UserService/openChest"), or the very next game call. Faults queue up. The
    /// sign-in is the call "auth", and a download is "content/" and its path ("content/latest/latest.txt"); a `*` in
    /// the name stands for any text ("content/*.zip"). A download is refused with status 403, not an `ErrorResponse`.
    void injectFault(Fault fault, std::string callName = {});
    void releaseStalled();
    /// The ports of the clients whose stalled calls wait for `releaseStalled`.
    std::vector<int> stalledClientPorts() const;

    /// `observer` sees every call as it arrives, on a thread of the server, one call at a time.
    void observeCalls(std::function<void(const ReceivedCall&)> observer);

private:
    class Http;

    std::unique_ptr<Http> http_;
};

}  // namespace devserver
