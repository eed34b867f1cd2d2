/*
 * Runs the fight: status panels, two drawers of waiting monsters, the bar of actions and the
 * corner buttons, whose taps it turns into signals for its listeners. A chosen action goes out at
 * once while the screen is enabled; otherwise it waits in a queue that checkQueuedAction() empties
 * one entry per call. The setters store their state and call refresh() or checkBouncing(), which
 * work out from it what can be tapped, shown or pulsed. New actions pass from setActions() through
 * a fade of the old bar to flying buttons that land in their slots. Most widgets are made in
 * initialize(), so setters that may run earlier test for null and initialize() applies what they
 * stored.
 */
#include "gui/components/screens/combat/CombatScreen.h"

#include <cmath>

#include "gui/components/combat/items/BaseGroupedFunctionalItemsComponent.h"
#include "gui/components/core/Callout.h"
#include "gui/components/core/LayerList.h"
#include "gui/components/decorators/PrimaryDecorator.h"
#include "gui/components/generic/combat/ActionComponent.h"
#include "gui/components/generic/combat/ActionProvider.h"
#include "gui/components/generic/combat/AnimatedCombatInfoComponent.h"
#include "gui/components/generic/combat/CombatActivityCallout.h"
#include "gui/components/generic/combat/monsterStatus/MonsterStatusComponent.h"
#include "gui/components/generic/monster/providers/CombatMonsterProviders.h"
#include "gui/components/popout/SwipeOutComponent.h"
#include "gui/components/popups/AutoLogoutPopup.h"
#include "gui/components/text/MultiLineLabel.h"
#include "kernel/time/TimerVO.h"
#include "kernel/utils/StringUtils.h"
#include "kernel/vo/combat/ActionAndEffectSourceVO.h"
#include "kernel/vo/combat/ActionVO.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/user/UserVO.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/tween/Tween.h"

namespace gui {
namespace {

using kernel::ActionVO;
using kernel::CombatActionTypeE;

constexpr double EDGE = 5;
constexpr double GAP = 5;
constexpr double BUTTON_SIZE = 34;
constexpr double SKIP_BOTTOM = 60;
constexpr double CALLOUT_WIDTH = 200;
constexpr int SKIP_SORT_INDEX = 4;
// Cards in the reserve are laid out at full size and the whole list is scaled: a card of 70 by 100
// shows as 52.5 by 75.
constexpr double RESERVE_SCALE = 0.75;
constexpr double RESERVE_WIDTH = 70;
constexpr double CARD_HEIGHT = 100;
constexpr double DRAGGED_ALPHA = 0.5;
constexpr double STAFF_GAP = 10;
constexpr double BAR_FADE_SECONDS = 0.25;
constexpr double FLIGHT_SECONDS = 0.5;
// Each slot starts this much after the one before it: the third button sets off at 0.2 s and lands
// at 0.7 s.
constexpr double FLIGHT_STAGGER = 0.1;
constexpr double GROW_SECONDS = 0.1;
constexpr double FLYING_START_SCALE = 0.1;
constexpr const char* ATLASES[] = {"assets/{X}/combat",         "assets/{X}/fi",
                                   "assets/{X}/minigames",      "assets/{X}/monstercards",
                                   "assets/{X}/monsterdetails", "assets/{X}/monsterstuff"};

// An action of this type gets no flight and no long-press callout, and does not count as a
// possible attack.
bool isSkip(const ActionVO& action) {
    return action.logType == CombatActionTypeE::SKIP;
}

// Both pictures get the same size, so the button keeps its look when it turns grey.
Ref<Button> iconButton(const std::string& icon, const std::string& greyIcon, double iconWidth, double iconHeight) {
    auto button = make<Button>("small");
    button->setSize(BUTTON_SIZE, BUTTON_SIZE);
    auto up = make<AtlasImageLoader>(icon);
    up->setSize(iconWidth, iconHeight);
    auto grey = make<AtlasImageLoader>(greyIcon);
    grey->setSize(iconWidth, iconHeight);
    button->setDefaultIcon(up.get());
    button->setIcon(controls::ButtonState::Disabled, grey.get());
    return button;
}

/// The threshold that a precondition's text names: a share of the monster's health, as hit points.
std::string preconditionThreshold(const std::string& key, double share, const kernel::CombatMonsterVO* owner) {
    // Fractions are rounded down for the "under" keys and up for the "over" keys: a share of 0.25
    // of 150 health is 37.5, shown as 37 or 38. Without an owner the threshold is 0, and an
    // unknown key gives an empty text.
    const double points = owner ? owner->getMaxHealth() * share : 0;
    if (key == "hpUnder" || key == "hpPercentBelow") return kernel::StringUtils::formatNumber(std::floor(points));
    if (key == "hpOver" || key == "hpPercentAbove") return kernel::StringUtils::formatNumber(std::ceil(points));
    return {};
}

/// How far in from its side the drawer keeps the status panels: its strip, and what of its cards has been pulled out.
double sideRoom(const SwipeOutComponent* drawer) {
    // A missing or hidden drawer counts as not pulled out, and a negative pull is cut to 0; the
    // strip and the gap are kept free in each case.
    const double pulled = drawer && drawer->visible() ? std::max(0.0, drawer->pulledOut()) : 0;
    return CombatScreen::RESERVE_STRIP + pulled + CombatScreen::PANEL_GAP;
}

/// A reserve drawer shows while it has monsters, as tall as its cards.
void fillDrawer(SwipeOutComponent& drawer, LayerList& list, std::vector<Ref<Object>> monsters) {
    // The count is taken first because the next line moves the monsters away.
    const int n = static_cast<int>(monsters.size());
    list.setData(std::move(monsters));
    drawer.setVisible(n > 0);
    // With no cards the formula below would give a negative height, (0 - 5) * 0.75. Three cards
    // give (300 + 10) * 0.75 = 232.5.
    if (n == 0) return;
    // The list is drawn at the reserve's scale, and its height is given as its drawer sees it.
    list.setHeight((n * CARD_HEIGHT + (n - 1) * GAP) * RESERVE_SCALE);
    drawer.adjustDimension();
}

}  // namespace

// These two signals and the flag belong to the class and outlive a single screen, so dispose()
// does not clear them; the reset does.
const core::OnReset CombatScreen::forgetClassWide([] {
    onActionProcessing.dispose();
    onStackProcessingPause.dispose();
    enabledNow_ = false;
});

/// Carries one action button from the player's monster into its slot: up the side of the bar's column, bending over
/// into the slot.
class ButtonFlight final : public Object {
public:
    // The bend lies at the slot's x and the start's y, so the curve leaves the start sideways and
    // comes into the slot vertically.
    ButtonFlight(ActionComponent& button, Point from, Point to)
        : button_(button), from_(from), bend_{to.x, from.y}, to_(to) {}

