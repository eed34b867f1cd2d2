#pragma once

#include "devserver/DevServer.h"
#include "domain/codec.h"

namespace support {

namespace players = devserver::players;
class Simulation;

/// The dev server as tests want it: on a free port, with the built content (target game_content), repeatable chance,
/// the simulation's date, and a record of the calls. Make it a member of a `Fixture`: `TestServer server{*this};`.
class TestServer : public devserver::DevServer {
public:
    explicit TestServer(const Simulation& simulation, const std::filesystem::path& dataFile = {});
    ~TestServer();

    /// The packaged "basics.properties", with this server's addresses.
    std::string basicsProperties() const;

    /// Signs the client's HTTP layer in, for tests that skip the start-up.
    void signInClient(Simulation& simulation, const std::string& identifier = "tester");

    /// As in "UserService/openChest", in order of arrival.
    std::vector<std::string> callNames() const;
    /// The calls with their requests, in order of arrival.
    std::vector<ReceivedCall> calls() const;

    template <class Request>
    std::vector<Request> requestsTo(const std::string& callName) const {
        std::vector<Request> requests;
        for (const ReceivedCall& call : calls()) {
            if (call.name == callName) requests.push_back(domain::decode<Request>(call.request));
        }
        return requests;
    }

private:
    mutable std::mutex callsMutex_;
    std::vector<ReceivedCall> calls_;
};

}  // namespace support
