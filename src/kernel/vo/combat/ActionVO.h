#pragma once

#include <optional>

#include "interpreting/formula/FormulaVariable.h"
#include "kernel/vo/combat/ActionAndEffectSourceVO.h"
#include "kernel/vo/equipment/ICombatActivityVO.h"
#include "platform/runtime/Json.h"
#include "platform/runtime/Xml.h"

namespace kernel {

using ActionList = std::vector<Ref<ActionVO>>;

/// Something that a monster can do in a fight: a skill, a passive talent, a swap, a skip or the use of an item. It
/// holds the effect description and the animation, and keeps the books on charges and cooldown.
class ActionVO final : public RadioSignalVO, public ICombatActivityVO {
public:
    /// The uid of the skip action, and the id of no description or animation.
    static constexpr auto EMPTY = "empty";
    static constexpr int UNLIMITED = -1;
    /// The `activityCooldown` of an action that can be picked.
    static constexpr int READY = -1;

    /// The shared skip action.
    static ActionVO& emptyAction();
    /// The loaded description of an animation; JSON null when there is none.
    static runtime::Json loadedAnimation(const std::string& animationId);
    static std::string descriptionPath(const std::string& impactConfigId);

    explicit ActionVO(CombatActionTypeE type = CombatActionTypeE::USE_SKILL) : logType(type) {}

    bool isEmpty() const { return uid == EMPTY; }

    // Loading.

    /// Loads the description with all that it spawns, the animations and their sounds. Empty ids mean none. What is
    /// missing is logged and left out; descriptions that spawn themselves, directly or through others, are refused as
    /// damaged. `onComplete` may run within the call.
    void addLoadInfo(const std::string& impactConfigId, const std::string& activeAnimationId = {},
                     const std::vector<std::string>& passiveAnimationIds = {}, const Callback<>& onComplete = {});
    /// Calls back when the loading has ended: within the call, if none is under way.
    void whenLoaded(const Callback<>& onComplete);
    /// The effect description; absent when there is none.
    const runtime::Xml& actionConfig() const { return actionConfig_; }
    /// Takes a description that was read elsewhere; what it spawns is not loaded.
    void setActionConfig(runtime::Xml config) { actionConfig_ = std::move(config); }
    /// JSON null when it is not loaded.
    runtime::Json activeAnimation() const;
    /// Empty for a silent action.
    const std::string& soundId() const { return soundId_; }
    /// The actions of the descriptions that this one's effects spawn, by description id. Spawning effects that
    /// several paths reach share their action.
    const OrderedMap<std::string, Ref<ActionVO>>& spawnActions() const { return spawnActions_; }
    bool hasSpawn() const { return !spawnActions_.empty(); }

    // Picking and playing. Rounds count from 1.

    /// Whether it is being played in the current turn.
    bool active() const { return active_; }
    void setActive(bool active);
    int combatRound() const { return combatRound_; }
    /// The rounds that pass work off the stack.
    void setCombatRound(int round);
    /// How many picks of the owner, of any of its actions, have not been worked off yet.
    int stackSize() const { return stackSize_; }
    void setStackSize(int size);
    /// The round in which the owner's next pick will be played.
    int stackRound() const { return combatRound_ + stackSize_; }
    bool stacked() const { return !stacks_.empty(); }
    /// Picks the action. `actions` are all of the owner's, this one included.
    void stackIt(const ActionList& actions);
    /// Takes back the pick for that round, if there is one.
    void destackIt(const ActionList& actions, int round);
    /// The action is played in the current round.
    void useIt();
    /// The latest round for which it was picked or played, or -1.
    int lastInteractedRound() const;
    /// The charges left; below 0 for unlimited.
    int availableCount() const;
    /// The rounds until it can be picked again, or `READY`.
    int activityCooldown() const override;
    bool allowedByPreconditions() const;

    // The rating by which the computer chooses.

    /// A malformed formula is logged, and counts as none.
    void prepareFormula(const interpreting::FormulaVariables& variables);
    /// The prepared rating, from 0 to 1, or NaN.
    double sorting() const;
    /// Disposes of the formula and of its variables, shared or not.
    void discardFormula();
    std::string formulaString() const;
    /// Whether it was played in the previous round and its formula asks for a repetition.
    bool ongoingUsageWanted(int roundIndex) const;

    // Presentation. Without a source, texts are empty and numbers -1.

    int sortIndex() const { return source ? source->sortIndex() : -1; }
    std::string title() const override { return source ? source->title() : ""; }
    std::string description() const override { return source ? source->description() : ""; }
    std::string activityKind() const override { return source ? source->activityKind() : ""; }
    std::string activitySubKind() const override { return source ? source->activitySubKind() : ""; }
    bool displayActivityKind() const override { return false; }
    int minLevel() const override { return -1; }
    int activityDamage() const override { return source ? source->activityDamage() : -1; }
    int activityCharges() const override { return source ? source->activityCharges() : -1; }
    int activityCooldownMax() const override { return source ? source->activityCooldownMax() : -1; }
    ICombatActivityVO* expanded() const override { return source ? source->expanded() : nullptr; }
    /// "Ember (charges 1/3) (cooldown -1/2)"
    std::string battleLogId() const;
    /// The same with the rounds of all picks and uses.
    std::string battleLogDebugId() const;

    int damage() const { return damage_; }
    void setDamage(int damage) { damage_ = damage; }
    std::string miniGame() const override { return miniGame_; }
    void setMiniGame(std::string id) { miniGame_ = std::move(id); }
    std::optional<ElementE> element() const override { return element_; }
    void setElement(std::optional<ElementE> element) { element_ = element; }
    std::optional<RarityE> rarity() const override { return rarity_; }
    void setRarity(std::optional<RarityE> rarity) { rarity_ = rarity; }

    /// What the combat log records: the sku of the skill or of the monster swapped in, or the item's id.
    std::string uid = EMPTY;
    CombatActionTypeE logType;
    std::optional<MonsterSkillKindE> kind;
    bool isPassive = false;
    /// False for swaps and items.
    bool listedInFight = true;
    /// Null for a swap and for the shared skip action.
    Ref<ActionAndEffectSourceVO> source;
    /// Completed uses, and how many are allowed (or `UNLIMITED`).
    int usageCount = 0;
    int totalCount = 0;
    /// The round index of the last completed use.
    int lastUsed = 0;
    /// -1 for none.
    int maxCooldown = 0;
    /// Empty for none.
    std::string sortingFormula;
    /// "hpPercentBelow" and "hpPercentAbove": bounds on the owner's share of health.
    OrderedMap<std::string, double> preconditions;

private:
    class DescriptionGraph;

    void finishOneLoad();
    std::string logIdWith(const std::string& cooldownDetails) const;

    runtime::Xml actionConfig_;
    /// An action without an animation of its own reads the empty tree, which nothing queues for it: the swap
    /// actions, which every monster has, load that one.
    std::string activeAnimationId_ = EMPTY;
    std::string soundId_;
    OrderedMap<std::string, Ref<ActionVO>> spawnActions_;
    int pendingLoads_ = 0;
    std::vector<Callback<>> loadCompletions_;

    bool active_ = false;
    int combatRound_ = 0;
    int stackSize_ = 0;
    /// The rounds for which it is picked, and those in which it was played.
    std::vector<int> stacks_;
    std::vector<int> usages_;
    Ref<interpreting::IFormula> formula_;

    int damage_ = 0;
    std::string miniGame_;
    std::optional<ElementE> element_;
    std::optional<RarityE> rarity_;
};

}  // namespace kernel
