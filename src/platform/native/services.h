#pragma once

#include "platform/core/core.h"

namespace native {

class Analytics;
class Billing;
class Clipboard;
class DeviceInfo;
class Dialogs;
class GameServices;
class LocalNotifications;
class MemoryWarnings;
class NetworkInfo;
class RemoteConfig;
class SystemVolume;
class Unpacker;

/// The device's services, none of them ever null. They are the stand-ins of `desktop()` unless replaced.
struct Services {
    Ref<Analytics> analytics;
    Ref<Billing> billing;
    Ref<Clipboard> clipboard;
    Ref<DeviceInfo> deviceInfo;
    Ref<Dialogs> dialogs;
    Ref<GameServices> gameServices;
    Ref<LocalNotifications> localNotifications;
    Ref<MemoryWarnings> memoryWarnings;
    Ref<NetworkInfo> networkInfo;
    Ref<RemoteConfig> remoteConfig;
    Ref<SystemVolume> systemVolume;
    Ref<Unpacker> unpacker;
};

Services& services();

}  // namespace native
