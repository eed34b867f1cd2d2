/*
 * Shows the outcome of a fight: the location, the cards and the chest on the left, a column of
 * reward lines on the right, and two buttons in a bar below. The setters merely store their value
 * and invalidate; draw() builds the content once, as soon as the user, the result and the layout
 * from initialize() are there. What build() creates starts out of sight, and reveal() hands it to
 * a CombatOverReveal, whose onOver leads to settle(). content_ carries the state between them:
 * Waiting, or Skipped when a skip comes first, then Built. The slot has to be set before the
 * result, because the content is not built a second time.
 */
#include "gui/components/screens/combat/CombatOverScreen.h"

#include <functional>

#include "assets/Asset.h"
#include "gui/components/chest/ChamberSlotComponent.h"
#include "gui/components/common/ClockComponent.h"
#include "gui/components/common/LevelComponent.h"
#include "gui/components/common/LevelXpComponent.h"
#include "gui/components/decorators/PrimaryDecorator.h"
#include "gui/components/map/CombatLocationPreviewIcon.h"
#include "gui/components/monster/MonsterCardComponent.h"
#include "gui/components/popups/AutoLogoutPopup.h"
#include "gui/components/screens/combat/CombatOverReveal.h"
#include "gui/components/screens/combat/CombatOverRewardLine.h"
#include "gui/components/text/MultiLineLabel.h"
#include "gui/components/tutorial/TutorialButton.h"
#include "gui/components/tutorial/TutorialComponents.h"
#include "gui/components/tutorial/TutorialLayoutGroup.h"
#include "kernel/enums/MonsterEnums.h"
#include "kernel/time/TimerVO.h"
#include "kernel/utils/RewardAnimator.h"
#include "kernel/utils/StringUtils.h"
#include "kernel/vo/chest/ChamberSlotVO.h"
#include "kernel/vo/chest/ChestVO.h"
#include "kernel/vo/combat/CombatResultVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/user/PersonVO.h"
#include "kernel/vo/user/UserVO.h"
#include "kernel/vo/world/CombatLocationVO.h"
#include "kernel/vo/world/ContinentVO.h"
#include "kernel/vo/world/StageVO.h"
#include "platform/display/FrameScheduler.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Quad.h"
#include "platform/tween/Tween.h"

namespace gui {
namespace {

constexpr double BACKDROP_ALPHA = 0.7;
constexpr double BACKDROP_SECONDS = 1;
// The widest that the hint gets; fitCooldownHint() narrows it where the column has less room.
constexpr double HINT_WIDTH = 200;
constexpr double FADE_SECONDS = 0.25;
constexpr double LOCATION_SCALE = 2.0 / 3;
constexpr double OPEN_STAGE_SCALE = 0.55;
/// The map draws location icons at this scale; their offsets are measured there.
constexpr double MAP_ICON_SCALE = 0.35;
constexpr double CHEST_WIDTH = 75;
constexpr double CHEST_HEIGHT = 80;
// The width of a card on this screen. showCards() divides it by the card's own width to get the
// scale, so the card keeps its proportions.
constexpr double CARD_WIDTH = 56;
constexpr double CHEST_PADDING_BOTTOM = 18;
/// Between the cards of the monsters met: side by side, since one over the next hid its level.
constexpr double CARD_GAP = 4;
constexpr double CLOCK_ICON = 22;
constexpr double CLOCK_FPS = 30;
constexpr double HEADER_FADE_SECONDS = 0.35;
constexpr double COOLDOWN_GAP = 20;
// Padding at the left of the column. fitCooldownHint() subtracts the same value to find the room
// inside it, so the two uses must stay in step.
constexpr double LINES_LEFT = 10;
/// Room kept free at each side of the row of cards, for the corners of their frames.
constexpr double ROW_SIDE = 5;

// Null counts as no stage, so a result without a location puts its cooldown beside the lines.
bool isStage(const kernel::CombatLocationVO* location) {
    return location && location->kind() == kernel::StageVO::KIND;
}

std::string titleOf(const std::string& sku) {
    return localized(kernel::MonsterVO::BUNDLE, "title_" + sku);
}

/// A part of the result that tutorials can point at; the screen draws its clone as it draws the part itself.
class ResultPart final : public TutorialLayoutGroup {
public:
    // The drawing is called anew for each clone, so it must return a fresh control every time and
    // stay callable for as long as the part lives.
    ResultPart(const std::string& highlightId, std::function<Ref<Control>()> drawing)
        : TutorialLayoutGroup(nullptr, nullptr, highlightId), drawing_(std::move(drawing)) {
        setLayout(AnchorLayout{});
        setName(highlightId);
    }