    double progress() const { return progress_; }
    // Driven by a tween from 0 to 1 along a quadratic Bézier curve. The three weights add up to 1,
    // so t = 0 is exactly the start and t = 1 exactly the slot. From (100, 50) to (200, 300) the
    // bend is (200, 50), and t = 0.5 gives (175, 112.5).
    void setProgress(double t) {
        progress_ = t;
        const double rest = 1 - t;
        const double a = rest * rest;
        const double b = 2 * rest * t;
        const double c = t * t;
        button_->setPosition(a * from_.x + b * bend_.x + c * to_.x, a * from_.y + b * bend_.y + c * to_.y);
    }

private:
    Ref<ActionComponent> button_;
    Point from_;
    Point bend_;
    Point to_;
    double progress_ = 0;
};

// The status panels and the item groups are made here and not in initialize(), because
// setUserMonster(), setOpponentMonster() and refresh() use them without a null test.
CombatScreen::CombatScreen(bool tutorial) : Localised<LayoutGroup>(AnchorLayout{}), tutorial_(tutorial) {
    setLayoutData(fill());
    info_ = make<AnimatedCombatInfoComponent>();
    userStatus_ = make<UserMonsterStatusComponent>();
    opponentStatus_ = make<OpponentMonsterStatusComponent>();
    converts_ = make<GroupedConvertsComponent>(tutorial);
    mediPacks_ = make<GroupedMediPacksComponent>(tutorial);
    enabledNow_ = true;
    // The signal is shared by the class, so dispose() has to take this listener off again, as it
    // does with the registration for the device's back key below.
    onStackProcessingPause.add(bind(this, &CombatScreen::pauseQueue));
    kernel::DeviceBack::addScreen(*this);
}

// Repeats the present state for a listener that asks for it. True means that the controls are
// locked, as in refresh().
void CombatScreen::requestActionProcessing() {
    onActionProcessing.execute(!enabledNow_);
}

std::vector<std::string> CombatScreen::listAtlasInterest() const {
    return {std::begin(ATLASES), std::end(ATLASES)};
}

void CombatScreen::initialize() {
    LayoutGroupLocaled::initialize();
    auto background = make<display::Quad>(1, 1, 0x000000);
    background->setAlpha(0.01);
    setBackgroundSkin(background);
    // The panels follow the monsters, so they lie in a group that places nothing.
    auto panels = add<LayoutGroup>(fill());
    panels->addChild(*userStatus_);
    panels->addChild(*opponentStatus_);

    userList_ = make<LayerList>(&LayerList::provide<CombatUserMonsterProvider>, CombatUserMonsterProvider::LAYERS,
                                VerticalLayout{.gap = GAP});
    // As wide as its cards, so that the strip of a closed drawer shows the edge of a card and not the list's empty
    // margin: the player sees where the team mates wait.
    userList_->setWidth(RESERVE_WIDTH);
    userList_->setScale(RESERVE_SCALE);
    userList_->onTrigger.add(bind(this, &CombatScreen::tappedReserve));
    userList_->onMove.add(bind(this, &CombatScreen::dragReserve));
    userDrawer_ = add<SwipeOutComponent>({.top = EDGE, .left = EDGE}, SwipeOutComponent::Direction::Right);
    userDrawer_->setTarget(*userList_);
    // Stays hidden until fillDrawer() gets at least one monster.
    userDrawer_->setVisible(false);
    onDragComplete.add(bind(this, &CombatScreen::dragEnded));

    opponentList_ = make<LayerList>(&LayerList::provide<CombatOpponentMonsterProvider>,
                                    CombatOpponentMonsterProvider::LAYERS, VerticalLayout{.gap = GAP});
    opponentList_->setWidth(RESERVE_WIDTH);
    opponentList_->setScale(RESERVE_SCALE);
    opponentList_->onTrigger.add(bind(this, &CombatScreen::tappedOpponent));
    opponentDrawer_ = add<SwipeOutComponent>({.top = EDGE, .right = EDGE}, SwipeOutComponent::Direction::Left);
    opponentDrawer_->setTarget(*opponentList_);
    opponentDrawer_->setVisible(false);

    leftGroup_ =
        add<LayoutGroup>({.bottom = EDGE, .left = EDGE}, HorizontalLayout{.gap = GAP, .verticalAlign = VAlign::Bottom});
    elements_ = iconButton("hud/icons/icon_formula", "hud/icons_grey/icon_formula", 26, 26);
    elements_->setName("COMBAT_ELEMENTS_BUTTON");
    elements_->on(TRIGGERED).add(bind(this, [this] { onElements.execute(); }));
    leftGroup_->place(*make<PushDecorator>(*elements_), {});
    surrender_ = iconButton("combat/icons/icon_whiteflag", "combat/icons_grey/icon_whiteflag", 26, 30);
    surrender_->setName("COMBAT_SURRENDER_BUTTON");
    surrender_->on(TRIGGERED).add(bind(this, [this] { onExit.execute(); }));
    surrenderDecorator_ = make<PrimaryDecorator>(*surrender_);
    // checkBouncing() starts the pulse when neither an attack nor a living team mate is left.
    surrenderDecorator_->setActive(false);
    leftGroup_->place(*surrenderDecorator_, {});

    rightGroup_ = add<LayoutGroup>({.right = EDGE, .bottom = EDGE},
                                   HorizontalLayout{.gap = GAP, .verticalAlign = VAlign::Bottom});
    rightGroup_->place(*converts_, {});
    rightGroup_->place(*mediPacks_, {});

    bar_ = add<LayerList>({.bottom = EDGE, .centerX = 0}, &LayerList::provide<ActionProvider>, ActionProvider::LAYERS,
                          HorizontalLayout{.gap = GAP, .horizontalAlign = HAlign::Center});
    bar_->setHeight(ActionProvider::SIZE);
    bar_->setMinWidth(ActionProvider::SIZE);
    bar_->setTutorial(tutorial_);
    // The slot's component comes along with the item, because a callout needs it as its anchor.
    bar_->onTriggerComponent.add(bind(this, &CombatScreen::tappedSlot));
    bar_->onLongPressComponent.add(bind(this, &CombatScreen::longPressedSlot));

    skipHolder_ = add<LayoutGroup>({.bottom = SKIP_BOTTOM, .centerX = 0}, AnchorLayout{});
    skip_ = make<Button>("", localized("ui", "buttonLabelSkipCombatRound"));
    skip_->setName("COMBAT_SKIP_BUTTON");
    skip_->on(TRIGGERED).add(bind(this, &CombatScreen::skip));
    skipHolder_->place(*make<PushDecorator>(*skip_), {});
    // checkBouncing() decides when it shows.
    skipHolder_->setVisible(false);

    // Staff copy the logs of a fight that went wrong from here.
    staffRow_ = add<LayoutGroup>({.top = EDGE, .centerX = 0}, HorizontalLayout{.gap = STAFF_GAP});
    staffRow_->add<CopyAnimationLogButton>();
    staffRow_->add<CopyBattleLogButton>();
    staffRow_->setVisible(user_ && user_->isEmployeeOrAdmin());

    // Made once; every set of new actions reuses them.
    for (auto& button : flyingButtons_) {
        button = make<ActionComponent>();
        button->setSize(ActionProvider::SIZE, ActionProvider::SIZE);
        button->setTouchable(false);
        // ButtonFlight sets the position, so the layout must leave these buttons alone.
        button->setIncludeInLayout(false);
    }

    // Actions and monsters that were set before the widgets existed are filled in now.
    updateActions();
    refreshReserve();
    refreshOpponentReserve();
    setEnabled(false);
    // setEnabled() returns early when the value does not change, so the controls are brought in
    // line by a call of their own.
    refresh();
}

void CombatScreen::draw() {
    // Comes before the base class draws, so that the layout already works with the bar's new
    // scale.
    fitBar();
    LayoutGroupLocaled::draw();
}

void CombatScreen::addedToStage() {
    LayoutGroupLocaled::addedToStage();
    // The drawers slide between draws, so the panels are adjusted on each frame. The direct call
    // below spares them a first frame in the wrong place.
    stage()->onEnterFrame.add(bind(this, &CombatScreen::keepPanelsClear));
    keepPanelsClear();
}

void CombatScreen::removedFromStage() {
    // Runs before the base class, while the stage that holds the listener can still be reached.
    stage()->onEnterFrame.remove(bind(this, &CombatScreen::keepPanelsClear));
    LayoutGroupLocaled::removedFromStage();
}

namespace {

/// What the object draws, in stage coordinates: a status panel reaches down over its monster to take its taps, with
/// nothing drawn there.
std::optional<Rect> drawnBounds(const DisplayObject& object) {
    // A hidden or fully transparent object gives nothing, and its children are not looked at. A
    // leaf counts when its area is above zero; a container is the union of what its children draw,
    // so children at x 0 to 50 and 80 to 100 give 0 to 100. A container that draws nothing gives
    // no rectangle, not an empty one.
    if (!object.visible() || object.alpha() <= 0) return std::nullopt;
    const auto* container = dynamic_cast<const display::Container*>(&object);
    if (!container) {
        const Rect bounds = object.boundsIn(nullptr);
        return bounds.width > 0 && bounds.height > 0 ? std::optional(bounds) : std::nullopt;
    }
    std::optional<Rect> all;
    for (const auto& child : container->children()) {
        if (const auto drawn = drawnBounds(*child)) all = all ? all->united(*drawn) : *drawn;
    }
    return all;
}

}  // namespace

// Panels that are not made, not on the stage or draw nothing are left out, so a position in the
// result does not tell which panel it belongs to.
std::vector<Rect> CombatScreen::panelBounds() const {
    std::vector<Rect> bounds;
    const DisplayObject* panels[] = {userStatus_.get(), opponentStatus_.get(), bar_.get(),           leftGroup_.get(),
                                     rightGroup_.get(), userDrawer_.get(),     opponentDrawer_.get()};
    for (const DisplayObject* panel : panels) {
        if (!panel || !panel->stage()) continue;
        if (const auto drawn = drawnBounds(*panel)) bounds.push_back(*drawn);
    }
    return bounds;
}

// Both status panels get the room of both sides, whichever drawer has moved.
void CombatScreen::keepPanelsClear() {
    const double left = sideRoom(userDrawer_.get());
    const double right = sideRoom(opponentDrawer_.get());
    userStatus_->setSideRoom(left, right);
    opponentStatus_->setSideRoom(left, right);
}

void CombatScreen::fitBar() {
    if (!bar_) return;
    // On a narrow screen (a tablet's 4:3) the centred bar would reach under the buttons in the corners: it shrinks
    // to the room between them instead. Its own size stays in its units, so only the scale changes.
    leftGroup_->validate();
    rightGroup_->validate();
    // The bar is centred, so the wider corner counts for both sides. With groups of 80 and 60 on a
    // width of 400, each side takes 90 and the room is 220; a bar of 275 is then scaled to 0.8.
    const double corners = std::max(leftGroup_->width(), rightGroup_->width()) + EDGE + GAP;
    const double room = actualWidth() - 2 * corners;
    // The width includes the present scale. Dividing it out keeps the shrinking from adding up
    // from one draw to the next.
    const double natural = bar_->width() / bar_->scaleX();
    const double scale = room > 0 && natural > room ? room / natural : 1;
    if (scale != bar_->scaleX()) bar_->setScale(scale);
}

// May run before initialize(), hence the null tests. The screen's own signals are disposed of
// whole, while the class-wide pause signal loses just this screen's listener. Tweens are killed
// before their targets go, since they would go on moving them and call back into this screen.
void CombatScreen::dispose() {
    kernel::DeviceBack::removeScreen(*this);
    waveTimer_.cancel();
    onAttackSelected.dispose();
    onExit.dispose();
    onElements.dispose();
    onStackProcessingPause.remove(bind(this, &CombatScreen::pauseQueue));
    onDragComplete.remove(bind(this, &CombatScreen::dragEnded));
    onMonster.dispose();
    if (userList_) {
        userList_->onTrigger.remove(bind(this, &CombatScreen::tappedReserve));
        userList_->onMove.remove(bind(this, &CombatScreen::dragReserve));
    }
    if (opponentList_) opponentList_->onTrigger.remove(bind(this, &CombatScreen::tappedOpponent));
    opponentMonsters_.clear();
    countDownTimer_ = nullptr;
    if (bar_) {
        bar_->onTriggerComponent.remove(bind(this, &CombatScreen::tappedSlot));
        bar_->onLongPressComponent.remove(bind(this, &CombatScreen::longPressedSlot));
        tween::killTweensOf(*bar_);
    }
    for (const auto& flight : flights_) tween::killTweensOf(*flight);
    flights_.clear();
    for (const auto& button : flyingButtons_) {
        if (!button) continue;
        tween::killTweensOf(*button);
        // Those on display go with the screen's children.
        if (!button->parent()) button->dispose();
    }
    queue_.clear();
    actions_.clear();
    userMonsters_.clear();
    userMonster_ = opponentMonster_ = nullptr;
    LayoutGroupLocaled::dispose();
}

// Can come before or after initialize(), which reads the stored user for the staff row.
void CombatScreen::setUser(kernel::UserVO* user) {
    user_ = user;
    if (staffRow_) staffRow_->setVisible(user_ && user_->isEmployeeOrAdmin());
}

void CombatScreen::goBack() {
    // The back key sends the same signal as the surrender button, but does nothing while the
    // screen is not enabled.
    if (enabled_) onExit.execute();
}

// Does not send queued choices; that is left to checkQueuedAction(). The class-wide copy is kept
// in step for requestActionProcessing().
void CombatScreen::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabledNow_ = enabled;
    // The lock that a used item puts on surrendering lasts until the screen is next enabled.
    if (enabled) itemUsed_ = false;
    refresh();
}

