#pragma once

#include "platform/mvc/Actor.h"

namespace net {

/// Maps the two steps of buying a product for one of the game's currencies: the price check and the purchase.
void mapBuyProductCommands(const mvc::Actor& module);

}  // namespace net
