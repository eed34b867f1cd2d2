#pragma once

#include "gui/components/rewards/UnlockAnimation.h"

namespace gui {

/// A dark, locked card that names the stage stars its monster needs, turning into the monster's full card.
class LocationMonsterUnlockAnimation : public UnlockAnimation {
public:
    static constexpr double WIDTH = 70;
    static constexpr double HEIGHT = 100;

    LocationMonsterUnlockAnimation(kernel::MonsterVO& monster, unsigned stars);
    void dispose() override;

    void start() override;

    std::string starsText() const;

protected:
    Ref<LayoutGroup> createLocked() override;
    Ref<LayoutGroup> createUnlocked() override;

private:
    Ref<kernel::MonsterVO> monster_;
    unsigned stars_;
    Ref<AtlasImageLoader> star_;
    Ref<Label> starsLabel_;
};

/// The unlock of a stage's monster in the middle of the screen, with the monster's name and where it is found now.
class StageMonsterUnlockOverlayAnimation : public UnlockOverlayAnimation {
public:
    StageMonsterUnlockOverlayAnimation(display::Container& layer, kernel::StageVO& stage, kernel::MonsterVO& monster);

protected:
    Ref<UnlockAnimation> createAnimation() override;
    std::string title() const override;
    std::string description() const override;

private:
    Ref<kernel::StageVO> stage_;
    Ref<kernel::MonsterVO> monster_;
};

}  // namespace gui
