/*
 * Drives the impact module through whole combat turns by sending it kernel messages and recording
 * what comes back. A test writes effect descriptions with describe, may replace the default
 * monsters with build, loads actions with skill, then calls start and play, because these steps
 * use what the earlier ones stored. play posts the turn, answers a mini-game request if one
 * arrives and insists on exactly one attack response. Log lines collect in lines_ through a
 * callback, and draws are measured from drawsBefore_; start and play reset both, so the queries
 * cover only the latest such call.
 */
#include "TurnFixture.h"

#include "impact/ImpactModule.h"
#include "impact/model/CombatSessionProxy.h"
#include "kernel/combat/BattleLog.h"
#include "kernel/combat/Seed.h"
#include "kernel/combatEffects/CombatEffect.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/phases/PhaseCommands.h"
#include "kernel/vo/combat/ActionAndEffectSourceVO.h"
#include "kernel/vo/combat/ActionVO.h"
#include "kernel/vo/combat/CombatDataVO.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/combat/MiniGameVO.h"
#include "kernel/vo/combat/TurnActionResultVO.h"
#include "kernel/vo/common/StartupVO.h"
#include "kernel/vo/monster/MonsterAttributeVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "libraries/animationTree/AnimationTreeVO.h"
#include "support/kernel/assetService.h"

