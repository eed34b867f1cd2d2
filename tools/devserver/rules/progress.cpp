/*
 * Sets up a new player, moves the daily bonus on and pays achievements, all by changing the call's
 * player. Days are numbered from 1970 in the player's own time zone, a count that noteTheDay and
 * nextDayAt share. Achievement progress is overwritten at each update, while the number of rewards
 * collected only grows and picks the next step to pay.
 */
#include "devserver/rules/progress.h"

#include "devserver/rules/economy.h"

namespace devserver {
namespace {

int count(const Player& player, const std::string& counter) {
    constexpr std::string_view STARS = "stars_continent";
    // "stars_continent2" sums the stars under "1_2_". The closing underscore keeps continent 1
    // from taking in "1_10_", and keys of dungeons and bosses do not count, as they start with a
    // letter.
    if (counter.starts_with(STARS)) return starsOf(player, "1_" + counter.substr(STARS.size()) + "_");
    if (counter == "monsters") return static_cast<int>(player.monsters.size());
    if (counter == "elo") return player.rating;
    if (counter == "victories") return player.victories;
    return 0;
}

}  // namespace

void welcome(Call& call) {
    Player& player = call.player;
    const Xml start = call.config["newPlayer"];
    player.name = "Explorer";
    player.rating = intOf(start, "rating");
    grantRewards(call, start);
    // Runs after the grant, so that monsters received there join the team.
    for (const auto& [sku, monster] : player.monsters) player.offense.push_back(sku);

    for (const Xml& story : call.config["stories/stories"].children()) player.stories[story.attribute("id")] = 0;
    for (const Xml& tutorial : call.config["tutorials/tutorials"].children())
        player.tutorials.insert(tutorial.attribute("id"));
    for (const Xml& game : call.config["miniGames"].children()) player.unseenMiniGames.insert(game.attribute("id"));
}

bool initialTutorialCompleted(const Call& call) {
    const Xml last = call.config["tutorials/tutorials"].childWith("lastInitial", "1");
    return !call.player.tutorials.contains(last.attribute("id"));
}

int starsOf(const Player& player, std::string_view keyPrefix) {
    int stars = 0;
    for (const auto& [key, location] : player.locations) {
        if (key.starts_with(keyPrefix)) stars += location.stars;
    }
    return stars;
}

void noteTheDay(Call& call) {
    // The day turns a moment early here, so that it has always turned when the client's countdown says so.
    const Seconds today = (call.now + CLOCK_TOLERANCE + call.player.utcOffset) / DAY;
    BonusState& bonus = call.player.bonus;
    // The first day is just noted, and streak and days played stay at their initial 1.
    if (bonus.day == 0) bonus.day = today;
    if (today <= bonus.day) return;

    // After day 100, day 101 lengthens the streak, while day 103 starts it again at 1. Leaving out
    // `claimed` resets it to false for the new day.
    bonus = {.day = today, .streak = today == bonus.day + 1 ? bonus.streak + 1 : 1, .daysPlayed = bonus.daysPlayed + 1};
}

Seconds nextDayAt(const Player& player) {
    // Turns the local midnight back into universal time: day 10 with an offset of 3600 ends at 11
    // * 86400 - 3600 = 946800.
    return (player.bonus.day + 1) * DAY - player.utcOffset;
}

void updateAchievements(Call& call) {
    for (const Xml& achievement : call.config["achievements"].children()) {
        call.player.achievements[achievement.attribute("id")].progress =
            count(call.player, achievement.attribute("counter"));
        if (achievement.attribute("payout") == "manual") continue;
        // One count may pass several borders, so steps are paid until one is out of reach or none
        // is left.
        while (collectAchievementStep(call, achievement)) {
        }
    }
}

bool collectAchievementStep(Call& call, const Xml& achievement) {
    AchievementState& state = call.player.achievements[achievement.attribute("id")];
    // Steps are numbered from 1, so two collected rewards lead to step 3.
    const Xml step = achievement.child("thresholds").childWith("id", std::to_string(state.rewardsCollected + 1));
    if (!step || state.progress < intOf(step, "progressBorder")) return false;

    ++state.rewardsCollected;
    grantRewards(call, step);
    return true;
}

}  // namespace devserver
