#pragma once

// The device's small services.

#include <cstdint>
#include <map>
#include <vector>

#include "platform/native/Extension.h"
#include "platform/native/services.h"
#include "platform/runtime/File.h"

namespace native {

/// Configuration values that can be changed without a new version of the application.
class RemoteConfig : public Extension {
public:
    virtual void setDefaults(const std::map<std::string, std::string>& defaults) = 0;
    virtual void fetch() = 0;
    /// The fetched value, else the default, else empty.
    virtual std::string getString(const std::string& key) const = 0;
};

class DeviceInfo : public Extension {
public:
    /// The same in every run of an installation. It signs the player in, so it must stay out of logs.
    virtual std::string uniqueId() = 0;
};

class NetworkInfo : public Extension {
public:
    virtual std::vector<std::string> interfaces() const = 0;
    virtual bool isReachable() const = 0;
    /// Whether the connection is a mobile-data one.
    virtual bool isWwan() const = 0;
    /// Changes are only noticed while polling is on, as it is at first.
    virtual void setPolling(bool polling) = 0;

    Event<> onChange;
};

class MemoryWarnings : public Extension {
public:
    Event<> onLowMemory;
};

class SystemVolume : public Extension {
public:
    /// From 0 to 1.
    virtual double volume() const = 0;
    /// `onChange` is raised only after this.
    virtual void registerForChanges() = 0;

    Event<double> onChange;
};

class Clipboard : public Extension {
public:
    virtual std::string text() const = 0;
    virtual void setText(const std::string& text) = 0;
};

/// Unpacks one zip archive at a time.
class Unpacker : public Extension {
public:
    /// Extracts every entry under its path, replacing existing files. An unpack that fails leaves none of its files.
    virtual void unzip(const runtime::File& archive, const runtime::File& folder) = 0;
    /// Releases the service until the next `init`.
    virtual void dispose() = 0;

    /// Bytes done and in total.
    Event<std::int64_t, std::int64_t> onProgress;
    /// An entry of that name was left out, because it would have left the folder.
    Event<std::string> onEntryRefused;
    Event<runtime::File> onComplete;
    /// With the archive and the reason.
    Event<runtime::File, std::string> onError;
    /// In place of `onError`, when the archive needs more room than the storage has left: with the archive and the
    /// reason. Nothing of it is kept.
    Event<runtime::File, std::string> onStorageFull;
};

}  // namespace native
