#pragma once

#include <optional>

#include "kernel/messages/NoteVO.h"
#include "kernel/vo/fwd.h"
#include "platform/mvc/Command.h"

namespace net {

/// Sends `proceed` if the player can pay the price, and otherwise has the need-more-cash popup shown.
void checkBalance(const mvc::Actor& sender, kernel::BalanceVO& price, const kernel::NoteVO& proceed,
                  const std::optional<kernel::NoteVO>& abort);

/// Base of the commands that check a price before currency is spent.
template <class Payload>
class BaseConsumeBalanceCommand : public mvc::Command<Payload> {
protected:
    void check(kernel::BalanceVO& price, const kernel::NoteVO& proceed,
               const std::optional<kernel::NoteVO>& abort = {}) const {
        checkBalance(*this, price, proceed, abort);
    }
};

}  // namespace net
