// The kernel's enumerations whose values go to the server, or come from it, as they are: each member's number is the
// protocol's. A member renumbered on either side does not compile.

#include <initializer_list>
#include <utility>

#include "domain/fwd.h"
#include "domain/proto/account.pb.h"
#include "domain/proto/backpack.pb.h"
#include "domain/proto/combat.pb.h"
#include "domain/proto/common.pb.h"
#include "domain/proto/person.pb.h"
#include "domain/proto/pvp.pb.h"
#include "kernel/enums/enums.h"
#include "kernel/log/LogVO.h"

namespace net {
namespace {

/// Whether each of our members has the protocol's number beside it.
constexpr bool sameNumbers(std::initializer_list<std::pair<int, int>> members) {
    for (const auto& [ours, theirs] : members) {
        if (ours != theirs) return false;
    }
    return true;
}

using kernel::CombatActionTypeE;
using Action = domain::CombatAction;
static_assert(sameNumbers({{CombatActionTypeE::START_STAGE, Action::START_STAGE},
                           {CombatActionTypeE::START_PVP, Action::START_PVP},
                           {CombatActionTypeE::END_STAGE, Action::END_STAGE},
                           {CombatActionTypeE::END_PVP, Action::END_PVP},
                           {CombatActionTypeE::ROUND_START, Action::ROUND_START},
                           {CombatActionTypeE::ROUND_END, Action::ROUND_END},
                           {CombatActionTypeE::USE_SKILL, Action::USE_SKILL},
                           {CombatActionTypeE::USE_FUNCTIONAL_ITEM, Action::USE_FUNCTIONAL_ITEM},
                           {CombatActionTypeE::SWAP_MONSTER, Action::SWAP_MONSTER},
                           {CombatActionTypeE::SKIP, Action::SKIP},
                           {CombatActionTypeE::SWAP_FORCED, Action::SWAP_FORCED}}),
              "the kinds of entry in the combat log");

// `EXTERNAL`, real money, is the client's own.
static_assert(sameNumbers({{kernel::CurrencyE::FREE, domain::FREE},
                           {kernel::CurrencyE::PREMIUM, domain::PREMIUM},
                           {kernel::CurrencyE::PVP, domain::PVP}}),
              "the currencies");

// `UNDECIDED` is the client's own: a person without a side.
static_assert(sameNumbers({{kernel::UserSideE::PRIME, domain::Person::PRIME},
                           {kernel::UserSideE::EVOLUTION, domain::Person::EVOLUTION},
                           {kernel::UserSideE::PRIME, domain::SelectSideRequest::PRIME},
                           {kernel::UserSideE::EVOLUTION, domain::SelectSideRequest::EVOLUTION}}),
              "the sides");

// `NEWS` is the client's own: the inbox counts the news apart.
static_assert(sameNumbers({{kernel::MessageTypeE::PVP_ATTACK, domain::PVP_ATTACK},
                           {kernel::MessageTypeE::PVP_DEFENSE, domain::PVP_DEFENSE},
                           {kernel::MessageTypeE::STAGE, domain::STAGE}}),
              "the kinds of inbox message");

static_assert(sameNumbers({{kernel::LogLevelE::INFO, domain::LogRequest::INFO},
                           {kernel::LogLevelE::DEBUG, domain::LogRequest::DEBUG},
                           {kernel::LogLevelE::WARNING, domain::LogRequest::WARNING},
                           {kernel::LogLevelE::ERROR, domain::LogRequest::ERROR},
                           {kernel::LogLevelE::FATAL, domain::LogRequest::FATAL}}),
              "the log levels");

}  // namespace
}  // namespace net
