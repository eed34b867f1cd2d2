/*
 * Checks what PushNotificationsAndroid schedules on the desktop device as notes, permission and
 * foreground state change. Notes are added by category to the push object, and the tests read the
 * result from the device's scheduled notifications, which are keyed by id. Scheduling needs init()
 * and an authorised device; a granted permission or a return to the foreground schedules from the
 * notes held at that moment.
 */
#include "kernel/time/TimerVO.h"
#include "mobile/PushNotifications.h"
#include "platform/native/desktop/desktop.h"
#include "support/kernel/KernelFixture.h"

namespace mobile {
namespace {

using kernel::Push;
using native::Authorisation;
using runtime::LocalTime;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Key;

constexpr int CHEST_ID = 101;

class PushNotificationsTest : public support::KernelFixture {
protected:
    PushNotificationsTest() {
        addTexts("notifications", "title_chestDecrypted=Your {0} chest");
        log.allow("addDateNode");
        log.allow("addDelayNote");
    }

    std::string chestNotification() const {
        const native::Notification& chest = device.scheduled.at(CHEST_ID);
        return fmt::format("{} in {}", chest.title, chest.delaySeconds);
    }

    native::DesktopNotifications& device = *native::desktop().localNotifications;
    Ref<kernel::IPushNotifications> push = make<PushNotificationsAndroid>("key");
};

TEST_F(PushNotificationsTest, RemindersFireAtNineInTheEvening) {
    // The dates count from the next 21:00: a day, eight days and a calendar month later. At 20:59
    // on 10 March that is the same evening, giving 11 and 18 March and 10 April. At exactly 21:00
    // on 31 March the evening has passed, so 1 April is the base, giving 2 and 9 April and 1 May.
    const std::pair<LocalTime, std::string> cases[] = {
        {{2024, 3, 10, 20, 59}, "2024-03-11 2024-03-18 2024-04-10 "},
        {{2024, 3, 31, 21, 0}, "2024-04-02 2024-04-09 2024-05-01 "},
        {{2024, 12, 31, 0, 30}, "2025-01-01 2025-01-08 2025-01-31 "},
    };
    clock.utcOffset = 3600;
    device.status = Authorisation::Authorised;
    for (const auto& [setUpAt, expected] : cases) {
        clock.setWallTime(setUpAt.toWallTime());
        push->init(true);
        std::string dates;
        for (const auto& [id, reminder] : device.scheduled)
            dates += LocalTime::at(reminder.fireDate.value()).toString();
        // Just the exact time is cut out, so a reminder at another hour would stay visible and
        // fail the comparison.
        EXPECT_EQ(text::replaceAll(dates, "21:00:00", ""), expected);
    }
}

TEST_F(PushNotificationsTest, ACategoryAnnouncesItsEarliestNoteAsOfTheLastRefresh) {
    push->init(true);
    push->add(Push::CATEGORY_CHEST, 600, {}, {"epic"});
    push->add(Push::CATEGORY_CHEST, 300, {}, {"rare"});
    EXPECT_THAT(device.scheduled, IsEmpty());
    push->requestPermissionIfNeeded();
    advance(0);
    EXPECT_EQ(chestNotification(), "Your rare chest in 300");

    // Although earlier than the scheduled 300, the new note waits for the next refresh.
    push->add(Push::CATEGORY_CHEST, 100, {}, {"common"});
    EXPECT_EQ(chestNotification(), "Your rare chest in 300");

    push->setForeground(false);
    kernel::TimerVO::background();
    // Forty seconds in the background count against the notes: 100 - 40 leaves 60 for the common
    // chest, now the earliest.
    skip(40'000);
    push->setForeground(true);
    kernel::TimerVO::foreground();
    advance(0);
    EXPECT_EQ(chestNotification(), "Your common chest in 60");

    // One skip for each of the three notes held.
    for (int i = 0; i < 3; ++i) push->skip(Push::CATEGORY_CHEST, "chest");
    EXPECT_FALSE(device.scheduled.contains(CHEST_ID));
}

TEST_F(PushNotificationsTest, SwitchingOffCancelsEverythingButKeepsTheNotes) {
    device.status = Authorisation::Authorised;
    EXPECT_EQ(push->add(Push::CATEGORY_SPOT, 50, "6"), "");
    push->init(true);
    EXPECT_EQ(push->add(Push::CATEGORY_SPOT, 50, "7"), "spot:7");
    EXPECT_THROW(push->add("pvp", 1), std::logic_error);

    push->setEnabled(false);
    // While switched off, a known note is still updated, and its 80 seconds appear below; a new
    // one is refused with an empty id.
    push->update(Push::CATEGORY_SPOT, "spot:7", 80);
    EXPECT_EQ(push->add(Push::CATEGORY_BONUS, 10), "");
    EXPECT_THAT(device.scheduled, IsEmpty());

    push->setEnabled(true);
    EXPECT_THAT(device.scheduled, ElementsAre(Key(15), Key(35), Key(55), Key(102)));
    EXPECT_EQ(device.scheduled.at(102).delaySeconds, 80);

    device.onAuthorisationChanged.emit(Authorisation::Denied);
    EXPECT_THAT(device.scheduled, IsEmpty());
}

TEST_F(PushNotificationsTest, OnlyATapWithAPayloadAsksTheInterfaceToAct) {
    std::vector<std::string> actions;
    push->onAction.add(unowned([&](const std::string& payload) { actions.push_back(payload); }));
    push->init(true);

    device.onSelected.emit(Push::DAY_REMINDER_ID, "");
    device.onSelected.emit(102, "spot:7");

    EXPECT_THAT(actions, ElementsAre("spot:7"));
    EXPECT_EQ(push->lastAction, "spot:7");
}

}  // namespace
}  // namespace mobile
