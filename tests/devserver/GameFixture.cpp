/*
 * Prepares a repeatable game and sends it encoded requests, sorting the replies into accepted and
 * refused. A reply of the wrong kind throws, which ends the test at that call.
 */
#include "devserver/GameFixture.h"

#include <google/protobuf/text_format.h>

namespace {

// Noon in UTC: 43,200 seconds past a midnight.
constexpr devserver::Seconds NOON = 1'705'320'000;

// Goes by the first byte: 0x08 is protobuf's key for field 1 as a varint, (1 << 3) | 0. It
// therefore suits only calls whose successful reply does not begin with such a field. An empty
// reply counts as success.
bool isError(const std::string& reply) {
    return reply.starts_with('\x08');
}

auto belongings(const devserver::Player& player) {
    // std::tuple copies the values. With std::tie, refusalOf would compare the player with itself
    // and always find it unchanged.
    return std::tuple(player.balances, player.items, player.monsters, player.trainingPoints, player.chests,
                      player.offense, player.boughtProducts, player.bonus, player.seed);
}

}  // namespace

void GameFixture::startAs(const devserver::Game::Setup& setup) {
    game.setClock([] { return NOON; });
    game.seedChance(1);
    game.prepare(setup);
    // The session must exist before bootstrap, which sends it along.
    session_ = game.signIn({.identifier = "tester"});
    bootstrap();
}

std::string GameFixture::bytesOf(domain::ProtoMessage&& message, const std::string& text) {
    google::protobuf::TextFormat::Parser parser;
    parser.AllowPartialMessage(true);
    EXPECT_TRUE(parser.ParseFromString(text, &message)) << text;
    return domain::encode(message);
}

std::string GameFixture::accepted(const std::string& name, const std::string& request) {
    std::string reply = game.answer(session_, name, request);
    if (isError(reply)) throw std::runtime_error(name + ": " + domain::decode<domain::ErrorResponse>(reply).reason());
    return reply;
}

domain::ErrorResponse GameFixture::refusalOf(const std::string& name, const std::string& request) {
    const auto before = belongings(game.player());
    const std::string reply = game.answer(session_, name, request);
    if (!isError(reply)) throw std::runtime_error(name + " was not refused");
    EXPECT_TRUE(belongings(game.player()) == before) << name;
    return domain::decode<domain::ErrorResponse>(reply);
}
