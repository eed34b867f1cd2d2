#pragma once

#include "kernel/vo/fwd.h"
#include "platform/mvc/Proxy.h"

namespace net {

/// Where the next fight takes place, from the moment the map or the grouping screen chooses it until the fight starts.
class StartCombatProxy final : public mvc::Proxy {
public:
    Ref<kernel::CombatLocationVO> location;
    Ref<kernel::PvpOpponentVO> pvp;
    bool tutorialFight = false;

private:
    void onRemove() override {
        location = nullptr;
        pvp = nullptr;
    }
};

}  // namespace net
