#pragma once

#include "kernel/vo/fwd.h"
#include "net/model/services/BaseServicesProxy.h"

namespace runtime {
class Json;
}

namespace net {

/// What a transfer of the combat log is for.
struct CombatTransfer {
    /// The fight; its opponents go into the result.
    Ref<kernel::CombatDataVO> combatData = nullptr;
    bool isPvp = false;
    /// True only for the log that closes the fight.
    bool expectResult = false;
    /// Runs after a good reply, when the generator has its new seed.
    Callback<> onComplete = nullptr;
    /// The stage of a fight whose verdict names no location.
    std::string locationId = {};
    bool surrender = false;
};

/// Carries a fight's log to the server, which replays it, and turns the verdict into the fight's result. It also
/// opens play against other players.
class CombatServicesProxy final : public BaseServicesProxy {
public:
    using BaseServicesProxy::BaseServicesProxy;

    /// A final verdict becomes `lastResult`. If it was expected it is sent as `RESPONSE_COMBAT_RESULT`; if not, the
    /// fight is ended with `COMBAT_OVER`.
    void transferCombatLog(const domain::CombatLogRequest& request, const CombatTransfer& transfer);

    void enterPvp(const std::string& source, const Callback<const domain::PvpEnterResponse&>& onComplete);

    /// `onComplete` gets a `PvpOpponentResponse`, or an error such as NO_OPPONENT_FOUND that logs nobody out.
    void pvpOpponent(const std::string& id, const std::string& source, const domain::ResponseHandler& onComplete);

    Ref<kernel::CombatResultVO> lastResult;
    /// The slot of the chest that the latest transfer brought; the chamber sets it.
    Ref<kernel::ChamberSlotVO> lastChest;

private:
    struct Transfer;

    void onRemove() override;
    void onLogAnswered(const domain::Reply& reply, Transfer& transfer);
    /// Before the backpack is applied: what the result compares with, and the fought location as it was.
    void prepareResult(const domain::CombatLogResponse& response, Transfer& transfer);
    /// The records of the monsters that the backpack brings the player for the first time, as they are before it.
    void pictureGains(const domain::BackPack& backPack, Transfer& transfer) const;
    kernel::CombatLocationVO* foughtLocation(const domain::CombatResult& verdict) const;
    static std::string resultName(const domain::CombatResult& verdict, bool surrender);
    void noteProgress(const domain::CombatResult& verdict, kernel::CombatResultVO& result,
                      runtime::Json& analytics) const;
    void commitAnalytics(const domain::CombatLogResponse& response, const kernel::CombatResultVO& result,
                         runtime::Json& analytics) const;
    void addGains(const domain::CombatLogResponse& response, const Transfer& transfer);
    void conclude(kernel::CombatResultVO& result, bool expected);
};

}  // namespace net
