#pragma once

#include "gui/components/tutorial/TutorialLayoutGroup.h"
#include "kernel/vo/fwd.h"

namespace gui {

class ProgressBarComponent;
class RarityFrameComponent;

/// The face of a card that comes out of a chest, in the style of a monster card: the reward's picture on its rarity's
/// back and its gain, or for a monster its card picture, level, training and element. Tutorials point at it while it
/// lies face up.
class RewardCardComponent final : public TutorialLayoutGroupLocaled {
public:
    static constexpr auto HIGHLIGHT_ID = "CHEST_OPENING_REWARD";
    static constexpr double WIDTH = 70;
    static constexpr double HEIGHT = 100;

    RewardCardComponent();
    void dispose() override;

    kernel::RewardVO* reward() const { return reward_; }
    void setReward(kernel::RewardVO* reward);
    kernel::PersonVO* person() const { return person_; }
    void setPerson(kernel::PersonVO* person);
    const kernel::MonsterMap* monsters() const { return monsters_; }
    void setMonsters(const kernel::MonsterMap* monsters);

    /// A face with the same reward, person and monsters.
    Ref<Control> createTutorialClone() override;

    /// What the face shows, for the checks of the tests.
    const std::string& picture() const;
    const std::string& back() const;
    const std::string& extra() const;
    const std::string& element() const;
    bool trainingShown() const;

protected:
    void initialize() override;

private:
    void update();
    kernel::MonsterVO* monster() const;

    Ref<kernel::RewardVO> reward_;
    Ref<kernel::PersonVO> person_;
    const kernel::MonsterMap* monsters_ = nullptr;
    Ref<AtlasImageLoader> back_, avatar_, element_;
    Ref<ProgressBarComponent> training_;
    Ref<RarityFrameComponent> rarityFrame_;
    Ref<Label> extra_;
};

}  // namespace gui
