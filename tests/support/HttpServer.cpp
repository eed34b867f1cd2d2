/*
 * Runs an httplib server on a thread of its own and answers GET and POST requests with the replies
 * a test has scripted. A handler records the request and picks its reply under the mutex, waiting
 * there if the reply is late or stalled, and then turns that reply into an httplib response. The
 * test scripts replies, reads the recorded requests and releases waiting handlers through the same
 * mutex. A release is lasting: from then on no reply stalls or pauses.
 */
#include "support/HttpServer.h"

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

#include "support/HeldReplies.h"

namespace support {
namespace {

using Delivery = HttpServer::Reply::Delivery;

constexpr auto HOST = "127.0.0.1";
constexpr auto CONTENT_TYPE = "application/octet-stream";

}  // namespace

struct HttpServer::State {
    Reply replyTo(const httplib::Request& request) {
        // Held from the recording of the request to the choice of its reply. The waits below give
        // it up while they last, so other requests are still answered.
        std::unique_lock lock(mutex);
        requests.push_back({request.method,
                            request.path,
                            request.body,
                            request.get_header_value("Content-Type"),
                            request.get_header_value("Cookie"),
                            {request.headers.begin(), request.headers.end()}});
        Reply reply = lasting.contains(request.path) ? lasting[request.path] : Reply{.status = 404};
        // A queued reply goes before the lasting one: with one queued, the first request gets it
        // and the second gets the lasting reply, or status 404 if there is none.
        if (auto& queue = once[request.path]; !queue.empty()) {
            reply = queue.front();
            queue.pop_front();
        }
        if (reply.delivery == Delivery::Late) releases.wait_for(lock, reply.pause, [this] { return released; });
        if (reply.delivery == Delivery::Stalled && !released) {
            // Noted under the same lock as the request itself, so whoever finds this port held
            // also finds the request in the list.
            stalledPorts.insert(request.remote_port);
            releases.wait(lock, [this] { return released; });
        }
        return reply;
    }

    /// Sends the body again after each pause, and returns whether the client still listens.
    bool repeat(const Reply& reply, httplib::DataSink& sink) {
        std::unique_lock lock(mutex);
        while (!released) {
            // Writing can block on a slow client, so the lock is let go meanwhile; otherwise
            // neither a release nor another request could get through.
            lock.unlock();
            if (!sink.write(reply.body.data(), reply.body.size())) return false;
            lock.lock();
            releases.wait_for(lock, reply.pause, [this] { return released; });
        }
        // After a release the chunked body is closed in the regular way, so the client sees a
        // complete response and not a broken connection.
        sink.done();
        return true;
    }

    void deliver(const Reply& reply, httplib::Response& response);

    httplib::Server server;
    std::thread thread;
    // Set when listening returns, so that the constructor can tell a server that has already ended
    // from one that has yet to start.
    std::atomic<bool> listeningEnded = false;
    int port = 0;
    // Guards the fields below it, which the handlers' threads share with the test's thread.
    std::mutex mutex;
    std::condition_variable releases;
    bool released = false;
    std::map<std::string, Reply> lasting;
    std::map<std::string, std::deque<Reply>> once;
    std::vector<Request> requests;
    /// The ports of the clients whose replies are stalled. Emptied by the release.
    std::set<int> stalledPorts;
};

void HttpServer::State::deliver(const Reply& reply, httplib::Response& response) {
    response.status = reply.status;
    const auto typed = reply.headers.find("Content-Type");
    const std::string type = typed == reply.headers.end() ? CONTENT_TYPE : typed->second;
    for (const auto& [name, value] : reply.headers) {
        // The type is handed over with the body further down, so it is left out here. Only this
        // exact spelling counts as the type.
        if (name != "Content-Type") response.set_header(name, value);
    }
    const std::string& body = reply.body;
    if (reply.delivery == Delivery::Dropped) {
        // One byte more is announced than the body has, so that even an empty body falls short:
        // for 10 bytes the client is told 11 and gets 5. Returning false makes httplib give up the
        // connection. The body is captured by value because the provider runs after the handler
        // has returned.
        response.set_content_provider(body.size() + 1, type, [body](auto, auto, httplib::DataSink& sink) {
            sink.write(body.data(), body.size() / 2);
            return false;
        });
    } else if (reply.delivery == Delivery::Endless) {
        response.set_chunked_content_provider(
            type, [this, reply](auto, httplib::DataSink& sink) { return repeat(reply, sink); });
    } else if (reply.delivery == Delivery::Chunked) {
        response.set_chunked_content_provider(type, [body](auto, httplib::DataSink& sink) {
            sink.write(body.data(), body.size());
            sink.done();
            return true;
        });
    } else {
        response.set_content(body, type);
    }
}

HttpServer::HttpServer() : state_(std::make_unique<State>()) {
    const auto handle = [this](const httplib::Request& request, httplib::Response& response) {
        state_->deliver(state_->replyTo(request), response);
    };
    // With one request to a connection, a client's port stands for a single reply, which is what
    // the lookup by port relies on.
    state_->server.Get(".*", handle).Post(".*", handle).set_keep_alive_max_count(1).set_tcp_nodelay(true);
    state_->port = state_->server.bind_to_any_port(HOST);
    if (state_->port < 0) throw std::runtime_error("Unable to listen on a loopback port.");
    state_->thread = std::thread([this] {
        state_->server.listen_after_bind();
        state_->listeningEnded = true;
    });
    // A server that is not yet running would miss being stopped. One that ends at once may never be seen running.
    while (!state_->server.is_running()) {
        if (state_->listeningEnded) {
            // The destructor does not run when the constructor throws, and destroying a thread
            // that is still joinable would end the program.
            state_->thread.join();
            throw std::runtime_error(fmt::format("Unable to listen on {}:{}.", HOST, state_->port));
        }
        std::this_thread::yield();
    }
    HeldReplies::add(this, [this](int clientPort) {
        const std::lock_guard lock(state_->mutex);
        return state_->stalledPorts.contains(clientPort);
    });
}

HttpServer::~HttpServer() {
    // The order matters: the predicate uses this object, so it goes first, and handlers that still
    // wait must be released before the join, which would otherwise wait for them forever.
    HeldReplies::remove(this);
    releaseStalled();
    state_->server.stop();
    state_->thread.join();
}

std::string HttpServer::url(const std::string& path) const {
    return fmt::format("http://{}:{}{}", HOST, state_->port, path);
}

void HttpServer::serve(const std::string& path, Reply reply) {
    const std::lock_guard lock(state_->mutex);
    state_->lasting[path] = std::move(reply);
}

void HttpServer::serveOnce(const std::string& path, Reply reply) {
    const std::lock_guard lock(state_->mutex);
    state_->once[path].push_back(std::move(reply));
}

void HttpServer::releaseStalled() {
    const std::lock_guard lock(state_->mutex);
    state_->released = true;
    state_->stalledPorts.clear();
    state_->releases.notify_all();
}

std::vector<HttpServer::Request> HttpServer::requests() const {
    const std::lock_guard lock(state_->mutex);
    return state_->requests;
}

std::vector<std::string> HttpServer::requestedPaths() const {
    std::vector<std::string> paths;
    for (const Request& request : requests()) paths.push_back(request.path);
    return paths;
}

}  // namespace support
