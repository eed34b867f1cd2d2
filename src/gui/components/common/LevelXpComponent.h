#pragma once

#include "gui/components/core/LayoutGroupCallout.h"
#include "gui/components/rewards/IRewardAnimationParticipant.h"

namespace gui {

class LevelComponent;
class ProfileImageComponent;
class ProgressBarComponent;

/// A person's picture, level and experience bar. When experience flies in, the bar fills level by level from what it
/// shows to the person's present state.
class LevelXpComponent : public LayoutGroupCallout, public IRewardAnimationParticipantCustomBounds {
public:
    static constexpr double HEIGHT = 20;
    static constexpr double BAR_WIDTH = 65;

    explicit LevelXpComponent(bool withCallout = true);
    void dispose() override;

    kernel::PersonVO* person() const { return person_; }
    void setPerson(kernel::PersonVO* person);
    LevelComponent* level() const { return level_; }
    ProgressBarComponent* bar() const { return bar_; }
    ProfileImageComponent* picture() const { return picture_; }
    /// Whether the bar is filling towards the person's state.
    bool isFilling() const { return filling_; }
    /// The bar has filled up to the person's state, or was made to stand there at once.
    Signal<> onFilled;

    void initRewardAnimation(kernel::AnimatedRewardE kind) override;
    void startRewardAnimation(int delta) override;
    void completeRewardAnimation(bool force) override;
    std::optional<Rect> generateRewardBounds() const override;

protected:
    void initialize() override;
    void draw() override;
    void localesChanged() override { invalidate(Invalid::Data); }

private:
    void updatePerson();
    void updateCallout();
    void fillStep();
    void levelReached();
    void filled();

    bool withCallout_;
    bool updatesEnabled_ = true;
    bool filling_ = false;
    Ref<kernel::PersonVO> person_;
    Ref<ProgressBarComponent> bar_;
    Ref<LevelComponent> level_;
    Ref<ProfileImageComponent> picture_;
};

}  // namespace gui
