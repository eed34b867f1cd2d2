/*
 * Advances the shared turn record and announces it; an empty `turnOfTeam` gives the turn to the
 * player, after which the sides alternate.
 */
#include "net/model/combat/TurnProxy.h"

#include "kernel/messages/KernelNotifications.h"

namespace net {

using kernel::TurnVO;

void TurnProxy::nextTurn() {
    ++turn_->turnCount;
    const bool playerNext = turn_->turnOfTeam.empty() || turn_->turnOfTeam == TurnVO::OPPONENT;
    turn_->turnOfTeam = playerNext ? TurnVO::PLAYER : TurnVO::OPPONENT;
    sendKernel(kernel::KernelNotifications::RESPONSE_TURN, turn_);
}

}  // namespace net
