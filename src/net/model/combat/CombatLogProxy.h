#pragma once

#include <memory>
#include <optional>
#include <string>

#include "domain/fwd.h"
#include "kernel/enums/CombatEnums.h"
#include "kernel/vo/fwd.h"
#include "platform/mvc/Proxy.h"

namespace net {

/// The record of a fight that the server replays to judge it: its start, every round with the generator's position
/// and the health changes at its end, every action and forced swap, and its end. It goes to the server after the
/// start, after every use of an item and at the end; the device keeps a copy of what has not gone yet.
class CombatLogProxy final : public mvc::Proxy {
public:
    CombatLogProxy();
    ~CombatLogProxy() override;

    /// Begins the record anew and sends the start; `onComplete` runs once the server has accepted it.
    /// The kinds are the protocol's numbers.
    void startCombat(const std::string& value, int combatType, const Callback<>& onComplete);
    /// `roundNumber` counts from 0.
    void startRound(int roundNumber);
    /// The entry of a played action; an item's entry is sent at once.
    void addRoundAction(kernel::TurnActionResultVO& turn);
    /// `side` is 0 for the player's monster, 1 for the opponent's.
    void swapForced(const std::string& sku, int side);
    /// Closes the round with the generator's position and the health changes of the two monsters.
    void endRound(const kernel::CombatMonsterVO* self, const kernel::CombatMonsterVO* opponent);
    /// Closes the fight and sends the record for the verdict.
    void endCombat(const std::string& reason, int combatType,
                   const std::optional<std::string>& locationId = std::nullopt);
    /// A rematch forgets what has not been sent.
    void replay();

    bool roundStarted() const { return roundStarted_; }
    /// The entries not yet handed over; null when there are none.
    const domain::CombatLogRequest* pending() const { return pending_.get(); }

protected:
    void onRemove() override;

private:
    domain::CombatAction& append(int type);
    void mirror(const domain::CombatAction& entry) const;
    void setSeedInfo(domain::CombatAction& entry) const;
    void transferLog(bool expectResult, const Callback<>& onComplete = {},
                     const std::optional<std::string>& locationId = std::nullopt, bool surrender = false);

    std::unique_ptr<domain::CombatLogRequest> pending_;
    bool roundStarted_ = false;
};

}  // namespace net
