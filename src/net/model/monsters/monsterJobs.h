#pragma once

#include "kernel/enums/enums.h"
#include "platform/mvc/Actor.h"

namespace kernel {
class UserVO;
}

namespace net {

// What the classes that do the monster proxy's jobs look up through the proxy, as the actor that they work for.

kernel::UserVO& player(const mvc::Actor& actor);
kernel::UserSideE playerSide(const mvc::Actor& actor);

/// Answers a request through its callback or, without one, with its response message.
template <class Result>
void answer(const mvc::Actor& actor, Message<Result> response, const Result& result, const Callback<Result>& callback) {
    if (callback) return callback(result);
    actor.sendKernel(response, result);
}

}  // namespace net
