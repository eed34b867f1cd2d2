/*
 * Sets up the signed-in player with two teams of empty slots and passes each change of the person
 * on to the user's own listeners. Balances are created at the first request for their currency and
 * kept from then on.
 */
#include "kernel/vo/user/UserVO.h"

#include "kernel/vo/monster/MonsterTeamVO.h"

namespace kernel {
namespace {

Ref<MonsterTeamVO> emptyTeam(const std::string& type) {
    auto team = make<MonsterTeamVO>(type);
    for (int slotId = 1; slotId <= MonsterTeamSlotVO::MAX; ++slotId) team->addSlot({}, slotId);
    return team;
}

}  // namespace

UserVO::UserVO(PersonVO& person)
    : offenseTeam(emptyTeam(MonsterTeamVO::OFFENSE)), defenseTeam(emptyTeam(MonsterTeamVO::DEFENSE)), person_(person) {
    person.radio.add(bind(this, &UserVO::invalidate));
}

UserBalanceVO& UserVO::getBalance(CurrencyE currency) {
    auto& balance = balances_[currency];
    if (!balance) balance = make<UserBalanceVO>(currency);
    return *balance;
}

bool UserVO::matchesRole(std::string_view role) const {
    if (role == "admin") return isAdmin;
    if (role == "employee") return isEmployeeOrAdmin();
    // An unknown role name matches nobody, not even an admin.
    return role.empty();
}

}  // namespace kernel
