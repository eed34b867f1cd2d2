#pragma once

#include "domain/fwd.h"
#include "kernel/vo/fwd.h"

namespace mvc {
class Actor;
}

namespace net {

struct Receipt;

/// Hands each part of a reply's backpack to the state that owns it, in a fixed order: achievements, monsters,
/// balances, items, training points, chests, spots, level, daily bonus, the generator's seed and position, unread
/// messages.
void applyBackPack(const mvc::Actor& actor, const domain::BackPack& backPack, const Receipt& receipt);

/// Stores the counts of unread messages by kind, an absent count being 0.
void storeUnreadMessages(kernel::UserVO& user, const domain::UnreadMessages* unread);

}  // namespace net
