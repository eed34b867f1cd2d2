#pragma once

// The vocabulary of the whole client, usable without qualification.

#include "platform/core/Callback.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/OrderedMap.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetList.h"
#include "platform/core/lists.h"
#include "platform/core/numbers.h"
#include "platform/core/text.h"

using core::bind;
using core::Callback;
using core::Event;
using core::make;
using core::Object;
using core::OrderedMap;
using core::Param;
using core::Ref;
using core::unowned;
using core::Weak;
