#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace support {

/// A real HTTP server on a free loopback port that gives scripted replies. Unknown paths get status 404.
class HttpServer {
public:
    struct Reply {
        enum class Delivery {
            Whole,
            /// Whole, but without saying its length first.
            Chunked,
            /// The connection is closed halfway through the body.
            Dropped,
            /// Nothing comes until `releaseStalled`.
            Stalled,
            /// Whole, but only after `pause` in real time, as a loaded server gives it; `releaseStalled` cuts it short.
            Late,
            /// The body over and over, `pause` apart, until the client hangs up or `releaseStalled` ends it.
            Endless,
        };

        std::string body;
        int status = 200;
        Delivery delivery = Delivery::Whole;
        std::map<std::string, std::string> headers;
        std::chrono::milliseconds pause{};
    };

    struct Request {
        std::string method;
        /// Without the query.
        std::string path;
        std::string body;
        std::string contentType;
        std::string cookie;
        /// Every header, by its name as sent.
        std::map<std::string, std::string> headers;
    };

    HttpServer();
    ~HttpServer();

    /// "http://127.0.0.1:<port>" followed by the path.
    std::string url(const std::string& path = "/") const;

    /// Sets the lasting reply for a path such as "/latest/latest.txt".
    void serve(const std::string& path, Reply reply);
    /// Adds a reply that is given once, before the lasting one.
    void serveOnce(const std::string& path, Reply reply);
    void releaseStalled();

    /// In order of arrival.
    std::vector<Request> requests() const;
    std::vector<std::string> requestedPaths() const;

private:
    struct State;

    std::unique_ptr<State> state_;
};

}  // namespace support
