#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "kernel/vo/combat/MiniGameVO.h"
#include "kernel/vo/item/UseFunctionalItemVO.h"
#include "platform/mvc/Module.h"

namespace support {

/// Plays, for fights without graphics, what the shell, the engine and the combat screen do around the net and impact
/// modules: it runs the combat phases, takes up every change of a team, completes each turn's animation in a later
/// turn of the loop, chooses the player's moves and scores the mini-games.
///
///     auto stage = make<FightStage>();
///     stage->chooser = [](kernel::CombatDataVO& fight) { return FightStage::firstSkill(fight); };
///     stage->sendKernel(KernelNotifications::INIT_COMBAT);
///     ASSERT_TRUE(runUntil([&] { return stage->isOver(); }));
class FightStage final : public mvc::Module {
public:
    /// What the player does at a turn: a skill, the skip action or a swap, or the use of an item.
    using Move = std::variant<Ref<kernel::TurnActionVO>, kernel::UseFunctionalItemVO>;
    using Chooser = std::function<Move(kernel::CombatDataVO& fight)>;

    /// With `withScene`, the real engine plays the animations and takes up the teams, and the stage only chooses.
    explicit FightStage(bool withScene = false);

    /// The member key of its part in the combat phases: the engine's, or the screens' beside a real engine.
    std::string_view memberKey() const;

    /// The first action that the player's active monster can use, else the skip action.
    static Move firstSkill(const kernel::CombatDataVO& fight);
    /// The swap action of the player's reserve monster with that id.
    static Move swapTo(const kernel::CombatDataVO& fight, const std::string& monsterId);

    /// Gives up, as the combat screen does once the player has confirmed.
    void surrender() const;
    /// Leaves the fight for the map.
    void exit() const;

    bool isOver() const { return over_ && !replaying_; }
    /// Whether a verdict has come since the fight began.
    bool isJudged() const { return verdicts.size() > verdictsBefore_; }
    /// The fight of the latest published data.
    kernel::CombatDataVO* fight() const { return fight_; }

    Chooser chooser = [](kernel::CombatDataVO& fight) { return firstSkill(fight); };
    double miniGameScore = kernel::MiniGameResultVO::FALLBACK;

    // What the fights told the screen, in order.
    std::vector<std::string> overReasons;
    std::vector<bool> verdicts;
    std::vector<std::string> refusedPreconditions;
    std::vector<std::string> miniGames;
    int turnsAnimated = 0;
    bool finished = false;

    /// From the way into a fight to the way out.
    void openFightRoutes();
    void closeFightRoutes();

private:
    using Routes = std::vector<Ref<mvc::Route>>;

    void onInit() override;
    template <class Payload>
    void on(Routes& routes, Message<Payload> message, std::function<void(const mvc::Parcel&)> receiver);

    void onCombatData(kernel::CombatDataVO* fight);
    void onAttackResponse(kernel::TurnActionResultVO* turn);
    void onUserCanSelect(bool canSelect);
    void choose();
    void onMiniGame(const kernel::StartMiniGameVO& request);
    void onCombatOver(const std::string& reason);
    void onReplay();

    Routes routes_;
    Routes fightRoutes_;
    Weak<kernel::CombatDataVO> fight_;
    bool over_ = false;
    std::size_t verdictsBefore_ = 0;
    bool replaying_ = false;
    bool withScene_;
};

}  // namespace support
