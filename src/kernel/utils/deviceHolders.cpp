/*
 * Stores the services behind three holders, Net, Push and LocalDevice, in one shared record. The
 * transmitter and the notifications can be replaced or cleared with null, while the combat cache
 * and the billing provider can be set once. A reset of the core empties the whole record, so those
 * two can then be set again.
 */
#include "kernel/utils/LocalDevice.h"
#include "kernel/utils/Net.h"
#include "kernel/utils/Push.h"
#include "platform/runtime/LoadQueue.h"

namespace kernel {
namespace {

struct Held {
    Ref<INetTransmitter> transmitter;
    Ref<IPushNotifications> notifications;
    Ref<ICombatCache> combat;
    Ref<IBillingProvider> billing;
};

Held held;
const core::OnReset forgetServices([] { held = {}; });

}  // namespace

INetTransmitter* Net::transmitter() {
    return held.transmitter;
}

void Net::setTransmitterInstance(const trellisk::Access&, INetTransmitter* transmitter) {
    held.transmitter = transmitter;
}

runtime::LoadQueue& Net::servicesQueue() {
    // Looked up by name at each call, so the name must stay the same for all callers to share one
    // queue.
    return runtime::LoadQueue::named("QuorbitsServices", 1, true);
}

IPushNotifications* Push::notifications() {
    return held.notifications;
}

void Push::setPushNotifications(const trellisk::Access&, IPushNotifications* notifications) {
    held.notifications = notifications;
}

ICombatCache* LocalDevice::combat() {
    return held.combat;
}

void LocalDevice::setCombatCache(const trellisk::Access&, ICombatCache& cache) {
    // Checked before the assignment, so a refused call leaves the first cache in place.
    if (held.combat) throw std::logic_error("It is not allowed to set the local combat more than once!");
    held.combat = cache;
}

IBillingProvider* LocalDevice::billing() {
    return held.billing;
}

void LocalDevice::setBillingProvider(const trellisk::Access&, IBillingProvider& provider) {
    if (held.billing) throw std::logic_error("It is not allowed to set the billing provider more than once!");
    held.billing = provider;
}

std::string LocalDevice::OFFSET(const trellisk::Access&) {
    // The size of a string literal includes its closing null character, hence the one added to 16.
    static_assert(sizeof QUORBITS_COMBAT_CACHE_KEY == 16 + 1, "The key must be 16 characters long.");
    return QUORBITS_COMBAT_CACHE_KEY;
}

}  // namespace kernel
