#pragma once

#include "gui/components/core/LayoutGroupLocaled.h"
#include "kernel/vo/fwd.h"

namespace gui {

/// One card that comes out of an opened chest: on the left the card face with the reward's picture and gain, on the
/// right its name and the amount that counts up from what the player had to what the player has now.
class ChestRewardComponent final : public LayoutGroupLocaled {
public:
    static constexpr double WIDTH = 140;
    static constexpr double HEIGHT = 100;
    static constexpr double CARD_WIDTH = 70;

    ChestRewardComponent();
    void dispose() override;

    kernel::RewardVO* reward() const { return reward_; }
    void setReward(kernel::RewardVO* reward);
    void setMonsters(const kernel::MonsterMap* monsters);
    /// Slides the details in and counts the amount up.
    void animate();

    /// The texts shown, for the checks of the tests.
    const std::string& title() const;
    const std::string& amount() const;
    const std::string& gain() const;
    const std::string& picture() const;

    /// The values through which the amount counts, from after `begin` up to `finish`, in ever finer steps.
    static std::vector<int> countList(int begin, int finish);

protected:
    void initialize() override;

private:
    void update();
    kernel::MonsterVO* monster() const;

    Ref<kernel::RewardVO> reward_;
    const kernel::MonsterMap* monsters_ = nullptr;
    Ref<AtlasImageLoader> back_, avatar_, icon_;
    Ref<Label> gain_, title_, amount_;
    Ref<LayoutGroup> details_;
    std::vector<int> counts_;
    double countIndex_ = 0;
};

}  // namespace gui
