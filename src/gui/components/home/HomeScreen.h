#pragma once

#include "gui/components/core/LayoutGroupLocaled.h"
#include "gui/components/core/viewRoles.h"
#include "kernel/enums/PlayerEnums.h"

namespace gui {

class BalanceComponent;
class LevelXpComponent;
class MapScreen;
class PrimaryDecorator;
class PushDecorator;

/// The home screen: the map of the current continent, and over it the menu buttons, the daily bonus, the leaderboard
/// and settings, and the way to the next continent. It raises signals and sends no messages.
class HomeScreen final : public LayoutGroupLocaled, public IWithUser, public IRewardAnimationTheater {
public:
    static constexpr double MENU_BUTTON_SIZE = 55;
    static constexpr double SIDE_BUTTON_SIZE = 39;
    static constexpr double EDGE = 5;

    HomeScreen();
    void dispose() override;

    kernel::UserVO* user() const override { return user_; }
    void setUser(kernel::UserVO* user) override;
    void setBonusHint(bool hint);
    void setChestsHint(bool hint);
    void setMonstersHint(bool hint);
    kernel::ContinentVO* continent() const { return continent_; }
    void setContinent(kernel::ContinentVO* continent);
    MapScreen& map() const { return *map_; }

    /// The continent that the continent button leads to, or null.
    kernel::ContinentMapVO* nextContinent() const { return nextContinent_; }
    void updateMapButton();
    /// The balances, the level and the monsters button, as the targets of the rewards that fly in.
    void registerRewardAnimationParticipants() override;
    void unregisterRewardAnimationParticipants() override;

    bool bonusVisible() const;
    bool chamberPulses() const;
    bool monstersPulse() const;
    Control& continentButton() const { return *continentButton_; }
    /// The text that the disabled continent button explains itself with.
    const std::string& continentCallout() const;
    /// The menu button of that kind: "monsters", "arena", "chamber", "shop", "bonus", "leaderboard", "settings".
    Control* menuButton(const std::string& kind) const;

    Signal<> onAvatar;
    Signal<kernel::CurrencyE> onBalance;
    Signal<std::string> onMenu;
    Signal<kernel::ContinentMapVO*> onSwitchContinent;

protected:
    void initialize() override;
    void draw() override;
    void localesChanged() override;

private:
    /// The avatar with the level and experience, and the balances.
    void buildTopBar();
    /// The monsters, arena, chamber and shop buttons along the bottom.
    void buildMenuRow();
    /// The bonus button on the right; the leaderboard and settings buttons on the left.
    void buildSideButtons();
    /// The continent switch in the lower right corner, with its level lock.
    void buildContinentButton();
    void updateMapClearance();
    /// Tells the map which controls lie over it.
    void coverTheMap();
    Ref<Button> menuButtonOf(const std::string& kind, const std::string& icon, double iconOffsetY,
                             const std::string& highlightId = {}, double size = MENU_BUTTON_SIZE);
    void updateHighlight();
    void updateUser();

    Ref<kernel::UserVO> user_;
    Ref<kernel::ContinentVO> continent_;
    Ref<kernel::ContinentMapVO> nextContinent_;
    bool bonusHint_ = false;
    bool chestsHint_ = false;
    bool monstersHint_ = false;
    Ref<MapScreen> map_;
    Ref<LevelXpComponent> xp_;
    Ref<BalanceComponent> premium_, free_;
    std::map<std::string, Ref<Control>> buttons_;
    Ref<PrimaryDecorator> monstersDecorator_, chamberDecorator_, bonusDecorator_;
    Ref<Button> continentButton_;
    Ref<PushDecorator> continentDecorator_;
    Ref<LayoutGroup> lockBadge_;
    Ref<LayoutGroup> menuRow_;
    Ref<Label> lockLevel_;
    Ref<Label> comingSoon_;
};

}  // namespace gui
