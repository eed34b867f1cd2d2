#pragma once

#include <string>

#include "kernel/Signal.h"

namespace display {
class Container;
}

namespace kernel {

/// The network monitor: knows whether there is a network, watches the server calls on the wire, and tells the player
/// when they are stuck.
class INetTransmitter : public virtual Object {
public:
    /// Reads the network state afresh and raises `onStatus`.
    virtual void status() = 0;
    /// Allowed once.
    virtual void initialize(display::Container& uiRoot) = 0;

    /// A server call has gone on the wire, or has ended.
    virtual void addInteraction(const std::string& key) = 0;
    virtual void removeInteraction(const std::string& key) = 0;

    /// While hidden, the monitor shows neither its icon nor its dialog.
    virtual bool hidden() const = 0;
    virtual void setHidden(bool hidden) = 0;

    virtual bool hasNet() const = 0;
    /// Whether the file list of that content pack is installed.
    virtual bool hasCSV(const std::string& id) const = 0;

    /// The player has agreed to go on over mobile data.
    virtual bool avoidWlan() const = 0;
    virtual void setAvoidWlan(bool avoidWlan) = 0;

    /// The network is not watched in the background.
    virtual void setBackground(bool background) = 0;

    /// Whether there is a network, and whether it is a WLAN. Raised on every evaluation, changed or not.
    Signal<bool, bool> onStatus;
    /// The monitor has resumed the queue of server calls.
    Signal<> onRetry;
};

}  // namespace kernel