    // Draws the content again instead of copying the part's children, so a clone made in the
    // middle of a fade does not take over the half-faded look.
    Ref<Control> createTutorialClone() override {
        auto clone = make<LayoutGroup>(AnchorLayout{});
        clone->place(*drawing_(), centered());
        return clone;
    }

private:
    std::function<Ref<Control>()> drawing_;
};

double locationScale(const kernel::CombatLocationVO& location) {
    return isStage(&location) && !location.locked() ? OPEN_STAGE_SCALE : LOCATION_SCALE;
}

// Makes a new icon at each call, since the part on the screen and each of its tutorial clones need
// one of their own.
Ref<Control> locationPicture(kernel::CombatLocationVO& location) {
    auto icon = CombatLocationPreviewIcon::of(location);
    icon->setAvoidCallout(true);
    icon->setScale(locationScale(location));
    return icon;
}

/// How much lower than the middle the icon sits: a location drawn above its point on the map comes down as far.
double locationDrop(const kernel::CombatLocationVO& location) {
    // Without properties there is no offset to follow, and the icon stays in the middle.
    if (!location.hasProperties()) return 0;
    const double iconY = location.properties().iconY;
    // Written as a negation so that a NaN offset also ends here with no drop, as zero and positive
    // offsets do.
    if (!(iconY < 0)) return 0;
    // The offset is brought from the map's scale to the one used here, then halved. An iconY of
    // -20 on an open stage gives 20 * (0.55 / 0.35) * 0.5, about 15.7; on a locked one it gives 20
    // * (0.667 / 0.35) * 0.5, about 19.
    return -iconY * (locationScale(location) / MAP_ICON_SCALE) * 0.5;
}

}  // namespace

CombatOverScreen::CombatOverScreen() {
    withBack_ = false;
}

// One of the names contains continentId_, which must therefore be set before the list is asked
// for.
std::vector<std::string> CombatOverScreen::listAtlasInterest() const {
    return {"assets/{X}/chests",      "assets/{X}/combat",
            "assets/{X}/fi",          "assets/{X}/locations_" + continentId_,
            "assets/{X}/map",         "assets/{X}/monstercards",
            "assets/{X}/monsterstuff"};
}

void CombatOverScreen::initialize() {
    Screen::initialize();
    auto backdrop = make<display::Quad>(1, 1, 0x000000);
    backdrop->setAlpha(0);
    setBackgroundSkin(backdrop);
    backdrop_ = backdrop;
    // Starts with the screen and not with the result, so the background darkens even while the
    // result is still awaited.
    tween::to(*backdrop, BACKDROP_SECONDS, {tween::alpha(BACKDROP_ALPHA)});

    setLayout(AnchorLayout{});
    // The bottom inset equals the bar's height, which keeps the content clear of the buttons once
    // the bar has risen.
    body_ = add<LayoutGroup>({.top = 0, .right = 0, .bottom = BAR_HEIGHT, .left = 0},
                             HorizontalLayout{.verticalAlign = VAlign::Middle});
    left_ = body_->add<LayoutGroup>(
        percent(50, 100),
        VerticalLayout{.gap = 10, .horizontalAlign = HAlign::Center, .verticalAlign = VAlign::Middle});
    linesPart_ = body_->add<LayoutGroup>(
        percent(50), VerticalLayout{.gap = 3, .padding = {.left = LINES_LEFT}, .horizontalAlign = HAlign::Left});
    // Strips wait beyond the right edge before they slide in.
    linesPart_->setClipContent(true);
    // The bar begins exactly its own height below the bottom edge and fully transparent; the
    // reveal receives it as one of its parts.
    buttonBar_ = add<LayoutGroup>(
        {.right = 0, .bottom = -BAR_HEIGHT, .left = 0},
        HorizontalLayout{.gap = 10, .horizontalAlign = HAlign::Center, .verticalAlign = VAlign::Middle});
    buttonBar_->setHeight(BAR_HEIGHT);
    buttonBar_->setBackgroundSkin(make<AtlasImageLoader>("hud/bkg/filter_background", SCALED));
    buttonBar_->setAlpha(0);
    again_ = make<TutorialButton>("COMBAT_OVER_AGAIN_BUTTON", "primary_green", localized("ui", "buttonLabelPlayAgain"));
    again_->setName("COMBAT_OVER_AGAIN_BUTTON");
    again_->setSize(135, 25);
    again_->setDefaultIcon(make<AtlasImageLoader>("hud/icons/replay").get());
    // Taps pass through buttonTapped(), which drops them until the reveal is over, whatever lies
    // above the button.
    again_->on(TRIGGERED).add(bind(this, [this] { buttonTapped(onAgain); }));
    // The decorator wraps the button and is what goes into the bar. Both decorators start
    // inactive, and highlightButtons() decides between them when the content is built.
    againDecorator_ = make<PrimaryDecorator>(*again_);
    againDecorator_->setActive(false);
    buttonBar_->place(*againDecorator_, {});
    // The continent is not known yet, so the label gets an empty name here and its real one at the
    // end of build().
    map_ = make<TutorialButton>("COMBAT_OVER_MAP_BUTTON", "primary_green",
                                localized("ui", "buttonLabelMap", {std::string()}));
    map_->setName("COMBAT_OVER_MAP_BUTTON");
    map_->setSize(135, 25);
    map_->setDefaultIcon(make<AtlasImageLoader>("hud/icons/icon_next").get());
    map_->on(TRIGGERED).add(bind(this, [this] { buttonTapped(onMap); }));
    mapDecorator_ = make<PrimaryDecorator>(*map_);
    mapDecorator_->setActive(false);
    buttonBar_->place(*mapDecorator_, {});
    staffColumn_ = add<LayoutGroup>({.top = 0, .left = 0}, VerticalLayout{.gap = 5});
    staffColumn_->add<CopyAnimationLogButton>();
    staffColumn_->add<CopyBattleLogButton>();
    // The result may have been set before this column existed, or may come later, so setResult()
    // sets the same visibility.
    staffColumn_->setVisible(result_ && result_->isEmployeeOrAdmin);
    // Above everything else, it keeps the buttons out of reach until the reveal is over, and skips the reveal.
    skipLayer_ = add<LayoutGroup>(fill());
    auto catcher = make<display::Quad>(1, 1, 0x000000);
    catcher->setAlpha(0);
    skipLayer_->setBackgroundSkin(catcher);
    skipLayer_->setName("COMBAT_OVER_SKIP");
    skipLayer_->onTouch.add(bind(this, &CombatOverScreen::tapped));
    // The screen registered itself before its buttons existed.
    TutorialComponents::instance().addComponent(*again_);
    TutorialComponents::instance().addComponent(*map_);
}

// Members are tested one by one because the screen can be disposed before its content was built,
// or even before it was initialized. Listeners and tweens that refer to the screen or its parts go
// first, and the base class is disposed last.
void CombatOverScreen::dispose() {
    if (skipLayer_) skipLayer_->onTouch.remove(bind(this, &CombatOverScreen::tapped));
    if (reveal_) reveal_->dispose();
    if (xp_) tween::killTweensOf(*xp_);
    shownPerson_ = nullptr;
    // The timer belongs to the result and was not made here, so the screen has to take its own
    // handler off it.
    if (timer_) timer_->onComplete.remove(bind(this, &CombatOverScreen::killTimer));
    if (clock_) clock_->setTimer(nullptr);
    if (clockMovie_) display::FrameScheduler::instance().remove(*clockMovie_);
    if (chest_) chest_->on(TRIGGERED).remove(bind(this, &CombatOverScreen::chestTapped));
    // Any of these can be missing: there is no row of cards without a victory, and no cooldown
    // without a timer.
    for (const auto& part :
         {Ref<DisplayObject>(cardRow_), Ref<DisplayObject>(chestHolder_), Ref<DisplayObject>(cooldown_)}) {
        if (part) tween::killTweensOf(*part);
    }
    // These tweens run on the monsters themselves, not on their cards, so they are stopped through
    // the cards before the list is emptied.
    for (const auto& card : cards_) {
        if (card->monster()) tween::killTweensOf(*card->monster());
    }
    cards_.clear();
    lines_.clear();
    reveal_ = nullptr;
    onChest.dispose();
    if (locationIcon_) tween::killTweensOf(*locationIcon_);
    if (result_ && result_->location) tween::killTweensOf(*result_->location);
    if (chest_) tween::killTweensOf(*chest_);
    if (buttonBar_) tween::killTweensOf(*buttonBar_);
    if (backdrop_) tween::killTweensOf(*backdrop_);
    onAgain.dispose();
    onMap.dispose();
    // Must stay below the lines that stop tweens on the cards' monsters and on the location, since
    // these are reached through the result's data.
    if (result_) result_->destructor();
    result_ = nullptr;
    slot_ = nullptr;
    locationPart_ = nullptr;
    Screen::dispose();
}

// Building waits for the next draw. Once the content is built, canBuild() refuses another round,
// so a later result does not replace what is shown.
void CombatOverScreen::setResult(kernel::CombatResultVO* result) {
    result_ = result;
    if (staffColumn_) staffColumn_->setVisible(result_ && result_->isEmployeeOrAdmin);
    invalidate(INVALIDATION_FLAG_RESULT);
}

// showChest() reads the slot once, during the build: a slot that comes afterwards adds no chest
// and leaves the chest's line grey.
void CombatOverScreen::setSlot(kernel::ChamberSlotVO* slot) {
    slot_ = slot;
    invalidate(INVALIDATION_FLAG_RESULT);
}

void CombatOverScreen::updateUser() {
    Screen::updateUser();
    // The header tells the fight's story: it shows the player as before the fight, never the live person.
    if (xp_) {
        // Runs after the base class's update, so that this person is the one that stays. Before
        // the build there is none, and the header is hidden until build() fades it in.
        xp_->setPerson(shownPerson_);
        if (!shownPerson_) xp_->setAlpha(0);
    }
    // The user may be the last thing that canBuild() was waiting for.
    invalidate(INVALIDATION_FLAG_RESULT);
}

// Both Waiting and Skipped allow a build, as a skip that came early still needs its content.
// linesPart_ stands for the whole layout: it is null until initialize() has run.
bool CombatOverScreen::canBuild() const {
    // A victory's chest slot comes before its result, so the result alone is enough to start.
    return user() && result_ && content_ != Content::Built && linesPart_;
}

// The two fits run on every draw and ahead of the base class, because lines and cards can change
// their size after the build. Both return at once while their parts do not exist.
void CombatOverScreen::draw() {
    fitLines();
    fitRewardRow();
    Screen::draw();
    if (!isInvalid(INVALIDATION_FLAG_RESULT) || !canBuild()) return;
    // Has to come before reveal(), which collects the parts that are created here.
    build();
    reveal();
}

void CombatOverScreen::fitLines() {
    // A fight that brings many lines makes a column taller than the room above the buttons: it shrinks to fit.
    if (!linesPart_ || !body_) return;
    // Brings the measurements up to date. The hint is fitted next and before the height is read,
    // since a narrower hint breaks into more lines and makes the column taller.
    linesPart_->validate();
    fitCooldownHint();
    const double room = body_->actualHeight();
    const double needed = linesPart_->actualHeight();
    // With 200 of room and 250 needed the scale is 0.8. The column is never enlarged, and a room
    // of 0, as before the first layout, leaves it at 1.
    const double scale = room > 0 && needed > room ? room / needed : 1;
    if (scale != linesPart_->scaleX()) linesPart_->setScale(scale);
}

void CombatOverScreen::fitCooldownHint() {
    // Beside the lines, the rest's hint breaks into lines as narrow as the column: at 4:3 the column is narrower than
    // the hint's own width, and its clip cut the hint and the clock above it at the screen's edge.
    if (!cooldownHint_ || !cooldown_ || cooldown_->parent() != linesPart_.get()) return;
    // A column 180 wide leaves 170, which becomes the hint's width; one 260 wide leaves 250, and
    // the hint keeps its 200.
    const double room = linesPart_->actualWidth() - LINES_LEFT;
    const double width = room > 0 ? std::min(HINT_WIDTH, room) : HINT_WIDTH;
    // This runs at every draw, so an unchanged width ends here and spares the column a second
    // layout.
    if (numbers::same(width, cooldownHint_->width())) return;
    cooldownHint_->setWidth(width);
    // The new width changes the hint's height, which fitLines() reads right after this.
    linesPart_->validate();
}

void CombatOverScreen::fitRewardRow() {
    // Three cards and the chest are wider than the left half of a 4:3 screen: the row shrinks rather than run off it.
    if (!rewardRow_ || !left_) return;
    rewardRow_->validate();
    // ROW_SIDE is taken off at both ends: a half 210 wide leaves 200, and a row that needs 250
    // gets a scale of 0.8.
    const double room = left_->actualWidth() - 2 * ROW_SIDE;
    const double needed = rewardRow_->actualWidth();
    const double scale = room > 0 && needed > room ? room / needed : 1;
    if (scale != rewardRow_->scaleX()) rewardRow_->setScale(scale);
}

// The order of the calls is the order on the screen: experience, progress, new monsters, training
// points, chest. The cards must exist before the lines of the monsters, which look up their
// targets with cardOf().
void CombatOverScreen::build() {
    const kernel::CombatResultVO& result = *result_;
    // The catchable opponents the player meets for the first time, and those the player had already.
    std::vector<std::string> fresh;
    std::vector<std::string> owned;
    for (const auto& opponent : result.opponents) {
        if (!opponent->isCatchable()) continue;
        const std::string& sku = opponent->sku();
        // The list of owned monsters may already contain one that this fight brought. It still
        // counts as fresh if it has no entry in the training points; with such an entry it is
        // treated as owned.
        const bool caughtNow = !result.trainingPoints.contains(sku) && fightBrought(result, sku);
        (!lists::contains(result.userMonsterSkus, sku) || caughtNow ? fresh : owned).push_back(sku);
    }

    if (result.prePerson && xp_) {
        shownPerson_ = result.prePerson;
        xp_->setPerson(shownPerson_);
        if (xp_->alpha() < 1) tween::to(*xp_, HEADER_FADE_SECONDS, {tween::alpha(1)});
    }
    showLocation();
    // After a defeat, or with no catchable opponent, there is no row of cards: cardOf() then finds
    // nothing, and showChest() makes its own holder.
    if (result.won && (!fresh.empty() || !owned.empty())) showCards(fresh, owned);

    const std::string side = user()->person().side().pathAbbr();
    // The gain needs the person from before and from after the fight. If either is missing it is
    // 0, and the line still appears, with its grey icon.
    const std::int64_t xp =
        result.prePerson && result.postPerson ? result.prePerson->calculateXpDiff(*result.postPerson) : 0;
    addLine("xp", "hud/icons/icon_" + side + "_xp", "hud/icons_grey/icon_" + side + "_xp",
            kernel::RewardAnimatorInstance::deltaOf(xp), {kernel::StringUtils::formatNumber(static_cast<double>(xp))},
            xp_ ? xp_->level() : nullptr);
    if (result.progressDetails) {
        const auto& details = *result.progressDetails;
        // Without a catchable opponent there was nothing to convert, so the line is left out
        // instead of showing a zero.
        if (!fresh.empty() || !owned.empty()) {
            addLine("convert", "fi/default/Convert_group", "fi/grey/Convert_group", details.converted,
                    {kernel::StringUtils::formatNumber(details.converted)}, locationPart_);
        }
        addLine("survived", "hud/icons/icon_health", "hud/icons_grey/icon_health", details.survived,
                {kernel::StringUtils::formatNumber(details.survived)}, locationPart_);
        addLine("challenge", "hud/icons/icon_monsterpower", "hud/icons_grey/icon_monsterpower", details.challenge,
                {kernel::StringUtils::formatNumber(details.challenge)}, locationPart_);
    }
    for (const auto& sku : fresh) {
        // A new monster that was not won keeps its line with an amount of 0, which gives it the
        // grey icon and no flight.
        const int amount = fightBrought(result, sku) ? 1 : 0;
        addLine("monster", "hud/icons/icon_quorbits", "hud/icons_grey/icon_quorbits", amount, {titleOf(sku)},
                cardOf(sku), sku);
    }
    for (const auto& sku : owned) {
        const auto* change = result.trainingPoints.find(sku);
        const std::int64_t amount = change ? change->gained() : 0;
        // An owned monster that gained nothing is left out when there are fresh ones to show.
        // Without fresh ones its line stays, so a gain of 0 is still reported.
        if (amount <= 0 && !fresh.empty()) continue;
        addLine("trainingpoints", "hud/icons/icon_engram", "hud/icons_grey/icon_engram",
                kernel::RewardAnimatorInstance::deltaOf(amount),
                {kernel::StringUtils::formatNumber(static_cast<double>(amount)), titleOf(sku)}, cardOf(sku), sku);
    }
    const bool cooldownBeside = result.timer && !isStage(result.location);
    if (result.timer) showCooldown();
    showChest();
    // Placed after showChest() has added its line, which puts the cooldown at the end of the
    // column.
    if (cooldownBeside) linesPart_->place(*cooldown_, {});

    const auto* continent = result.location ? result.location->continent() : nullptr;
    map_->setLabel(localized("ui", "buttonLabelMap", {continent ? continent->title() : std::string()}));
    // Comes last because it depends on the timer that showCooldown() stores.
    highlightButtons();
}

void CombatOverScreen::showLocation() {
    if (!result_->location) return;
    const Ref<kernel::CombatLocationVO> location = result_->location;
    // The drawing holds its own reference to the location, so it does not depend on result_, which
    // dispose() clears.
    locationPart_ = left_->add<ResultPart>("COMBAT_OVER_LOCATION", [location] { return locationPicture(*location); });
    locationIcon_ = locationPicture(*location);
    // The fade is on the icon and not on the part around it, so fadingParts() lists the icon.
    locationIcon_->setAlpha(0);
    locationPart_->place(*locationIcon_, centered(0, locationDrop(*location)));
}

void CombatOverScreen::showCards(const std::vector<std::string>& fresh, const std::vector<std::string>& owned) {
    const kernel::CombatResultVO& result = *result_;
    rewardRow_ = left_->add<LayoutGroup>(HorizontalLayout{.gap = 10, .verticalAlign = VAlign::Middle});
    cardRow_ = rewardRow_->add<LayoutGroup>(HorizontalLayout{.gap = CARD_GAP, .verticalAlign = VAlign::Middle});
    cardRow_->setAlpha(0);
    // The holder shares the row with the cards, and fitRewardRow() scales them together.
    // showChest() finds it here and fills it.
    chestHolder_ = rewardRow_->add<ResultPart>("COMBAT_OVER_CHEST", chestDrawing());
    // Every opponent gets a card, catchable or not. One that is not catchable is in neither list,
    // so its card is neither hidden nor locked.
    for (const auto& opponent : result.opponents) {
        const std::string& sku = opponent->sku();
        kernel::MonsterVO* own = nullptr;
        for (const auto& monster : result.monsters) {
            if (monster->sku() == sku) own = monster.get();
        }
        const bool hidden = lists::contains(fresh, sku);
        const bool locked = hidden || lists::contains(owned, sku);
        // The bar starts from the points before the fight: 30 of 120 gives 0.25. A missing or zero
        // maximum is skipped, as there is nothing to divide by, and the cast keeps the division
        // from dropping the fraction.
        if (const auto* change = result.trainingPoints.find(sku); change && change->max && *change->max > 0) {
            opponent->setTrainingProgress(double(change->before) / *change->max);
        }
        auto card = make<MonsterCardComponent>(own ? own : opponent.get());
        if (locked) card->modularRarityAtlas = "hud/bkg_grey";
        card->recognizeOwnership = !hidden;
        card->avoidLock = true;
        card->setMonsterHidden(hidden);
        card->setMonsterLocked(locked);
        // cardOf() finds a card by this name, so it must remain the plain sku.
        card->setName(sku);
        card->setScale(CARD_WIDTH / MonsterCardComponent::WIDTH);
        cardRow_->addChild(*card);
        cards_.push_back(card);
    }
}

void CombatOverScreen::showCooldown() {
    timer_ = result_->timer;
    timer_->onComplete.add(bind(this, &CombatOverScreen::killTimer));
    cooldown_ = make<LayoutGroup>(VerticalLayout{.gap = 2, .horizontalAlign = HAlign::Center});
    cooldown_->setName("COMBAT_OVER_COOLDOWN");
    cooldown_->setAlpha(0);
    auto row = cooldown_->add<LayoutGroup>(HorizontalLayout{.gap = 4, .verticalAlign = VAlign::Middle});
    // Without frames the clock's picture is left out, and the time and the hint are shown on their
    // own.
    auto frames = assets::Asset::getTextures("hud/movies/clock_00");
    if (!frames.empty()) {
        clockMovie_ = make<display::MovieClip>(std::move(frames), CLOCK_FPS);
        auto holder = row->add<LayoutGroup>(NoLayout{});
        holder->setSize(CLOCK_ICON, CLOCK_ICON);
        clockMovie_->setSize(CLOCK_ICON, CLOCK_ICON);
        holder->addChild(*clockMovie_);
        // The scheduler advances the movie, and dispose() has to take it out again.
        display::FrameScheduler::instance().add(*clockMovie_);
        clockMovie_->play();
    }
    clock_ = row->add<ClockComponent>("large_bold");
    clock_->setEntities(2);
    clock_->setTimer(timer_);
    cooldownHint_ = cooldown_->add<MultiLineLabel>("small_bold", HAlign::Center, VAlign::Top);
    cooldownHint_->setWidth(HINT_WIDTH);
    cooldownHint_->setText(
        localized("ui", "cooldownHint_" + (result_->location ? result_->location->kind() : "stage")));
    // Only a stage's cooldown is attached here, under the location. Any other one is left without
    // a parent, and build() places it below the lines.
    if (isStage(result_->location)) {
        left_->addChild(*cooldown_);
    } else {
        // Set apart from the lines above it.
        cooldown_->setLayout(
            VerticalLayout{.gap = 2, .padding = {.top = COOLDOWN_GAP}, .horizontalAlign = HAlign::Center});
    }
}

void CombatOverScreen::showChest() {
    const kernel::CombatResultVO& result = *result_;
    // Reached with a holder already there when showCards() has run; otherwise the chest stands in
    // the left column by itself.
    if (!chestHolder_) {
        chestHolder_ = left_->add<ResultPart>("COMBAT_OVER_CHEST", chestDrawing());
    }
    chestHolder_->setSize(CHEST_WIDTH, CHEST_HEIGHT);
    // The holder fades, not the chest: its decorator owns the chest's own tweens.
    chestHolder_->setAlpha(0);
    chestHolder_->setIsEnabled(false);
    // The location's rarity is what the line names when no chest was won; a chest in the slot
    // replaces it with its own.
    kernel::RarityE rarity = result.location ? result.location->chestRarity() : kernel::RarityE::COMMON;
    if (slot_) {
        if (slot_->chest()) rarity = slot_->chest()->rarity();
        chest_ = make<ChamberSlotComponent>();
        chest_->paddingBottom = CHEST_PADDING_BOTTOM;
        chest_->setSize(CHEST_WIDTH, CHEST_HEIGHT);
        chestDecorator_ = make<PrimaryDecorator>(*chest_);
        chestDecorator_->setActive(false);
        chestDecorator_->triggerEvent();
        chest_->on(TRIGGERED).add(bind(this, &CombatOverScreen::chestTapped));
        chestHolder_->place(*chestDecorator_, centered());
    }
    const std::string colour = rarity.color();
    // Without a slot the amount is 0 and the target null: the line names the chest that was
    // missed, in grey, and no icon flies.
    addLine("chest", "hud/icons/icon_treasure_" + colour, "hud/icons_grey/icon_treasure_" + colour, slot_ ? 1 : 0,
            {localized("ui", "chestRarity_" + std::to_string(rarity.value()))}, slot_ ? chest_.get() : nullptr);
}

// At most one button is highlighted. A chest whose slot has the id -1 is not settled and holds
// back both; otherwise a timer that still counts points to the map, and no timer, or one at 0, to
// playing again.
void CombatOverScreen::highlightButtons() {
    if (!result_) return;
    const bool chestSettled = !slot_ || !slot_->chest() || slot_->id() > -1;
    const bool waiting = timer_ && timer_->count() > 0;
    againDecorator_->setActive(chestSettled && !waiting);
    mapDecorator_->setActive(chestSettled && waiting);
}

bool CombatOverScreen::againHighlighted() const {
    return againDecorator_ && againDecorator_->active();
}

bool CombatOverScreen::chestHighlighted() const {
    return chestDecorator_ && chestDecorator_->active();
}

void CombatOverScreen::setChestHighlighted(bool highlighted) {
    if (chestDecorator_) chestDecorator_->setActive(highlighted);
}

bool CombatOverScreen::progressRunning() const {
    return reveal_ && reveal_->progressRunning();
}

// A skip that came before the content counts as done too, so a second one changes nothing.
bool CombatOverScreen::done() const {
    return content_ == Content::Skipped || (content_ == Content::Built && (!reveal_ || reveal_->over()));
}

// Null is an ordinary answer, as after a defeat. A reward line accepts it as its target and then
// lands without a flight.
MonsterCardComponent* CombatOverScreen::cardOf(const std::string& sku) const {
    for (const auto& card : cards_) {
        if (card->name() == sku) return card;
    }
    return nullptr;
}

void CombatOverScreen::killTimer() {
    if (timer_) timer_->onComplete.remove(bind(this, &CombatOverScreen::killTimer));
    if (!cooldown_) return;
    // The callback keeps its own reference, so the block lives until the fade has ended. It may
    // have lost its parent by then, hence the test.
    const Ref<LayoutGroup> block = cooldown_;
    tween::to(*block, FADE_SECONDS, {tween::alpha(0)}, {.onComplete = bind(this, [block] {
                                                            if (block->parent()) block->removeFromParent();
                                                        })});
}

// Takes the chest out of its decorator and puts it back bare. A second call ends at the first
// line, since the decorator is gone by then, and from then on setChestHighlighted() does nothing.
void CombatOverScreen::disableChest() {
    if (!chest_ || !chestDecorator_ || !chestHolder_) return;
    chest_->on(TRIGGERED).remove(bind(this, &CombatOverScreen::chestTapped));
    chestHolder_->removeChildren();
    chestDecorator_ = nullptr;
    // Scale and position are reset, so that nothing the decorator did to the chest remains once it
    // stands alone.
    chest_->setScale(1);
    chest_->setPosition(0, 0);
    chestHolder_->place(*chest_, centered());
    highlightButtons();
}

// Lines stand in the column in the order of these calls. Each waits beyond its right edge until it
// is told to animate. The sku tells lines of one kind apart by name, as in COMBAT_REWARD_monster_
// followed by the sku.
void CombatOverScreen::addLine(const std::string& kind, const std::string& icon, const std::string& greyIcon,
                               int amount, const kernel::TextParameters& parameters, display::DisplayObject* target,
                               const std::string& sku) {
    auto line = make<CombatOverRewardLine>(kind, parameters, icon, greyIcon, amount, target);
    line->setName("COMBAT_REWARD_" + kind + (sku.empty() ? "" : "_" + sku));
    linesPart_->place(*line, percent(100));
    lines_.push_back(line);
}

std::vector<Ref<DisplayObject>> CombatOverScreen::fadingParts() const {
    std::vector<Ref<DisplayObject>> parts;
    for (auto* part : std::initializer_list<DisplayObject*>{locationIcon_, cardRow_, chestHolder_, cooldown_}) {
        if (part) parts.emplace_back(part);
    }
    return parts;
}

void CombatOverScreen::reveal() {
    // The state becomes Built before anything else happens, so a draw during the reveal cannot
    // build twice. The old state is kept to tell whether a skip is still owed.
    const bool skipped = std::exchange(content_, Content::Built) == Content::Skipped;
    reveal_ = make<CombatOverReveal>(*this, CombatOverReveal::Parts{.lines = linesPart_,
                                                                    .fading = fadingParts(),
                                                                    .buttonBar = buttonBar_,
                                                                    .xp = xp_,
                                                                    .person = shownPerson_,
                                                                    .chestHolder = chestHolder_,
                                                                    .tutorial = tutorial_});
    // Connected before the reveal is planned, run or skipped, so that settle() is called even if
    // it ends at once.
    reveal_->onOver.add(bind(this, &CombatOverScreen::settle));
    reveal_->plan();
    // A skip that came before the content skips the reveal as soon as the content is there.
    if (skipped) return reveal_->skip();
    reveal_->run();
}

void CombatOverScreen::settle() {
    // A tap meant to skip a count that still runs under risen buttons would start what the button under it does: the
    // skip layer keeps them out of reach until every step is over.
    if (skipLayer_ && skipLayer_->parent()) skipLayer_->removeFromParent();
    // Tutorials point at the parts only once they stand where they stay, and measure the buttons again.
    validate();
    // Either part can be null, for instance the location's when the result has none; the cast then
    // yields null as well, and the part is passed over.
    for (auto* part : {locationPart_.get(), chestHolder_.get()}) {
        if (auto* tutorialPart = dynamic_cast<TutorialLayoutGroup*>(part))
            TutorialComponents::instance().addComponent(*tutorialPart);
    }
    again_->announceAppearance();
    map_->announceAppearance();
}

std::function<Ref<Control>()> CombatOverScreen::chestDrawing() {
    // A weak reference, because the drawing is stored in a part and must neither keep the screen
    // alive nor use it after its end; it then draws an empty group.
    const Weak<CombatOverScreen> screen(this);
    return [screen]() -> Ref<Control> { return screen ? screen->drawChest() : Ref<Control>(make<LayoutGroup>()); };
}

// Reads the slot at the moment of drawing, so a clone shows what the slot holds then, not what it
// held at the build.
Ref<Control> CombatOverScreen::drawChest() {
    auto chest = make<ChamberSlotComponent>(slot_.get());
    chest->paddingBottom = CHEST_PADDING_BOTTOM;
    chest->setSize(CHEST_WIDTH, CHEST_HEIGHT);
    return chest;
}

// Before the content is there, the wish to skip is only noted, and reveal() carries it out later.
// Past that point reveal_ cannot be null, since done() is true for built content without a reveal.
void CombatOverScreen::abortAnimations() {
    if (done()) return;
    if (content_ == Content::Waiting) {
        content_ = Content::Skipped;
        return;
    }
    reveal_->skip();
}

void CombatOverScreen::chestTapped() {
    onChest.execute();
}

void CombatOverScreen::tapped(TouchEvent& event) {
    // During a tutorial a tap skips nothing. Nor does one before the content is built, whereas a
    // direct call of abortAnimations() at that time is remembered.
    if (done() || tutorial_ || content_ != Content::Built) return;
    if (skipLayer_ && event.touch(*skipLayer_, TouchPhase::Ended)) abortAnimations();
}

void CombatOverScreen::buttonTapped(Signal<>& signal) {
    if (!done()) return;
    // Both buttons are switched off before the signal goes out, so a second tap cannot start
    // another action. Doing it afterwards would undo a reenableTouch() called by a listener.
    again_->setTouchable(false);
    map_->setTouchable(false);
    signal.execute();
}

// The counterpart of buttonTapped(): if the screen stays after a tap, its buttons remain dead
// until this is called.
void CombatOverScreen::reenableTouch() {
    if (again_) again_->setTouchable(true);
    if (map_) map_->setTouchable(true);
}

}  // namespace gui
