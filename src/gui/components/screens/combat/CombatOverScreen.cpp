#include "gui/components/screens/combat/CombatOverScreen.h"

#include <functional>

#include "assets/Asset.h"
#include "gui/components/chest/ChamberSlotComponent.h"
#include "gui/components/common/ClockComponent.h"
#include "gui/components/common/LevelComponent.h"
#include "gui/components/common/LevelXpComponent.h"
#include "gui/components/core/DisplayLayers.h"
#include "gui/components/decorators/PrimaryDecorator.h"
#include "gui/components/map/CombatLocationPreviewIcon.h"
#include "gui/components/monster/MonsterCardComponent.h"
#include "gui/components/monster/unlock/LocationMonsterUnlockAnimation.h"
#include "gui/components/popups/AutoLogoutPopup.h"
#include "gui/components/screens/combat/CombatOverRewardLine.h"
#include "gui/components/text/MultiLineLabel.h"
#include "gui/components/tutorial/TutorialButton.h"
#include "gui/components/tutorial/TutorialComponents.h"
#include "gui/components/tutorial/TutorialLayoutGroup.h"
#include "kernel/enums/MonsterEnums.h"
#include "kernel/sound/SoundManager.h"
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
#include "platform/display/Filter.h"
#include "platform/display/FrameScheduler.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Quad.h"
#include "platform/tween/Tween.h"

namespace gui {
namespace {

constexpr double BACKDROP_ALPHA = 0.7;
constexpr double BACKDROP_SECONDS = 1;
constexpr double BAR_HEIGHT = 30;
constexpr double BAR_SECONDS = 0.5;
constexpr double HINT_WIDTH = 200;
constexpr double FADE_SECONDS = 0.25;
constexpr double LOCATION_SCALE = 2.0 / 3;
constexpr double OPEN_STAGE_SCALE = 0.55;
/// The map draws location icons at this scale; their offsets are measured there.
constexpr double MAP_ICON_SCALE = 0.35;
constexpr double CHEST_WIDTH = 75;
constexpr double CHEST_HEIGHT = 80;
constexpr double CARD_WIDTH = 56;
constexpr double CHEST_PADDING_BOTTOM = 18;
/// Between the cards of the monsters met: side by side, since one over the next hid its level.
constexpr double CARD_GAP = 4;
constexpr double CLOCK_ICON = 22;
constexpr double CLOCK_FPS = 30;
constexpr double TRAINING_SECONDS = 0.5;
constexpr double HEADER_FADE_SECONDS = 0.35;
/// The header's count runs a second per level gained, and one and a half more.
constexpr double XP_EXTRA_SECONDS = 1.5;
constexpr double COOLDOWN_GAP = 20;
constexpr double LINES_LEFT = 10;
/// Room kept free at each side of the row of cards, for the corners of their frames.
constexpr double ROW_SIDE = 5;
constexpr std::uint32_t GLOW_COLOUR = 0xFFFFFF;
constexpr double GLOW_BLUR = 2;

bool isStage(const kernel::CombatLocationVO* location) {
    return location && location->kind() == kernel::StageVO::KIND;
}

bool hasSku(const kernel::MonsterList& monsters, const std::string& sku) {
    return std::ranges::any_of(monsters, [&sku](const auto& monster) { return monster->sku() == sku; });
}

std::string titleOf(const std::string& sku) {
    return localized(kernel::MonsterVO::BUNDLE, "title_" + sku);
}

/// A part of the result that tutorials can point at; the screen draws its clone as it draws the part itself.
class ResultPart final : public TutorialLayoutGroup {
public:
    ResultPart(const std::string& highlightId, std::function<Ref<Control>()> drawing)
        : TutorialLayoutGroup(nullptr, nullptr, highlightId), drawing_(std::move(drawing)) {
        setLayout(AnchorLayout{});
        setName(highlightId);
    }

