/*
 * Holds the team being assembled in slots_, one entry per place, and keeps the view, the
 * collection's marks and the saved team in line with it. The user's arrival starts the filling:
 * checkTeam either shows empty places or asks for the monsters, which handleUserMonsters then
 * seats. After that, taps, drags and picks change slots_ and call updateList, which refreshes the
 * view and announces whether the team may fight. savedIds_ remembers what was last stored, so
 * updateTeam sends a change only when the two differ.
 */
#include "gui/view/grouping/GroupingTeamMediator.h"

#include "gui/components/grouping/TeamSlotEntry.h"
#include "gui/utils/GuiSounds.h"
#include "kernel/analysis/Dudiz.h"
#include "kernel/messages/combatMessages.h"
#include "kernel/messages/playerMessages.h"
#include "kernel/vo/monster/MonsterRequests.h"
#include "kernel/vo/monster/MonsterTeamVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/user/UserVO.h"
#include "platform/runtime/Json.h"

namespace gui {
namespace {

/// The record that the fight's "monster in combat" event sends, made fresh when the monster joins the team.
void resetAnalytics(const kernel::MonsterVO& monster) {
    // A reference, so the assignment replaces the stored record itself. The "added" flag is not
    // among those set here; updateTeam writes it when the team is saved.
    auto& record = kernel::Dudiz::params(monster.sku());
    record = runtime::Json::object();
    record.set("sku", monster.sku());
    for (const auto* flag : {"healed", "upgraded", "skillsChanged", "talentsChanged", "itemsChanged"}) {
        record.set(flag, false);
    }
}

}  // namespace

void GroupingTeamMediator::onRegister() {
    MediatorWithUser::onRegister();
    // GroupingScreenMediator::combat sends this before it asks for the fight, so the fight starts
    // with the team already handed over for saving.
    addKernelHandler(KernelNotifications::STORE_COMBAT_LOCATION, bind(this, &GroupingTeamMediator::updateTeam));
    addHandler(GUINotifications::ADD_TO_GROUPING, bind(this, &GroupingTeamMediator::addToGrouping));
    addHandler(GUINotifications::REMOVE_FROM_GROUPING, bind(this, &GroupingTeamMediator::removeFromGrouping));
    addKernelHandler(KernelNotifications::HEAL_MONSTER_INSTANTLY_PROCEED,
                     bind(this, [this](kernel::MonsterVO* monster) {
                         if (monster) view().initRewarding(*monster);
                     }));
    connectPanel(true);
}

void GroupingTeamMediator::connectPanel(bool connect) {
    auto& panel = view();
    panel.onSelected.watch(bind(this, &GroupingTeamMediator::selected), connect);
    panel.onRemoved.watch(bind(this, &GroupingTeamMediator::removed), connect);
    panel.onDropped.watch(bind(this, &GroupingTeamMediator::dropped), connect);
    panel.onSwapped.watch(bind(this, &GroupingTeamMediator::swapped), connect);
    panel.onEdit.watch(bind(this, &GroupingTeamMediator::edit), connect);
    panel.onHeal.watch(bind(this, &GroupingTeamMediator::heal), connect);
}

void GroupingTeamMediator::onRemove() {
    // A team changed on the screen is kept even when the player leaves without fighting.
    updateTeam();
    removeAllHandlers();
    connectPanel(false);
    // Cleared only after the save above. With empty places, updateTeam would take each saved
    // monster for a removed one and store an empty team.
    slots_ = {};
    entries_.clear();
    user_ = nullptr;
    MediatorWithUser::onRemove();
}

// Only the first user counts. A later one is ignored, so a team the player is already changing is
// not seated anew.
void GroupingTeamMediator::handleUser(kernel::UserVO* user) {
    if (view().user() || !user) return;
    MediatorWithUser::handleUser(user);
    user_ = user;
    checkTeam(*user);
}

void GroupingTeamMediator::checkTeam(kernel::UserVO& user) {
    // Nothing to seat, so both flags are set at once: filling has begun and is over. updateList
    // then shows three empty places.
    if (!user.offenseTeam || user.offenseTeam->allIds().empty()) {
        autoFillTeam_ = true;
        autoFilledTeam_ = true;
        updateList();
        return;
    }
    // autoFillTeam_ means the filling has begun, autoFilledTeam_ that it is done. Between the two
    // the monsters have been asked for but have not come.
    if (autoFillTeam_) return;
    autoFillTeam_ = true;
    addKernelHandler(KernelNotifications::RESPONSE_USER_MONSTERS,
                     bind(this, &GroupingTeamMediator::handleUserMonsters));
    // The team as the source asks for all of the player's monsters, not only those of the team.
    kernel::RequestMonstersVO request;
    request.complexity = kernel::ComplexityE::LOW;
    sendKernel(KernelNotifications::REQUEST_USER_MONSTERS, request);
}

void GroupingTeamMediator::handleUserMonsters(const kernel::MonsterList& monsters) {
    // Other parts, such as the home screen, ask for monsters too, so further replies can arrive.
    // Only the first one after our request seats the team; a later one would undo the player's
    // changes.
    if (!autoFillTeam_ || autoFilledTeam_ || !user_) return;
    if (user_->offenseTeam) {
        for (const auto& place : user_->offenseTeam->slots) {
            if (place->monsterID.empty() || place->slotId < 1 || place->slotId > SLOTS) continue;
            const auto found = std::find_if(monsters.begin(), monsters.end(), [&place](const auto& monster) {
                return monster && monster->id() == place->monsterID;
            });
            // The place stays empty and its savedIds_ entry stays unset, so a monster missing from
            // the reply does not by itself count as a change to save.
            if (found == monsters.end()) continue;
            // Places are numbered from 1 and the arrays from 0: slotId 2 goes to index 1.
            const int index = place->slotId - 1;
            savedIds_[index] = (*found)->id();
            slots_[index] = *found;
            resetAnalytics(**found);
            send(GUINotifications::ADDED_TO_GROUPING, found->get());
        }
    }
    autoFilledTeam_ = true;
    updateList();
}

bool GroupingTeamMediator::teamValid() const {
    return std::any_of(slots_.begin(), slots_.end(), [](const auto& monster) { return monster != nullptr; });
}

void GroupingTeamMediator::updateList() {
    // The entries are made and handed to the view once. Later calls keep the same objects and run
    // update only on those whose monster changed.
    if (entries_.empty()) {
        for (int number = 1; number <= SLOTS; ++number) {
            entries_.push_back(make<TeamSlotEntry>(number, slots_[number - 1]));
        }
        view().setMonsters(entries_);
    } else {
        for (const auto& entry : entries_) {
            const auto& current = slots_[entry->slot - 1];
            if (entry->monster == current) continue;
            entry->monster = current;
            entry->update.execute();
        }
        view().updateLines();
    }
    // Any monster in any place may fight: neither health nor level counts.
    send(GUINotifications::GROUPING_TEAM_VALID, teamValid());
}

void GroupingTeamMediator::addToGrouping(kernel::MonsterVO* monster) {
    // NO_SLOT is -1, so a pick without a chosen place ends here.
    if (selectedSlot_ < 1 || !monster) return;
    const int index = selectedSlot_ - 1;
    if (slots_[index] == monster) return;
    GuiSounds::playFX("grouping_screen_swap_monster");
    if (slots_[index]) send(GUINotifications::REMOVED_FROM_GROUPING, slots_[index].get());
    // A monster sits in one place at most: picking a team member moves it.
    for (auto& place : slots_) {
        if (place == monster) place = nullptr;
    }
    // With A, B, C seated and place 3 selected, picking A reports C as removed, empties place 1
    // and leaves nobody, B, A.
    slots_[index] = monster;
    resetAnalytics(*monster);
    // The selection is used up by one pick; the next needs a newly selected place.
    selectedSlot_ = NO_SLOT;
    updateList();
    send(GUINotifications::ADDED_TO_GROUPING, monster);
}

void GroupingTeamMediator::selected(int slot) {
    selectedSlot_ = slot;
}

void GroupingTeamMediator::removed(int slot) {
    if (slot < 1 || slot > SLOTS) return;
    auto& place = slots_[slot - 1];
    // Announced before the place is cleared, while it still holds the monster to name.
    if (place) send(GUINotifications::REMOVED_FROM_GROUPING, place.get());
    place = nullptr;
    updateList();
}

// A drop is a selection followed by a pick, so the rules of addToGrouping hold here too.
void GroupingTeamMediator::dropped(int slot, kernel::MonsterVO* monster) {
    selectedSlot_ = slot;
    addToGrouping(monster);
}

// Dragging C from place 3 onto A in place 1 puts C in 1 and A in 3. If the target was empty,
// targetMonster is null and the origin becomes empty, so the swap is a plain move. Nobody leaves
// the team, so no removal is announced.
void GroupingTeamMediator::swapped(int target, kernel::MonsterVO* targetMonster, int origin,
                                   kernel::MonsterVO* dragged) {
    if (target < 1 || target > SLOTS || origin < 1 || origin > SLOTS) return;
    if (!dragged && target == origin) return;
    slots_[target - 1] = dragged;
    if (target != origin) slots_[origin - 1] = targetMonster;
    selectedSlot_ = NO_SLOT;
    updateList();
    if (dragged) send(GUINotifications::ADDED_TO_GROUPING, dragged);
}

void GroupingTeamMediator::removeFromGrouping() {
    for (const auto& place : slots_) {
        if (place) send(GUINotifications::REMOVED_FROM_GROUPING, place.get());
    }
    slots_ = {};
    selectedSlot_ = NO_SLOT;
    updateList();
}

void GroupingTeamMediator::edit(kernel::MonsterVO* monster) {
    if (monster) send(GUINotifications::SHOW_MONSTER_DETAILS_SCREEN, {monster});
}

// A monster at full HP is not worth a request. After the check, HEAL_MONSTER_INSTANTLY_PROCEED
// comes back and starts the rewarding in the view.
void GroupingTeamMediator::heal(kernel::MonsterVO* monster) {
    if (monster && monster->HP() < monster->MAXHP())
        sendKernel(KernelNotifications::HEAL_MONSTER_INSTANTLY_CHECK, monster);
}

void GroupingTeamMediator::updateTeam() {
    // The message below carries both teams, so nothing is saved unless both exist.
    if (!user_ || !user_->offenseTeam || !user_->defenseTeam) return;
    bool changed = false;
    for (int index = 0; index < SLOTS; ++index) {
        const auto& monster = slots_[index];
        const auto& saved = savedIds_[index];
        // Compared place by place: saved "a" and now "b", or now empty, differs; empty before and
        // now does not. Moving a monster to another place therefore counts as a change.
        const bool differs = monster ? (!saved || *saved != monster->id()) : saved.has_value();
        changed = changed || differs;
        if (monster) kernel::Dudiz::params(monster->sku()).set("added", differs);
    }
    if (!changed) return;
    std::vector<std::string> offense;
    for (int index = 0; index < SLOTS; ++index) {
        const auto& monster = slots_[index];
        // Brought up to date with the message, so the second call, on removal after a started
        // fight, finds nothing new to send.
        savedIds_[index] = monster ? std::optional(monster->id()) : std::nullopt;
        // Empty places are left out: "a", nobody, "c" is sent as "a", "c".
        if (monster) offense.push_back(monster->id());
    }
    // The defense team goes along with its present ids and so stays as it is.
    kernel::ChangeMonsterTeamsVO change{{user_->offenseTeam, offense},
                                        {user_->defenseTeam, user_->defenseTeam->allIds()}};
    sendKernel(KernelNotifications::CHANGE_MONSTER_TEAM, change);
}

}  // namespace gui
