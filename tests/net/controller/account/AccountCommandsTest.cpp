/*
 * Drives the account commands through kernel messages and checks the person, the user and the
 * messages that come back, with a fake server answering the calls. Changing sides takes two steps:
 * CHOOSE_SIDE_CHECK weighs the configured rule against the balance and the changes made so far,
 * and CHOOSE_SIDE_PROCEED asks the server and switches only when it agrees. A change of name
 * follows the same pattern of asking first and applying after. The rule comes from the common
 * configuration, so each test has to call startWith before it sends anything.
 */
#include "domain/proto/account.pb.h"
#include "domain/proto/common.pb.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/messages/LoaderRequest.h"
#include "kernel/vo/common/BalanceVO.h"
#include "kernel/vo/common/DialogRecords.h"
#include "kernel/vo/user/UserBalanceVO.h"
#include "net/controller/account/AccountCommands.h"
#include "net/model/config/UserConfigLoaderProxy.h"
#include "support/net/NetStateFixture.h"

namespace net {
namespace {

using namespace kernel;
using K = KernelNotifications;

domain::Reply resultOf(domain::ResultResponse::Result result) {
    domain::ResultResponse response;
    response.set_result(result);
    return domain::Reply::of(response);
}

class AccountCommandsTest : public support::NetStateFixture {
protected:
    // The order matters: the file has to be written before the configuration is loaded from it,
    // and settle lets the loading finish before the fake server takes over and the commands are
    // mapped.
    void startWith(const std::string& changeSide) {
        writeXml("common", "<common>" + changeSide + "</common>");
        start();
        get<UserConfigLoaderProxy>().loadCommon({});
        settle();
        fakeServer();
        mapAccountCommands(*net);
        messages->watch(K::CHOOSE_SIDE_PROCEED, K::SHOW_NEED_MORE_CASH, K::USER_SWITCHED_SIDE, K::RESPONSE_USER,
                        K::RELEASE_LOADER, K::CLOSE_CHANGE_NAME_POPUP, K::RESPONSE_CHANGE_SIDE_CONFIG);
    }

