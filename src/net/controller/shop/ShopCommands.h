#pragma once

#include "platform/mvc/Actor.h"

namespace net {

/// Maps the commands for products, purchases, sales and the limits of rewards.
void mapShopCommands(const mvc::Actor& module);

}  // namespace net
