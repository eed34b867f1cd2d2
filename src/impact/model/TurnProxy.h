#pragma once

#include "kernel/vo/combat/TurnActionResultVO.h"
#include "platform/mvc/Proxy.h"

namespace impact {

/// Holds, for the length of a fight, the turn that was resolved last.
class TurnProxy final : public mvc::Proxy {
public:
    Ref<kernel::TurnActionResultVO> compiledTurnInfo;

private:
    void onRemove() override { compiledTurnInfo = nullptr; }
};

}  // namespace impact
