/*
 * Gives each test a game of its own and typed ways to call it. Both call and refused turn text
 * into the bytes of a Request, pass them to the game under the session from startAs, and decode
 * the reply. They differ in which outcome they demand: the other one throws. Tests must run
 * startAs before either.
 */
#pragma once

#include <gmock/gmock.h>

#include "devserver/Game.h"
#include "devserver/players.h"
#include "domain/codec.h"
#include "domain/proto/bootstrap.pb.h"
#include "domain/proto/common.pb.h"
#include "support/folders.h"

/// Calls the game server directly, with requests written in protobuf's text format.
class GameFixture : public testing::Test {
protected:
    void startAs(const devserver::Game::Setup& setup);

    // Request cannot be deduced and must be named; Response may be left out when the result does
    // not matter.
    template <class Request, class Response = domain::ResultResponse>
    Response call(const std::string& name, const std::string& request = {}) {
        return domain::decode<Response>(accepted(name, bytesOf(Request(), request)));
    }

    /// Also checks that the refused call has changed nothing.
    template <class Request>
    domain::ErrorResponse refused(const std::string& name, const std::string& request = {}) {
        return refusalOf(name, bytesOf(Request(), request));
    }

    domain::BootstrapResponse bootstrap(const std::string& request = {}) {
        return call<domain::BootstrapRequest, domain::BootstrapResponse>("UserService/bootstrap", request);
    }

    int balance(const std::string& currency) const { return game.player().balances[currency]; }

    // Built anew for each test, as googletest makes a new fixture object every time, so no player
    // state carries over.
    devserver::Game game{support::buildFolder() + "/content/all/data/xml", {}};

private:
    static std::string bytesOf(domain::ProtoMessage&& message, const std::string& text);
    std::string accepted(const std::string& name, const std::string& request);
    domain::ErrorResponse refusalOf(const std::string& name, const std::string& request);

    std::string session_;
};
