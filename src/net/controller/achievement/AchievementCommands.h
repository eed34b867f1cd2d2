#pragma once

#include <cstdint>

#include "kernel/vo/fwd.h"
#include "platform/mvc/Command.h"

namespace mvc {
class Actor;
}

namespace net {

/// Compares an achievement's progress on the server with what the client counts itself, and has the server
/// revalidate it when they differ. What the client cannot count is only checked against the collected step.
class CheckAchievementCommand : public mvc::Command<kernel::AchievementVO*> {
public:
    void execute(kernel::AchievementVO* achievement) override;

protected:
    void validate(const kernel::AchievementVO& achievement, std::int64_t counted) const;
};

/// Maps the achievement checks.
void mapAchievementCommands(const mvc::Actor& actor);

}  // namespace net
