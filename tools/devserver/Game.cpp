/*
 * Turns sign-ins and named calls into changes of stored players, one at a time under a single
 * mutex. A sign-in leads from an identifier to a player and binds a new session key to that
 * player's id; a call goes from its session to the player, works on a loaded copy and saves it
 * only on success. The private helpers expect the mutex to be held already. It is not recursive,
 * so setups, edits, clocks and chance functions must not call the public methods.
 */
#include "devserver/Game.h"

#include <random>

#include "devserver/calls/Api.h"
#include "devserver/players.h"
#include "devserver/rules/progress.h"
#include "platform/runtime/EventLoop.h"

namespace devserver {
namespace {

std::string encodeRefusal(const Refusal& refusal) {
    domain::ErrorResponse error;
    error.set_type(refusal.type);
    error.set_reason(refusal.what());
    if (!refusal.data.empty()) error.set_data(refusal.data);
    return domain::encode(error);
}

}  // namespace

Game::Game(const std::filesystem::path& xmlFolder, const std::filesystem::path& dataFile)
    : config_(xmlFolder), api_(std::make_unique<Api>()), store_(dataFile), clock_([] { return std::time(nullptr); }) {
    seedChance(std::random_device()());
}

// Defined here because destroying `api_` needs the complete `Api`, which the header only declares.
Game::~Game() = default;

std::string Game::signIn(const SignIn& request) {
    const std::scoped_lock lock(mutex_);
    std::optional<std::string> id = store_.idOf(request.identifier);
    if (!id) {
        // The exchange empties `preparedId_`, so a prepared player is given out once and the next
        // unknown identifier gets a newcomer.
        id = preparedId_ ? std::exchange(preparedId_, std::nullopt) : addPlayer(players::newcomer);
        store_.assign(request.identifier, *id);
    }

    Player player = store_.load(*id);
    const auto isLetter = [](char c) { return c >= 'a' && c <= 'z'; };
    // Anything but lowercase letters leaves the stored language as it was: "de" is taken, "en-US"
    // is not.
    if (!request.language.empty() && std::ranges::all_of(request.language, isLetter))
        player.signInLanguage = request.language;
    player.utcOffset = std::clamp<int>(request.utcOffset, -DAY, DAY);
    const auto isCountryLetter = [](char c) { return c >= 'A' && c <= 'Z'; };
    if (request.country.size() == 2 && std::ranges::all_of(request.country, isCountryLetter))
        player.country = request.country;
    store_.save(player);

    const std::string session = runtime::uniqueKey();
    // Earlier sessions of the player stay valid, as entries are only added.
    playerIdBySession_[session] = currentId_ = player.id;
    return session;
}

std::string Game::answer(const std::string& session, const std::string& name, std::string_view request,
                         const std::string& callKey) {
    const std::scoped_lock lock(mutex_);
    const auto signedIn = playerIdBySession_.find(session);
    if (signedIn == playerIdBySession_.end()) return encodeRefusal({domain::INVALID_SESSION, "Not signed in"});
    const std::string& playerId = signedIn->second;
    if (callKey.empty()) return carryOut(playerId, name, request);

    const std::size_t requestHash = std::hash<std::string_view>()(request);
    if (const AnsweredCalls::Answered* earlier = answered_.find(playerId, callKey)) {
        if (earlier->call == name && earlier->requestHash == requestHash) return earlier->reply;
        return encodeRefusal({domain::INVALID_ARGUMENT, "The call's key is that of another call"});
    }
    std::string reply = carryOut(playerId, name, request);
    // Refusals from `carryOut` are remembered too, so repeating a refused call under its key does
    // not try it again.
    answered_.remember(playerId, {callKey, name, requestHash, reply});
    return reply;
}

std::string Game::carryOut(const std::string& playerId, const std::string& name, std::string_view request) {
    try {
        Player player = store_.load(playerId);
        Call call = callFor(player);
        // A throw from here skips the save, which drops whatever the call had already changed in
        // `player`.
        std::string reply = api_->answer(name, call, request);
        store_.save(player);
        return reply;
    } catch (const Refusal& refusal) {
        return encodeRefusal(refusal);
    } catch (const std::exception& fault) {
        return encodeRefusal({domain::UNKNOWN, fault.what()});
    }
}

void Game::prepare(const Setup& setup) {
    const std::scoped_lock lock(mutex_);
    // Preparing again before a sign-in replaces the waiting id; the earlier player stays stored.
    preparedId_ = currentId_ = addPlayer(setup);
}

Player Game::player() const {
    const std::scoped_lock lock(mutex_);
    return store_.load(currentId_);
}

void Game::editPlayer(const std::function<void(Player&)>& edit) {
    const std::scoped_lock lock(mutex_);
    Player player = store_.load(currentId_);
    edit(player);
    store_.save(player);
}

void Game::setClock(std::function<Seconds()> clock) {
    const std::scoped_lock lock(mutex_);
    clock_ = std::move(clock);
}

void Game::setChance(std::function<double()> chance) {
    const std::scoped_lock lock(mutex_);
    chance_ = std::move(chance);
}

void Game::seedChance(unsigned seed) {
    // Shared, because each call works with a copy of the function.
    setChance([engine = std::make_shared<std::mt19937>(seed)] { return (*engine)() / (std::mt19937::max() + 1.0); });
}

void Game::advanceClock(Seconds seconds) {
    const std::scoped_lock lock(mutex_);
    // Leads add up, 60 and 60 making 120, and outlast a `setClock`.
    clockLead_ += seconds;
}

// Reads the clock once, so a call sees one time throughout.
Call Game::callFor(Player& player) const {
    return {config_, player, clock_() + clockLead_, chance_};
}

std::string Game::addPlayer(const Setup& setup) {
    Player player;
    Call call = callFor(player);
    welcome(call);
    // Runs after `welcome`, so a setup can override what that gave; if it throws, nothing is
    // stored.
    setup(call);
    store_.add(player);
    return player.id;
}

}  // namespace devserver
