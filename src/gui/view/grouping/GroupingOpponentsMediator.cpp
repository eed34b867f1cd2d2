/*
 * Turns the teams of a combat location into the cards of the opponents panel. The owned skus are
 * requested first, and their answer adds the handler for the monsters and requests them by the
 * type of location, so buildEntries() can rely on both being there. Later chances overwrite the
 * labels of existing cards, and combat data hands the ids of the drawn team to the panel. When the
 * unlocking in the view is complete, the flag behind it is cleared and the cards are built again
 * from the stored monsters.
 */
#include "gui/view/grouping/GroupingOpponentsMediator.h"

#include <limits>

#include "gui/GUINotifications.h"
#include "gui/components/grouping/GroupingOpponentEntry.h"
#include "kernel/messages/worldMessages.h"
#include "kernel/utils/StringUtils.h"
#include "kernel/vo/combat/CombatDataVO.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/monster/MonsterRequests.h"
#include "kernel/vo/monster/MonsterTeamVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/world/BossVO.h"
#include "kernel/vo/world/DungeonVO.h"
#include "kernel/vo/world/StageVO.h"

namespace gui {
namespace {

// Either restriction is enough to lock the location; one that is absent counts as not restricting.
bool restricted(const kernel::CombatLocationVO& location) {
    const auto* level = location.levelRestriction();
    const auto* previous = location.locationRestriction();
    return (level && level->isRestricted()) || (previous && previous->isRestricted());
}

std::string chanceText(const kernel::MonsterTeamVO& team) {
    return kernel::StringUtils::formatPercent(team.lastCalculatedChance);
}

/// The monster as that team brings it. One record stands for a kind of wild monster in all of the location's teams,
/// at the level of the last team, while the fight gives it the level of the team that it draws.
Ref<kernel::MonsterVO> asBroughtBy(kernel::MonsterVO& monster, const kernel::MonsterTeamVO& team) {
    const int level = team.getMonsterLevel(monster.sku());
    // A negative level means that the team sets none for this sku, and the card then holds the
    // shared record itself instead of a copy.
    if (level < 0) return &monster;
    return monster.copyAtLevel(level);
}

}  // namespace

void GroupingOpponentsMediator::onRegister() {
    view().onMonster.add(bind(this, &GroupingOpponentsMediator::monsterTapped));
    view().onUnlockComplete.add(bind(this, &GroupingOpponentsMediator::unlockPeak));
    addKernelHandler(KernelNotifications::RESPONSE_STAGE_CHANCES, bind(this, &GroupingOpponentsMediator::chances));
    addKernelHandler(KernelNotifications::RESPONSE_COMBAT_LOCATION_CHANCES,
                     bind(this, &GroupingOpponentsMediator::chances));
    addKernelHandler(KernelNotifications::RESPONSE_COMBAT_DATA, bind(this, &GroupingOpponentsMediator::combatData));
    addKernelHandler(KernelNotifications::RESPONSE_USER_MONSTER_SKUS,
                     bind(this, &GroupingOpponentsMediator::ownedSpecies));
    sendKernel(KernelNotifications::REQUEST_USER_MONSTER_SKUS);
}

void GroupingOpponentsMediator::onRemove() {
    view().onMonster.remove(bind(this, &GroupingOpponentsMediator::monsterTapped));
    view().onUnlockComplete.remove(bind(this, &GroupingOpponentsMediator::unlockPeak));
    removeAllHandlers();
    // Both answers are dropped because ownedSpecies() and opponentMonsters() ignore anything that
    // comes while theirs is set; a new registration could not run the chain otherwise.
    owned_.reset();
    monsters_.reset();
}

void GroupingOpponentsMediator::ownedSpecies(const std::vector<std::string>& skus) {
    // Later answers stop here, which also keeps the monster handler from being added twice.
    if (owned_) return;
    owned_ = skus;
    auto& location = view().location();
    const kernel::RequestMonstersVO request{Ref<kernel::CombatLocationVO>(&location), kernel::ComplexityE::LOW};
    const auto handler = bind(this, &GroupingOpponentsMediator::opponentMonsters);
    // A location of none of these three types sends no request, so monsters_ stays unset and no
    // cards are built.
    if (dynamic_cast<kernel::StageVO*>(&location)) {
        addKernelHandler(KernelNotifications::RESPONSE_STAGE_MONSTERS, handler);
        sendKernel(KernelNotifications::REQUEST_STAGE_MONSTERS, request);
    } else if (dynamic_cast<kernel::BossVO*>(&location)) {
        addKernelHandler(KernelNotifications::RESPONSE_BOSS_MONSTERS, handler);
        sendKernel(KernelNotifications::REQUEST_BOSS_MONSTERS, request);
    } else if (dynamic_cast<kernel::DungeonVO*>(&location)) {
        addKernelHandler(KernelNotifications::RESPONSE_DUNGEON_MONSTERS, handler);
        sendKernel(KernelNotifications::REQUEST_DUNGEON_MONSTERS, request);
    }
}

void GroupingOpponentsMediator::opponentMonsters(const kernel::MonsterMap& monsters) {
    // The fight asks for the same monsters again later; the first answer is the one shown.
    if (monsters_) return;
    monsters_ = monsters;
    buildEntries();
}

void GroupingOpponentsMediator::buildEntries() {
    // unlockPeak() can also lead here, possibly before the monsters have arrived.
    if (!monsters_) return;
    auto& location = view().location();
    auto* stage = dynamic_cast<kernel::StageVO*>(&location);
    // For a stage the team keys are compared with its stars. Other locations get the largest
    // value, so that no team there is hidden because of its key.
    const int achieved = stage ? stage->stars() : std::numeric_limits<std::int32_t>::max();
    const bool locked = restricted(location);
    const bool unlock = location.displaysNew() || (stage && stage->hasNewContent);

    // The team map is ordered by its numeric keys, which decides the order of the cards.
    int totalTeams = 0;
    int reachedTeams = 0;
    int reachedMonsters = 0;
    for (const auto& [key, teams] : location.teams) {
        for (const auto& team : teams) {
            if (!team) continue;
            ++totalTeams;
            // At an unlocked stage with 2 stars, the teams under keys up to 2 are reached; while
            // something waits to be unlocked, key 2 drops out and those below it remain. At other
            // locations either all teams are reached or none.
            const bool reached =
                stage ? !locked && (key < achieved || (key == achieved && !unlock)) : !locked && !unlock;
            if (!reached) continue;
            ++reachedTeams;
            // Counts the ids of the team, including those that get no card below because their
            // monster is hidden or not found.
            reachedMonsters += lists::count(team->allIds());
        }
    }

    std::vector<Ref<GroupingOpponentEntry>> entries;
    for (const auto& [key, teams] : location.teams) {
        std::vector<Ref<kernel::MonsterTeamVO>> taken;
        // A stage shows the first team of each key, unless exactly one team is reached; then it
        // shows all teams of each key, as other locations do.
        if (stage && reachedTeams != 1) {
            if (!teams.empty()) taken.push_back(teams.front());
        } else {
            taken = teams;
        }
        for (const auto& team : taken) {
            if (!team) continue;
            // At a stage only the cards at the current star count are unlocked, elsewhere all of
            // them.
            const bool unlocking = unlock && (!stage || key == stage->stars());
            for (const auto& id : team->allIds()) {
                const auto& monster = monsters_->get(id);
                if (!monster || monster->type() == kernel::MonsterTypeE::HIDDEN) continue;
                monster->setTrainingProgress(numbers::NOT_SET);
                auto entry = make<GroupingOpponentEntry>();
                entry->monster = asBroughtBy(*monster, *team);
                entry->catchable = !lists::contains(*owned_, monster->sku());
                entry->info = chanceText(*team);
                // A card about to be unlocked starts out hidden too. With 2 stars and an unlock
                // waiting, key 1 is open, key 2 is hidden and marked for unlocking, and key 3 is
                // just hidden.
                entry->hidden = unlocking || locked || key > achieved;
                entry->stars = key;
                entry->unlock = unlocking;
                entries.push_back(entry);
            }
        }
    }
    // The chances are replaced when there is no choice between teams: one reached monster leaves
    // all cards without a label, one reached team numbers them. The numbers run on across keys and
    // include hidden cards, so after three cards of one key the next key starts at "#4".
    if (reachedMonsters == 1) {
        for (const auto& entry : entries) entry->info.reset();
    } else if (reachedTeams == 1) {
        for (std::size_t position = 0; position < entries.size(); ++position) {
            entries[position]->info = "#" + std::to_string(position + 1);
        }
    }
    auto& panel = view();
    // The mark depends on all teams of the location, the available count on the reached ones
    // alone.
    panel.setShowMark(totalTeams > 1);
    panel.setAvailableTeams(reachedTeams);
    panel.setMonsters(std::move(entries));
}

void GroupingOpponentsMediator::chances(const kernel::TeamChances& chances) {
    const auto* entries = view().monsters();
    // With a single team the labels set by buildEntries(), numbers or none, stay as they are.
    if (!entries || chances.teams.size() <= 1) return;
    for (const auto& team : chances.teams) {
        if (!team) continue;
        for (const auto& id : team->allIds()) {
            const auto found = std::find_if(entries->begin(), entries->end(), [&id](const auto& entry) {
                return entry->monster && entry->monster->id() == id;
            });
            if (found == entries->end()) continue;
            (*found)->info = chanceText(*team);
            (*found)->monster->invalidate();
        }
    }
    view().update();
}

void GroupingOpponentsMediator::combatData(kernel::CombatDataVO* data) {
    auto& panel = view();
    // The first drawn team is kept; combat data that comes once the panel has its ids changes
    // nothing.
    if (panel.combatTeamIDs() || !data || !data->opponentTeam) return;
    std::vector<std::string> ids;
    // The active monster's id goes in first, followed by the rest in their own order.
    if (auto* active = data->opponentTeam->active(); active && active->monster) ids.push_back(active->monster->id());
    for (const auto& fighter : data->opponentTeam->rest) {
        if (fighter && fighter->monster) ids.push_back(fighter->monster->id());
    }
    panel.setCombatTeamIDs(std::move(ids));
    panel.setShowMark(false);
}

void GroupingOpponentsMediator::monsterTapped(kernel::MonsterVO* monster) {
    if (!monster) return;
    // The popup loads the monster in full, which it does on the shared record that the fight goes on to use.
    const Ref<kernel::MonsterVO> shared = monsters_ ? monsters_->get(monster->id()) : nullptr;
    // The tapped card may hold a copy made by asBroughtBy(), hence the lookup by id; the tapped
    // monster itself is the fallback when no shared record is found.
    send(GUINotifications::SHOW_MONSTER_POPUP, shared ? shared.get() : monster);
}

void GroupingOpponentsMediator::unlockPeak() {
    auto& location = view().location();
    auto* stage = dynamic_cast<kernel::StageVO*>(&location);
    // A stage that already has stars unlocks new content, while a stage without stars and any
    // other location lose their own new flag.
    if (stage && stage->stars() > 0) {
        sendKernel(KernelNotifications::REMOVE_ACTIVE_HINT, location.kindId());
        stage->hasNewContent = false;
    } else {
        sendKernel(KernelNotifications::ADD_NEW_FLAG, location.kindId());
        location.isNew = false;
    }
    // Must follow the change of the flags, since buildEntries() reads them again to decide which
    // teams are reached, hidden or still to be unlocked.
    buildEntries();
}

}  // namespace gui
