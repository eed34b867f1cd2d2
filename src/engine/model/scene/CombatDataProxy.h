#pragma once

#include <optional>
#include <string>

#include "kernel/vo/fwd.h"
#include "platform/mvc/Proxy.h"

namespace engine {

/// The fight as the 3D side sees it. Each new set of combat data is checked for a team whose active monster changed,
/// which the scene then swaps.
class CombatDataProxy final : public mvc::Proxy {
public:
    kernel::CombatDataVO* combatData() const { return combatData_; }
    /// Announces at most one changed team per call, the player's first.
    void setCombatData(kernel::CombatDataVO* data);

    /// Why the fight ended; while it is set, no further animation starts.
    std::optional<std::string> overReason;
    /// Whether this fight's files have been queued.
    bool loading3D = false;

protected:
    void onRemove() override;

private:
    Ref<kernel::CombatDataVO> combatData_;
};

}  // namespace engine
