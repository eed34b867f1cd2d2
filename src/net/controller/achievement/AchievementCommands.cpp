/*
 * Finds achievements whose progress on the server disagrees with the client and asks the server to
 * revalidate them. CHECK_ACHIEVEMENT reaches the base command, which chooses by the counter's name
 * how to count and runs a subclass for the rating or the stars; the counting ends in validate.
 * Each delivered continent sends the per-continent achievements through the same check again,
 * because stars can be counted only once their continent is there.
 */
#include "net/controller/achievement/AchievementCommands.h"

#include "kernel/messages/KernelNotifications.h"
#include "kernel/vo/quest/AchievementVO.h"
#include "kernel/vo/user/PersonVO.h"
#include "kernel/vo/user/UserVO.h"
#include "kernel/vo/world/ContinentVO.h"
#include "kernel/vo/world/StageVO.h"
#include "kernel/vo/world/WorldVO.h"
#include "net/NetModuleNotifications.h"
#include "net/model/quest/AchievementsProxy.h"
#include "net/model/services/UserServicesProxy.h"
#include "net/model/user/UserProxy.h"
#include "net/model/world/WorldProxy.h"

namespace net {

using namespace kernel;

namespace {

constexpr auto RATING_COUNTER = "elo";
constexpr auto STARS_COUNTER = "stars_continent";
constexpr auto MONSTERS_COUNTER = "monsters_continent";

/// The player's rating.
class CheckAchievementUserCommand final : public CheckAchievementCommand {
public:
    void execute(AchievementVO* achievement) override {
        validate(*achievement, proxy<UserProxy>().userVO()->person().rating());
    }
};

/// The stars of all stages of one continent of the first world, once that continent is there.
class CheckAchievementWorldCommand final : public CheckAchievementCommand {
public:
    void execute(AchievementVO* achievement) override {
        // The last character names the continent: "stars_continent3" gives "1_3". isStarsCounter
        // has already made sure that it is a digit from 1 to 6.
        const auto continentId = "1_" + achievement->counter().substr(achievement->counter().size() - 1);
        auto& world = proxy<WorldProxy>();
        // Leaves without a verdict; the delivery of a continent brings the achievement back here.
        if (!world.hasContinent(continentId)) return;
        int stars = 0;
        for (const auto& stage : world.worlds().get("1")->continents.get(continentId)->stages.values()) {
            stars += stage->stars();
        }
        validate(*achievement, stars);
    }
};

/// Asks for the achievements after every delivery of a continent, and checks again those that count per continent.
class CheckContinentAchievementsCommand final : public mvc::Command<ContinentVO*> {
public:
    void execute(ContinentVO*) override {
        proxy<AchievementsProxy>().requestAchievements(bind(this, [this](const AchievementMap& achievements) {
            for (const auto& achievement : achievements.values()) {
                const auto& counter = achievement->counter();
                if (counter.starts_with(MONSTERS_COUNTER) || counter.starts_with(STARS_COUNTER)) {
                    send(NetModuleNotifications::CHECK_ACHIEVEMENT, achievement);
                }
            }
        }));
    }
};

// Exactly one digit may follow the prefix: "stars_continent6" is accepted, while
// "stars_continent12" is too long and gets only the threshold check.
bool isStarsCounter(const std::string& counter) {
    return counter.size() == std::string_view(STARS_COUNTER).size() + 1 && counter.starts_with(STARS_COUNTER) &&
           counter.back() >= '1' && counter.back() <= '6';
}

}  // namespace

void CheckAchievementCommand::execute(AchievementVO* achievement) {
    if (!achievement) return;
    const auto& counter = achievement->counter();
    if (counter == RATING_COUNTER) {
        run<CheckAchievementUserCommand>(achievement);
    } else if (isStarsCounter(counter)) {
        run<CheckAchievementWorldCommand>(achievement);
    } else {
        // The monster counters need the player's whole collection, which the server counts as well.
        validate(*achievement, achievement->progress());
    }
}

// The threshold is looked up by the number of rewards collected. With 2 collected and a threshold
// of 10 stored under 2, a progress of 7 is too low for what has been handed out and brings a
// revalidation even if the count agrees. Without an entry only the count decides; when the caller
// passes the progress itself as the count, only the threshold can.
void CheckAchievementCommand::validate(const AchievementVO& achievement, std::int64_t counted) const {
    const auto border = achievement.thresholdConfig.find(achievement.rewardsCollected());
    const bool belowCollected =
        border != achievement.thresholdConfig.end() && std::cmp_less(achievement.progress(), border->second);
    if (achievement.progress() != counted || belowCollected) {
        proxy<UserServicesProxy>().revalidateAchievement(achievement.id());
    }
}

void mapAchievementCommands(const mvc::Actor& actor) {
    actor.map<CheckAchievementCommand>(NetModuleNotifications::CHECK_ACHIEVEMENT);
    actor.mapKernel<CheckContinentAchievementsCommand>(KernelNotifications::RESPONSE_CONTINENT);
}

}  // namespace net
