#pragma once

#include <array>
#include <string_view>

#include "kernel/interfaces/IPushNotifications.h"

namespace trellisk {
struct Access;
}

namespace kernel {

/// Holds the notification service, and names what it announces.
struct Push {
    struct Category {
        std::string_view name;
        int id = 0;
        /// Its texts are "title_" and "description_" followed by this.
        std::string_view resource;
        std::string_view icon;
        std::string_view color;
    };

    static constexpr auto CATEGORY_CHEST = "chest";
    static constexpr auto CATEGORY_SPOT = "spot";
    static constexpr auto CATEGORY_BONUS = "bonus";

    static constexpr int DAY_REMINDER_ID = 15;
    static constexpr int WEEK_REMINDER_ID = 35;
    static constexpr int MONTH_REMINDER_ID = 55;
    static constexpr int TEST_ID_1 = 101;
    static constexpr int TEST_ID_2 = 102;

    static constexpr auto ICON = "ic_stats_quorbits";
    static constexpr auto COLOR = "#0368ca";
    static constexpr std::array<Category, 3> CATEGORIES{{
        {CATEGORY_CHEST, 101, "chestDecrypted", ICON, COLOR},
        {CATEGORY_SPOT, 102, "meteoriteImpact", ICON, COLOR},
        {CATEGORY_BONUS, 103, "dailyBonusAvailable", ICON, COLOR},
    }};

    /// Null until the start-up has installed one.
    static IPushNotifications* notifications();
    static void setPushNotifications(const trellisk::Access&, IPushNotifications* notifications);
};

}  // namespace kernel
