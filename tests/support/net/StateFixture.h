#pragma once

#include "devserver/Game.h"
#include "platform/mvc/Module.h"
#include "support/kernel/KernelFixture.h"
#include "support/kernel/MessageRecorder.h"
#include "support/server/TestServer.h"

namespace support {

/// Single proxies of the net module against the real dev server, without its start-up: the built content is installed,
/// the asset service runs, and `signIn` maps the configuration loaders, the service facades and the state proxies as
/// the start-up does.
class StateFixture : public KernelFixture {
public:
    StateFixture();
    ~StateFixture() override;

    /// Signs in as a new player prepared by `player`, and maps the proxies.
    void signIn(const devserver::Game::Setup& player);
    /// Waits until `done` holds, failing the test if it does not.
    void await(const std::function<bool()>& done);

    TestServer server{*this};
    Ref<mvc::Module> net = make<mvc::Module>("MODULE_NET");
    Ref<MessageRecorder> messages = make<MessageRecorder>();
};

}  // namespace support
