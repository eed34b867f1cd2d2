/*
 * Builds the controls that lie over the map, shows on them the state set from outside, and turns
 * taps into signals. The initialize method makes each group of controls in turn, and its later
 * steps rely on what the earlier ones left in buttons_ and the member references. User, hints and
 * continent may be set before that: the setters keep the value, the update methods return while
 * their controls are missing, and initialize applies the values once they exist. Each draw fits
 * the menu row to the width and tells the map how much room the controls leave it.
 */
#include "gui/components/home/HomeScreen.h"

#include "assets/Asset.h"
#include "gui/components/common/BalanceComponent.h"
#include "gui/components/common/LevelXpComponent.h"
#include "gui/components/decorators/PrimaryDecorator.h"
#include "gui/components/map/MapScreen.h"
#include "gui/components/rewards/RewardAnimator.h"
#include "gui/components/tutorial/TutorialButton.h"
#include "gui/components/tutorial/TutorialComponents.h"
#include "gui/utils/GuiSounds.h"
#include "kernel/vo/user/UserVO.h"
#include "kernel/vo/world/BossVO.h"
#include "kernel/vo/world/ContinentMapVO.h"
#include "kernel/vo/world/ContinentVO.h"
#include "kernel/vo/world/DungeonVO.h"
#include "kernel/vo/world/StageVO.h"
#include "kernel/vo/world/WorldVO.h"
#include "platform/display/Quad.h"

