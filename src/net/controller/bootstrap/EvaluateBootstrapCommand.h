#pragma once

#include "domain/fwd.h"
#include "kernel/vo/fwd.h"
#include "platform/mvc/Command.h"

namespace net {

/// Turns the player's state from the bootstrap into the client's, once the configurations that it needs are loaded:
/// the user, monsters and teams, chests, sales, training points, achievements and the worlds. It then builds the
/// continent of the last location and loads the monster overview, and only then ends the net module's start-up.
class EvaluateBootstrapCommand final : public mvc::Command<> {
public:
    void execute() override;

private:
    kernel::UserVO& createUser(const domain::BootstrapResponse& reply);
    void addTeams(const domain::BootstrapResponse& reply, kernel::UserVO& user);
    void addChamber(const domain::BootstrapResponse& reply);
    void createWorlds(kernel::UserVO& user);
    std::string firstContinent() const;
    void buildLastContinent(const domain::BootstrapResponse& reply, kernel::UserVO& user);
    void onContinentBuilt();
    void onMonsterOverviewLoaded();
};

}  // namespace net