void CombatScreen::setItemUsed(bool used) {
    if (itemUsed_ == used) return;
    itemUsed_ = used;
    refresh();
}

void CombatScreen::setBlocked(bool blocked) {
    if (blocked_ == blocked) return;
    blocked_ = blocked;
    // Choices queued so far are lost, and unblocking does not bring them back.
    if (blocked) dropQueue();
    refresh();
}

void CombatScreen::setOver(bool over) {
    over_ = over;
    if (over) {
        // The queue goes first, because dropQueue() resets the stack sizes through the list of
        // actions that is cleared next.
        dropQueue();
        actions_.clear();
        updateActions();
    }
    refresh();
}

// Medi packs are tied to the player's monster, while converts get the opponent in
// setOpponentMonster(). Neither setter refreshes the controls.
void CombatScreen::setUserMonster(kernel::CombatMonsterVO* monster) {
    userMonster_ = monster;
    mediPacks_->monster = monster;
}

void CombatScreen::setOpponentMonster(kernel::CombatMonsterVO* monster) {
    opponentMonster_ = monster;
    converts_->monster = monster;
}

void CombatScreen::setUserMonsters(std::vector<Ref<kernel::CombatMonsterVO>> monsters) {
    userMonsters_ = std::move(monsters);
    refreshReserve();
    // A new reserve can change whether the drawer opens or surrendering pulses.
    checkBouncing();
}