    Ref<Control> createTutorialClone() override {
        auto clone = make<LayoutGroup>(AnchorLayout{});
        clone->place(*drawing_(), centered());
        return clone;
    }

private:
    std::function<Ref<Control>()> drawing_;
};

/// The lines that reward the stage, as against the header, a card or the chest.
bool bringsProgress(const std::string& kind) {
    return kind != "xp" && kind != "monster" && kind != "trainingpoints" && kind != "chest";
}

double locationScale(const kernel::CombatLocationVO& location) {
    return isStage(&location) && !location.locked() ? OPEN_STAGE_SCALE : LOCATION_SCALE;
}

Ref<Control> locationPicture(kernel::CombatLocationVO& location) {
    auto icon = CombatLocationPreviewIcon::of(location);
    icon->setAvoidCallout(true);
    icon->setScale(locationScale(location));
    return icon;
}

/// How much lower than the middle the icon sits: a location drawn above its point on the map comes down as far.
double locationDrop(const kernel::CombatLocationVO& location) {
    if (!location.hasProperties()) return 0;
    const double iconY = location.properties().iconY;
    if (!(iconY < 0)) return 0;
    return -iconY * (locationScale(location) / MAP_ICON_SCALE) * 0.5;
}

}  // namespace

CombatOverScreen::CombatOverScreen() {
    withBack_ = false;
}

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
    tween::to(*backdrop, BACKDROP_SECONDS, {tween::alpha(BACKDROP_ALPHA)});

