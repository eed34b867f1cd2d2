/*
 * Fills the view through a chain of kernel requests: the leveling table first, then the training
 * points, then the collection, with each answer's handler sending the next request. Both guards on
 * the way let an answer through once, so repeated answers do not restart the chain. Once the view
 * has its entries, they are changed in place through mark(), and a picked monster goes out as a
 * notification.
 */
#include "gui/view/grouping/GroupingCollectionMediator.h"

#include "gui/GUINotifications.h"
#include "gui/components/grouping/GroupingCollectionComponent.h"
#include "gui/components/monster/CollectionEntry.h"
#include "kernel/vo/monster/MonsterLevelingVO.h"
#include "kernel/vo/monster/MonsterVO.h"

namespace gui {

void GroupingCollectionMediator::onRegister() {
    view().onSelect.add(bind(this, &GroupingCollectionMediator::selected));
    addKernelHandler(KernelNotifications::RESPONSE_MONSTER_LEVELING_OBJECT,
                     bind(this, &GroupingCollectionMediator::leveling));
    addKernelHandler(KernelNotifications::RESPONSE_TRAINING_POINTS,
                     bind(this, &GroupingCollectionMediator::trainingPoints));
    addKernelHandler(KernelNotifications::RESPONSE_MONSTER_COLLECTION,
                     bind(this, &GroupingCollectionMediator::collection));
    addHandler(GUINotifications::ADDED_TO_GROUPING,
               bind(this, [this](kernel::MonsterVO* monster) { mark(monster, true); }));
    addHandler(GUINotifications::REMOVED_FROM_GROUPING,
               bind(this, [this](kernel::MonsterVO* monster) { mark(monster, false); }));
    // Sent after the handlers are in place, so that an answer given during the call itself is not
    // missed.
    sendKernel(KernelNotifications::REQUEST_MONSTER_LEVELING_OBJECT);
}

void GroupingCollectionMediator::onRemove() {
    view().onSelect.remove(bind(this, &GroupingCollectionMediator::selected));
    removeAllHandlers();
    levels_ = nullptr;
}

void GroupingCollectionMediator::leveling(kernel::MonsterLevelingVO* levels) {
    if (levels_ || !levels) return;
    levels_ = levels;
    sendKernel(KernelNotifications::REQUEST_TRAINING_POINTS, std::string());
}

void GroupingCollectionMediator::trainingPoints() {
    // The exchange sets the flag and returns its old value, so the collection is requested on the
    // first answer alone.
    if (std::exchange(trainingPoints_, true)) return;
    sendKernel(KernelNotifications::REQUEST_MONSTER_COLLECTION, false);
}

void GroupingCollectionMediator::collection(const kernel::MonsterList& monsters) {
    // Answers reach every listener; one that comes before this drawer's own chain has run is somebody else's.
    if (!levels_ || !trainingPoints_ || view().monsters()) return;
    std::vector<Ref<CollectionEntry>> entries;
    for (const auto& monster : monsters) {
        if (!monster) continue;
        auto entry = make<CollectionEntry>();
        entry->monster = monster;
        entry->levels = levels_;
        entry->team = monster->hasTeam();
        entries.push_back(entry);
        sendKernel(KernelNotifications::CALCULATE_CURRENT_TRAINING_PROGRESS, monster.get());
    }
    view().setMonsters(std::move(entries));
}

// A mark that arrives before the entries exist is dropped, as collection() reads hasTeam() when it
// builds them. Monsters are matched by id, so the sender may pass another object for the same
// monster, and the search ends at the first match.
void GroupingCollectionMediator::mark(kernel::MonsterVO* monster, bool team) {
    const auto* entries = view().monsters();
    if (!monster || !entries) return;
    for (const auto& entry : *entries) {
        if (entry->monster->id() != monster->id()) continue;
        entry->team = team;
        entry->monster->invalidate();
        view().refreshEntry(*entry);
        return;
    }
}

void GroupingCollectionMediator::selected(kernel::MonsterVO* monster) {
    if (monster) send(GUINotifications::ADD_TO_GROUPING, monster);
}

}  // namespace gui
