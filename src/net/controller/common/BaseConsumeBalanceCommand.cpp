/*
 * Compares the player's balance in the price's currency with the price and sends one of two
 * notifications; it deducts nothing itself.
 */
#include "net/controller/common/BaseConsumeBalanceCommand.h"

#include "kernel/messages/KernelNotifications.h"
#include "kernel/vo/common/DialogRecords.h"
#include "kernel/vo/user/UserBalanceVO.h"
#include "kernel/vo/user/UserVO.h"
#include "net/model/user/UserProxy.h"

namespace net {

void checkBalance(const mvc::Actor& sender, kernel::BalanceVO& price, const kernel::NoteVO& proceed,
                  const std::optional<kernel::NoteVO>& abort) {
    kernel::UserVO& user = *sender.proxy<UserProxy>().userVO();
    // An equal balance is enough: 50 against a price of 50 proceeds, 49 brings up the popup.
    if (user.getBalance(price.currency()).amount() < price.amount()) {
        return sender.sendKernel(kernel::KernelNotifications::SHOW_NEED_MORE_CASH, {&price, proceed, abort});
    }
    proceed.send(sender);
}

}  // namespace net
