#pragma once

#include <map>
#include <optional>
#include <set>

#include "kernel/utils/Push.h"
#include "platform/native/LocalNotifications.h"

namespace kernel {
class TimerVO;
}

namespace mobile {

/// Schedules the device's local notifications: three reminders, and for each category the note with the least time
/// left.
class PushNotifications : public kernel::IPushNotifications {
public:
    explicit PushNotifications(std::string key) : key_(std::move(key)) {}

    bool foreground() const override { return foreground_; }
    void setForeground(bool foreground) override { foreground_ = foreground; }
    bool enabled() const override { return enabled_; }
    void setEnabled(bool enabled) override;

    void init(bool enabled) override;
    void requestPermissionIfNeeded() override;

    std::string add(const std::string& category, int delay, const std::string& additionalInfo = {},
                    const kernel::TextParameters& resourceParams = {}) override;
    void skip(const std::string& category, const std::string& payload) override;
    void update(const std::string& category, const std::string& payload, int delay) override;

protected:
    /// Issues every category's notification anew, from the time that its notes have left now.
    void reissueCategoryNotes();

private:
    using Category = kernel::Push::Category;

    struct Note {
        native::Notification notification;
        Ref<kernel::TimerVO> timer;
    };

    bool canNote() const;
    void initNotes();
    void cancelEverything();
    void updateCategoryNotes(const Category& category);
    /// Changes the category's first note with that payload, if there is one, and then the schedule.
    template <class Change>
    void changeNote(const std::string& category, const std::string& payload, Change change);

    void onAuthorisationChanged(native::Authorisation status);
    void onSelected(int id, const std::string& payload);

    std::string key_;
    bool foreground_ = true;
    bool enabled_ = false;
    bool inited_ = false;
    /// The ids of the categories that are scheduled on the device; nothing while there is no schedule.
    std::optional<std::set<int>> delayedNotes_;
    /// By category name.
    std::map<std::string, std::vector<Note>> notes_;
};

/// Refreshes the schedule whenever the application returns to the foreground.
class PushNotificationsAndroid final : public PushNotifications {
public:
    using PushNotifications::PushNotifications;

    void setForeground(bool foreground) override;
};

}  // namespace mobile
