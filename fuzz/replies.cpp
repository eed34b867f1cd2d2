// A reply of the game server, read as each of the kinds that the start-up and a fight expect, within the ceilings
// that the client reads every reply with.

#include "common.h"
#include "domain/Reply.h"
#include "domain/codec.h"
#include "domain/proto/account.pb.h"
#include "domain/proto/backpack.pb.h"
#include "domain/proto/bootstrap.pb.h"
#include "domain/proto/combat.pb.h"
#include "domain/proto/common.pb.h"

namespace {

template <class Message>
void readAs(std::string_view bytes) {
    Message message;
    try {
        domain::decode(bytes, message, domain::replyCeilings());
    } catch (const domain::DecodeError&) {
        return;
    }
    const domain::Reply reply = domain::Reply::of(std::move(message));
    (void)reply.error();
    (void)reply.backPack();
    (void)reply.toString();
}

}  // namespace

void fuzzOne(std::string_view bytes) {
    readAs<domain::ErrorResponse>(bytes);
    readAs<domain::BootstrapResponse>(bytes);
    readAs<domain::ResultResponse>(bytes);
    readAs<domain::CombatLogResponse>(bytes);
    readAs<domain::LeaderboardResponse>(bytes);
}
