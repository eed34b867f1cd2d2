#pragma once

#include <array>
#include <deque>

#include "gui/components/core/LayoutGroupLocaled.h"
#include "gui/components/core/viewRoles.h"
#include "kernel/utils/DeviceBack.h"
#include "platform/controls/DragDrop.h"
#include "platform/runtime/EventLoop.h"

namespace gui {

class ActionComponent;
class AnimatedCombatInfoComponent;
class ButtonFlight;
class CombatOpponentEntry;
class GroupedConvertsComponent;
class GroupedMediPacksComponent;
}  // namespace gui
namespace controls {
class Callout;
}
namespace gui {
class LayerList;
class OpponentMonsterStatusComponent;
class PrimaryDecorator;
class SwipeOutComponent;
class UserMonsterStatusComponent;

/// The heads-up view over the 3D fight: the four action slots of the player's monster, the skip, element and
/// surrender buttons, and the two status panels. It decides by itself what a tap on a slot does (select the action, or
/// explain in a callout why not), queues a choice made while the fight is busy, and prompts the player when no action
/// is possible. Its mediator turns its signals into the fight's requests.
class CombatScreen final : public LayoutGroupLocaled,
                           public IWithUser,
                           public IAtlasInterested,
                           public IStackedScreen,
                           public IArenaPanels,
                           public kernel::IDeviceBackReceiver,
                           public controls::DragSource {
public:
    /// How far a closed reserve drawer reaches into the screen from its side: its margin, its own width, the strip of
    /// its cards and the badges that stand out of a card's frame. The status panels keep clear of it, and of as much
    /// more as the drawer is pulled out.
    static constexpr double RESERVE_STRIP = 20;
    /// Kept free between a drawer's reach and a status panel.
    static constexpr double PANEL_GAP = 3;

    static constexpr double WAVE_DELAY_MS = 5000;
    /// The drag format of a reserve monster on its way to the arena.
    static constexpr auto SUBSTITUTE_FORMAT = "substitute_monster";

    explicit CombatScreen(bool tutorial = false);
    void dispose() override;

    kernel::UserVO* user() const override { return user_; }
    void setUser(kernel::UserVO* user) override;
    std::vector<std::string> listAtlasInterest() const override;
    void goBack() override;
    /// The two status panels, the skill bar, the buttons in the corners and the reserve drawers.
    std::vector<Rect> panelBounds() const override;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool itemUsed() const { return itemUsed_; }
    void setItemUsed(bool used);
    bool blocked() const { return blocked_; }
    void setBlocked(bool blocked);
    bool over() const { return over_; }
    void setOver(bool over);

    kernel::CombatMonsterVO* userMonster() const { return userMonster_; }
    void setUserMonster(kernel::CombatMonsterVO* monster);
    kernel::CombatMonsterVO* opponentMonster() const { return opponentMonster_; }
    void setOpponentMonster(kernel::CombatMonsterVO* monster);
    const std::vector<Ref<kernel::CombatMonsterVO>>& userMonsters() const { return userMonsters_; }
    void setUserMonsters(std::vector<Ref<kernel::CombatMonsterVO>> monsters);
    /// The opponent's reserve monsters that can still fight.
    const std::vector<Ref<CombatOpponentEntry>>& opponentMonsters() const { return opponentMonsters_; }
    void setOpponentMonsters(std::vector<Ref<CombatOpponentEntry>> monsters);
    const std::vector<Ref<kernel::ActionVO>>& actions() const { return actions_; }
    void setActions(std::vector<Ref<kernel::ActionVO>> actions);
    int queuedActions() const { return static_cast<int>(queue_.size()); }

    // The fight's countdown, kept for whoever shows it; the screen itself draws no clock.
    bool showClock() const { return showClock_; }
    void setShowClock(bool show) { showClock_ = show; }
    kernel::TimerVO* countDownTimer() const { return countDownTimer_; }
    void setCountDownTimer(kernel::TimerVO* timer);
    /// Where the player's active monster stands, in device pixels.
    Point candyPosition() const { return candyPosition_; }
    /// Actions that wait for it fly from there into the bar.
    void setCandyPosition(Point position);
    /// The action buttons on their way into the bar; each is on display only while it flies.
    const std::array<Ref<ActionComponent>, 4>& flyingButtons() const { return flyingButtons_; }
    /// The bar of the four action slots; null before the screen is first shown.
    LayerList* actionBar() const { return bar_; }
    /// The player's reserve cards; null before the screen is first shown.
    LayerList* userReserveList() const { return userList_; }
    /// The opponent's reserve cards; null before the screen is first shown.
    LayerList* opponentReserveList() const { return opponentList_; }
    /// Whether new actions wait for the player's monster to be placed before they fly in.
    bool flyInWaiting() const { return flyInWaiting_; }

    /// Sends the oldest queued choice and returns false; true when there was none to send.
    bool checkQueuedAction();
    /// Shows the skip button and lets the surrender flag pulse when no action is possible.
    void checkBouncing();
    /// Whether an action other than a skip can be used now.
    bool attackPossible() const;

    AnimatedCombatInfoComponent& info() const { return *info_; }
    UserMonsterStatusComponent& userStatus() const { return *userStatus_; }
    OpponentMonsterStatusComponent& opponentStatus() const { return *opponentStatus_; }
    /// The catch items, used on the opponent's active monster.
    GroupedConvertsComponent& converts() const { return *converts_; }
    /// The medi-packs, used on the player's active monster.
    GroupedMediPacksComponent& mediPacks() const { return *mediPacks_; }

    Signal<kernel::ActionVO*> onAttackSelected;
    Signal<> onExit;
    Signal<> onElements;
    /// A reserve monster was tapped.
    Signal<kernel::CombatMonsterVO*> onMonster;
    /// Raised with true while the player cannot act. Class-wide: there is one combat screen at a time, and the panels
    /// and popups that follow it do not know it.
    static inline Signal<bool> onActionProcessing;
    /// Raised with false to hold back queued choices (during a drag, or while a popup is open) and with true to let
    /// them go again.
    static inline Signal<bool> onStackProcessingPause;
    /// Raises `onActionProcessing` at once with whether the current screen takes selections, so that a newcomer
    /// knows where it stands.
    static void requestActionProcessing();

protected:
    void initialize() override;
    void draw() override;
    void addedToStage() override;
    void removedFromStage() override;

private:
    void fitBar();
    /// Moves the status panels out of the drawers' way, frame by frame while a drawer slides or is dragged.
    void keepPanelsClear();
    bool canAct() const { return enabled_ && !blocked_ && !over_; }
    void refresh();
    void dropQueue();
    void updateActions();
    void refreshBar();
    void flyIn();
    void landFlyingButtons();
    void restartWave();
    void tappedSlot(Object* item, DisplayObject* slot);
    void longPressedSlot(Object* item, DisplayObject* slot);
    void closeLongPressCallout();
    std::optional<std::string> refusal(const kernel::ActionVO& action) const;
    void select(kernel::ActionVO& action);
    void skip();
    void refreshReserve();
    void tappedReserve(Object* item);
    void refreshOpponentReserve();
    void tappedOpponent(Object* item);
    void dragReserve(Object* item, const Touch& touch);
    void dragEnded();
    void pauseQueue(bool resume);

    const bool tutorial_;
    Ref<kernel::UserVO> user_;
    bool enabled_ = true;
    bool itemUsed_ = false;
    bool blocked_ = false;
    bool over_ = false;
    Ref<kernel::CombatMonsterVO> userMonster_;
    Ref<kernel::CombatMonsterVO> opponentMonster_;
    std::vector<Ref<kernel::CombatMonsterVO>> userMonsters_;
    std::vector<Ref<CombatOpponentEntry>> opponentMonsters_;
    std::vector<Ref<kernel::ActionVO>> actions_;
    bool showClock_ = false;
    Ref<kernel::TimerVO> countDownTimer_;
    Point candyPosition_;
    bool candyKnown_ = false;
    bool flyInWaiting_ = false;
    std::array<Ref<ActionComponent>, 4> flyingButtons_;
    std::vector<Ref<ButtonFlight>> flights_;
    std::deque<Ref<kernel::ActionVO>> queue_;
    Ref<kernel::ActionVO> skipAction_;
    runtime::Timer waveTimer_;

    Ref<AnimatedCombatInfoComponent> info_;
    Ref<UserMonsterStatusComponent> userStatus_;
    Ref<OpponentMonsterStatusComponent> opponentStatus_;
    Ref<GroupedConvertsComponent> converts_;
    Ref<GroupedMediPacksComponent> mediPacks_;
    Ref<LayerList> bar_;
    Ref<LayoutGroup> leftGroup_;
    Ref<LayoutGroup> rightGroup_;
    Ref<controls::Callout> longPressCallout_;
    Ref<SwipeOutComponent> userDrawer_;
    Ref<LayerList> userList_;
    Ref<SwipeOutComponent> opponentDrawer_;
    Ref<LayerList> opponentList_;
    bool queueProcessing_ = true;
    /// Whether the latest screen takes choices, for `requestActionProcessing`.
    static inline bool enabledNow_ = false;
    static const core::OnReset forgetClassWide;
    Ref<Button> elements_;
    Ref<Button> surrender_;
    Ref<PrimaryDecorator> surrenderDecorator_;
    Ref<Button> skip_;
    Ref<LayoutGroup> skipHolder_;
    Ref<LayoutGroup> staffRow_;
};

}  // namespace gui
