// An action's effect description, read into the effects that one monster's action has, used and passive.

#include "common.h"
#include "kernel/combat/BattleLog.h"
#include "kernel/combatEffects/CombatEffect.h"
#include "kernel/combatEffects/manager/EffectManager.h"
#include "kernel/log/Logger.h"
#include "kernel/vo/combat/ActionAndEffectSourceVO.h"
#include "kernel/vo/combat/ActionVO.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "platform/runtime/Xml.h"

namespace {

using namespace kernel;

Ref<CombatMonsterVO> fighter(const std::string& sku, OwnershipE owner) {
    const auto record = make<MonsterVO>(sku + "-1", sku, owner);
    record->setLevel(5);
    return make<CombatMonsterVO>(*record);
}

}  // namespace

void fuzzOne(std::string_view bytes) {
    runtime::Xml description = runtime::Xml::parse(bytes);
    if (!description) return;
    const auto player = fighter("pip", OwnershipE::USER);
    const auto opponent = fighter("ozz", OwnershipE::OTHER);
    const auto action = make<ActionVO>();
    action->uid = "fuzz";
    action->source = make<ActionAndEffectSourceVO>(ActionAndEffectSourceVO::Fields{.id = "fuzz", .owner = player});
    action->setActionConfig(std::move(description));

    // The warnings about malformed descriptions would otherwise be kept until a log is set up.
    static const Callback<LogVO> dropRecord = unowned([](const LogVO&) {});
    static const bool quiet = [] {
        Logger::instance().setup(dropRecord);
        return true;
    }();
    (void)quiet;
    EffectManager& engine = EffectManager::instance();
    engine.setUserLevel(5);
    for (const bool passive : {false, true}) {
        for (const auto& effect :
             engine.getSkillEffects(*player, passive ? nullptr : opponent.get(), action, passive)) {
            (void)effect->title();
            effect->destructor();
        }
    }
    // As at the end of a fight, whose lines the effects have written.
    BattleLog::instance().clean();
    // A record's changes are announced by a timeout that holds the record until it runs, which in the game is a
    // tenth of a second later. No time passes here, so the records would pile up behind their timeouts: announce now.
    for (const CombatMonsterVO* monster : {player.get(), opponent.get()}) monster->monster->validateNowIfNeeded();
}
