/*
 * Adapts the dev server to a simulated test: chance is seeded, time comes from the simulation and
 * calls are recorded as they arrive. The record is shared between the server's threads and the
 * test, so both sides go through `callsMutex_`.
 */
#include "support/server/TestServer.h"

#include <fstream>

#include "platform/runtime/Load.h"
#include "support/HeldReplies.h"
#include "support/Simulation.h"
#include "support/folders.h"

namespace support {

TestServer::TestServer(const Simulation& simulation, const std::filesystem::path& dataFile)
    : DevServer({.content = buildFolder() + "/content", .dataFile = dataFile}) {
    seedChance(1);
    // The simulation's clock stands still while a call is under way.
    setClock([&simulation] { return simulation.clock.wallTime() / 1000; });
    observeCalls([this](const ReceivedCall& call) {
        const std::scoped_lock lock(callsMutex_);
        calls_.push_back(call);
    });
    HeldReplies::add(this, [this](int clientPort) { return lists::contains(stalledClientPorts(), clientPort); });
}

// Both hooks capture `this`, so they are removed before the members and then the base server are
// destroyed.
TestServer::~TestServer() {
    HeldReplies::remove(this);
    observeCalls(nullptr);
}

std::string TestServer::basicsProperties() const {
    std::ostringstream packaged;
    packaged << std::ifstream(sourceFolder() + "/content/data/basics.properties").rdbuf();
    // The colon and the slash keep the port's digits from matching inside a longer number.
    return text::replaceAll(packaged.str(), fmt::format(":{}/", DEFAULT_PORT), fmt::format(":{}/", port()));
}

void TestServer::signInClient(Simulation& simulation, const std::string& identifier) {
    // `authUrl` leaves {0} and {1} open for the identifier and the language.
    make<runtime::Load>(runtime::HttpRequest{.url = fmt::format(fmt::runtime(authUrl()), identifier, "en")})->start();
    simulation.finishTransfers();
}

std::vector<std::string> TestServer::callNames() const {
    std::vector<std::string> names;
    for (const ReceivedCall& call : calls()) names.push_back(call.name);
    return names;
}

// Returns a copy taken under the lock, so callers can walk it while more calls arrive.
std::vector<TestServer::ReceivedCall> TestServer::calls() const {
    const std::scoped_lock lock(callsMutex_);
    return calls_;
}

}  // namespace support
