/*
 * Moves the player's records to the new side and the wild ones to the opposite side, then asks for
 * the models of all records through the actor's kernel messages.
 */
#include "net/model/monsters/MonsterSides.h"

#include "kernel/messages/KernelNotifications.h"
#include "kernel/messages/appMessages.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "net/model/monsters/MonsterRecords.h"
#include "platform/mvc/Actor.h"

namespace net {

using namespace kernel;

MonsterSides::MonsterSides(mvc::Actor& actor, MonsterRecords& records) : actor_(&actor), records_(&records) {}

void MonsterSides::updateSide(UserSideE newSide) {
    const UserSideE opposite = UserSideE::getOtherSide(newSide);
    for (const auto& [key, monster] : records_->all()) {
        if (monster->ownership == OwnershipE::USER) monster->setSide(newSide);
        if (monster->ownership == OwnershipE::FREE) {
            monster->setSide(opposite);
            // Both sides share the model, which is preloaded once for each.
            actor_->sendKernel(KernelNotifications::PRELOAD_3D_MONSTER, {MonsterVO::create3dPath(monster->sku()), 1});
            actor_->sendKernel(KernelNotifications::PRELOAD_3D_MONSTER, {MonsterVO::create3dPath(monster->sku()), 1});
        } else {
            // Records that are neither the player's nor wild keep the side they have, but their
            // model is requested too, from the record's own path.
            actor_->sendKernel(KernelNotifications::PRELOAD_3D_MONSTER, {monster->path3D(), 1});
        }
    }
}

}  // namespace net
