#pragma once

#include <optional>

#include "platform/native/Extension.h"
#include "platform/native/services.h"
#include "platform/runtime/Clock.h"

namespace native {

enum class Authorisation { NotDetermined, Authorised, Denied };

struct Notification {
    int id = 0;
    std::string title;
    std::string body;
    std::string icon;
    std::string color;
    /// Without a date, the notification is shown after the delay.
    std::optional<runtime::WallTime> fireDate;
    int delaySeconds = 0;
    std::string payload;
};

/// Notifications that the device shows at a later time, whether the application runs or not.
class LocalNotifications : public Extension {
public:
    virtual void setup(bool showWhileActive) = 0;
    virtual Authorisation authorisation() const = 0;
    /// Answered by `onAuthorisationChanged`.
    virtual void requestAuthorisation() = 0;
    virtual void registerApplication() = 0;

    /// Replaces a scheduled notification of the same id.
    virtual void notify(const Notification& notification) = 0;
    virtual void cancel(int id) = 0;
    virtual void cancelAll() = 0;

    Event<Authorisation> onAuthorisationChanged;
    /// The player tapped the notification with that id and payload.
    Event<int, std::string> onSelected;
};

}  // namespace native
