#pragma once

#include <map>

#include "kernel/vo/user/PersonVO.h"
#include "kernel/vo/user/UserBalanceVO.h"

namespace kernel {

class MonsterTeamVO;

/// The counts of what waits for the player.
struct NotificationsVO {
    /// Achievements whose rewards can be collected.
    int openAchievements = 0;
    /// The sum of `newMessageDetails`.
    int newMessages = 0;
    /// Unread messages by the value of their `MessageTypeE`.
    std::map<int, int> newMessageDetails;
};

/// The signed-in player: their person, settings, roles, teams and balances. Its `radio` follows the person's.
class UserVO final : public RadioSignalVO {
public:
    explicit UserVO(PersonVO& person);

    PersonVO& person() const { return *person_; }
    std::uint32_t level() const { return person_->level(); }

    /// Always the same object for one currency, so it can be kept and listened to.
    UserBalanceVO& getBalance(CurrencyE currency);

    bool isEmployeeOrAdmin() const { return isAdmin || isEmployee; }
    /// Whether the player may see a configuration entry with this `role`. The empty role admits everybody.
    bool matchesRole(std::string_view role) const;

    std::string language;
    /// In lower case.
    std::string country;
    std::uint32_t changedSideCount = 0;
    /// Both exist from the start, with three free places.
    Ref<MonsterTeamVO> offenseTeam;
    Ref<MonsterTeamVO> defenseTeam;
    bool isAdmin = false;
    bool isEmployee = false;
    bool initialTutorialDone = false;
    bool wonLastCombat = false;
    NotificationsVO notifications;

private:
    Ref<PersonVO> person_;
    std::map<CurrencyE, Ref<UserBalanceVO>> balances_;
};

}  // namespace kernel
