#include "mobile/PushNotifications.h"

#include "kernel/analysis/Dudiz.h"
#include "kernel/log/Logger.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/time/TimerVO.h"
#include "platform/runtime/EventLoop.h"

namespace mobile {
namespace {

using kernel::Dudiz;
using kernel::Push;
using native::Authorisation;
using runtime::LocalTime;

constexpr int REMINDER_HOUR = 21;

struct Reminder {
    int id;
    const char* kind;
    const char* resource;
};

constexpr Reminder DAY_REMINDER{Push::DAY_REMINDER_ID, "reactivation_day", "dayReminder"};
constexpr Reminder WEEK_REMINDER{Push::WEEK_REMINDER_ID, "reactivation_week", "weekReminder"};
constexpr Reminder MONTH_REMINDER{Push::MONTH_REMINDER_ID, "reactivation_month", "monthReminder"};

native::LocalNotifications& service() {
    return *native::services().localNotifications;
}

const Push::Category& categoryNamed(const std::string& name) {
    for (const Push::Category& category : Push::CATEGORIES) {
        if (category.name == name) return category;
    }
    throw std::logic_error("You have to define the category " + text::toUpper(name) +
                           " in the Push class and add it to the Push.CATEGORIES object!");
}

native::Notification notificationFor(int id, std::string_view resource, const kernel::TextParameters& parameters = {}) {
    return {.id = id,
            .title = kernel::localized("notifications", fmt::format("title_{}", resource), parameters),
            .body = kernel::localized("notifications", fmt::format("description_{}", resource), parameters),
            .icon = Push::ICON,
            .color = Push::COLOR};
}

void issue(const native::Notification& notification, const std::string& kind, int seconds, const std::string& logLine) {
    Dudiz::hook().commit(Dudiz::NotificationNotify{.kind = kind, .delta = seconds});
    kernel::Logger::instance().log(kernel::LogLevelE::WARNING, "PushNotifications", logLine);
    service().notify(notification);
}

void remind(const Reminder& reminder, int monthsAhead, int daysAhead) {
    const LocalTime today = LocalTime::current();
    const runtime::WallTime date =
        LocalTime{today.year, today.month + monthsAhead, today.day + daysAhead, REMINDER_HOUR}.toWallTime();
    native::Notification notification = notificationFor(reminder.id, reminder.resource);
    notification.fireDate = date;
    issue(notification, reminder.kind, static_cast<int>((date - runtime::wallTime()) / 1000),
          fmt::format("addDateNode: hook='{}', date={}", reminder.kind, LocalTime::at(date).toString()));
}

/// Under which name a tap on the notification is reported, if it is.
std::optional<std::string> reportedKindOf(int id) {
    for (const Reminder& reminder : {DAY_REMINDER, WEEK_REMINDER, MONTH_REMINDER}) {
        if (reminder.id == id) return reminder.kind;
    }
    if (id == Push::TEST_ID_1 || id == Push::TEST_ID_2) return std::nullopt;
    for (const Push::Category& category : Push::CATEGORIES) {
        if (category.id == id) return std::string(category.name);
    }
    return std::nullopt;
}

}  // namespace

void PushNotifications::setEnabled(bool enabled) {
    if (std::exchange(enabled_, enabled) == enabled || !inited_) return;
    if (!enabled) {
        cancelEverything();
    } else if (service().authorisation() != Authorisation::Authorised) {
        service().requestAuthorisation();
    } else if (!delayedNotes_) {
        initNotes();
    }
}

void PushNotifications::init(bool enabled) {
    enabled_ = enabled;
    service().init(key_);
    if (!service().isSupported()) return;
    service().onAuthorisationChanged.add(bind(this, &PushNotifications::onAuthorisationChanged));
    service().onSelected.add(bind(this, &PushNotifications::onSelected));
    service().setup(false);
    inited_ = true;
    if (service().authorisation() == Authorisation::Authorised) initNotes();
}

void PushNotifications::requestPermissionIfNeeded() {
    if (canNote() && service().authorisation() == Authorisation::NotDetermined) service().requestAuthorisation();
}

std::string PushNotifications::add(const std::string& categoryName, int delay, const std::string& additionalInfo,
                                   const kernel::TextParameters& resourceParams) {
    if (!canNote()) return {};
    const Category& category = categoryNamed(categoryName);
    Note note{notificationFor(category.id, category.resource, resourceParams), make<kernel::TimerVO>(delay)};
    note.notification.icon = category.icon;
    note.notification.color = category.color;
    note.notification.payload = additionalInfo.empty() ? categoryName : categoryName + ":" + additionalInfo;
    note.timer->setCountDirection(kernel::TimerVO::COUNT_DOWN);
    notes_[categoryName].push_back(note);
    updateCategoryNotes(category);
    return note.notification.payload;
}

template <class Change>
void PushNotifications::changeNote(const std::string& category, const std::string& payload, Change change) {
    if (!notes_.contains(category)) return;
    std::vector<Note>& notes = notes_[category];
    const auto found = std::find_if(notes.begin(), notes.end(),
                                    [&](const Note& note) { return note.notification.payload == payload; });
    if (found != notes.end()) change(notes, found);
    updateCategoryNotes(categoryNamed(category));
}

void PushNotifications::skip(const std::string& category, const std::string& payload) {
    changeNote(category, payload, [](std::vector<Note>& notes, auto note) {
        note->timer->dispose();
        notes.erase(note);
    });
}

void PushNotifications::update(const std::string& category, const std::string& payload, int delay) {
    changeNote(category, payload, [delay](std::vector<Note>&, auto note) { note->timer->restart(delay); });
}

void PushNotifications::reissueCategoryNotes() {
    if (!canNote() || !delayedNotes_) return;
    delayedNotes_->clear();
    for (const Category& category : Push::CATEGORIES) {
        service().cancel(category.id);
        updateCategoryNotes(category);
    }
}

bool PushNotifications::canNote() const {
    return inited_ && enabled_;
}

void PushNotifications::initNotes() {
    if (!canNote()) return;
    delayedNotes_.emplace();
    service().registerApplication();
    service().cancelAll();

    const int daysToFirst = LocalTime::current().hour >= REMINDER_HOUR ? 2 : 1;
    remind(DAY_REMINDER, 0, daysToFirst);
    remind(WEEK_REMINDER, 0, daysToFirst + 7);
    remind(MONTH_REMINDER, 1, 0);
    for (const Category& category : Push::CATEGORIES) updateCategoryNotes(category);
}

void PushNotifications::cancelEverything() {
    service().cancelAll();
    delayedNotes_.reset();
}

void PushNotifications::updateCategoryNotes(const Category& category) {
    if (!canNote()) return;
    const std::string name(category.name);
    std::vector<Note>& notes = notes_[name];
    std::stable_sort(notes.begin(), notes.end(),
                     [](const Note& a, const Note& b) { return a.timer->count() < b.timer->count(); });
    if (!delayedNotes_) return;

    if (notes.empty()) {
        if (delayedNotes_->erase(category.id) > 0) service().cancel(category.id);
    } else if (delayedNotes_->insert(category.id).second) {
        native::Notification notification = notes.front().notification;
        notification.delaySeconds = std::max(0, notes.front().timer->count());
        issue(notification, name, notification.delaySeconds,
              fmt::format("addDelayNote: hook='{}', delay={}", name, notification.delaySeconds));
    }
}

void PushNotifications::onAuthorisationChanged(Authorisation status) {
    if (status == Authorisation::Authorised) initNotes();
    if (status == Authorisation::Denied && delayedNotes_ && canNote()) cancelEverything();
}

void PushNotifications::onSelected(int id, const std::string& payload) {
    if (const auto kind = reportedKindOf(id)) Dudiz::hook().commit(Dudiz::NotificationSelected{.kind = *kind});
    lastAction = payload;
    if (!payload.empty()) onAction.execute(payload);
}

void PushNotificationsAndroid::setForeground(bool foreground) {
    const bool returns = foreground && !this->foreground();
    PushNotifications::setForeground(foreground);
    // In the next turn, when the timers have caught up with the time spent in the background.
    if (returns) runtime::setTimeout(bind(this, &PushNotificationsAndroid::reissueCategoryNotes), 0);
}

}  // namespace mobile