void CombatScreen::setCountDownTimer(kernel::TimerVO* timer) {
    countDownTimer_ = timer;
}

void CombatScreen::setOpponentMonsters(std::vector<Ref<CombatOpponentEntry>> monsters) {
    opponentMonsters_ = std::move(monsters);
    refreshOpponentReserve();
}

void CombatScreen::refreshOpponentReserve() {
    if (opponentList_)
        fillDrawer(*opponentDrawer_, *opponentList_, {opponentMonsters_.begin(), opponentMonsters_.end()});
}

// Does not ask canAct(), unlike tappedReserve(), so opponents can be tapped while the player has
// to wait.
void CombatScreen::tappedOpponent(Object* item) {
    if (auto* entry = dynamic_cast<CombatOpponentEntry*>(item)) onMonster.execute(entry->combatMonster);
    opponentDrawer_->close();
}

void CombatScreen::setActions(std::vector<Ref<ActionVO>> actions) {
    // Must run while the old actions are still in place, as it sets their stack sizes back to 0.
    dropQueue();
    // The home-made skip names the monster that was fighting when it was made as its owner, so
    // skip() has to make a new one.
    skipAction_ = nullptr;
    actions_ = std::move(actions);
    updateActions();
    checkBouncing();
}

void CombatScreen::dropQueue() {
    queue_.clear();
    // Covers all actions and not just the queued ones, because select() stacks an action even when
    // it is sent at once.
    for (const auto& action : actions_) action->setStackSize(0);
}

