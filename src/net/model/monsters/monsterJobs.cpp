/*
 * Reads the user through the actor's user proxy, so both lookups need that user to exist already.
 */
#include "net/model/monsters/monsterJobs.h"

#include "kernel/vo/user/UserVO.h"
#include "net/model/user/UserProxy.h"

namespace net {

kernel::UserVO& player(const mvc::Actor& actor) {
    return *actor.proxy<UserProxy>().userVO();
}

kernel::UserSideE playerSide(const mvc::Actor& actor) {
    return player(actor).person().side();
}

}  // namespace net
