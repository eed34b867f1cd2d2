#pragma once

#include <mutex>

#include "devserver/state/AnsweredCalls.h"
#include "devserver/state/GameConfig.h"
#include "devserver/state/PlayerStore.h"

namespace devserver {

class Api;
struct Call;

/// The game server without its HTTP: sessions, stored players and the calls. Any thread may use it.
class Game {
public:
    using Setup = std::function<void(Call&)>;

    struct SignIn {
        std::string identifier;
        std::string language;
        int utcOffset = 0;
        std::string country;
    };

    /// With an empty `dataFile` the players are kept in memory.
    Game(const std::filesystem::path& xmlFolder, const std::filesystem::path& dataFile);
    ~Game();

    /// Finds or makes the player of that identifier, and returns a new session's key.
    std::string signIn(const SignIn& request);
    /// The reply to a call such as "UserService/openChest": its own message or an `ErrorResponse`, as bytes. A call
    /// that comes again with the `callKey` of one already answered gets that reply again and is not carried out; an
    /// empty key is no key.
    std::string answer(const std::string& session, const std::string& name, std::string_view request,
                       const std::string& callKey = {});

    /// Makes a player (see players.h), whom the next unknown identifier signs in as.
    void prepare(const Setup& setup);
    /// The player who was last prepared or signed in.
    Player player() const;
    /// Changes that player. A running client learns of it only at its next start.
    void editPlayer(const std::function<void(Player&)>& edit);

    /// These are called on the server's threads. By default they are the real time and a randomly seeded generator.
    void setClock(std::function<Seconds()> clock);
    void setChance(std::function<double()> chance);
    /// Makes the server's chance repeatable.
    void seedChance(unsigned seed);
    /// Puts the server ahead of its clock.
    void advanceClock(Seconds seconds);

private:
    std::string carryOut(const std::string& playerId, const std::string& name, std::string_view request);
    Call callFor(Player& player) const;
    std::string addPlayer(const Setup& setup);

    mutable std::mutex mutex_;
    const GameConfig config_;
    const std::unique_ptr<const Api> api_;
    PlayerStore store_;
    std::map<std::string, std::string> playerIdBySession_;
    AnsweredCalls answered_;
    std::optional<std::string> preparedId_;
    std::string currentId_;
    std::function<Seconds()> clock_;
    Seconds clockLead_ = 0;
    std::function<double()> chance_;
};

}  // namespace devserver
