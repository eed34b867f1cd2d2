/*
 * Handles the changes of the player's name and side, and hands out the rule for changing sides. A
 * change of side takes two steps joined by a message: the check decides whether it is free or has
 * to be paid for, then the proceed command asks the server and updates person and monsters after
 * the confirmation. Both server calls hold the loader under a name of their own from the request
 * until the answer, whichever way it goes.
 */
#include "net/controller/account/AccountCommands.h"

#include "kernel/enums/PlayerEnums.h"
#include "kernel/log/Logger.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/utils/BalanceUtils.h"
#include "kernel/vo/common/BalanceVO.h"
#include "kernel/vo/user/PersonVO.h"
#include "kernel/vo/user/UserVO.h"
#include "net/controller/common/BaseConsumeBalanceCommand.h"
#include "net/model/config/UserConfigLoaderProxy.h"
#include "net/model/monsters/MonsterProxy.h"
#include "net/model/services/UserServicesProxy.h"
#include "net/model/user/UserProxy.h"

namespace net {
namespace {

using namespace kernel;

constexpr auto CHANGE_SIDE = "changeSide";

/// Asks the server for the new name; the name popup closes only once it is accepted.
class ChangeNameCommand final : public mvc::Command<std::string> {
public:
    void execute(const std::string& name) override {
        sendKernel(KernelNotifications::REQUEST_LOADER, LOADER_HOLDER);
        proxy<UserServicesProxy>().changeName(name, *proxy<UserProxy>().userVO(),
                                              bind(this, &ChangeNameCommand::onAnswered));
    }

private:
    static constexpr auto LOADER_HOLDER = "change-name";

    void onAnswered(bool accepted) {
        if (accepted) sendKernel(KernelNotifications::CLOSE_CHANGE_NAME_POPUP);
        // Released after a refusal too; only the popup stays open then.
        sendKernel(KernelNotifications::RELEASE_LOADER, std::string(LOADER_HOLDER));
    }
};

/// The first changes of side are free; later ones cost the configured price, checked against the balance.
class ChooseSideCheckCommand final : public BaseConsumeBalanceCommand<UserSideE> {
public:
    void execute(const UserSideE& side) override {
        const runtime::Xml rule = proxy<UserConfigLoaderProxy>().common().child(CHANGE_SIDE);
        // Built once for both ways, so a free change and a paid one reach the proceed command
        // through the same message.
        const auto proceed = NoteVO::kernel(KernelNotifications::CHOOSE_SIDE_PROCEED, side);
        // With payAfter at 2, the counts 0 and 1 pass for free and the count 2 goes on to the
        // price. The comparison is by value, although the count is unsigned and the attribute
        // signed.
        if (std::cmp_less(proxy<UserProxy>().userVO()->changedSideCount, rule.intAttribute("payAfter")))
            return proceed.send(*this);
        const Ref<BalanceVO> price = BalanceUtils::convertPriceConfig(rule.child("price"));
        // A missing price ends the request, so a faulty configuration does not turn a paid change
        // into a free one.
        if (!price) return Logger::instance().log(LogLevelE::WARNING, this, "changeSide has no valid price");
        check(*price, proceed);
    }
};

/// Changes the side once the server has confirmed it; a refusal leaves side and count as they were.
class ChooseSideProceedCommand final : public mvc::Command<UserSideE> {
public:
    void execute(const UserSideE& side) override {
        side_ = side;
        user_ = proxy<UserProxy>().userVO();
        // The answer carries no result, so onAnswered needs the count from before the call to
        // recognise a confirmation.
        countBefore_ = user_->changedSideCount;
        sendKernel(KernelNotifications::REQUEST_LOADER, LOADER_HOLDER);
        proxy<UserServicesProxy>().chooseSide(side, *user_, bind(this, &ChooseSideProceedCommand::onAnswered));
    }

private:
    static constexpr auto LOADER_HOLDER = "user-choose-side";

    void onAnswered() {
        // The count only moves when the server has confirmed; past the largest count it runs over to 0.
        const bool confirmed = user_->changedSideCount != countBefore_;
        if (!confirmed) return sendKernel(KernelNotifications::RELEASE_LOADER, std::string(LOADER_HOLDER));
        // Person and monsters take the new side before the messages go out, so that receivers read
        // the new state.
        user_->person().setSide(side_);
        proxy<MonsterProxy>().updateSide(side_);
        sendKernel(KernelNotifications::USER_SWITCHED_SIDE);
        sendKernel(KernelNotifications::RELEASE_LOADER, std::string(LOADER_HOLDER));
        sendKernel(KernelNotifications::RESPONSE_USER, user_.get());
    }

    UserSideE side_ = UserSideE::UNDECIDED;
    Ref<UserVO> user_;
    std::uint32_t countBefore_ = 0;
};

// Answers with the same configuration node that the check reads, so both follow one rule.
class RequestChangeSideConfigCommand final : public mvc::Command<> {
public:
    void execute() override {
        sendKernel(KernelNotifications::RESPONSE_CHANGE_SIDE_CONFIG,
                   proxy<UserConfigLoaderProxy>().common().child(CHANGE_SIDE));
    }
};

}  // namespace

void mapAccountCommands(const mvc::Actor& module) {
    using Notes = KernelNotifications;
    module.mapKernel<ChangeNameCommand>(Notes::CHANGE_NAME);
    module.mapKernel<ChooseSideCheckCommand>(Notes::CHOOSE_SIDE_CHECK);
    module.mapKernel<ChooseSideProceedCommand>(Notes::CHOOSE_SIDE_PROCEED);
    module.mapKernel<RequestChangeSideConfigCommand>(Notes::REQUEST_CHANGE_SIDE_CONFIG);
}

}  // namespace net
