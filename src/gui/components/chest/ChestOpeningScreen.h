#pragma once

#include <deque>

#include "gui/components/core/viewRoles.h"
#include "gui/components/tutorial/TutorialLayoutGroup.h"
#include "kernel/enums/MonsterEnums.h"
#include "kernel/utils/DeviceBack.h"
#include "kernel/vo/fwd.h"

namespace display {
class MovieClip;
class ParticleEmitter;
}  // namespace display

namespace gui {

class ChestRewardComponent;

/// The full screen on which a chest opens: its title drops in, the lid opens, and each tap throws out the next reward
/// card until the last one is gone. It cannot be left on the way, since the rewards are the player's already: the
/// back key brings up a hint that says how it ends. It sends nothing: its mediator turns the signals into messages
/// and hands it the rewards and the monsters that the cards show.
class ChestOpeningScreen final : public TutorialLayoutGroup,
                                 public IWithUser,
                                 public IAtlasInterested,
                                 public IStackedScreen,
                                 public kernel::IDeviceBackReceiver {
public:
    static constexpr auto SCREEN_ID = "chestOpening";
    static constexpr auto HIGHLIGHT_ID = "CHEST_OPENING_SCREEN";
    static constexpr double TITLE_SECONDS = 1.5;
    static constexpr double OPENING_SECONDS = 40.0 / 30;
    static constexpr double CARD_TURN_SECONDS = 0.6;
    static constexpr double CLOSING_SECONDS = 1;
    /// How long the back key's hint stays, between its fades.
    static constexpr double BACK_HINT_SECONDS = 2.5;

    ChestOpeningScreen();
    void dispose() override;

    kernel::ChamberSlotVO* slot() const { return slot_; }
    void setSlot(kernel::ChamberSlotVO* slot);
    kernel::DailyBonusVO* bonus() const { return bonus_; }
    void setBonus(kernel::DailyBonusVO* bonus);
    kernel::UserVO* user() const override { return user_; }
    void setUser(kernel::UserVO* user) override;
    /// The cards to show; the screen takes its own copy of the list.
    void setRewards(const kernel::RewardList& rewards);
    void setMonsters(const kernel::MonsterMap& monsters);
    /// Handed to the card at each pop; training books need them.
    void setLevels(kernel::MonsterLevelingVO* levels);
    void setTrainingPoints(const kernel::TrainingPoints& points) { trainingPoints_ = points; }
    bool shorten() const { return shorten_; }
    void setShorten(bool shorten) { shorten_ = shorten; }

    std::vector<std::string> listAtlasInterest() const override;
    void tutorialInteraction() override { popRewardExternal(); }
    /// Shows the hint that taps take out the rewards and that the chest closes after the last one.
    void goBack() override;
    /// Whether the back key's hint can be seen now.
    bool backHintShown() const;
    /// A tap that a tutorial makes: kept for later while a card is still on its way.
    void popRewardExternal();

    kernel::ChestVO* chest() const { return chest_; }
    ChestRewardComponent& card() const { return *card_; }
    /// The rewards still to come, after the card being shown.
    std::size_t rewardsLeft() const { return queue_ ? queue_->size() : 0; }
    bool counterVisible() const;
    bool touchEnabled() const { return touchEnabled_; }
    /// The box's front, in the chest's colours once it is known.
    const std::string& frontTexture() const;
    /// The chest itself, 170 wide, with its picture a little inside.
    const LayoutGroup& chestBox() const { return *box_; }
    const std::string& titleText() const;

    Signal<kernel::ChamberSlotVO*> onOpenSlot;
    Signal<kernel::DailyBonusVO*> onOpenBonus;
    Signal<kernel::RewardVO*> onReward;
    Signal<> onDone;

protected:
    void initialize() override;

private:
    void update();
    void popReward();
    void runTitle();
    void openChest();
    void openLid();
    void startLights();
    void boxJump();
    void showNextReward();
    void cardTurned();
    void close();
    void enableTouch();
    void disableTouch();
    void handleTouch(TouchEvent& event);
    void updateCounter();
    void restCard();
    void followCardEmitter();
    /// Where a card lands, left of the chest: far enough that its texts keep clear of the chest on a narrow screen.
    double cardLandingX() const;
    Ref<display::ParticleEmitter> emitter(const std::string& colour, const std::string& texture, double scale) const;
    void dropEmitter(Ref<display::ParticleEmitter>& emitter);
    std::string colour() const;
    std::string cardColour(const kernel::RewardVO& reward) const;

    Ref<kernel::ChamberSlotVO> slot_;
    Ref<kernel::DailyBonusVO> bonus_;
    Ref<kernel::ChestVO> chest_;
    Ref<kernel::UserVO> user_;
    std::optional<std::deque<Ref<kernel::RewardVO>>> queue_;
    std::optional<kernel::MonsterMap> monsters_;
    Ref<kernel::MonsterLevelingVO> levels_;
    kernel::TrainingPoints trainingPoints_;
    Ref<kernel::RewardVO> lastReward_;
    bool shorten_ = true;
    bool started_ = false;
    bool hasTimeOut_ = false;
    bool popRewardRequested_ = false;
    bool touchEnabled_ = false;
    bool closing_ = false;
    int touchID_ = -1;
    bool announced_ = false;

    Ref<LayoutGroup> column_, banner_, stage_, box_, lights_, lens_, cardHolder_, cardBack_, counterGroup_;
    Ref<Label> title_, counter_;
    Ref<AtlasImageLoader> bannerBackground_, shadow_, backOrnament_, front_, frontOrnament_, closedLid_, shine_,
        bigLens_;
    std::vector<Ref<AtlasImageLoader>> lightParticles_;
    Ref<display::MovieClip> lidMovie_, lockMovie_;
    Ref<display::ParticleEmitter> chestEmitter_, cardEmitter_;
    Ref<ChestRewardComponent> card_;
    Ref<LayoutGroup> backHint_;
};

}  // namespace gui
