#pragma once

#include <deque>
#include <map>
#include <vector>

#include "kernel/vo/fwd.h"
#include "net/model/services/BaseServicesProxy.h"

namespace net {

/// Sends changes of the player's monsters and teams, and knows which monsters have one pending.
class MonsterServicesProxy final : public BaseServicesProxy {
public:
    using BaseServicesProxy::BaseServicesProxy;

    /// `onComplete` gets any `ResultResponse`, whatever its result.
    void changeMonsterEquipment(const std::string& monsterId, const std::vector<domain::EquipmentSlot>& slots,
                                const Callback<const domain::ResultResponse&>& onComplete);

    void train(const kernel::MonsterVO& monster, const Callback<>& onComplete, const Callback<>& onFailure);

    /// The ids are in the order of the teams' slots.
    void changeTeam(const std::vector<std::string>& offenseIds, const std::vector<std::string>& defenseIds);

    /// `rest` is the seconds to full health that the price was based on. If the server counts differently, the
    /// regeneration is corrected instead and `onComplete` is not called.
    void healInstantly(kernel::MonsterVO& monster, int rest, const Callback<>& onComplete);

    /// Calls back with the id once no change of the monster is pending, which may be at once.
    void whileMonsterIsChanging(const std::string& monsterId, const Callback<std::string>& callback);

private:
    void onRemove() override { changingMonsters_.clear(); }

    bool isGranted(const domain::Reply& reply);
    void beginChange(const std::string& monsterId) { changingMonsters_.try_emplace(monsterId); }
    void completeChange(const std::string& monsterId);

    std::map<std::string, std::deque<Callback<std::string>>> changingMonsters_;
};

}  // namespace net