// The first position releases a flight that refreshBar() had to hold back; later ones just set
// where the next flight starts.
void CombatScreen::setCandyPosition(Point position) {
    candyPosition_ = position;
    candyKnown_ = true;
    if (!flyInWaiting_ || !bar_) return;
    flyInWaiting_ = false;
    flyIn();
}

void CombatScreen::updateActions() {
    if (!bar_) return;
    // Stops an earlier fade, whose end would otherwise call refreshBar() or land the buttons in
    // the middle of this change.
    tween::killTweensOf(*bar_);
    if (actions_.empty()) {
        flyInWaiting_ = false;
        bar_->setAlpha(1);
        bar_->setData({});
        return;
    }
    // The old actions fade out before the new ones fly in; an empty bar has nothing to show while it fades.
    if (bar_->alpha() > 0 && !bar_->data().empty()) {
        // A bar that is already half faded takes half the time: at alpha 0.4 it needs 0.1 s.
        // refreshBar() reads the actions when the fade ends, so a set that comes meanwhile is the
        // one shown.
        tween::to(*bar_, BAR_FADE_SECONDS * bar_->alpha(), {tween::alpha(0)},
                  {.onComplete = bind(this, &CombatScreen::refreshBar)});
        return;
    }
    bar_->setAlpha(0);
    refreshBar();
}

