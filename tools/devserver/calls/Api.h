#pragma once

#include "devserver/rules/Call.h"
#include "domain/codec.h"
#include "domain/proto/backpack.pb.h"

namespace devserver {

/// The game server's calls by name ("UserService/openChest"), from request bytes to reply bytes.
class Api {
public:
    Api();

    /// Throws a `Refusal` for a bad request, after which the call's player must be dropped.
    std::string answer(const std::string& name, Call& call, std::string_view request) const;

    /// A handler only changes the player: what changed finds its own way into the reply's `BackPack`.
    template <class Request, class Response>
    void add(const std::string& name, Response (*handler)(Call&, const Request&)) {
        handlers_[name] = [handler](Call& call, std::string_view request) {
            return std::make_unique<Response>(handler(call, domain::decode<Request>(request)));
        };
    }

    /// A handler without a result answers with a successful `ResultResponse`.
    template <class Request>
    void add(const std::string& name, void (*handler)(Call&, const Request&)) {
        handlers_[name] = [handler](Call& call, std::string_view request) {
            handler(call, domain::decode<Request>(request));
            auto response = std::make_unique<domain::ResultResponse>();
            response->set_result(domain::ResultResponse::SUCCESS);
            return response;
        };
    }

private:
    std::map<std::string, std::function<std::unique_ptr<domain::ProtoMessage>(Call&, std::string_view)>> handlers_;
};

void addAccountCalls(Api& api);
void addMonsterCalls(Api& api);
void addQuestCalls(Api& api);
void addRewardCalls(Api& api);
void addRivalCalls(Api& api);
void addWorldCalls(Api& api);

}  // namespace devserver