namespace gui {
namespace {

constexpr double MENU_ICON_SIZE = 38;
constexpr double SIDE_ICON_SIZE = 28;
constexpr double ROW_GAP = 10;
constexpr double COLUMN_GAP = 15;

Ref<AtlasImageLoader> icon(const std::string& name, double width, double height) {
    auto image = make<AtlasImageLoader>(name);
    image->setSize(width, height);
    return image;
}

/// The last "_"-separated part of a continent id, by which the next continent is chosen.
std::string numberOf(const std::string& id) {
    // An id such as "1_2" gives "2", as text and not as a number.
    return text::split(id, "_").back();
}

}  // namespace

// The map is made here and not in initialize, because setUser and map() dereference it and may be
// called before the screen is initialised.
HomeScreen::HomeScreen() : LayoutGroupLocaled(AnchorLayout{}) {
    setLayoutData(fill());
    map_ = make<MapScreen>();
}

void HomeScreen::initialize() {
    LayoutGroupLocaled::initialize();
    const auto catcher = make<display::Quad>(1, 1, 0x000000);
    catcher->setAlpha(0.01);
    // Black that is added to the colours beneath leaves them unchanged, so the skin does not show.
    catcher->setBlendMode(display::BlendMode::Add);
    setBackgroundSkin(catcher);
    place(*map_, fill());
    buildTopBar();
    buildMenuRow();
    buildSideButtons();
    buildContinentButton();
    // Comes after all four builders, because it reads buttons_, the level bar and the balances. A
    // button put into buttons_ after this call would be missing from the map's covers.
    coverTheMap();

    GuiSounds::playUI("screen_creation");
    updateHighlight();
    updateMapButton();
    // Relies on the "monsters" entry that buildMenuRow leaves in buttons_: it is fetched with
    // at(), which throws when the key is missing.
    registerRewardAnimationParticipants();
    TutorialComponents::instance().addContainer(*this);
}

void HomeScreen::buildTopBar() {
    xp_ = make<LevelXpComponent>();
    auto avatar = make<PushDecorator>(*xp_);
    avatar->setName("home-avatar");
    avatar->sound = "menu";
    avatar->triggerEvent();
    xp_->on(TRIGGERED).add(bind(this, [this] { onAvatar.execute(); }));
    place(*avatar, {.top = 3, .left = EDGE});
    auto balances = add<LayoutGroup>({.top = 3, .right = EDGE}, HorizontalLayout{.gap = ROW_GAP});
    premium_ = balances->add<BalanceComponent>();
    free_ = balances->add<BalanceComponent>();
    for (const auto& balance : {premium_, free_}) {
        // The signal carries the currency, so one handler serves both balances.
        balance->onPlus.add(bind(this, [this](kernel::CurrencyE currency) { onBalance.execute(currency); }));
    }
    // Shows a user who was set before the bar existed; setUser could only store it then.
    updateUser();
}

void HomeScreen::buildMenuRow() {
    auto row = menuRow_ = add<LayoutGroup>(
        {.right = EDGE, .bottom = EDGE, .left = EDGE},
        HorizontalLayout{.gap = ROW_GAP, .horizontalAlign = HAlign::Center, .verticalAlign = VAlign::Bottom});
    row->setHeight(MENU_BUTTON_SIZE);
    const auto monsters = menuButtonOf("monsters", "icon_quorbits", -3, "HOME_MONSTER_COLLECTION_BUTTON");
    monstersDecorator_ = make<PrimaryDecorator>(*monsters);
    monstersDecorator_->sound = "menu";
    // Stays inactive until updateHighlight decides which of the hints may show.
    monstersDecorator_->setActive(false);
    row->place(*monstersDecorator_, {});

    const auto arena = menuButtonOf("arena", "icon_pvp", -5);
    arena->setIsEnabled(false);
    // The group lets the ribbon lie over the button and reach 3 beyond it on either side. The
    // entry in buttons_ is still the button itself, not this group.
    auto arenaGroup = make<LayoutGroup>(AnchorLayout{});
    arenaGroup->place(*arena, fill());
    auto ribbon = arenaGroup->add<LayoutGroup>({.right = -3, .bottom = 2, .left = -3}, AnchorLayout{});
    ribbon->setBackgroundSkin(make<AtlasImageLoader>("hud/bkg/label_coming_soon", SCALED));
    comingSoon_ = ribbon->add<Label>(centered(0, -0.5), "small_bold", localized("ui", "comingSoon"));
    arenaGroup->setSize(MENU_BUTTON_SIZE, MENU_BUTTON_SIZE);
    row->place(*arenaGroup, {});

    const auto chamber = menuButtonOf("chamber", "icon_treasure", 0, "HOME_CHAMBER_BUTTON");
    chamberDecorator_ = make<PrimaryDecorator>(*chamber);
    chamberDecorator_->sound = "menu";
    chamberDecorator_->setActive(false);
    row->place(*chamberDecorator_, {});
    const auto shop = menuButtonOf("shop", "icon_shop", -5);
    auto shopDecorator = make<PushDecorator>(*shop);
    shopDecorator->sound = "menu";
    row->place(*shopDecorator, {});
}

void HomeScreen::buildSideButtons() {
    const auto bonus = menuButtonOf("bonus", "icon_treasure_blk", 0, {}, SIDE_BUTTON_SIZE);
    // menuButtonOf sets icons only at MENU_BUTTON_SIZE, so each of the small buttons gets its own
    // here, in a size of its own.
    bonus->setDefaultIcon(icon("hud/icons/icon_treasure_blk", SIDE_BUTTON_SIZE, SIDE_BUTTON_SIZE));
    bonusDecorator_ = make<PrimaryDecorator>(*bonus);
    bonusDecorator_->sound = "menu";
    place(*bonusDecorator_, {.right = EDGE, .centerY = EDGE});

    auto column = add<LayoutGroup>({.left = EDGE, .centerY = EDGE}, VerticalLayout{.gap = COLUMN_GAP});
    const auto leaderboard = menuButtonOf("leaderboard", "icon_leaderboard", 9, {}, SIDE_BUTTON_SIZE);
    leaderboard->setDefaultIcon(icon("hud/icons/icon_leaderboard", 30, 46.5));
    const auto settings = menuButtonOf("settings", "icon_settings", 0, {}, SIDE_BUTTON_SIZE);
    settings->setDefaultIcon(icon("hud/icons/icon_settings", SIDE_ICON_SIZE, SIDE_ICON_SIZE));
    for (const auto& button : {leaderboard, settings}) {
        auto decorator = make<PushDecorator>(*button);
        decorator->sound = "menu";
        column->place(*decorator, {});
    }
}

void HomeScreen::buildContinentButton() {
    continentButton_ = make<Button>("menu");
    continentButton_->setName("home-continent");
    continentButton_->setSize(SIDE_BUTTON_SIZE, SIDE_BUTTON_SIZE);
    continentButton_->setDefaultIcon(icon("hud/icons/icon_continentchange", SIDE_ICON_SIZE, SIDE_ICON_SIZE));
    continentButton_->setIcon(ButtonState::Disabled,
                              icon("hud/icons_grey/icon_continentchange", SIDE_ICON_SIZE, SIDE_ICON_SIZE));
    continentButton_->on(TRIGGERED).add(bind(this, [this] {
        // A locked continent is still kept in nextContinent_, for its level and callout, so the
        // pointer alone does not permit the switch; the button must be enabled too.
        if (nextContinent_ && continentButton_->isEnabled()) onSwitchContinent.execute(nextContinent_);
    }));
    auto continentGroup = make<LayoutGroup>(AnchorLayout{});
    continentDecorator_ = make<PushDecorator>(*continentButton_);
    continentDecorator_->sound = "menu";
    continentGroup->place(*continentDecorator_, fill());
    // Over the lower corner, on the side that keeps it on the screen.
    lockBadge_ = continentGroup->add<LayoutGroup>({.right = 0, .bottom = -4}, HorizontalLayout{.gap = 1});
    // The scale halves the lock and the level together, which keeps the badge small against a
    // button of 39.
    lockBadge_->setScale(0.5);
    lockBadge_->add<AtlasImageLoader>("hud/icons/lock_icon");
    lockLevel_ = lockBadge_->add<Label>("large_bold");
    lockBadge_->setVisible(false);
    continentGroup->setSize(SIDE_BUTTON_SIZE, SIDE_BUTTON_SIZE);
    place(*continentGroup, {.right = EDGE, .bottom = EDGE});
    // The entry is the group and not the button, so that hiding it in updateMapButton takes the
    // button and the badge away together. It also makes the whole group one of the map's covers.
    buttons_["continent"] = continentGroup;
}

void HomeScreen::draw() {
    // On a narrow view the centred menu row would reach under the continent button: it then ends before it.
    if (menuRow_) {
        // The four buttons and three gaps take 4 * 55 + 3 * 10 = 250, and the continent button
        // with its margins takes 2 * 5 + 39 = 49. At a width of 340 the centred row would end at
        // (340 + 250) / 2 = 295, past 340 - 49 = 291, so it is crowded. At 360 it ends at 305,
        // short of 311, and stays centred. The limit lies at 348. A fifth button in the row needs
        // the 4 and the 3 changed.
        constexpr double ROW_WIDTH = 4 * MENU_BUTTON_SIZE + 3 * ROW_GAP;
        const double beside = 2 * EDGE + SIDE_BUTTON_SIZE;
        const bool crowded = (actualWidth() + ROW_WIDTH) / 2 > actualWidth() - beside;
        // Set on each draw in both cases, so that a view that grows wide again gets its centred
        // row back. It precedes the base class's draw, so that the layout done there can use it.
        menuRow_->setLayoutData(LayoutData{.right = crowded ? beside : EDGE, .bottom = EDGE, .left = EDGE});
    }
    LayoutGroupLocaled::draw();
    // Comes after the base class's draw because it reads the positions of the laid out controls.
    updateMapClearance();
}

void HomeScreen::updateMapClearance() {
    // The map centres its marker in the room between the top bar and the menu row, so that the stages next to it
    // do not lie under the menu. The side buttons stand on both edges alike, which leaves the middle where it is.
    if (!menuRow_ || !xp_ || !premium_) return;
    // The lower of the two bottom edges counts, as the level bar and the balances can differ in
    // height.
    const double top = std::max(xp_->boundsIn(this).bottom(), premium_->boundsIn(this).bottom());
    // The distance from the row's upper edge to the bottom of the screen: at a height of 300, a
    // row 55 high and 5 above the edge starts at 240 and gives 60. The lower bound of 0 keeps the
    // clearance from going negative when the row lies below the view.
    const double bottom = std::max(0.0, actualHeight() - menuRow_->y());
    const double side = EDGE + SIDE_BUTTON_SIZE;
    map_->setClearance({.top = top, .right = side, .bottom = bottom, .left = side});
}

void HomeScreen::coverTheMap() {
    // What the map keeps its markers out from under where it scrolls to a place: every button, the level bar, which
    // opens the avatar, and the balances, which take no taps save their plus.
    std::vector<MapScreen::Cover> covers;
    // The flag tells whether the control takes taps. The pointers are plain ones, owned by this
    // screen and not by the list.
    for (const auto& [kind, button] : buttons_) covers.push_back({button.get(), true});
    covers.push_back({xp_.get(), true});
    for (const auto& balance : {premium_, free_}) {
        // The balance is initialised before its plus is asked for, since this runs while the
        // screen itself is still initialising.
        balance->initializeNow();
        covers.push_back({balance.get(), false});
        covers.push_back({balance->plus(), true});
    }
    map_->setCovers(std::move(covers));
}

Ref<Button> HomeScreen::menuButtonOf(const std::string& kind, const std::string& iconName, double iconOffsetY,
                                     const std::string& highlightId, double size) {
    // An empty highlightId makes a button that is not registered with the tutorial below.
    auto button = make<TutorialButton>(highlightId, "menu");
    button->setName("home-" + kind);
    button->setSize(size, size);
    if (size == MENU_BUTTON_SIZE) button->setDefaultIcon(icon("hud/icons/" + iconName, MENU_ICON_SIZE, MENU_ICON_SIZE));
    // Only the four large buttons have a grey look; the others are never disabled.
    if (size == MENU_BUTTON_SIZE) {
        button->setIcon(ButtonState::Disabled, icon("hud/icons_grey/" + iconName, MENU_ICON_SIZE, MENU_ICON_SIZE));
    }
    button->setIconOffsetY(iconOffsetY);
    // The handler copies kind, which is only a reference to the caller's string. The arena gets no
    // handler, so onMenu is not raised for it.
    if (kind != "arena") button->on(TRIGGERED).add(bind(this, [this, kind] { onMenu.execute(kind); }));
    if (!highlightId.empty()) TutorialComponents::instance().addComponent(*button);
    // The kind is the key for menuButton, for the covers and for the reward target. A second
    // button of the same kind would replace the first one here.
    buttons_[kind] = button;
    return button;
}

void HomeScreen::dispose() {
    // Undoes what initialize registered, so a screen that was never initialised skips it and plays
    // no closing sound.
    if (isInitialized()) {
        TutorialComponents::instance().removeContainer(*this);
        GuiSounds::playUI("screen_destruction");
        unregisterRewardAnimationParticipants();
    }
    onAvatar.removeAll();
    onBalance.removeAll();
    onMenu.removeAll();
    onSwitchContinent.removeAll();
    user_ = nullptr;
    continent_ = nullptr;
    nextContinent_ = nullptr;
    // Must follow unregisterRewardAnimationParticipants, which looks up the monsters button in
    // this map.
    buttons_.clear();
    LayoutGroupLocaled::dispose();
}

void HomeScreen::setUser(kernel::UserVO* user) {
    user_ = user;
    map_->setUser(user);
    updateUser();
}

void HomeScreen::updateUser() {
    // Testing xp_ is enough for the balances as well: buildTopBar makes all three before it calls
    // this.
    if (!user_ || !xp_) return;
    xp_->setPerson(&user_->person());
    premium_->setBalance(&user_->getBalance(kernel::CurrencyE::PREMIUM));
    free_->setBalance(&user_->getBalance(kernel::CurrencyE::FREE));
}

void HomeScreen::registerRewardAnimationParticipants() {
    auto* animator = RewardAnimator::instance();
    // Without an animator there is nothing to register with, and the screen works without flying
    // rewards.
    if (!animator || !xp_) return;
    animator->registerTarget(*free_, kernel::AnimatedRewardE::FREE);
    animator->registerTarget(*premium_, kernel::AnimatedRewardE::PREMIUM);
    animator->registerTarget(*xp_, kernel::AnimatedRewardE::USER_PROGRESS);
    animator->registerTarget(*buttons_.at("monsters"), kernel::AnimatedRewardE::TRAINING_POINTS);
}

void HomeScreen::unregisterRewardAnimationParticipants() {
    auto* animator = RewardAnimator::instance();
    if (!animator || !xp_) return;
    for (DisplayObject* target : {static_cast<DisplayObject*>(free_.get()), static_cast<DisplayObject*>(premium_.get()),
                                  static_cast<DisplayObject*>(xp_.get())}) {
        animator->unregisterTarget(*target);
    }
    // Uses find where the registration uses at(), so a missing entry is passed over during
    // disposal and does not throw.
    if (const auto monsters = buttons_.find("monsters"); monsters != buttons_.end()) {
        animator->unregisterTarget(*monsters->second);
    }
}

void HomeScreen::setBonusHint(bool hint) {
    bonusHint_ = hint;
    updateHighlight();
}

void HomeScreen::setChestsHint(bool hint) {
    chestsHint_ = hint;
    updateHighlight();
}

void HomeScreen::setMonstersHint(bool hint) {
    monstersHint_ = hint;
    updateHighlight();
}

void HomeScreen::setContinent(kernel::ContinentVO* continent) {
    continent_ = continent;
    updateMapButton();
}

void HomeScreen::updateHighlight() {
    // The bonus decorator is the last of the three to be built, so once it exists the other two do
    // as well.
    if (!bonusDecorator_) return;
    bonusDecorator_->setVisible(bonusHint_);
    // At most one hint shows at a time, in the order bonus, chests, monsters. With all three set
    // only the bonus button appears; when the bonus hint is cleared the chamber pulses, and the
    // monsters button pulses only after the chests hint has gone too.
    chamberDecorator_->setActive(!bonusHint_ && chestsHint_);
    monstersDecorator_->setActive(!bonusHint_ && !chestsHint_ && monstersHint_);
}

bool HomeScreen::bonusVisible() const {
    return bonusDecorator_ && bonusDecorator_->visible();
}
bool HomeScreen::chamberPulses() const {
    return chamberDecorator_ && chamberDecorator_->active();
}
bool HomeScreen::monstersPulse() const {
    return monstersDecorator_ && monstersDecorator_->active();
}

Control* HomeScreen::menuButton(const std::string& kind) const {
    const auto found = buttons_.find(kind);
    return found == buttons_.end() ? nullptr : found->second.get();
}

void HomeScreen::localesChanged() {
    if (comingSoon_) comingSoon_->setText(localized("ui", "comingSoon"));
    // The level on the badge and the callout are finished texts, so they have to be built again in
    // the new language.
    updateMapButton();
}

const std::string& HomeScreen::continentCallout() const {
    // The decorator is made in initialize, so this may be called only after that.
    return continentDecorator_->disabledCallout;
}

void HomeScreen::updateMapButton() {
    if (!continent_ || !continentButton_) return;
    auto& group = *buttons_.at("continent");
    // The choice starts afresh each time, because restrictions may have changed since the last
    // call.
    nextContinent_ = nullptr;
    auto* world = continent_->world();
    if (world) {
        for (const auto& [id, entry] : world->map) {
            // Passes over the current continent and those whose general restriction applies. The
            // level and location locks are not tested here: such a continent can be chosen and is
            // shown locked.
            if (id == continent_->id() || (entry->restriction() && entry->restriction()->isRestricted())) continue;
            // The lowest last part wins among all the others, not the one that follows the current
            // continent. With ids ending in 1, 2 and 3, both 1 and 3 lead to 2, and 2 leads to 1.
            if (!nextContinent_ || numberOf(id) < numberOf(nextContinent_->id())) nextContinent_ = entry;
        }
    }
    if (!nextContinent_) {
        group.setVisible(false);
        return;
    }
    group.setVisible(true);
    // Begins unlocked; each lock found below disables the button and adds its part to the reasons.
    // This also clears what an earlier continent left behind.
    continentButton_->setIsEnabled(true);
    lockBadge_->setVisible(false);
    auto& level = nextContinent_->levelRestriction();
    // The parts are joined to a text key, such as "continentLockedBy_level_location_known" when
    // both locks hold. The arguments keep a fixed order, the level first and then a title, so the
    // level is there even if only the location locks.
    std::vector<std::string> reasons{"continentLockedBy"};
    std::vector<std::string> arguments{std::to_string(level.unlockLevel())};
    const std::string side = level.user() ? level.user()->person().side().pathAbbr() : "p";
    lockLevel_->setBackgroundSkin(make<AtlasImageLoader>("hud/frg/mf_label_" + side + "_xp", SCALED));
    lockLevel_->setText(localized("ui", "level", {std::to_string(level.unlockLevel())}));
    if (level.isRestricted()) {
        continentButton_->setIsEnabled(false);
        reasons.push_back("level");
        lockBadge_->setVisible(true);
    }
    if (const auto& named = nextContinent_->restrictedByLocation(); !named.empty()) {
        // The name is a kind followed by the location's id. For "d_1_2_3" the kind is "d", the key
        // "1_2_3", the continent "1_2" and the world "1", so dungeon "1_2_3" is looked up in
        // continent "1_2". A kind other than "d" and "b" is looked up among the stages.
        const auto parts = text::split(named, "_");
        const std::string& kind = parts.front();
        const std::vector<std::string> rest(parts.begin() + 1, parts.end());
        const std::string key = text::join(rest, "_");
        const std::string continentId =
            rest.size() >= 2 ? text::join(std::vector<std::string>(rest.begin(), rest.end() - 1), "_") : "";
        const std::string worldId = rest.size() >= 3 ? rest.front() : "";
        const auto* known = world && worldId == world->id() ? world->continents.get(continentId).get() : nullptr;
        if (!known) {
            // The location's continent is not found in this world, so there is no title to explain
            // the lock with, and the button is hidden.
            group.setVisible(false);
            return;
        }
        kernel::CombatLocationVO* location = kind == "d" ? known->dungeons.get(key).get()
                                             : kind == "b"
                                                 ? static_cast<kernel::CombatLocationVO*>(known->bosses.get(key).get())
                                                 : known->stages.get(key).get();
        if (location) {
            if (!location->defeated()) {
                continentButton_->setIsEnabled(false);
                reasons.push_back("location_known");
            }
            // A defeated location adds its title but no reason, so on its own it neither locks the
            // button nor brings up a callout.
            arguments.push_back(location->title());
        } else {
            // The continent is known but the location is not in it yet, so the callout names the
            // continent instead.
            continentButton_->setIsEnabled(false);
            reasons.push_back("location_unknown");
            arguments.push_back(known->title());
        }
    }
    continentDecorator_->disabledCallout =
        reasons.size() > 1 ? localized("callouts", text::join(reasons, "_"), kernel::TextParameters(arguments)) : "";
}

}  // namespace gui
