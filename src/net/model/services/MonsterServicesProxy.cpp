/*
 * Sends changes to monsters and teams and tracks which monsters await an answer. The map holds an
 * entry for a monster from just before its request until its reply has been handled, and that
 * entry queues the callbacks of those who wait. Equipment, training and healing all follow this
 * order: get the service, begin the change, send, handle the reply, complete the change. Team
 * changes are not tracked.
 */
#include "net/model/services/MonsterServicesProxy.h"

#include "domain/proto/backpack.pb.h"
#include "domain/proto/common.pb.h"
#include "domain/proto/inventory.pb.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/monster/RegenerationVO.h"

namespace net {
namespace {

constexpr auto HEAL_HOLDER = "monster-heal";

}  // namespace

void MonsterServicesProxy::changeMonsterEquipment(const std::string& monsterId,
                                                  const std::vector<domain::EquipmentSlot>& slots,
                                                  const Callback<const domain::ResultResponse&>& onComplete) {
    // The service is fetched before `beginChange`, here and in the other methods: an early return
    // after it would leave an entry that no reply removes, and waiters would hang.
    auto* monsters = service<domain::MonsterService>();
    if (!monsters) return;

    domain::MonsterEquipmentChangeRequest request;
    request.set_monster_id(monsterId);
    for (const domain::EquipmentSlot& slot : slots) *request.add_slots() = slot;
    beginChange(monsterId);
    monsters->changeEquipment(request, bind(this, [this, monsterId, onComplete](const domain::Reply& reply) {
                                  if (const auto* result = examineResult<domain::ResultResponse>(reply)) {
                                      onComplete(*result);
                                  } else if (const domain::ErrorResponse* error = handedBack(reply)) {
                                      forceLogout(*error);
                                  }
                                  // Runs last and for either outcome, so waiters start only after
                                  // `onComplete` has dealt with the new equipment.
                                  completeChange(monsterId);
                              }));
}

void MonsterServicesProxy::train(const kernel::MonsterVO& monster, const Callback<>& onComplete,
                                 const Callback<>& onFailure) {
    auto* monsters = service<domain::MonsterService>();
    if (!monsters) return;

    const std::string& id = monster.id();
    beginChange(id);

    // The capture copies the string behind `id`, so the reply does not depend on the monster still
    // being there.
    monsters->train(idRequest(id), bind(this, [this, id, onComplete, onFailure](const domain::Reply& reply) {
                        if (isGranted(reply)) {
                            // A granted reply calls `onComplete`; a refusing result or a
                            // handed-back error calls `onFailure`. A reply that is none of these
                            // calls neither, yet still completes the change.
                            onComplete();
                        } else if (reply.as<domain::ResultResponse>() || handedBack(reply)) {
                            onFailure();
                        }
                        completeChange(id);
                    }));
}

void MonsterServicesProxy::changeTeam(const std::vector<std::string>& offenseIds,
                                      const std::vector<std::string>& defenseIds) {
    auto* monsters = service<domain::MonsterService>();
    if (!monsters) return;

    domain::ChangeTeamRequest request;
    for (const std::string& id : offenseIds) request.add_offense_ids(id);
    for (const std::string& id : defenseIds) request.add_defense_ids(id);
    // An empty repeated field looks the same as one never set, so clearing both teams needs a
    // flag. One offense id with no defense ids gives false.
    request.set_is_empty(offenseIds.empty() && defenseIds.empty());
    monsters->changeTeam(request, bind(this, &MonsterServicesProxy::onResult));
}

void MonsterServicesProxy::healInstantly(kernel::MonsterVO& monster, int rest, const Callback<>& onComplete) {
    auto* monsters = service<domain::MonsterService>();
    if (!monsters) return;

    requestLoader(HEAL_HOLDER);
    const std::string id = monster.id();
    domain::InstantHealRequest request;
    request.set_monster_id(id);
    // Clamped before the cast, because a negative value would wrap: -5 would become 4294967291
    // instead of 0.
    request.set_rest(static_cast<std::uint32_t>(std::max(rest, 0)));
    beginChange(id);
    monsters->instantHeal(request,
                          bind(this, [this, id, monster = Ref(&monster), onComplete](const domain::Reply& reply) {
                              // Tested first, so a reply that carries a corrected wait never gets
                              // as far as `onComplete`.
                              if (const std::optional<int> wait = correctedWait(reply)) {
                                  monster->healthRegeneration().updateDelta(*wait);
                              } else if (isGranted(reply)) {
                                  onComplete();
                              }
                              // Waiters run while the loader is still held; it is released only
                              // after the last of them.
                              completeChange(id);
                              releaseLoader(HEAL_HOLDER);
                          }));
}

void MonsterServicesProxy::whileMonsterIsChanging(const std::string& monsterId, const Callback<std::string>& callback) {
    const auto waiting = changingMonsters_.find(monsterId);
    // The presence of the entry marks a pending change, even when its queue is empty.
    if (waiting == changingMonsters_.end()) return callback(monsterId);
    waiting->second.push_back(callback);
}

bool MonsterServicesProxy::isGranted(const domain::Reply& reply) {
    // Only an explicit refusal counts: a reply that says nothing of its result has been granted.
    const auto* result = examineResult<domain::ResultResponse>(reply);
    // A null `result` counts as not granted, while a result with its field unset counts as
    // granted.
    return result && !(result->has_result() && result->result() == domain::ResultResponse::ERROR);
}

void MonsterServicesProxy::completeChange(const std::string& monsterId) {
    // A callback may ask to wait for the same monster again, and then runs in this round.
    for (auto waiting = changingMonsters_.find(monsterId);
         waiting != changingMonsters_.end() && !waiting->second.empty(); waiting = changingMonsters_.find(monsterId)) {
        // Copied and popped before the call, since the callback may add to this queue or remove
        // it.
        const Callback<std::string> callback = waiting->second.front();
        waiting->second.pop_front();
        callback(monsterId);
    }
    changingMonsters_.erase(monsterId);
}

}  // namespace net
