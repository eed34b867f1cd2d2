#pragma once

#include "gui/components/core/LayoutGroupLocaled.h"
#include "kernel/vo/fwd.h"

namespace gui {

class BalanceComponent;
class MonsterCardComponent;
class RewardCardComponent;

/// One card that comes out of an opened chest: on the left the card face, on the right its details, which slide in
/// once the card has landed: the name and the amount that counts up from what the player had to what the player has
/// now, the player's balance counting up for a currency, or the monster's card with its training filling for a
/// training book.
class ChestRewardComponent final : public LayoutGroupLocaled {
public:
    static constexpr double WIDTH = 140;
    static constexpr double HEIGHT = 100;
    static constexpr double CARD_WIDTH = 70;

    ChestRewardComponent();
    void dispose() override;

    kernel::RewardVO* reward() const { return reward_; }
    void setReward(kernel::RewardVO* reward);
    void setUser(kernel::UserVO* user);
    void setMonsters(const kernel::MonsterMap* monsters);
    /// Needed by training books: how many points each level asks for.
    void setLevels(kernel::MonsterLevelingVO* levels);
    void setTrainingPoints(const kernel::TrainingPoints& points) { trainingPoints_ = points; }
    void setIsEnabled(bool enabled) override;
    /// Slides the details in and counts the amount up.
    void animate();
    /// How far from the card's left edge the details may reach, so that a long name stays clear of what stands beside
    /// the card: a longer name is drawn smaller. Unlimited while not set.
    void setTextReach(double reach) { textReach_ = reach; }

    /// What the card shows, for the checks of the tests.
    const std::string& title() const;
    const std::string& amount() const;
    std::string balanceText() const;
    const std::string& gain() const;
    const std::string& picture() const;
    RewardCardComponent& face() const { return *face_; }
    MonsterCardComponent& monsterCard() const { return *monsterCard_; }
    bool arrowShown() const;

    /// The values through which the amount counts, from after `begin` up to `finish`, in ever finer steps.
    static std::vector<std::int64_t> countList(std::int64_t begin, std::int64_t finish);

protected:
    void initialize() override;

private:
    /// Carries a counted value, so that stopping a count leaves the card's own tweens alone.
    struct CountRunner final : Object {
        double value = 0;
    };

    void update();
    void stopAnimations();
    kernel::MonsterVO* monster() const;
    int pointsNeeded() const;
    void showCount(Label& label, double index);
    void trainingCounted();
    void trainingDone();
    void arrowIn();
    double titleScale() const;

    Ref<kernel::RewardVO> reward_;
    Ref<kernel::UserVO> user_;
    const kernel::MonsterMap* monsters_ = nullptr;
    Ref<kernel::MonsterLevelingVO> levels_;
    kernel::TrainingPoints trainingPoints_;

    Ref<RewardCardComponent> face_;
    Ref<LayoutGroup> column_, title_, monsterBox_, arrowHolder_;
    Ref<Label> titleLabel_, amount_;
    Ref<AtlasImageLoader> icon_, arrow_;
    Ref<BalanceComponent> balance_;
    Ref<kernel::UserBalanceVO> shownBalance_;
    Ref<MonsterCardComponent> monsterCard_;
    std::vector<std::int64_t> counts_;
    double textReach_ = 0;
    Ref<CountRunner> amountRunner_ = make<CountRunner>();
    Ref<CountRunner> balanceRunner_ = make<CountRunner>();
};

}  // namespace gui
