#pragma once

#include <string>

#include "kernel/interfaces/IBillingProvider.h"
#include "kernel/interfaces/ICombatCache.h"

namespace trellisk {
struct Access;
}

namespace kernel {

/// Holds the device's combat cache and billing provider. Each is null until it is set, which is allowed once.
struct LocalDevice {
    static ICombatCache* combat();
    static void setCombatCache(const trellisk::Access&, ICombatCache& cache);

    /// It stays null on a platform without a store.
    static IBillingProvider* billing();
    static void setBillingProvider(const trellisk::Access&, IBillingProvider& provider);

    /// The 16-byte key of the combat cache, a setting of the build. It must never be logged or shown.
    static std::string OFFSET(const trellisk::Access&);
};

}  // namespace kernel
