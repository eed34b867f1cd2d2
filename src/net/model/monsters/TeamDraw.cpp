/*
 * Picks a location's opponents by laying its teams out one after another on a scale from 0 to 100
 * and finding the team whose range holds a seeded roll. Stages offer the teams of the stars
 * reached so far, other locations all of theirs. The same list of range starts serves the draw,
 * the battle log and the callers who ask for the chances alone, so the order of its teams decides
 * the outcome.
 */
#include "net/model/monsters/TeamDraw.h"

#include "kernel/combat/BattleLog.h"
#include "kernel/combat/Seed.h"
#include "kernel/log/Logger.h"
#include "kernel/vo/monster/MonsterTeamVO.h"
#include "kernel/vo/world/StageVO.h"

namespace net {

using namespace kernel;

namespace {

constexpr auto NO_TEAM_LINE = "Unable to calculate the team. Last available Team was used by default.";

/// The last team of the draw order whose range begins at or below the roll.
std::optional<std::size_t> drawnIndex(const TeamChances& list, double roll) {
    for (std::size_t i = list.chances.size(); i-- > 0;) {
        if (list.chances[i] <= roll) return i;
    }
    return std::nullopt;
}

// One below the next start, or 100 for the last team: starts 0, 30 and 80 end at 29, 79 and 100.
// The value is for the log; the draw compares starts alone.
double rangeEnd(const TeamChances& list, std::size_t index) {
    return index + 1 < list.chances.size() ? list.chances[index + 1] - 1 : 100;
}

std::string rangeText(const TeamChances& list, std::size_t index) {
    const double start = list.chances[index];
    const double end = rangeEnd(list, index);
    // A range of one number is written as a single chance: starts 30 and 31 give "chance 30".
    if (end <= start) return "chance " + numbers::toText(start);
    return "chances " + numbers::toText(start) + " - " + numbers::toText(end);
}

/// Teams with a chance take their share in order; those without share what is left equally, behind all others.
TeamChances chancesOf(const CombatLocationVO::TeamList& teams) {
    TeamChances list;
    std::uint32_t sum = 0;
    CombatLocationVO::TeamList withoutChance;
    for (const auto& team : teams) {
        if (team->chance == 0) {
            withoutChance.push_back(team);
            continue;
        }
        list.teams.push_back(team);
        // Each start is the sum of the chances before it, so the first team begins at 0.
        list.chances.push_back(sum);
        sum += static_cast<std::uint32_t>(team->chance);
    }
    if (withoutChance.empty()) return list;
    // Chances 30, 50, 0 and 0 leave 20 for two teams, so each gets 10 and the starts are 0, 30, 80
    // and 90. The division drops the remainder, which falls to the last team, as its range runs to
    // 100. It is done signed, so a sum above 100 gives a negative share and not a huge one.
    const auto share = static_cast<std::int32_t>((100 - static_cast<std::int64_t>(sum)) /
                                                 static_cast<std::int64_t>(withoutChance.size()));
    for (const auto& team : withoutChance) {
        list.teams.push_back(team);
        list.chances.push_back(sum);
        sum += static_cast<std::uint32_t>(share);
    }
    return list;
}

void logChoices(const TeamChances& list) {
    std::vector<std::string> entries;
    for (std::size_t i = 0; i < list.teams.size(); ++i)
        entries.push_back(list.teams[i]->name + " | " + rangeText(list, i));
    BattleLog::instance().addToLog("createLocationCombatTeam from: " + text::join(entries, ", "), BattleLog::NEUTRAL,
                                   BattleLog::TECHNICAL);
}

void logChoice(const TeamChances& list, std::size_t drawn, double roll) {
    const MonsterTeamVO& team = *list.teams[drawn];
    std::vector<std::string> slots;
    for (const auto& slot : team.slots) slots.push_back(slot->monsterID);
    BattleLog::instance().addToLog("createLocationCombatTeam: chance " + numbers::toText(roll) + " is between " +
                                       numbers::toText(list.chances[drawn]) + " and " +
                                       numbers::toText(rangeEnd(list, drawn)) + "; team: " + team.name +
                                       "; monster: " + text::join(slots, ","),
                                   BattleLog::NEUTRAL, BattleLog::TECHNICAL);
}

}  // namespace

TeamChances TeamDraw::stageChances(const StageVO& stage) {
    CombatLocationVO::TeamList teams;
    // Goes from the stars reached down to 0, so teams of higher levels stand first in the draw
    // order. Levels without teams are skipped.
    for (int stars = stage.stars(); stars >= 0; --stars) {
        const auto level = stage.teams.find(stars);
        if (level == stage.teams.end()) continue;
        teams.insert(teams.end(), level->second.begin(), level->second.end());
    }
    return chancesOf(teams);
}

TeamChances TeamDraw::locationChances(const CombatLocationVO& location) {
    return chancesOf(location.allTeams());
}

const MonsterTeamVO* TeamDraw::draw(const CombatLocationVO& location, const LogSource& source) {
    const auto* stage = dynamic_cast<const StageVO*>(&location);
    const TeamChances list = stage ? stageChances(*stage) : locationChances(location);
    logChoices(list);

    // The server replays this draw: one number, rounded as written.
    const double random = Seed::instance().random();
    const double roll = numbers::round(100 * random);

    std::optional<std::size_t> drawn = drawnIndex(list, roll);
    if (!drawn) {
        if (list.teams.empty()) {
            Logger::instance().log(LogLevelE::ERROR, source,
                                   "The location " + location.id() + " has no team to fight.");
            return nullptr;
        }
        drawn = list.teams.size() - 1;
        Logger::instance().log(LogLevelE::DEBUG, source, NO_TEAM_LINE);
        BattleLog::instance().addToLog(NO_TEAM_LINE, BattleLog::NEUTRAL, BattleLog::TECHNICAL);
    }
    logChoice(list, *drawn, roll);
    return list.teams[*drawn].get();
}

}  // namespace net