namespace impact::test {

using namespace kernel;
using K = KernelNotifications;

namespace {

class StartupDone final : public DisposePhaseCommand {};
class CombatInitDone final : public DisposePhaseCommand {};

class BeginStartup final : public BuildPhaseCommand<StartupDone> {
    // The cast gives the empty body the type StartupVO*, since a bare nullptr has the type
    // std::nullptr_t.
    NoteVO createExecutionNote() override { return NoteVO::kernel(K::PHASE_STARTUP, static_cast<StartupVO*>(nullptr)); }
};
class BeginCombatInit final : public BuildPhaseCommand<CombatInitDone> {
    NoteVO createExecutionNote() override { return NoteVO::kernel(K::PHASE_COMBAT_INIT); }
};

/// Every player line shows its key and its arguments, so that a test reads what the rules handed over.
constexpr auto BATTLE_TEXTS =
    "dodges=dodges {0}\ndealsCritical=dealsCritical {0}\nactionDealsDamage=actionDealsDamage {0} {1} {2}\n"
    "pureDMGIncreased=pureDMGIncreased {0}\n"
    "damageIncreased=damageIncreased {0} {1}\ndamageLowered=damageLowered {0} {1}\n"
    "healthIncreased=healthIncreased {0} {1}\nhealthLowered=healthLowered {0} {1}\n"
    "luckIncreased=luckIncreased {0} {1}\nluckLowered=luckLowered {0} {1}\n"
    "rrIncreased=rrIncreased {0} {1}\nrrLowered=rrLowered {0} {1}\n"
    "critChanceIncreased=critChanceIncreased {0} {1}\ncritChanceLowered=critChanceLowered {0} {1}\n"
    "dodgeChanceIncreased=dodgeChanceIncreased {0} {1}\ndodgeChanceLowered=dodgeChanceLowered {0} {1}\n"
    "damageSimplyIncreased=damageSimplyIncreased {0}\ndamageSimplyDecreased=damageSimplyDecreased {0}\n"
    "healsSelf=healsSelf {0} {1}\nhealsOther=healsOther {0} {1}\n"
    "healingIncreased=healingIncreased {0} {1}\nhealingLowered=healingLowered {0} {1}\n"
    "hasTheSameElement=hasTheSameElement {0} {1}\neffectAppliedTo=effectAppliedTo {0} {1}";

// Level and growth per level are zero, which leaves the base as the only non-zero part of the
// attribute.
Ref<MonsterAttributeVO> attribute(const char* kind, double value) {
    const auto made = make<MonsterAttributeVO>(kind);
    made->monsterBase = value;
    made->monsterAddPerLevel = 0;
    made->monsterLevel = 0;
    return made;
}

}  // namespace

// Assets and texts are in place before the module is made, and the module exists before the
// startup and combat-init notes go out. The closing build leaves a default pair with benches, so a
// test calls build only for other values.
TurnFixture::TurnFixture() {
    support::startAssetService();
    addTexts("battlelog", BATTLE_TEXTS);
    addTexts("monsters_monsters", "title_pip=Pip\ntitle_ozz=Ozz\ntitle_pib=Pib\ntitle_ozb=Ozb");
    // The callback holds a bare this, so the destructor has to remove it from the shared log
    // before lines_ goes away.
    BattleLog::instance().addCallback(unowned([this](const std::string& text, int side, int level) {
        lines_.push_back({text, side, level});
    }));
    module = make<ImpactModule>();
    messages->watch(K::RESPONSE_ATTACK, K::UPDATE_EFFECTS_IN_MODULES, K::REQUEST_MINI_GAME);
    messages->run<BeginStartup>();
    messages->run<BeginCombatInit>();
    build({}, {});
}

// The log callback goes first, so that nothing logged during the teardown reaches lines_. fight is
// null when a test never called start.
TurnFixture::~TurnFixture() {
    BattleLog::instance().killCallback();
    for (const auto& turn : turns_) turn->destructor();
    if (fight) fight->destructor();
    module->dispose();
    messages->dispose();
}

// The pieces are joined as they stand, without XML escaping, so attributes and body must already
// be well-formed.
std::string TurnFixture::effect(const std::string& phase, const std::string& target, const std::string& attributes,
                                const std::string& body) {
    return "<phase name=\"" + phase + "\"><target value=\"" + target + "\"><effect " + attributes + ">" + body +
           "</effect></target></phase>";
}

// Has to run before skill is called with the same id, because skill loads the description. Empty
// elements still give a complete root, which serves for an action without effects.
void TurnFixture::describe(const std::string& id, const std::string& elements) {
    writePackageFile("data/" + ActionVO::descriptionPath(id), "<impact>" + elements + "</impact>");
}

Ref<CombatMonsterVO> TurnFixture::fighter(const std::string& sku, OwnershipE owner, const Build& build) {
    const auto record = make<MonsterVO>(sku + "-1", sku, owner);
    record->setLevel(build.level);
    record->setEL(build.element);
    const std::vector<Ref<MonsterAttributeVO>> attributes{
        attribute(MonsterAttributeVO::HEALTH, build.health),
        attribute(MonsterAttributeVO::REGENERATION, build.regeneration),
        attribute(MonsterAttributeVO::DAMAGE, build.damage), attribute(MonsterAttributeVO::LUCK, build.luck)};
    record->setHealthAttribute(attributes[0]);
    record->setRegenerationRateAttribute(attributes[1]);
    record->setDamageAttribute(attributes[2]);
    record->setLuckAttribute(attributes[3]);
    // With the default health of 10 the maximum is 3 × 10 + 50 = 80. Without build.hp the fighter
    // starts at 80, with hp = 40 at half. The maximum is set first because the fallback reads it.
    record->defaultMAXHP = 3 * build.health + 50;
    record->setHP(build.hp.value_or(record->defaultMAXHP));
    records_.push_back(record);
    return make<CombatMonsterVO>(*record);
}

// Makes new monsters, so actions that skill gave to the earlier ones are not carried over, and a
// running fight keeps its old teams until start is called again. The bench gets default values
// whatever the two builds say.
void TurnFixture::build(const Build& playerBuild, const Build& opponentBuild, bool withBench) {
    player = fighter("pip", OwnershipE::USER, playerBuild);
    opponent = fighter("ozz", OwnershipE::OTHER, opponentBuild);
    playerBench = withBench ? fighter("pib", OwnershipE::USER, {}) : nullptr;
    opponentBench = withBench ? fighter("ozb", OwnershipE::OTHER, {}) : nullptr;
}

ActionVO& TurnFixture::skill(CombatMonsterVO& owner, const std::string& id, const SkillSpec& spec) {
    const auto action = make<ActionVO>(spec.logType);
    action->uid = id;
    action->source = make<ActionAndEffectSourceVO>(
        ActionAndEffectSourceVO::Fields{.id = id, .owner = &owner, .bundleName = "effects", .resourceId = id});
    action->setDamage(spec.damage);
    action->setElement(spec.element);
    action->kind = spec.kind;
    action->isPassive = spec.passive;
    action->setMiniGame(spec.miniGame);
    addTexts("effects", "title_" + id + "=" + id);
    bool loaded = false;
    // The callback writes to a local variable by reference, so the load has to finish within the
    // advance below. If it does not, the exception stops the test before it plays an action whose
    // effects are absent.
    action->addLoadInfo(id, spec.animation, {}, unowned([&] { loaded = true; }));
    advance(1000);
    if (!loaded) throw std::logic_error("the description " + id + " did not load");
    // The owner's list holds the action, which keeps the returned reference usable after this
    // method ends.
    owner.actions.push_back(action);
    return *action;
}

void TurnFixture::start() {
    fight = make<CombatDataVO>(nullptr);
    fight->playerTeam = make<CombatMonsterTeamVO>();
    fight->playerTeam->setActive(player);
    fight->opponentTeam = make<CombatMonsterTeamVO>();
    fight->opponentTeam->setActive(opponent);
    if (playerBench) fight->playerTeam->rest.push_back(playerBench);
    if (opponentBench) fight->opponentTeam->rest.push_back(opponentBench);
    // Log and draw count are reset before the teams go out, so what the module writes or draws in
    // response stays readable until the next play.
    lines_.clear();
    drawsBefore_ = Seed::instance().iterator();
    messages->sendKernel(K::SET_COMBAT_TEAMS, fight.get());
}

TurnActionResultVO& TurnFixture::play(CombatMonsterVO& actor, ActionVO* action, std::optional<std::int32_t> seed,
                                      bool newRound) {
    // The comparison is by address: the player's active monster aims at the opponent, and any
    // other actor aims at the player.
    CombatMonsterVO& target = &actor == player.get() ? *opponent : *player;
    const auto turn = make<TurnActionResultVO>(&*make<TurnActionVO>(action, &actor));
    turn->sources.push_back(&actor);
    turn->destinations.push_back(&target);
    if (withAnimationTree) {
        turn->animationTree =
            libraries::AnimationTreeVO::getObject(action, libraries::AnimationTreeVO::ACTION_NAME, "", {}, {}, false);
    }
    // Keeps the turn alive after the return, so that a test can hold the results of several plays
    // side by side.
    turns_.push_back(turn);

    if (seed) Seed::instance().setSeed(*seed);
    lines_.clear();
    // Read after the seeding, so that setting the seed does not count as draws. Without a seed the
    // sequence runs on from where it stood.
    drawsBefore_ = Seed::instance().iterator();
    if (newRound) {
        // As the round runner does before the round's first turn.
        for (const auto& team : {fight->playerTeam, fight->opponentTeam}) {
            // Only the active monster of each team gets true here; those on the bench get false.
            for (const auto& monster : team->members()) monster->resetRoundAttributes(monster.get() == team->active());
        }
        messages->sendKernel(K::SORTED_TURNS, {turn});
    }
    // The recorder still holds the messages of earlier turns, so this turn's own are found by
    // comparing against these counts.
    const int answers = messages->count(K::RESPONSE_ATTACK);
    const int games = messages->count(K::REQUEST_MINI_GAME);
    miniGameAsked.reset();
    messages->sendKernel(K::TURN_START, turn.get());
    if (messages->count(K::REQUEST_MINI_GAME) > games) {
        // As the mini-game screens answer once the player has played.
        miniGameAsked = messages->last(K::REQUEST_MINI_GAME).difficulty;
        messages->sendKernel(K::MINI_GAME_RESULT, {miniGameScore, &actor, turn});
    }
    // Checked after the mini-game, since its result may be what lets the turn finish. With 2
    // answers recorded before, exactly 3 must stand now; a silent turn and a double answer both
    // throw.
    if (messages->count(K::RESPONSE_ATTACK) != answers + 1) throw std::logic_error("the turn was not answered");
    return *turn;
}

unsigned TurnFixture::draws() const {
    return Seed::instance().iterator() - drawsBefore_;
}

std::vector<std::string> TurnFixture::readable() const {
    std::vector<std::string> texts;
    for (const Line& line : lines_) {
        if (line.level == BattleLog::READABLE) texts.push_back(fmt::format("[{}] {}", line.side, line.text));
    }
    return texts;
}

// The text must match in full, not as a part of a line. A side or level left out matches every
// value.
bool TurnFixture::wrote(const std::string& text, std::optional<int> side, std::optional<int> level) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const Line& line) {
        return line.text == text && (!side || line.side == *side) && (!level || line.level == *level);
    });
}

int TurnFixture::lastIndexOf(const std::string& text) const {
    // The signed index lets the loop end below zero; with an empty log it starts at -1 and the
    // body never runs.
    for (auto i = static_cast<int>(lines_.size()) - 1; i >= 0; --i) {
        if (lines_[static_cast<std::size_t>(i)].text == text) return i;
    }
    return -1;
}

CombatEffect* TurnFixture::effectOf(const std::string& key) const {
    return module->proxy<CombatSessionProxy>().getEffectByID(key);
}

}  // namespace impact::test