    setLayout(AnchorLayout{});
    body_ = add<LayoutGroup>({.top = 0, .right = 0, .bottom = BAR_HEIGHT, .left = 0},
                             HorizontalLayout{.verticalAlign = VAlign::Middle});
    left_ = body_->add<LayoutGroup>(
        percent(50, 100),
        VerticalLayout{.gap = 10, .horizontalAlign = HAlign::Center, .verticalAlign = VAlign::Middle});
    linesPart_ = body_->add<LayoutGroup>(
        percent(50), VerticalLayout{.gap = 3, .padding = {.left = LINES_LEFT}, .horizontalAlign = HAlign::Left});
    // Strips wait beyond the right edge before they slide in.
    linesPart_->setClipContent(true);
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
    again_->on(TRIGGERED).add(bind(this, [this] { buttonTapped(onAgain); }));
    againDecorator_ = make<PrimaryDecorator>(*again_);
    againDecorator_->setActive(false);
    buttonBar_->place(*againDecorator_, {});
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

void CombatOverScreen::dispose() {
    if (skipLayer_) skipLayer_->onTouch.remove(bind(this, &CombatOverScreen::tapped));
    for (const auto& step : steps_) {
        if (step.starts) step.starts->kill();
    }
    if (xpCompletion_) xpCompletion_->kill();
    if (xp_) tween::killTweensOf(*xp_);
    shownPerson_ = nullptr;
    tween::killTweensOf(*this);
    waitingProgress_.clear();
    moving_.reset();
    if (timer_) timer_->onComplete.remove(bind(this, &CombatOverScreen::killTimer));
    if (clock_) clock_->setTimer(nullptr);
    if (clockMovie_) display::FrameScheduler::instance().remove(*clockMovie_);
    if (chest_) chest_->on(TRIGGERED).remove(bind(this, &CombatOverScreen::chestTapped));
    for (const auto& part :
         {Ref<DisplayObject>(cardRow_), Ref<DisplayObject>(chestHolder_), Ref<DisplayObject>(cooldown_)}) {
        if (part) tween::killTweensOf(*part);
    }
    for (const auto& card : cards_) {
        if (card->monster()) tween::killTweensOf(*card->monster());
    }
    cards_.clear();
    lines_.clear();
    steps_.clear();
    onChest.dispose();
    if (locationIcon_) tween::killTweensOf(*locationIcon_);
    if (result_ && result_->location) tween::killTweensOf(*result_->location);
    if (chest_) tween::killTweensOf(*chest_);
    if (buttonBar_) tween::killTweensOf(*buttonBar_);
    if (backdrop_) tween::killTweensOf(*backdrop_);
    onAgain.dispose();
    onMap.dispose();
    if (result_) result_->destructor();
    result_ = nullptr;
    slot_ = nullptr;
    locationPart_ = nullptr;
    Screen::dispose();
}

void CombatOverScreen::setResult(kernel::CombatResultVO* result) {
    result_ = result;
    if (staffColumn_) staffColumn_->setVisible(result_ && result_->isEmployeeOrAdmin);
    invalidate(INVALIDATION_FLAG_RESULT);
}

void CombatOverScreen::setSlot(kernel::ChamberSlotVO* slot) {
    slot_ = slot;
    invalidate(INVALIDATION_FLAG_RESULT);
}

void CombatOverScreen::updateUser() {
    Screen::updateUser();
    // The header tells the fight's story: it shows the player as before the fight, never the live person.
    if (xp_) {
        xp_->setPerson(shownPerson_);
        if (!shownPerson_) xp_->setAlpha(0);
    }
    invalidate(INVALIDATION_FLAG_RESULT);
}

bool CombatOverScreen::canBuild() const {
    // A victory's chest slot comes before its result, so the result alone is enough to start.
    return user() && result_ && content_ != Content::Built && linesPart_;
}

void CombatOverScreen::draw() {
    fitLines();
    fitRewardRow();
    Screen::draw();
    if (!isInvalid(INVALIDATION_FLAG_RESULT) || !canBuild()) return;
    build();
    reveal();
}

void CombatOverScreen::fitLines() {
    // A fight that brings many lines makes a column taller than the room above the buttons: it shrinks to fit.
    if (!linesPart_ || !body_) return;
    linesPart_->validate();
    fitCooldownHint();
    const double room = body_->actualHeight();
    const double needed = linesPart_->actualHeight();
    const double scale = room > 0 && needed > room ? room / needed : 1;
    if (scale != linesPart_->scaleX()) linesPart_->setScale(scale);
}

void CombatOverScreen::fitCooldownHint() {
    // Beside the lines, the rest's hint breaks into lines as narrow as the column: at 4:3 the column is narrower than
    // the hint's own width, and its clip cut the hint and the clock above it at the screen's edge.
    if (!cooldownHint_ || !cooldown_ || cooldown_->parent() != linesPart_.get()) return;
    const double room = linesPart_->actualWidth() - LINES_LEFT;
    const double width = room > 0 ? std::min(HINT_WIDTH, room) : HINT_WIDTH;
    if (numbers::same(width, cooldownHint_->width())) return;
    cooldownHint_->setWidth(width);
    linesPart_->validate();
}

void CombatOverScreen::fitRewardRow() {
    // Three cards and the chest are wider than the left half of a 4:3 screen: the row shrinks rather than run off it.
    if (!rewardRow_ || !left_) return;
    rewardRow_->validate();
    const double room = left_->actualWidth() - 2 * ROW_SIDE;
    const double needed = rewardRow_->actualWidth();
    const double scale = room > 0 && needed > room ? room / needed : 1;
    if (scale != rewardRow_->scaleX()) rewardRow_->setScale(scale);
}

void CombatOverScreen::build() {
    const kernel::CombatResultVO& result = *result_;
    // The catchable opponents the player meets for the first time, and those the player had already.
    std::vector<std::string> fresh;
    std::vector<std::string> owned;
    for (const auto& opponent : result.opponents) {
        if (!opponent->isCatchable()) continue;
        const std::string& sku = opponent->sku();
        const bool caughtNow = !result.trainingPoints.contains(sku) && hasSku(result.monsters, sku);
        (!lists::contains(result.userMonsterSkus, sku) || caughtNow ? fresh : owned).push_back(sku);
    }

    if (result.prePerson && xp_) {
        shownPerson_ = result.prePerson;
        xp_->setPerson(shownPerson_);
        if (xp_->alpha() < 1) tween::to(*xp_, HEADER_FADE_SECONDS, {tween::alpha(1)});
    }
    showLocation();
    if (result.won && (!fresh.empty() || !owned.empty())) showCards(fresh, owned);

    const std::string side = user()->person().side().pathAbbr();
    const std::int64_t xp =
        result.prePerson && result.postPerson ? result.prePerson->calculateXpDiff(*result.postPerson) : 0;
    addLine("xp", "hud/icons/icon_" + side + "_xp", "hud/icons_grey/icon_" + side + "_xp",
            kernel::RewardAnimatorInstance::deltaOf(xp), {kernel::StringUtils::formatNumber(static_cast<double>(xp))},
            xp_ ? xp_->level() : nullptr);
    if (result.progressDetails) {
        const auto& details = *result.progressDetails;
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
        const int amount = hasSku(result.monsters, sku) ? 1 : 0;
        addLine("monster", "hud/icons/icon_quorbits", "hud/icons_grey/icon_quorbits", amount, {titleOf(sku)},
                cardOf(sku), sku);
    }
    for (const auto& sku : owned) {
        const auto* change = result.trainingPoints.find(sku);
        const std::int64_t amount = change ? change->gained() : 0;
        if (amount <= 0 && !fresh.empty()) continue;
        addLine("trainingpoints", "hud/icons/icon_engram", "hud/icons_grey/icon_engram",
                kernel::RewardAnimatorInstance::deltaOf(amount),
                {kernel::StringUtils::formatNumber(static_cast<double>(amount)), titleOf(sku)}, cardOf(sku), sku);
    }
    const bool cooldownBeside = result.timer && !isStage(result.location);
    if (result.timer) showCooldown();
    showChest();
    if (cooldownBeside) linesPart_->place(*cooldown_, {});

    const auto* continent = result.location ? result.location->continent() : nullptr;
    map_->setLabel(localized("ui", "buttonLabelMap", {continent ? continent->title() : std::string()}));
    highlightButtons();
}

void CombatOverScreen::showLocation() {
    if (!result_->location) return;
    const Ref<kernel::CombatLocationVO> location = result_->location;
    locationPart_ = left_->add<ResultPart>("COMBAT_OVER_LOCATION", [location] { return locationPicture(*location); });
    locationIcon_ = locationPicture(*location);
    locationIcon_->setAlpha(0);
    locationPart_->place(*locationIcon_, centered(0, locationDrop(*location)));
}

void CombatOverScreen::showCards(const std::vector<std::string>& fresh, const std::vector<std::string>& owned) {
    const kernel::CombatResultVO& result = *result_;
    rewardRow_ = left_->add<LayoutGroup>(HorizontalLayout{.gap = 10, .verticalAlign = VAlign::Middle});
    cardRow_ = rewardRow_->add<LayoutGroup>(HorizontalLayout{.gap = CARD_GAP, .verticalAlign = VAlign::Middle});
    cardRow_->setAlpha(0);
    chestHolder_ = rewardRow_->add<ResultPart>("COMBAT_OVER_CHEST", chestDrawing());
    for (const auto& opponent : result.opponents) {
        const std::string& sku = opponent->sku();
        kernel::MonsterVO* own = nullptr;
        for (const auto& monster : result.monsters) {
            if (monster->sku() == sku) own = monster.get();
        }
        const bool hidden = lists::contains(fresh, sku);
        const bool locked = hidden || lists::contains(owned, sku);
        if (const auto* change = result.trainingPoints.find(sku); change && change->max && *change->max > 0) {
            opponent->setTrainingProgress(double(change->before) / *change->max);
        }
        auto card = make<MonsterCardComponent>(own ? own : opponent.get());
        if (locked) card->modularRarityAtlas = "hud/bkg_grey";
        card->recognizeOwnership = !hidden;
        card->avoidLock = true;
        card->setMonsterHidden(hidden);
        card->setMonsterLocked(locked);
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
    auto frames = assets::Asset::getTextures("hud/movies/clock_00");
    if (!frames.empty()) {
        clockMovie_ = make<display::MovieClip>(std::move(frames), CLOCK_FPS);
        auto holder = row->add<LayoutGroup>(NoLayout{});
        holder->setSize(CLOCK_ICON, CLOCK_ICON);
        clockMovie_->setSize(CLOCK_ICON, CLOCK_ICON);
        holder->addChild(*clockMovie_);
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
    if (!chestHolder_) {
        chestHolder_ = left_->add<ResultPart>("COMBAT_OVER_CHEST", chestDrawing());
    }
    chestHolder_->setSize(CHEST_WIDTH, CHEST_HEIGHT);
    // The holder fades, not the chest: its decorator owns the chest's own tweens.
    chestHolder_->setAlpha(0);
    chestHolder_->setIsEnabled(false);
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
    addLine("chest", "hud/icons/icon_treasure_" + colour, "hud/icons_grey/icon_treasure_" + colour, slot_ ? 1 : 0,
            {localized("ui", "chestRarity_" + std::to_string(rarity.value()))}, slot_ ? chest_.get() : nullptr);
}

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

MonsterCardComponent* CombatOverScreen::cardOf(const std::string& sku) const {
    for (const auto& card : cards_) {
        if (card->name() == sku) return card;
    }
    return nullptr;
}

std::vector<DisplayObject*> CombatOverScreen::fadingParts() const {
    std::vector<DisplayObject*> parts;
    for (auto* part : std::initializer_list<DisplayObject*>{locationIcon_, cardRow_, chestHolder_, cooldown_}) {
        if (part) parts.push_back(part);
    }
    return parts;
}

void CombatOverScreen::planSteps() {
    // The parts fade in together; the step is over when the first of them has faded, in the same frame as the rest.
    steps_.push_back({.animate =
                          [this](double) {
                              const auto parts = fadingParts();
                              if (parts.empty()) return stepOver(0);
                              const Callback<> over = bind(this, [this] { stepOver(0); });
                              for (auto* part : parts) {
                                  tween::to(*part, FADE_SECONDS, {tween::alpha(1)},
                                            {.onComplete = part == parts.front() ? over : Callback<>()});
                              }
                          },
                      .end =
                          [this] {
                              for (auto* part : fadingParts()) {
                                  tween::killTweensOf(*part);
                                  part->setAlpha(1);
                              }
                          }});
    // A line starts after those above it in the column; the cooldown, when it stands there, takes a line's time too.
    const std::vector<std::optional<ProgressMove>> moves = planProgress();
    const auto& children = linesPart_->children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Ref<CombatOverRewardLine> line = dynamic_cast<CombatOverRewardLine*>(children[i].get());
        if (!line) continue;
        const std::size_t index = steps_.size();
        addLineStep(line, double(i) * LINE_SECONDS);
        if (const auto& move = moves[i]) {
            progressMoves_[index] = *move;
            // The monster that the star unlocks shows from the moment the star is gained until it has left.
            if (move->star && !tutorial_ && result_->unlockedMonster.find(move->stars)) {
                progressMoves_[index].unlockStep = steps_.size();
                steps_.push_back({.animate = [](double) {},
                                  .end =
                                      [this, unlock = steps_.size()] {
                                          if (auto* overlay = unlocks_[unlock].get()) overlay->leave();
                                      }});
            }
        }
    }
    // Then the bar rises from below the edge into its place.
    const std::size_t bar = steps_.size();
    steps_.push_back({.start = double(children.size()) * LINE_SECONDS,
                      .animate =
                          [this, bar](double delay) {
                              tween::to(*buttonBar_, BAR_SECONDS,
                                        {tween::alpha(1), tween::y(buttonBar_->y() - BAR_HEIGHT)},
                                        {.delay = delay, .onComplete = bind(this, [this, bar] { stepOver(bar); })});
                          },
                      .end =
                          [this] {
                              tween::killTweensOf(*buttonBar_);
                              buttonBar_->setAlpha(1);
                              buttonBar_->setLayoutData({.right = 0, .bottom = 0, .left = 0});
                          }});
}

void CombatOverScreen::addLineStep(const Ref<CombatOverRewardLine>& line, double start) {
    const std::size_t index = steps_.size();
    line->onDone.add(
        bind(this, [this, index](int, const std::string&, display::DisplayObject*) { lineLanded(index); }));
    steps_.push_back({.start = start,
                      .animate =
                          [this, index, line](double delay) {
                              steps_[index].starts = tween::delayedCall(delay, bind(this, [line] { line->animate(); }));
                          },
                      .end = [this, index] { endLine(index); },
                      .line = line});
}

void CombatOverScreen::stepOver(std::size_t index) {
    if (endStep(index) && allStepsOver()) settle();
}

bool CombatOverScreen::endStep(std::size_t index) {
    if (index >= steps_.size() || steps_[index].over) return false;
    steps_[index].over = true;
    steps_[index].end();
    return true;
}

bool CombatOverScreen::done() const {
    return content_ == Content::Skipped || (content_ == Content::Built && allStepsOver());
}

bool CombatOverScreen::allStepsOver() const {
    return std::ranges::all_of(steps_, &Step::over);
}

void CombatOverScreen::lineLanded(std::size_t index) {
    const CombatOverRewardLine& line = *steps_[index].line;
    const int amount = line.amount();
    const std::string& kind = line.kind();
    auto* target = line.target();
    if (amount <= 0) return stepOver(index);
    // What a reward reached keeps shining.
    if (target) target->setFilter(make<display::GlowFilter>(GLOW_COLOUR, 1, GLOW_BLUR).get());
    auto* card = dynamic_cast<MonsterCardComponent*>(target);
    if (kind == "monster") {
        kernel::SoundManager::instance().playFX("resource_gained_monster", kernel::SoundManager::GUI_GROUP);
    } else if (kind == "trainingpoints") {
        kernel::SoundManager::instance().playFX("resource_gained_trainingBook", kernel::SoundManager::GUI_GROUP);
        if (card) return trainCard(index, *card);
    } else if (kind == "chest") {
        kernel::SoundManager::instance().playFX("resource_gained_chest", kernel::SoundManager::GUI_GROUP);
    } else if (kind == "xp") {
        countXp(index);
        kernel::SoundManager::instance().playFX("resource_gained_xp", kernel::SoundManager::GUI_GROUP);
        return;
    } else if (progressMoves_.contains(index)) {
        waitingProgress_.push_back(index);
        if (!moving_) runProgress();
        return;
    }
    stepOver(index);
}

void CombatOverScreen::endLine(std::size_t index) {
    if (const auto& starts = steps_[index].starts) starts->kill();
    const Ref<CombatOverRewardLine> line = steps_[index].line;
    line->abort();
    if (line->amount() <= 0) return;
    if (line->kind() == "xp") return endXp();
    if (progressMoves_.contains(index)) return endProgress(index);
    reward(*line);
}

void CombatOverScreen::reward(const CombatOverRewardLine& line) {
    auto* card = dynamic_cast<MonsterCardComponent*>(line.target());
    if (line.kind() == "monster") {
        if (!card) return;
        card->modularRarityAtlas = "hud/bkg";
        card->setMonsterHidden(false);
        card->setMonsterLocked(false);
    } else if (line.kind() == "trainingpoints") {
        if (card) endTraining(*card);
    } else if (line.kind() == "chest") {
        if (chestHolder_) chestHolder_->setIsEnabled(true);
        if (chest_) chest_->setSlot(slot_);
        // A chest that found no free chamber slot asks to be tapped.
        if (chestDecorator_ && slot_ && slot_->id() < 0) chestDecorator_->setActive(true);
    }
}

void CombatOverScreen::trainCard(std::size_t index, MonsterCardComponent& card) {
    card.setMonsterLocked(false);
    const auto* change = result_->trainingPoints.find(card.name());
    if (!change || !change->max || *change->max <= 0 || !card.monster()) return stepOver(index);
    const double progress = std::min(1.0, double(change->after) / *change->max);
    tween::to(
        *card.monster(), TRAINING_SECONDS,
        {tween::property<&kernel::MonsterVO::trainingProgress, &kernel::MonsterVO::setTrainingProgress>(progress)},
        {.onComplete = bind(this, [this, index] { stepOver(index); })});
}

void CombatOverScreen::endTraining(MonsterCardComponent& card) {
    card.setMonsterLocked(false);
    showTrained(card);
}

void CombatOverScreen::showTrained(MonsterCardComponent& card) {
    const auto* change = result_->trainingPoints.find(card.name());
    auto* monster = card.monster();
    if (!change || !change->max || *change->max <= 0 || !monster) return;
    tween::killTweensOf(*monster);
    monster->setTrainingProgress(std::min(1.0, double(change->after) / *change->max));
}

void CombatOverScreen::countXp(std::size_t index) {
    if (!xp_ || !shownPerson_ || !result_->postPerson) return stepOver(index);
    const auto gained = static_cast<double>(std::int64_t{result_->postPerson->level()} - shownPerson_->level());
    xpStep_ = index;
    xp_->onFilled.add(bind(this, [this] {
        if (xpStep_) stepOver(*xpStep_);
    }));
    xp_->initRewardAnimation(kernel::AnimatedRewardE::USER_PROGRESS);
    shownPerson_->setXp(result_->postPerson->xp());
    shownPerson_->setLevel(result_->postPerson->level());
    xp_->startRewardAnimation(0);
    // The count unfreezes the header a while after the bar has filled, also when the reveal is over by then.
    xpCompletion_ = tween::delayedCall(gained + XP_EXTRA_SECONDS, bind(this, [this] {
                                           if (xp_) xp_->completeRewardAnimation(false);
                                       }));
    if (!xp_->isFilling()) stepOver(index);
}

void CombatOverScreen::endXp() {
    if (!xp_ || !shownPerson_ || !result_->postPerson) return;
    shownPerson_->setXp(result_->postPerson->xp());
    shownPerson_->setLevel(result_->postPerson->level());
    // A header that still fills, or has not begun to, stands at its end at once, forced, rather than fill on under
    // buttons that take taps; one that has filled keeps its completion to come.
    if (!xpCompletion_ || xp_->isFilling()) {
        if (xpCompletion_) xpCompletion_->kill();
        xp_->completeRewardAnimation(true);
    }
}

std::vector<std::optional<CombatOverScreen::ProgressMove>> CombatOverScreen::planProgress() const {
    const auto& children = linesPart_->children();
    std::vector<std::optional<ProgressMove>> moves(children.size());
    auto* stage = dynamic_cast<kernel::StageVO*>(result_->location.get());
    if (!stage) return moves;
    const auto* after = dynamic_cast<kernel::StageVO*>(result_->original.get());
    int stars = stage->stars();
    int progress = stage->starProgress();
    for (std::size_t i = 0; i < children.size(); ++i) {
        const auto* line = dynamic_cast<const CombatOverRewardLine*>(children[i].get());
        if (!line || line->amount() <= 0 || !bringsProgress(line->kind())) continue;
        int target = progress + line->amount();
        // The progress cannot pass what the stage really has once the copy holds all its stars.
        if (after && stars == after->stars()) target = std::min(target, after->starProgress());
        ProgressMove move{.border = stage->getStarProgressBorder(stars), .stars = stars, .progress = target};
        // At most one star for each amount.
        if (target > move.border) {
            move.star = true;
            move.stars = ++stars;
            move.progress = target - move.border;
        }
        progress = move.progress;
        moves[i] = move;
    }
    return moves;
}

void CombatOverScreen::runProgress() {
    auto* stage = dynamic_cast<kernel::StageVO*>(result_->location.get());
    if (!stage || waitingProgress_.empty()) return;
    const std::size_t index = waitingProgress_.front();
    waitingProgress_.pop_front();
    moving_ = index;
    const ProgressMove& move = progressMoves_.at(index);
    const int amount = steps_[index].line->amount();
    kernel::SoundManager::instance().playFX("combat_over_stage_xp_gain", kernel::SoundManager::GUI_GROUP);
    const Callback<> moved = bind(this, [this, index] { progressMoved(index); });
    if (!move.star) return moveProgress(move.progress, LINE_SECONDS, moved);
    const double toBorder = double(move.border - stage->starProgress()) / amount * LINE_SECONDS;
    moveProgress(move.border, toBorder, bind(this, [this, index, toBorder, moved] {
                     gainStar(index);
                     moveProgress(progressMoves_.at(index).progress, LINE_SECONDS - toBorder, moved);
                 }));
}

void CombatOverScreen::progressMoved(std::size_t index) {
    moving_.reset();
    stepOver(index);
    runProgress();
}

void CombatOverScreen::moveProgress(double to, double seconds, const Callback<>& then) {
    tween::to(*this, seconds,
              {tween::property<&CombatOverScreen::shownProgress, &CombatOverScreen::setShownProgress>(to)},
              {.onComplete = then});
}

void CombatOverScreen::gainStar(std::size_t index) {
    auto* stage = dynamic_cast<kernel::StageVO*>(result_->location.get());
    if (!stage) return;
    kernel::SoundManager::instance().playFX("combat_over_stage_star_gain", kernel::SoundManager::GUI_GROUP);
    stage->setStars(stage->stars() + 1);
    stage->setStarProgress(0);
    if (const auto unlock = progressMoves_.at(index).unlockStep) showUnlock(*stage, *unlock);
}

void CombatOverScreen::endProgress(std::size_t index) {
    std::erase(waitingProgress_, index);
    if (moving_ == index) {
        tween::killTweensOf(*this);
        moving_.reset();
    }
    if (auto* stage = dynamic_cast<kernel::StageVO*>(result_->location.get())) {
        const ProgressMove& move = progressMoves_.at(index);
        stage->setStars(move.stars);
        stage->setStarProgress(move.progress);
    }
}

void CombatOverScreen::showUnlock(kernel::StageVO& stage, std::size_t step) {
    const auto* monster = result_->unlockedMonster.find(stage.stars());
    auto* layer = overlayLayer();
    if (!monster || !*monster || !layer) return stepOver(step);
    const auto overlay = make<StageMonsterUnlockOverlayAnimation>(*layer, stage, **monster);
    overlay->onGone.add(bind(this, [this, step] { stepOver(step); }));
    unlocks_[step] = overlay;
}

display::Container* CombatOverScreen::overlayLayer() const {
    for (auto* above = parent(); above; above = above->parent()) {
        if (auto* layers = dynamic_cast<DisplayLayers*>(above)) return &layers->interactionLayer();
    }
    return nullptr;
}

double CombatOverScreen::shownProgress() const {
    const auto* stage = dynamic_cast<kernel::StageVO*>(result_ ? result_->location.get() : nullptr);
    return stage ? stage->starProgress() : 0;
}

void CombatOverScreen::setShownProgress(double progress) {
    // The stage counts whole points only.
    if (auto* stage = dynamic_cast<kernel::StageVO*>(result_ ? result_->location.get() : nullptr))
        stage->setStarProgress(numbers::toInt32(progress));
}

void CombatOverScreen::killTimer() {
    if (timer_) timer_->onComplete.remove(bind(this, &CombatOverScreen::killTimer));
    if (!cooldown_) return;
    const Ref<LayoutGroup> block = cooldown_;
    tween::to(*block, FADE_SECONDS, {tween::alpha(0)}, {.onComplete = bind(this, [block] {
                                                            if (block->parent()) block->removeFromParent();
                                                        })});
}

void CombatOverScreen::disableChest() {
    if (!chest_ || !chestDecorator_ || !chestHolder_) return;
    chest_->on(TRIGGERED).remove(bind(this, &CombatOverScreen::chestTapped));
    chestHolder_->removeChildren();
    chestDecorator_ = nullptr;
    chest_->setScale(1);
    chest_->setPosition(0, 0);
    chestHolder_->place(*chest_, centered());
    highlightButtons();
}

void CombatOverScreen::addLine(const std::string& kind, const std::string& icon, const std::string& greyIcon,
                               int amount, const kernel::TextParameters& parameters, display::DisplayObject* target,
                               const std::string& sku) {
    auto line = make<CombatOverRewardLine>(kind, parameters, icon, greyIcon, amount, target);
    line->setName("COMBAT_REWARD_" + kind + (sku.empty() ? "" : "_" + sku));
    linesPart_->place(*line, percent(100));
    lines_.push_back(line);
}

void CombatOverScreen::reveal() {
    const bool skipped = std::exchange(content_, Content::Built) == Content::Skipped;
    planSteps();
    // A skip that came before the content skips the reveal as soon as the content is there.
    if (skipped) return skip();
    for (Step& step : steps_) step.animate(step.start);
}

void CombatOverScreen::settle() {
    // A tap meant to skip a count that still runs under risen buttons would start what the button under it does: the
    // skip layer keeps them out of reach until every step is over.
    if (skipLayer_ && skipLayer_->parent()) skipLayer_->removeFromParent();
    // Tutorials point at the parts only once they stand where they stay, and measure the buttons again.
    validate();
    for (auto* part : {locationPart_.get(), chestHolder_.get()}) {
        if (auto* tutorialPart = dynamic_cast<TutorialLayoutGroup*>(part))
            TutorialComponents::instance().addComponent(*tutorialPart);
    }
    again_->announceAppearance();
    map_->announceAppearance();
}

std::function<Ref<Control>()> CombatOverScreen::chestDrawing() {
    const Weak<CombatOverScreen> screen(this);
    return [screen]() -> Ref<Control> { return screen ? screen->drawChest() : Ref<Control>(make<LayoutGroup>()); };
}

Ref<Control> CombatOverScreen::drawChest() {
    auto chest = make<ChamberSlotComponent>(slot_.get());
    chest->paddingBottom = CHEST_PADDING_BOTTOM;
    chest->setSize(CHEST_WIDTH, CHEST_HEIGHT);
    return chest;
}

void CombatOverScreen::abortAnimations() {
    if (done()) return;
    if (content_ == Content::Waiting) {
        content_ = Content::Skipped;
        return;
    }
    skip();
}

void CombatOverScreen::skip() {
    // What the tap found of the looks that a skip keeps.
    struct Look {
        bool hidden;
        bool locked;
        std::string frame;
    };
    std::vector<Look> looks;
    for (const auto& card : cards_) {
        looks.push_back({card->monsterHidden(), card->monsterLocked(), card->modularRarityAtlas});
    }
    const bool chestPulsed = chestHighlighted();
    for (std::size_t index = 0; index < steps_.size(); ++index) endStep(index);

    // Where a skip ends otherwise than the whole reveal. No line lands, so nothing lights up and nothing sounds.
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        MonsterCardComponent& card = *cards_[i];
        // A card keeps its frame: the colours of a catch come with watching it land.
        card.modularRarityAtlas = looks[i].frame;
        // The cards of the monsters that the fight added or trained show free, whether or not their line had come;
        // the others stay as the tap found them.
        const bool freed = hasSku(result_->monsters, card.name());
        card.setMonsterHidden(!freed && looks[i].hidden);
        card.setMonsterLocked(!freed && looks[i].locked);
        // Every card with a training record shows where the fight took it, with a line of its own or without.
        showTrained(card);
    }
    // A chest pulses only once the player has seen it arrive; its holder takes part also without a chest.
    if (chestDecorator_) chestDecorator_->setActive(chestPulsed);
    if (chestHolder_) chestHolder_->setIsEnabled(true);
    // The location shows itself as the fight left it, rather than as far as the lines had taken it.
    const auto& after = result_->original;
    if (auto* icon = dynamic_cast<CombatLocationPreviewIcon*>(locationIcon_.get());
        icon && after && result_->location && after->kind() == result_->location->kind()) {
        icon->setCombatLocation(after.get());
    }
    settle();
}

void CombatOverScreen::chestTapped() {
    onChest.execute();
}

void CombatOverScreen::tapped(TouchEvent& event) {
    if (done() || tutorial_ || content_ != Content::Built) return;
    if (skipLayer_ && event.touch(*skipLayer_, TouchPhase::Ended)) abortAnimations();
}

void CombatOverScreen::buttonTapped(Signal<>& signal) {
    if (!done()) return;
    again_->setTouchable(false);
    map_->setTouchable(false);
    signal.execute();
}

void CombatOverScreen::reenableTouch() {
    if (again_) again_->setTouchable(true);
    if (map_) map_->setTouchable(true);
}

}  // namespace gui
