/*
 * Rewrites the low-health flag of every record on each call, so the marks of an earlier call do
 * not survive a new one.
 */
#include "net/model/monsters/LowHealthMarks.h"

#include "kernel/vo/monster/MonsterVO.h"
#include "net/model/monsters/MonsterRecords.h"

namespace net {

using namespace kernel;

void LowHealthMarks::mark(bool own, double border) {
    for (const auto& [key, monster] : records_->all()) {
        const bool players = monster->ownership == OwnershipE::USER;
        monster->setTutorialLowHp(monster->HP() <= border && own == players);
    }
}

}  // namespace net