void CombatScreen::refreshBar() {
    std::vector<Ref<Object>> data(actions_.begin(), actions_.end());
    const int n = static_cast<int>(actions_.size());
    // The width is given as the parent sees it, scale included; fitBar() divides the scale out
    // again.
    if (n > 0) bar_->setWidth((n * ActionProvider::SIZE + (n - 1) * GAP) * bar_->scaleX());
    bar_->setData(std::move(data));
    flyInWaiting_ = !candyKnown_;
    if (candyKnown_) flyIn();
}

void CombatScreen::flyIn() {
    // The slots are worked out from the bar's position, which has to be up to date after its new
    // width and data.
    validate();
    for (const auto& flight : flights_) tween::killTweensOf(*flight);
    flights_.clear();
    const double scale = stage() ? stage()->contentScale() : 1;
    // The start is given in stage units and is brought to this screen's: (300, 200) at a content
    // scale of 2 becomes (150, 100).
    const Point from{candyPosition_.x / scale, candyPosition_.y / scale};
    double end = 0;
    // Actions beyond the number of flying buttons do not fly and appear with the bar.
    const std::size_t slots = std::min(actions_.size(), flyingButtons_.size());
    for (std::size_t i = 0; i < slots; ++i) {
        ActionVO& action = *actions_[i];
        // A skipped action still uses up its index, so the others keep their own slot and their
        // place in the stagger.
        if (isSkip(action) || action.availableCount() == 0) continue;
        ActionComponent& button = *flyingButtons_[i];
        tween::killTweensOf(button);
        button.setAction(&action);
        button.setScale(FLYING_START_SCALE);
        button.setAlpha(0);
        button.setPosition(from.x, from.y);
        addChild(button);
        const double delay = double(i) * FLIGHT_STAGGER;
        // The bar's fade is timed backwards from the last landing: with three flights the end is
        // 0.7 s, so it starts at 0.45 s.
        end = std::max(end, delay + FLIGHT_SECONDS);
        const Point slot{bar_->x() + double(i) * (ActionProvider::SIZE + GAP) * bar_->scaleX(), bar_->y()};
        auto flight = make<ButtonFlight>(button, from, slot);
        flights_.push_back(flight);
        tween::to(*flight, FLIGHT_SECONDS, {tween::property<&ButtonFlight::progress, &ButtonFlight::setProgress>(1)},
                  {.delay = delay});
        // Grows to the bar's scale, so that the button covers its slot exactly when it lands.
        tween::to(button, GROW_SECONDS, {tween::scale(bar_->scaleX()), tween::alpha(1)}, {.delay = delay});
    }
    // A single flight already ends at 0.5 s, so 0 means that nothing flies: the bar shows at once,
    // and buttons of an earlier flight are taken away.
    if (end == 0) {
        bar_->setAlpha(1);
        return landFlyingButtons();
    }
    // The bar is whole as the last button lands.
    tween::to(*bar_, BAR_FADE_SECONDS, {tween::alpha(1)},
              {.delay = end - BAR_FADE_SECONDS, .onComplete = bind(this, &CombatScreen::landFlyingButtons)});
}

