#pragma once

// The small views of the monster details screen: the level bar, the name plate, the touch area over the picture and
// the training points box.

#include "gui/components/core/LayoutGroupCallout.h"
#include "gui/components/monster/MonsterParticles.h"
#include "gui/components/rewards/IRewardAnimationParticipant.h"
#include "gui/components/tutorial/ITutorialComponent.h"
#include "gui/components/tutorial/TutorialLayoutGroup.h"

namespace gui {

class ProgressBarComponent;
class PushDecorator;

/// A monster's level on its training bar. A tap explains the level. During a level-up reward it keeps the old level
/// until the reward ends.
class MonsterDetailsLevelComponent : public LayoutGroupCallout, public IRewardAnimationParticipant {
public:
    MonsterDetailsLevelComponent();
    void dispose() override;

    kernel::MonsterVO* monster() const { return monster_; }
    void setMonster(kernel::MonsterVO* monster);

    void initRewardAnimation(kernel::AnimatedRewardE) override;
    void startRewardAnimation(int) override {}
    void completeRewardAnimation(bool force) override;

    ProgressBarComponent& bar() const { return *bar_; }
    std::string levelText() const;

protected:
    void initialize() override;

private:
    void watch(bool watching);
    void refresh();

    Ref<kernel::MonsterVO> monster_;
    Ref<ProgressBarComponent> bar_;
    Ref<Label> level_;
    bool updatesEnabled_ = true;
};

/// The monster's name on its plate, with an info icon that tells its story. Disabled until it has a monster.
class MonsterDetailsNameComponent : public Localised<TutorialLayoutGroup> {
public:
    static constexpr double HEIGHT = 20;

    explicit MonsterDetailsNameComponent(kernel::MonsterVO* monster = nullptr);
    void dispose() override;

    kernel::MonsterVO* monster() const { return monster_; }
    void setMonster(kernel::MonsterVO* monster);

    std::string nameText() const;
    std::string infoCallout() const;
    DisplayObject* infoIcon() const { return info_; }

protected:
    void initialize() override;
    void draw() override;

private:
    void refresh();
    void fitName();

    Ref<kernel::MonsterVO> monster_;
    Ref<Label> name_;
    Ref<LayoutGroupCallout> info_;
};

/// The invisible surface over the monster's picture: a short tap raises `onTouch`, and the element's particles play
/// on it while a reward starts from here.
class MonsterViewportComponent : public MonsterParticles, public ITutorialComponent {
public:
    static constexpr double PARTICLE_SCALE = 0.75;
    /// How far a finger may move before the touch no longer counts as a tap.
    static constexpr double TAP_SLOP = 5;

    MonsterViewportComponent();
    void dispose() override;

    Control& control() override { return *this; }
    Ref<Control> createTutorialClone() override { return make<MonsterViewportComponent>(); }
    void enterTutorial() override {}
    void leaveTutorial() override {}
    void tutorialInteraction() override;

    Signal<> onTouch;

protected:
    void initialize() override;
    void draw() override;

private:
    void followTouch(TouchEvent& event);

    int touchId_ = -1;
    Point touchStart_;
    bool disposed_ = false;
};

/// The training points that the player holds for the monster's kind, against what the next level needs. A tap tells
/// how many are missing. During a training points reward it counts up to the new total.
class TrainingPointsComponent : public LayoutGroupCallout, public IRewardAnimationParticipant {
public:
    static constexpr double COUNT_SECONDS = 1;

    TrainingPointsComponent();
    void dispose() override;

    /// Never more than `max`; the stored value may be.
    unsigned current() const { return std::min(current_, max_); }
    unsigned storedCurrent() const { return current_; }
    void setCurrent(unsigned current);
    unsigned max() const { return max_; }
    void setMax(unsigned max);
    const std::string& monsterTitle() const { return monsterTitle_; }
    void setMonsterTitle(std::string title);

    void initRewardAnimation(kernel::AnimatedRewardE) override { updatesEnabled_ = false; }
    void startRewardAnimation(int delta) override;
    void completeRewardAnimation(bool) override { updatesEnabled_ = true; }

    std::string labelText() const;

    /// The new total, as a reward begins to count.
    Signal<int> onUpdateCurrent;

protected:
    void initialize() override;
    /// Shrinks the count to the strip's width, so that "120/120" stays inside the box.
    void draw() override;

private:
    /// The number that the count tween moves.
    class Runner final : public Object {
    public:
        double value = 0;
    };

    void refresh();
    void countStep();

    unsigned current_ = 0;
    unsigned max_ = 0;
    std::string monsterTitle_;
    bool updatesEnabled_ = true;
    bool initialized_ = false;
    Ref<Runner> runner_ = make<Runner>();
    Ref<Label> label_;
};

}  // namespace gui
