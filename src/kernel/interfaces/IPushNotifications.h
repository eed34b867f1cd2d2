#pragma once

#include <string>

#include "kernel/Signal.h"
#include "kernel/resources/TextParameters.h"

namespace kernel {

/// Local notifications: reminders for a player who stays away, and one for each category of wait (see `Push`).
/// A note is a pending wait; it is known by its payload, which is the category, or the category, ":" and more.
class IPushNotifications : public virtual Object {
public:
    virtual bool foreground() const = 0;
    virtual void setForeground(bool foreground) = 0;
    /// The player's setting.
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;

    /// Needs the bundle "notifications".
    virtual void init(bool enabled) = 0;
    virtual void requestPermissionIfNeeded() = 0;

    /// Adds a note that is due in `delay` seconds. Returns its payload, or empty while notifications are off.
    virtual std::string add(const std::string& category, int delay, const std::string& additionalInfo = {},
                            const TextParameters& resourceParams = {}) = 0;
    /// These act on the category's first note with that payload.
    virtual void skip(const std::string& category, const std::string& payload) = 0;
    virtual void update(const std::string& category, const std::string& payload, int delay) = 0;

    /// Asks the GUI to open what a payload stands for.
    Signal<std::string> onAction;
    /// The payload of the last notification tapped, until the GUI clears it.
    std::string lastAction;
};

}  // namespace kernel
