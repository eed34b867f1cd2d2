#pragma once

#include "gui/components/core/LayoutGroupLocaled.h"
#include "gui/components/core/viewRoles.h"
#include "kernel/enums/PlayerEnums.h"
#include "kernel/utils/DeviceBack.h"

namespace display {
class MovieClip;
class Quad;
}  // namespace display

namespace gui {

class BalanceComponent;
class ClockComponent;
class CombatLocationPreviewIcon;
class DropDownLayerList;
class GroupingCollectionComponent;
class GroupingOpponentsComponent;
class GroupingTeamComponent;
class LayoutGroupCallout;
class LevelXpComponent;
class PrimaryDecorator;
class ProgressBarComponent;
class PushDecorator;
class ResourceButton;
class TutorialResourceButton;

/// The screen before a fight at one stage, dungeon or boss: the team on the left, the opponents on the right, the
/// collection drawer, and around them the header, the location's banner and icon, and the footer with the fight,
/// skip and download buttons and the item drop-downs. It shows itself behind a black cover once all its data are
/// there, and raises signals that its mediator turns into messages.
class GroupingScreen final : public LayoutGroupLocaled,
                             public IAtlasInterested,
                             public IWithUser,
                             public kernel::IDeviceBackReceiver,
                             public IRewardAnimationTheater {
public:
    static constexpr auto DRAG_FORMAT = "grouping_monster";
    static constexpr double HORIZONTAL_IN_DURATION = 0.5;
    static constexpr double HORIZONTAL_OUT_DURATION = 0.5;
    static constexpr double VERTICAL_DURATION = 0.5;
    static constexpr double PROGRESS_MAX = 7.5;
    static constexpr double HEADER_HEIGHT = 25;
    static constexpr double FOOTER_HEIGHT = 35;
    static constexpr auto FIGHT_BUTTON_ID = "GROUPING_FIGHT_BUTTON";

    explicit GroupingScreen(kernel::CombatLocationVO& location);
    void initializeNow() override;
    void dispose() override;

    kernel::CombatLocationVO& location() const { return *location_; }
    bool tutorialFight() const { return tutorialFight_; }
    void setTutorialFight(bool tutorial) { tutorialFight_ = tutorial; }
    kernel::UserVO* user() const override { return user_; }
    void setUser(kernel::UserVO* user) override;
    bool teamValid() const { return teamValid_; }
    void setTeamValid(bool valid);
    const kernel::ProductMap* products() const { return products_ ? &*products_ : nullptr; }
    void setProducts(const kernel::ProductMap* products);
    bool checkedIn() const { return checkedIn_; }

    GroupingTeamComponent& team() const { return *team_; }
    GroupingOpponentsComponent& opponents() const { return *opponents_; }
    GroupingCollectionComponent& collection() const { return *collection_; }
    /// The experience that a win here earns, which tells when it is earned when tapped.
    LayoutGroupCallout* xpReward() const { return xpReward_; }

    std::vector<std::string> listAtlasInterest() const override;
    /// Those and the HUD's: the atlases that hold the large pages which the screen draws once it shows. (Of the
    /// chests' it draws only a sticker, from a small page, but none of their large one.)
    static std::vector<std::string> atlasesToDecodeAhead();
    void initCombat();
    void downloadComplete();
    void addInitProgress(double amount);
    void roundInitProgress();
    void blendOut();
    void goBack() override;
    void registerRewardAnimationParticipants() override;
    void unregisterRewardAnimationParticipants() override;

    // What tests and the journey look at.
    ResourceButton& fightButton() const;
    ResourceButton& skipButton() const { return *skip_; }
    Button& downloadButton() const { return *download_; }
    ProgressBarComponent& progressBar() const { return *bar_; }
    std::string progressText() const;
    DropDownLayerList& converts() const { return *converts_; }
    DropDownLayerList& mediPacks() const { return *mediPacks_; }
    bool cooldownShown() const;
    const std::string& fightCallout() const;

    Signal<bool> onVisible;
    Signal<> onCombat;
    Signal<> onSkip;
    Signal<> onDownload;
    Signal<> onFormula;
    Signal<kernel::IProduct*> onShop;
    Signal<kernel::CurrencyE> onBalance;
    Signal<> onExit;
    Signal<> onUnlocked;

protected:
    void initialize() override;
    void draw() override;

private:
    void buildHeader();
    void buildFooter();
    void buildLocation();
    void keepMarkClearOfIcon();
    void fitPanels();
    void fitBanner();
    void fitHeader();
    bool fitFightButton();
    Ref<DropDownLayerList> productList(const std::string& icon);
    void checkIn();
    void checkInComplete();
    void raiseVisible();
    void updateProducts();
    void updateUser();
    void applyEnabling();
    void applyFooterButtons();
    void applyLabels();
    void followWait();
    void waitChanged();
    void waitComplete();
    void collectionAnimate(bool showing);
    void slideFooter(bool away);
    void slideHeader(bool away);
    void freezeButtons();
    void fightPressed();
    void skipPressed();
    void setPanelsShown(bool shown);
    void exitAfterFade();

    Ref<kernel::CombatLocationVO> location_;
    bool tutorialFight_ = false;
    Ref<kernel::UserVO> user_;
    bool teamValid_ = false;
    std::optional<kernel::ProductMap> products_;
    bool checkedIn_ = false;
    bool firstLayout_ = true;
    bool ready_ = false;
    bool downloadNeeded_ = false;
    bool goingBack_ = false;
    bool visibleRaised_ = false;
    bool combatStarted_ = false;
    Ref<kernel::TimerVO> followedTimer_;

    Ref<LayoutGroup> frameContainer_;
    Ref<GroupingTeamComponent> team_;
    Ref<GroupingOpponentsComponent> opponents_;
    Ref<GroupingCollectionComponent> collection_;
    Ref<AtlasImageLoader> separator_;
    Ref<LayoutGroup> banner_;
    Ref<Label> bannerTitle_;
    Ref<LayoutGroupCallout> xpReward_;
    Ref<PushDecorator> xpDecorator_;
    Ref<AtlasImageLoader> xpStar_;
    Ref<Label> xpLabel_;
    Ref<LayoutGroup> iconGroup_;
    Ref<PushDecorator> iconDecorator_;
    Ref<CombatLocationPreviewIcon> icon_;
    Ref<LayoutGroup> cooldown_;
    Ref<ClockComponent> clock_;
    Ref<display::MovieClip> clockMovie_;
    Ref<AtlasImageLoader> versus_;
    Ref<LayoutGroup> barGroup_;
    Ref<ProgressBarComponent> bar_;
    Ref<Label> barLabel_;
    Ref<LayoutGroup> header_;
    Ref<LayoutGroup> headerLeft_, headerRight_;
    Ref<Button> back_;
    Ref<LevelXpComponent> xp_;
    Ref<BalanceComponent> premium_, free_;
    Ref<LayoutGroup> footer_;
    /// The footer has slid away for the drawer; and the height at which it was last put at the bottom.
    bool footerAway_ = false;
    double footerPlacedFor_ = 0;
    Ref<Button> formula_;
    Ref<Button> download_;
    Ref<TutorialResourceButton> fight_;
    Ref<PrimaryDecorator> fightDecorator_;
    Ref<ResourceButton> skip_;
    Ref<DropDownLayerList> converts_, mediPacks_;
    Ref<display::Quad> cover_;
};

}  // namespace gui
