#pragma once

#include <optional>
#include <vector>

#include "domain/fwd.h"
#include "kernel/vo/fwd.h"
#include "platform/mvc/Proxy.h"

namespace runtime {
class Xml;
}

namespace net {

/// The player's achievements: their configured steps with the server's progress. It keeps the player's count of open
/// achievements (visible, unlocked, with rewards to collect) and hands each achievement it builds to the checks.
class AchievementsProxy final : public mvc::Proxy {
public:
    using Messages = std::vector<domain::Achievement>;

    /// Builds them all, once the bootstrap has arrived.
    void addAchievements(const Messages& messages);
    /// Changes from the server; ignored until the achievements are built.
    void updateAchievements(const Messages& messages);
    /// Recounts, announces them as `RESPONSE_ACHIEVEMENTS`, and calls back. Never before they are built.
    void requestAchievements(const Callback<kernel::AchievementMap>& onComplete);
    void updatedUserLevel();

    /// Absent until built.
    const std::optional<kernel::AchievementMap>& achievements() const { return achievements_; }

private:
    static constexpr auto PVP = "pvp";

    void onRemove() override { achievements_.reset(); }

    Ref<kernel::AchievementVO> build(const runtime::Xml& config, const domain::Achievement* message);
    void recheck(const Callback<>& onComplete);
    void recount();

    std::optional<kernel::AchievementMap> achievements_;
};

}  // namespace net
