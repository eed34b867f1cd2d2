#pragma once

// Every enumeration that the modules share.

#include "kernel/enums/CombatEnums.h"
#include "kernel/enums/MonsterEnums.h"
#include "kernel/enums/PlayerEnums.h"
