#pragma once

#include "platform/core/core.h"

namespace kernel {

/// A screen or popup that reacts to the device's back key.
class IDeviceBackReceiver : public virtual Object {
public:
    virtual void goBack() = 0;
};

/// Decides what the back key does: nothing while a blocker is registered, or else it goes to the newest popup, or else
/// to the newest screen. Registering something twice keeps its first place. Everything is held weakly.
struct DeviceBack {
    static bool canUseBack();
    static void goBack();

    static void addScreen(IDeviceBackReceiver& screen);
    static void removeScreen(IDeviceBackReceiver& screen);
    static void addPopup(IDeviceBackReceiver& popup);
    static void removePopup(IDeviceBackReceiver& popup);
    static void addBlocker(Object& block);
    static void removeBlocker(Object& block);
};

}  // namespace kernel
