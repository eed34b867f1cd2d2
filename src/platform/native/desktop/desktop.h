#pragma once

#include "platform/native/desktop/DesktopDialogs.h"
#include "platform/native/desktop/SandboxStore.h"
#include "platform/native/desktop/systemStandIns.h"

namespace native {

/// The stand-ins behind `services()`, under their own types, through which tests script them.
struct Desktop {
    Ref<DesktopAnalytics> analytics = make<DesktopAnalytics>();
    Ref<SandboxStore> billing = make<SandboxStore>();
    Ref<DesktopClipboard> clipboard = make<DesktopClipboard>();
    Ref<DesktopDeviceInfo> deviceInfo = make<DesktopDeviceInfo>();
    Ref<DesktopDialogs> dialogs = make<DesktopDialogs>();
    Ref<DesktopGameServices> gameServices = make<DesktopGameServices>();
    Ref<DesktopNotifications> localNotifications = make<DesktopNotifications>();
    // The plain template is enough, as `MemoryWarnings` adds an event but no method to implement.
    Ref<StandIn<MemoryWarnings>> memoryWarnings = make<StandIn<MemoryWarnings>>();
    Ref<DesktopNetworkInfo> networkInfo = make<DesktopNetworkInfo>();
    Ref<DesktopRemoteConfig> remoteConfig = make<DesktopRemoteConfig>();
    Ref<DesktopSystemVolume> systemVolume = make<DesktopSystemVolume>();
    Ref<DesktopUnpacker> unpacker = make<DesktopUnpacker>();
};

// Made at the first call and dropped by a reset, so no reference should be held across one.
Desktop& desktop();

}  // namespace native