// By now the bar shows its own buttons in the same places, so taking these off is not noticed.
void CombatScreen::landFlyingButtons() {
    for (const auto& button : flyingButtons_) {
        if (!button || !button->parent()) continue;
        tween::killTweensOf(*button);
        button->removeFromParent();
    }
}

void CombatScreen::refreshReserve() {
    if (userList_) fillDrawer(*userDrawer_, *userList_, {userMonsters_.begin(), userMonsters_.end()});
}

void CombatScreen::tappedReserve(Object* item) {
    if (!canAct()) return;
    if (auto* monster = dynamic_cast<kernel::CombatMonsterVO*>(item)) onMonster.execute(monster);
    userDrawer_->close();
}

void CombatScreen::dragReserve(Object* item, const Touch& touch) {
    auto* monster = dynamic_cast<kernel::CombatMonsterVO*>(item);
    // Moves keep coming while the finger drags, so a drag that is already running must not start
    // another.
    if (!monster || !canAct() || controls::DragDropManager::isDragging()) return;
    auto card = make<CombatMonsterCardComponent>();
    card->setCombatMonster(monster);
    card->setSize(RESERVE_WIDTH, CARD_HEIGHT);
    card->setAlpha(DRAGGED_ALPHA);
    // The offset of half a card, (-35, -50), puts the card's centre under the finger.
    controls::DragDropManager::startDrag(*this, touch, {SUBSTITUTE_FORMAT, card}, card.get(),
                                         {-RESERVE_WIDTH / 2, -CARD_HEIGHT / 2});
    // Choices made meanwhile wait until the card has landed or gone back.
    onStackProcessingPause.execute(false);
    userDrawer_->close();
}

void CombatScreen::dragEnded() {
    onStackProcessingPause.execute(true);
}

// The argument is true to go on and false to pause. Going on sends at most one queued action, and
// none while the screen is not enabled.
void CombatScreen::pauseQueue(bool resume) {
    queueProcessing_ = resume;
    if (enabled_) checkQueuedAction();
}

void CombatScreen::refresh() {
    onActionProcessing.execute(!canAct());
    // Comes before the test for the bar because the panel exists from the constructor on.
    userStatus_->setCanAccept(canAct());
    if (!bar_) return;
    userList_->setIsEnabled(canAct());
    converts_->setIsEnabled(canAct());
    mediPacks_->setIsEnabled(canAct());
    // Surrendering does not depend on canAct(), so it stays possible while the player waits for
    // the round to play out.
    surrender_->setIsEnabled(!over_ && !itemUsed_);
    elements_->setIsEnabled(!over_);
    // Outside the tutorial the bar takes taps even when canAct() is false, so that select() can
    // queue them.
    bar_->setIsEnabled(tutorial_ ? canAct() : !blocked_);
    if (canAct() && !tutorial_ && queue_.empty() && attackPossible()) restartWave();
    if (!canAct()) closeLongPressCallout();
    checkBouncing();
}

void CombatScreen::restartWave() {
    // Refreshes come often; cancelling first leaves one timer, which starts anew. select() and
    // skip() cancel it too, as the player needs no hint then.
    waveTimer_.cancel();
    waveTimer_ = runtime::setTimeout(bind(this,
                                          [this] {
                                              if (bar_) bar_->wave();
                                          }),
                                     WAVE_DELAY_MS);
}

bool CombatScreen::attackPossible() const {
    // Before any actions have come, the fight does not count as stuck, so neither the skip button
    // nor the pulse shows.
    if (actions_.empty()) return true;
    for (const auto& action : actions_) {
        if (isSkip(*action)) continue;
        // An action that its preconditions refuse cannot be chosen, so it does not hold the skip back.
        if (action->availableCount() != 0 && action->activityCooldown() == ActionVO::READY &&
            action->allowedByPreconditions()) {
            return true;
        }
    }
    return false;
}

// Starts from hidden and calm, so that a hint goes away once its cause is gone. Without a possible
// attack the skip button shows. With reserves at 0 and 35 health the drawer opens as well; with 0
// and 0 the surrender button pulses instead.
void CombatScreen::checkBouncing() {
    if (!skipHolder_) return;
    skipHolder_->setVisible(false);
    bool pulseSurrender = false;
    if (!over_ && !blocked_ && !attackPossible()) {
        skipHolder_->setVisible(true);
        bool anyReserve = false;
        for (const auto& monster : userMonsters_) anyReserve = anyReserve || monster->getCombatCurrentHPasInt() > 0;
        pulseSurrender = !anyReserve;
        if (anyReserve && enabled_ && userDrawer_->closed()) userDrawer_->open();
    }
    surrenderDecorator_->setActive(pulseSurrender);
}

