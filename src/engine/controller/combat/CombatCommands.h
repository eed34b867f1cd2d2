#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kernel/vo/fwd.h"
#include "platform/mvc/Command.h"

namespace libraries {
class AnimationNodeVO;
class AnimationTreeVO;
}  // namespace libraries

// The engine's commands of a fight: building the scene, the camera's cues, each turn's animation and the fight's end.

namespace engine {

/// Keeps the fight's data and, once a fight, queues all the files its scene needs.
class ResponseCombatDataCommand final : public mvc::Command<kernel::CombatDataVO*> {
public:
    void execute(kernel::CombatDataVO* data) override;
};

/// Builds the scene once the arena's and the monsters' loaders are both ready.
class CombatAssetsLoadedCommand final : public mvc::Command<> {
public:
    void execute() override;

private:
    void placeMonster(const char* slot, kernel::CombatMonsterVO& monster, bool copy);
};

/// Shows the new active monster of a team in its slot.
class ChangeMonsterCommand final : public mvc::Command<kernel::CombatMonsterTeamVO*> {
public:
    void execute(kernel::CombatMonsterTeamVO* team) override;
};

class CombatVisibleCommand final : public mvc::Command<> {
public:
    void execute() override;
};

class RoundCompleteCommand final : public mvc::Command<> {
public:
    void execute() override;
};

/// Projects a monster's body onto the screen.
class RequestMonster2DPointCommand final : public mvc::Command<std::string> {
public:
    void execute(const std::string& key) override;
};

/// Chains the turn's passive animations around its action and starts the first tree.
class AttackResponseReceivedCommand final : public mvc::Command<kernel::TurnActionResultVO*> {
public:
    void execute(kernel::TurnActionResultVO* result) override;

private:
    void startTree(libraries::AnimationTreeVO& tree, std::string trend);
    void completeSkipped();
    void resetMonsters();
    Ref<libraries::AnimationTreeVO> passiveTree(const std::string& entry, libraries::AnimationTreeVO& action);

    /// The passive animations that wait, split at the action's marker into those before and those after it.
    struct Passives {
        std::vector<std::string> before;
        std::vector<std::string> after;
    };
    static Passives takePassiveAnimations();
    /// The tree with the passive animation of the entry ("source|target|name") played before it.
    Ref<libraries::AnimationTreeVO> stackPassive(libraries::AnimationTreeVO& tree, const std::string& entry);
    /// Wraps the turn's tree in the passive animations around it.
    void mergePassiveAnimations(kernel::TurnActionResultVO& result);
    /// Lets a skipped tree complete a moment later without playing.
    void skip(kernel::TurnActionResultVO& result, libraries::AnimationTreeVO& first);
    /// Closes in on the actor for an item, a critical hit or a dodge; otherwise goes back to the overview.
    void aimCamera(kernel::TurnActionResultVO& result, std::string_view trend);

    Ref<libraries::AnimationTreeVO> skipped_;
};

/// Hands each node to the player of its kind.
class AnimationNodeReceivedCommand final : public mvc::Command<libraries::AnimationNodeVO*> {
public:
    void execute(libraries::AnimationNodeVO* node) override;
};

/// The monsters' final movements and the victory shot.
class ResponseCombatResultCommand final : public mvc::Command<kernel::CombatResultVO*> {
public:
    void execute(kernel::CombatResultVO* result) override;

private:
    void playFinal(const char* slot, const kernel::CombatMonsterVO* monster, const std::string& label);
};

/// The scene shows no effect states.
class UpdateEffectsInModulesCommand final : public mvc::Command<> {
public:
    void execute() override {}
};

class CombatOverCommand final : public mvc::Command<std::string> {
public:
    void execute(const std::string& reason) override;
};

class CombatReplayCommand final : public mvc::Command<> {
public:
    void execute() override;
};

class CombatReplayDoneCommand final : public mvc::Command<> {
public:
    void execute() override;
};

/// What the end of a fight unmaps and a rematch maps again.
void mapTurnCommands(const mvc::Actor& actor);
void unmapTurnCommands(const mvc::Actor& actor);

}  // namespace engine
