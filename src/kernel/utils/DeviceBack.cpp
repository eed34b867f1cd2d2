/*
 * Keeps weak references to screens, popups and blockers in three lists, and picks the back key's
 * receiver from them anew at each query. Both the check and the key press go through the same
 * choice, so they follow the same order of precedence. Dead entries are dropped only when a list
 * is asked for its newest.
 */
#include "kernel/utils/DeviceBack.h"

namespace kernel {

namespace {

template <class T>
class Registrants {
public:
    void add(T& entry) {
        // Compared by address. To make a registered entry the newest again, remove it first and
        // then add it.
        if (!lists::contains(entries_, &entry)) entries_.emplace_back(entry);
    }
    void remove(T& entry) { lists::removeFirst(entries_, &entry); }
    T* newest() {
        // Must come before the read of the last entry, which could otherwise be a dead one that
        // hides a live one below it.
        std::erase_if(entries_, [](const Weak<T>& entry) { return !entry; });
        return entries_.empty() ? nullptr : entries_.back().get();
    }

private:
    std::vector<Weak<T>> entries_;
};

struct Registry {
    Registrants<IDeviceBackReceiver> screens;
    Registrants<IDeviceBackReceiver> popups;
    Registrants<Object> blockers;
};

Registry registry;
const core::OnReset forgetRegistry([] { registry = {}; });

IDeviceBackReceiver* receiver() {
    if (registry.blockers.newest()) return nullptr;
    auto* popup = registry.popups.newest();
    return popup ? popup : registry.screens.newest();
}

}  // namespace

bool DeviceBack::canUseBack() {
    return receiver() != nullptr;
}

void DeviceBack::goBack() {
    if (auto* view = receiver()) view->goBack();
}

void DeviceBack::addScreen(IDeviceBackReceiver& screen) {
    registry.screens.add(screen);
}
void DeviceBack::removeScreen(IDeviceBackReceiver& screen) {
    registry.screens.remove(screen);
}
void DeviceBack::addPopup(IDeviceBackReceiver& popup) {
    registry.popups.add(popup);
}
void DeviceBack::removePopup(IDeviceBackReceiver& popup) {
    registry.popups.remove(popup);
}
void DeviceBack::addBlocker(Object& block) {
    registry.blockers.add(block);
}
void DeviceBack::removeBlocker(Object& block) {
    registry.blockers.remove(block);
}

}  // namespace kernel