// Sends at most one action. False means that one was sent; true means that there was nothing to
// send, or that the queue is paused or the screen disposed of.
bool CombatScreen::checkQueuedAction() {
    if (!queueProcessing_ || queue_.empty() || isDisposed()) return true;
    // The action is held and taken off the queue before the signal goes out, since a listener may
    // call setActions(), which clears the queue.
    const Ref<ActionVO> next = queue_.front();
    queue_.pop_front();
    onAttackSelected.execute(next.get());
    return false;
}

// Gives the first reason that applies, in this order, or nothing when the action may be chosen.
std::optional<std::string> CombatScreen::refusal(const ActionVO& action) const {
    if (isSkip(action)) return localized("callouts", "actionNotSet");
    if (!action.allowedByPreconditions()) {
        std::vector<std::string> lines;
        const auto* owner = action.source ? action.source->owner() : nullptr;
        // Lists all preconditions of the action, also those that are met.
        for (const auto& [key, share] : action.preconditions) {
            lines.push_back(localized("callouts", "precondition_" + key, {preconditionThreshold(key, share, owner)}));
        }
        return localized("callouts", "actionMissedPreconditions", {kernel::StringUtils::buildList(lines)});
    }
    if (action.isPassive) return localized("callouts", "actionPassive");
    if (action.availableCount() == 0 && action.totalCount > -1) return localized("callouts", "actionEmpty");
    const int cooldown = action.activityCooldown();
    // A cooldown of -1 on either side means no refusal. A maximum of 3 with 2 left gives the
    // cooldown text with the number 2.
    if (action.maxCooldown != -1 && cooldown != -1) {
        return localizedCount("callouts", "actionCooldown", cooldown, {cooldown});
    }
    return std::nullopt;
}

void CombatScreen::tappedSlot(Object* item, DisplayObject* slot) {
    // The bar reports taps while it is disabled too.
    auto* action = dynamic_cast<ActionVO*>(item);
    if (!bar_->isEnabled() || !action || !slot) return;
    if (const auto reason = refusal(*action)) {
        // Tapping again while the reason is still shown does not stack a second callout.
        if (Callout::hasCallout(*slot)) return;
        auto text = make<MultiLineLabel>("callout", HAlign::Left, VAlign::Top);
        text->setWidth(CALLOUT_WIDTH);
        text->setText(*reason);
        Callout::show(*text, *slot, controls::CalloutPositions::Top);
        return;
    }
    select(*action);
}

void CombatScreen::longPressedSlot(Object* item, DisplayObject* slot) {
    auto* action = dynamic_cast<ActionVO*>(item);
    if (!action || !slot || isSkip(*action) || !userMonster_ || !userMonster_->monster) return;
    if (Callout::hasCallout(*slot)) return;
    closeLongPressCallout();
    auto content = make<CombatActivityCallout>(*action, *userMonster_->monster);
    longPressCallout_ = Callout::show(*content, *slot, controls::CalloutPositions::Top);
    // The finger that opened the callout still rests on the slot; letting go would count as a
    // touch ended outside and close it at once.
    if (longPressCallout_) longPressCallout_->closeOnTouchEndedOutside = false;
}

void CombatScreen::closeLongPressCallout() {
    // The member is emptied before closing, so that whatever the closing sets off finds no open
    // callout, while the local reference keeps it alive.
    if (const Ref<controls::Callout> open = std::exchange(longPressCallout_, nullptr)) open->close(true);
}

void CombatScreen::select(ActionVO& action) {
    waveTimer_.cancel();
    // Stacking comes before the branch, so an action sent at once and a queued one are both
    // counted.
    if (userMonster_) action.stackIt(userMonster_->actions);
    if (enabled_) {
        onAttackSelected.execute(&action);
        return;
    }
    queue_.push_back(&action);
    // While a choice waits, the hints are worked out again, as the stacking may have used up the
    // last possible attack.
    checkBouncing();
}

void CombatScreen::skip() {
    waveTimer_.cancel();
    for (const auto& action : actions_) {
        // A skip among the monster's own actions is preferred. Otherwise one is made on first use
        // and kept until setActions() drops it.
        if (isSkip(*action)) return select(*action);
    }
    if (!skipAction_) {
        skipAction_ = make<ActionVO>(CombatActionTypeE::SKIP);
        skipAction_->source = make<kernel::ActionAndEffectSourceVO>(kernel::ActionAndEffectSourceVO::Fields{
            .id = ActionVO::EMPTY, .owner = userMonster_.get(), .sortIndex = SKIP_SORT_INDEX});
        skipAction_->totalCount = -1;
        skipAction_->maxCooldown = -1;
        skipAction_->setDamage(-1);
    }
    select(*skipAction_);
}

}  // namespace gui
