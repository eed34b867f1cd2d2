#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kernel/enums/enums.h"
#include "kernel/vo/fwd.h"
#include "support/kernel/KernelFixture.h"
#include "support/kernel/MessageRecorder.h"

namespace impact {
class ImpactModule;
}

namespace impact::test {

/// A monster's attributes. Its maximum health is 3 × health + 50.
struct FighterBuild {
    double health = 10;
    double regeneration = 0;
    double damage = 0;
    /// Negative luck makes every chance of a crit or a dodge negative, so no draw succeeds.
    double luck = -4;
    int level = 20;
    kernel::ElementE element = kernel::ElementE::NEUTRAL;
    /// Below the maximum health, if given.
    std::optional<double> hp;
};

struct SkillSpec {
    int damage = 0;
    std::optional<kernel::ElementE> element = kernel::ElementE::NEUTRAL;
    std::optional<kernel::MonsterSkillKindE> kind;
    kernel::CombatActionTypeE logType = kernel::CombatActionTypeE::USE_SKILL;
    bool passive = false;
    std::string miniGame;
    /// The animation tree to load with the description, if any.
    std::string animation;
};

struct Line {
    std::string text;
    int side;
    int level;
};

/// Whole turns of the impact module on two small teams, with effect descriptions written by the test.
///
///     describe("sting", effect("per", "TARGET_OTHER_SINGLE", R"(type="direct")", R"(<formular
///     name="DamagePoints"/>)")); kernel::ActionVO& sting = skill(player, "sting", {.damage = 20}); start();
///     play(player, &sting, SEED);
///     EXPECT_EQ(opponent->getCurrentHP(), 60);
class TurnFixture : public support::KernelFixture {
public:
    using Build = FighterBuild;
    TurnFixture();
    ~TurnFixture() override;

    /// One effect element in its phase and target, for `describe`.
    static std::string effect(const std::string& phase, const std::string& target, const std::string& attributes,
                              const std::string& body);
    /// Writes the effect description `id` from the elements inside its root.
    void describe(const std::string& id, const std::string& elements);

    /// Makes the player's monster "Pip" and the opponent's "Ozz" anew; `withBench` gives each a reserve monster, so
    /// that a knock-out does not end the fight.
    void build(const Build& playerBuild, const Build& opponentBuild, bool withBench = true);
    /// Gives the monster an action of the description `id`, loaded. Its uid and its title are the id.
    kernel::ActionVO& skill(kernel::CombatMonsterVO& owner, const std::string& id, const SkillSpec& spec = {});
    /// Sets the teams up, as a fight's start does.
    void start();

    /// Plays one turn of `actor` against the other side's active monster, from the generator state `seed`. The
    /// first turn of a round starts a new round. Returns the turn as the module answered it.
    kernel::TurnActionResultVO& play(kernel::CombatMonsterVO& actor, kernel::ActionVO* action,
                                     std::optional<std::int32_t> seed = std::nullopt, bool newRound = true);

    /// The draws since the last `play` began.
    unsigned draws() const;
    /// The lines of the battle log since the last `play` began, or `start` for its own lines.
    const std::vector<Line>& lines() const { return lines_; }
    /// The player lines, in order, each as "[side] text".
    std::vector<std::string> readable() const;
    /// Whether a line of exactly this text was written; side and level are checked when given.
    bool wrote(const std::string& text, std::optional<int> side = std::nullopt,
               std::optional<int> level = std::nullopt) const;
    /// The index of the last line of exactly this text, or -1.
    int lastIndexOf(const std::string& text) const;

    kernel::CombatEffect* effectOf(const std::string& key) const;

    /// The score with which the player's mini-games end.
    double miniGameScore = 0.8;
    /// Whether the turns that `play` makes carry an animation tree.
    bool withAnimationTree = false;
    /// The difficulty of the mini-game that the last turn asked for, if it asked for one.
    std::optional<kernel::DifficultyE> miniGameAsked;

    Ref<kernel::CombatMonsterVO> player;
    Ref<kernel::CombatMonsterVO> opponent;
    Ref<kernel::CombatMonsterVO> playerBench;
    Ref<kernel::CombatMonsterVO> opponentBench;
    Ref<kernel::CombatDataVO> fight;
    Ref<support::MessageRecorder> messages = make<support::MessageRecorder>();
    Ref<ImpactModule> module;

protected:
    Ref<kernel::CombatMonsterVO> fighter(const std::string& sku, kernel::OwnershipE owner, const Build& build);

    std::vector<Line> lines_;
    unsigned drawsBefore_ = 0;
    std::vector<Ref<kernel::MonsterVO>> records_;
    std::vector<Ref<kernel::TurnActionResultVO>> turns_;
};

}  // namespace impact::test
