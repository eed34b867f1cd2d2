#pragma once

#include "kernel/vo/combat/TurnVO.h"
#include "platform/mvc/Proxy.h"

namespace net {

/// Counts a fight's turns and hands them to the two sides in turn, the player first.
class TurnProxy final : public mvc::Proxy {
public:
    kernel::TurnVO& turn() const { return *turn_; }
    bool userCanSelect() const { return turn_->userCanSelect; }
    void setUserCanSelect(bool canSelect) { turn_->userCanSelect = canSelect; }

    /// The next turn goes to the other side, and "RESPONSE_TURN" tells whose it is.
    void nextTurn();
    /// A rematch starts counting again.
    void replay() { turn_ = make<kernel::TurnVO>(); }

protected:
    void onRegister() override { replay(); }
    void onRemove() override { turn_ = nullptr; }

private:
    Ref<kernel::TurnVO> turn_ = make<kernel::TurnVO>();
};

}  // namespace net
