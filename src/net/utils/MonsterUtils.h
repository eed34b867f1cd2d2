#pragma once

#include <optional>

#include "domain/fwd.h"
#include "kernel/enums/enums.h"
#include "kernel/vo/fwd.h"
#include "platform/runtime/Xml.h"

namespace net {

/// Fills monster records from what the server and the configuration say about them.
struct MonsterUtils {
    /// `activeHint` is the stored equipment hint of the monster's sku; an empty one changes nothing.
    static Ref<kernel::MonsterVO> getMonsterVOFromDTO(const domain::Monster& dto, kernel::OwnershipE ownership,
                                                      const std::string& activeHint = {});
    static void applyDTOMonsterToVOMonster(const domain::Monster& dto, kernel::MonsterVO& monster,
                                           const std::string& activeHint = {});

    /// Applies what the overview's entry and the monster's own file both give: element, type, rarity and order.
    static void applyKind(kernel::MonsterVO& monster, const runtime::Xml& config);
    /// Applies the monster's own file, which raises it to MEDIUM. Without the file it only gets the side.
    static void configureMonster(kernel::MonsterVO& monster, const runtime::Xml& config,
                                 std::optional<kernel::UserSideE> side = {});
    static void calculateAttributeFactors(kernel::MonsterVO& monster);
    /// Brings power and regeneration up to date with full health.
    static void healFully(kernel::MonsterVO& monster);
    /// Forgets the skills, items and talents, so that the monster's file and access lists enter them afresh.
    static void resetEquipment(kernel::MonsterVO& monster);

    /// Tells analytics that the monster enters a fight. The levels are the teams' means.
    static void analysMonster(const kernel::MonsterVO& monster, int position, const kernel::CombatLocationVO* location,
                              bool isPvp, double userLevel, double opponentLevel, int userSize, int opponentSize);
};

}  // namespace net