    // Two changes are free; from the third on each costs 500 premium.
    static constexpr auto PACKAGED =
        R"(<changeSide payAfter="2"><price amount="500" currency="premium"/></changeSide>)";
};

// One row of the check. At most one of proceeds and popup is true; both are false when the rule
// has no usable price, and then an error is logged instead.
struct SideCase {
    const char* rule;
    std::uint32_t changed;
    int premium;
    bool proceeds;
    bool popup;
};

/// The value of one of the rule's attributes, as `2` of payAfter="2".
std::string_view attributeOf(std::string_view rule, std::string_view name) {
    // Includes the opening quote, so the value starts right behind the match. For payAfter="2" the
    // key is 10 characters long, and the text from there to the next quote is 2.
    const std::string key = std::string(name) + "=\"";
    const auto at = rule.find(key);
    if (at == std::string_view::npos) return "unset";
    const auto from = at + key.size();
    return rule.substr(from, rule.find('"', from) - from);
}

void PrintTo(const SideCase& row, std::ostream* out) {
    *out << row.changed << " changed with " << row.premium << " premium, payAfter " << attributeOf(row.rule, "payAfter")
         << " price " << attributeOf(row.rule, "amount");
}

// With payAfter 0 the first change already has to be paid, so the invalid amount is reached at
// once.
constexpr auto UNPRICED = R"(<changeSide payAfter="0"><price amount="-1" currency="premium"/></changeSide>)";

class SideCheckTest : public AccountCommandsTest, public testing::WithParamInterface<SideCase> {};

TEST_P(SideCheckTest, FreeChangesGoStraightOnAndPaidOnesAreCheckedAgainstTheBalance) {
    const SideCase& c = GetParam();
    startWith(c.rule);
    user->changedSideCount = c.changed;
    user->getBalance(CurrencyE::PREMIUM).setAmount(c.premium);
    // Has to be announced before the message is sent, as the command logs while it handles it.
    if (!c.proceeds && !c.popup) log.expect("changeSide has no valid price");
    messages->sendKernel(K::CHOOSE_SIDE_CHECK, UserSideE(UserSideE::EVOLUTION));
    EXPECT_EQ(messages->count(K::CHOOSE_SIDE_PROCEED), c.proceeds ? 1 : 0);
    EXPECT_EQ(messages->count(K::SHOW_NEED_MORE_CASH), c.popup ? 1 : 0);
    if (c.popup) EXPECT_EQ(messages->last(K::SHOW_NEED_MORE_CASH).price->amount(), 500);
}

constexpr auto PACKAGED_RULE = R"(<changeSide payAfter="2"><price amount="500" currency="premium"/></changeSide>)";

// The rows sit on both edges of the rule. With 1 change made the next is still free, with 2 it is
// paid; 499 premium is one short of the price and 500 is just enough. The count 4294967295 would
// be -1 as a signed 32-bit number and pass for a free change.
INSTANTIATE_TEST_SUITE_P(
    Rules, SideCheckTest,
    testing::Values(SideCase{PACKAGED_RULE, 0, 0, true, false}, SideCase{PACKAGED_RULE, 1, 0, true, false},
                    SideCase{PACKAGED_RULE, 2, 499, false, true}, SideCase{PACKAGED_RULE, 2, 500, true, false},
                    // The largest count that the server can send is no count below the free changes.
                    SideCase{PACKAGED_RULE, 4'294'967'295, 499, false, true},
                    // Without payAfter no change is free.
                    SideCase{R"(<changeSide><price amount="500" currency="premium"/></changeSide>)", 0, 0, false, true},
                    // A negative amount is no price, so nothing can go on.
                    SideCase{UNPRICED, 0, 900, false, false}));

TEST_F(AccountCommandsTest, AConfirmedChangeSwitchesTheSideAndARefusedOneLeavesItAlone) {
    startWith(PACKAGED);
    // Stands in for the server's verdict. Setting it back to null below restores the default
    // answer, which accepts.
    answer = [](const std::string&) { return resultOf(domain::ResultResponse::ERROR); };
    messages->sendKernel(K::CHOOSE_SIDE_PROCEED, UserSideE(UserSideE::EVOLUTION));
    EXPECT_EQ(person->side(), UserSideE::PRIME);
    EXPECT_EQ(user->changedSideCount, 0);
    // The loader is released after a refusal as well, or the player would be left waiting behind
    // it.
    EXPECT_EQ(messages->count(K::RELEASE_LOADER), 1);
    EXPECT_EQ(messages->count(K::USER_SWITCHED_SIDE) + messages->count(K::RESPONSE_USER), 0);

    messages->clear();
    answer = nullptr;
    messages->sendKernel(K::CHOOSE_SIDE_PROCEED, UserSideE(UserSideE::EVOLUTION));
    EXPECT_EQ(person->side(), UserSideE::EVOLUTION);
    EXPECT_EQ(user->changedSideCount, 1);
    std::vector<std::string> answered = messages->names();
    // The test's own message is on the watch list and so is recorded too; without it only the
    // command's answers remain, and their order is checked as well.
    std::erase(answered, "CHOOSE_SIDE_PROCEED");
    EXPECT_EQ(answered, (std::vector<std::string>{"USER_SWITCHED_SIDE", "RELEASE_LOADER", "RESPONSE_USER"}));
    // The refused attempt called the server before, so the last request is the one that belongs to
    // the accepted change.
    EXPECT_EQ(requestsTo<domain::SelectSideRequest>("UserService/selectSide").back().side(),
              domain::SelectSideRequest::EVOLUTION);
}

TEST_F(AccountCommandsTest, TheSideRuleIsHandedOutAsConfigured) {
    startWith(PACKAGED);
    messages->sendKernel(K::REQUEST_CHANGE_SIDE_CONFIG);
    EXPECT_EQ(messages->last(K::RESPONSE_CHANGE_SIDE_CONFIG).intAttribute("payAfter"), 2);
}

TEST_F(AccountCommandsTest, OnlyAnAcceptedNameClosesThePopup) {
    startWith(PACKAGED);
    answer = [](const std::string&) { return resultOf(domain::ResultResponse::ERROR); };
    // A name of two spaces shows that the text is neither trimmed nor rejected on the client; the
    // server alone decides.
    messages->sendKernel(K::CHANGE_NAME, std::string("  "));
    EXPECT_EQ(person->name(), "Kira");
    EXPECT_EQ(messages->count(K::CLOSE_CHANGE_NAME_POPUP), 0);
    // The payload names the loader to release, and it is sent even though the popup stays open.
    EXPECT_EQ(messages->last(K::RELEASE_LOADER), "change-name");

    answer = nullptr;
    messages->sendKernel(K::CHANGE_NAME, std::string("  "));
    EXPECT_EQ(person->name(), "  ") << "sent as typed";
    EXPECT_EQ(requestsTo<domain::IdRequest>("UserService/setName").back().id(), "  ");
    EXPECT_EQ(messages->count(K::CLOSE_CHANGE_NAME_POPUP), 1);
}

}  // namespace
}  // namespace net
