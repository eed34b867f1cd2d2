#pragma once

#include "gui/components/core/Popup.h"
#include "kernel/enums/PlayerEnums.h"

namespace display {
class MovieClip;
}
namespace tween {
class Timeline;
}

namespace gui {

class ChestMonstersComponent;
class ChestRewardsComponent;
class ClockComponent;
class MultiLineLabel;
class PrimaryDecorator;
class TutorialResourceButton;

/// One chest that is not open yet: its rarity and level, what it may give, how long it takes to unlock, and one button
/// that starts the unlock or opens it at once for premium currency. It follows the slot and its chest, and closes
/// itself when the chest's wait ends.
class ChestPopup final : public PopupNoFooter {
public:
    static constexpr auto START_HIGHLIGHT_ID = "CHEST_POPUP_START_BUTTON";
    /// The possible rewards and the possible monsters take turns: each stays a minute, with a crossfade of a second.
    static constexpr double REWARD_ALPHA_DURATION = 1;
    static constexpr double REWARD_ALPHA_DELAY = 60;

    explicit ChestPopup(kernel::ChamberSlotVO& slot);
    void dispose() override;

    kernel::ChamberSlotVO* slot() const { return slot_; }
    void setSlot(kernel::ChamberSlotVO* slot);
    /// The player's side, which picks the pictures of the possible monsters.
    std::optional<kernel::UserSideE> userSide() const { return userSide_; }
    void setUserSide(kernel::UserSideE side);

    const std::string& hint() const;
    /// The header's chest and its level badge.
    const std::string& pictureTexture() const;
    const std::string& levelText() const;
    const std::string& startLabel() const;
    /// The premium price on the start button; 0 for none.
    int price() const { return price_; }
    bool startShown() const;
    std::string clockText() const;
    bool clockHasBackdrop() const;
    bool levelBadgeShown() const;
    TutorialResourceButton& startButton() const { return *start_; }
    ChestRewardsComponent& rewards() const { return *rewards_; }
    ChestMonstersComponent& monsters() const { return *monsters_; }
    const std::string& monstersLabel() const;
    /// How much of the popup's height the clock's area takes; 0 while hidden.
    double timeAreaShare() const;
    bool clockAnimationShown() const;
    bool clockAnimationPlaying() const;
    bool lockShown() const;
    bool startPulsing() const;
    /// Whether the possible rewards and monsters take turns now.
    bool alternating() const { return !fades_.empty(); }

    Signal<> onStart;

protected:
    void createHeader() override;
    void initialize() override;
    void draw() override;
    void onInitialTweenComplete() override;

private:
    void watch(bool watching);
    void changed() { invalidate(Invalid::Data); }
    void tick();
    void waitEnded() { onCloseTriggered(); }
    void redraw();
    void redrawBase();
    void redrawTimeArea(const kernel::ChestVO& chest);
    void alternate(bool withMonsters);
    void stopFades();
    void activateStart();
    std::string hintKey() const;

    Ref<kernel::ChamberSlotVO> slot_;
    Ref<kernel::ChestVO> watchedChest_;
    Ref<kernel::TimerVO> watchedTimer_;
    int price_ = 0;
    std::optional<kernel::UserSideE> userSide_;
    bool startButtonActive_ = false;
    bool initTweenDone_ = false;
    std::vector<Ref<tween::Timeline>> fades_;

    Ref<AtlasImageLoader> chestPicture_;
    Ref<Label> level_;
    Ref<LayoutGroup> levelBadge_;
    Ref<MultiLineLabel> hint_;
    Ref<ChestRewardsComponent> rewards_;
    Ref<ChestMonstersComponent> monsters_;
    Ref<Label> rewardsLabel_, monstersLabel_;
    Ref<LayoutGroup> timeArea_;
    double timeShare_ = 0;
    Ref<ClockComponent> clock_;
    Ref<display::MovieClip> clockMovie_;
    Ref<AtlasImageLoader> lock_;
    Ref<TutorialResourceButton> start_;
    Ref<PrimaryDecorator> startDecorator_;
};

}  // namespace gui
