/*
 * Records a fight as a list of protobuf actions and sends them to the server in batches. Each
 * entry is appended to the pending request, filled in, and then mirrored to the device's combat
 * cache, if there is one. A transfer happens at the start, after a functional item and at the end;
 * handing the batch over empties both the request and the cache. Without the combat services the
 * entries stay pending.
 */
#include "net/model/combat/CombatLogProxy.h"

#include "domain/proto/combat.pb.h"
#include "kernel/combat/Seed.h"
#include "kernel/log/Logger.h"
#include "kernel/messages/combatMessages.h"
#include "kernel/utils/LocalDevice.h"
#include "kernel/vo/combat/ActionVO.h"
#include "kernel/vo/combat/CombatDataVO.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/combat/TurnActionResultVO.h"
#include "net/model/combat/CombatProxy.h"
#include "net/model/services/CombatServicesProxy.h"

namespace net {

using domain::CombatAction;
using kernel::CombatActionTypeE;
using kernel::LogLevelE;

namespace {

/// What the server is told for a skipped turn.
constexpr auto SKIP_DATA = "9";

// Side 0 is the player; any other number counts as the opponent.
CombatAction::CombatSide sideOf(int side) {
    return side == 0 ? CombatAction::SELF : CombatAction::OPPONENT;
}

void addHealthChange(CombatAction& entry, const kernel::CombatMonsterVO* monster, CombatAction::CombatSide side) {
    // A side without a monster gets no entry at all, rather than a change of zero.
    if (!monster) return;
    CombatAction::HpDeltaResult& change = *entry.add_hp_deltas();
    change.set_side(side);
    change.set_hp_delta(monster->getHpDelta());
}

}  // namespace

// Both are defined here because deleting the pending request needs its complete type, which the
// combat protobuf header provides.
CombatLogProxy::CombatLogProxy() = default;
CombatLogProxy::~CombatLogProxy() = default;

void CombatLogProxy::startCombat(const std::string& value, int combatType, const Callback<>& onComplete) {
    // The flush comes before the first entry is mirrored, or it would take that entry along with
    // the old ones.
    if (kernel::ICombatCache* cache = kernel::LocalDevice::combat()) cache->flushActions();
    CombatAction& entry = append(combatType);
    entry.set_id(value);
    // The order matters: the transfer resets the pending request, after which `entry` refers to a
    // destroyed object.
    mirror(entry);
    transferLog(false, onComplete);
}

void CombatLogProxy::startRound(int roundNumber) {
    roundStarted_ = true;
    CombatAction& entry = append(CombatAction::ROUND_START);
    entry.set_id(std::to_string(roundNumber));
    mirror(entry);
}

void CombatLogProxy::addRoundAction(kernel::TurnActionResultVO& turn) {
    const kernel::ActionVO& action = *turn.action();
    CombatAction& entry = append(action.logType.value());
    entry.set_id(action.uid);
    // Data of the turn takes precedence. The skip marker is used only for the empty action without
    // data, and other actions without data leave the field unset.
    if (!turn.data.empty()) {
        entry.set_data(turn.data);
    } else if (action.uid == kernel::ActionVO::EMPTY) {
        entry.set_data(SKIP_DATA);
    }
    // Cleared once it has been copied, so that the same turn object does not bring old data into a
    // later entry.
    turn.data.clear();
    const kernel::CombatMonsterVO* source = turn.getSource();
    // A missing source counts as the opponent's side. The target is always the opposite side, so
    // source 0 gives target 1.
    const int side = source && source->presentation == kernel::CombatMonsterVO::PLAYER_SLOT ? 0 : 1;
    entry.set_source(sideOf(side));
    entry.set_target(sideOf(1 - side));
    mirror(entry);
    if (action.logType == CombatActionTypeE::USE_FUNCTIONAL_ITEM) transferLog(false);
}

void CombatLogProxy::swapForced(const std::string& sku, int side) {
    CombatAction& entry = append(CombatAction::SWAP_FORCED);
    entry.set_id(sku);
    entry.set_source(sideOf(side));
    mirror(entry);
}

void CombatLogProxy::endRound(const kernel::CombatMonsterVO* self, const kernel::CombatMonsterVO* opponent) {
    roundStarted_ = false;
    CombatAction& entry = append(CombatAction::ROUND_END);
    // The seed's position and state are taken when the round closes, so they reflect the draws
    // made up to that point.
    setSeedInfo(entry);
    addHealthChange(entry, self, CombatAction::SELF);
    addHealthChange(entry, opponent, CombatAction::OPPONENT);
    mirror(entry);
}

void CombatLogProxy::endCombat(const std::string& reason, int combatType,
                               const std::optional<std::string>& locationId) {
    // The last pending entry decides: anything but ROUND_END means that the round is still open,
    // and it is closed before the fight's own end is added. This closing entry carries the seed
    // but no health changes. With nothing pending, none is added.
    const bool roundOpen = pending_ && pending_->actions_size() > 0 &&
                           pending_->actions(pending_->actions_size() - 1).type() != CombatAction::ROUND_END;
    if (roundOpen) {
        CombatAction& roundEnd = append(CombatAction::ROUND_END);
        setSeedInfo(roundEnd);
        mirror(roundEnd);
    }
    CombatAction& entry = append(combatType);
    entry.set_id(reason);
    mirror(entry);
    // Only this transfer expects a result, which also lets it through after the fight has been
    // marked as over.
    transferLog(true, {}, locationId, reason == kernel::CombatOverReason::SURRENDER);
}

void CombatLogProxy::replay() {
    pending_.reset();
    roundStarted_ = false;
}

void CombatLogProxy::onRemove() {
    pending_.reset();
}

CombatAction& CombatLogProxy::append(int type) {
    // The request is created on first use, so a null pointer means that nothing is waiting. The
    // returned reference stays valid while more entries are added, but not beyond a reset of the
    // request.
    if (!pending_) pending_ = std::make_unique<domain::CombatLogRequest>();
    CombatAction& entry = *pending_->add_actions();
    entry.set_type(static_cast<CombatAction::CombatActionType>(type));
    return entry;
}

void CombatLogProxy::setSeedInfo(CombatAction& entry) const {
    const kernel::Seed& seed = kernel::Seed::instance();
    domain::SeedInfo& info = *entry.mutable_seed_info();
    info.set_seed_index(seed.iterator());
    // The server reads the state as a 64-bit number, so a negative one is sign-extended.
    info.set_seed_value(static_cast<std::uint64_t>(static_cast<std::int64_t>(seed.seed())));
}

// Copies the fields as they are now, so it must be called after the entry is complete. Optional
// fields are copied only when they were set.
void CombatLogProxy::mirror(const CombatAction& entry) const {
    kernel::ICombatCache* cache = kernel::LocalDevice::combat();
    if (!cache) return;
    kernel::RawAction raw{.type = entry.type()};
    if (entry.has_id()) raw.id = entry.id();
    if (entry.has_source()) raw.source = entry.source();
    if (entry.has_target()) raw.target = entry.target();
    if (entry.has_data()) raw.data = entry.data();
    if (entry.has_seed_info()) {
        raw.seedIndex = static_cast<int>(entry.seed_info().seed_index());
        // Reverses the sign extension: a state of -5 is stored as 18446744073709551611 and becomes
        // -5 again before the conversion to double.
        raw.seedValue = static_cast<double>(static_cast<std::int64_t>(entry.seed_info().seed_value()));
    }
    for (const auto& change : entry.hp_deltas()) raw.hpDelta.push_back({change.hp_delta(), change.side()});
    cache->addAction(raw);
}

void CombatLogProxy::transferLog(bool expectResult, const Callback<>& onComplete,
                                 const std::optional<std::string>& locationId, bool surrender) {
    if (!pending_) return;
    const CombatProxy& combat = proxy<CombatProxy>();
    // Once the fight is over, intermediate transfers are withheld; their entries stay pending and
    // leave with the final one. None of the early returns here calls `onComplete`.
    if (!expectResult && combat.combatOverTriggered) return;
    auto* services = findProxy<CombatServicesProxy>();
    if (!services) {
        // A logout takes the services away. The entries stay, and the device's copy of them goes with the next
        // start's sign-in.
        kernel::Logger::instance().log(
            LogLevelE::INFO, this,
            fmt::format("{} entries of the combat log are kept unsent: the player is logged out",
                        pending_->actions_size()));
        return;
    }
    services->transferCombatLog(*pending_, {
                                               .combatData = &combat.data(),
                                               .isPvp = combat.data().pvp() != nullptr,
                                               .expectResult = expectResult,
                                               .onComplete = onComplete,
                                               .locationId = locationId.value_or(""),
                                               .surrender = surrender,
                                           });
    // From here on the batch belongs to the services. The device's copy is flushed with it, so
    // that both again hold only unsent entries.
    pending_.reset();
    if (kernel::ICombatCache* cache = kernel::LocalDevice::combat()) cache->flushActions();
}

}  // namespace net
