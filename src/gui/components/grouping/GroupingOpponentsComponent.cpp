/*
 * Lays out up to four opponent cards in one panel and draws the lines that lead from them to the
 * panel's left edge. New entries pass through update, which gives each a layout key and fills the
 * card list; the lines wait for the first draw with a real size. The tables of places, line starts
 * and targets share that key, so a card, its line and its unlock animation agree on where it
 * stands. When a fight starts with several possible teams, a chain of delayed calls lights the
 * lines in turn, until the mark has been switched off and the lit card belongs to the drawn team.
 */
#include "gui/components/grouping/GroupingOpponentsComponent.h"

#include "assets/Asset.h"
#include "gui/components/core/Callout.h"
#include "gui/components/core/LayerList.h"
#include "gui/components/core/LayoutGroupCallout.h"
#include "gui/components/decorators/PushDecorator.h"
#include "gui/components/grouping/GroupingOpponentEntry.h"
#include "gui/components/grouping/GroupingOpponentMonsterProvider.h"
#include "gui/components/grouping/PanelBackdrop.h"
#include "gui/components/lines/NetMap.h"
#include "gui/components/monster/unlock/LocationMonsterUnlockAnimation.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/world/ContinentVO.h"
#include "kernel/vo/world/StageVO.h"
#include "platform/runtime/EventLoop.h"
#include "platform/tween/Tween.h"

namespace gui {
namespace {

// The two margins differ, so the middle of the card list lies (45 - 40) / 2 = 2.5 below the middle
// of the panel. prepareUnlockAnimation adds the same 2.5; a change here moves both.
constexpr double LIST_TOP = 45;
constexpr double LIST_BOTTOM = 40;
// Right of the panel's middle, between the left column of a four-card layout at -15 and its right
// column at 65. The lines of the right column come down here, clear of the cards on either side.
constexpr double BACK_SHIFT = 15;
constexpr double JUNCTION_SHARE = 0.45;
constexpr double EDGE_X = 2;
constexpr double CALLOUT_WIDTH = 150;
/// Room between the location icon and a question mark moved clear of it.
constexpr double MARK_GAP = 2;

// The index counts from zero: the third of four cards is "2~4".
std::string keyOf(int index, int count) {
    return std::to_string(index) + "~" + std::to_string(count);
}

// Lines count from one, unlike layout keys: the card with index 0 has the line "slot1".
std::string lineOf(int k) {
    return "slot" + std::to_string(k);
}

}  // namespace

// Holds a place for each index of one to four cards. The lookups use at(), which throws on an
// unknown key, so callers limit the count to MAX_ENTRIES first; a higher limit needs new rows in
// all three tables.
const std::map<std::string, Point>& GroupingOpponentsComponent::positions() {
    static const std::map<std::string, Point> table{
        {"0~1", {0, 0}},   {"0~2", {0, -40}},   {"1~2", {0, 45}},   {"0~3", {-10, 0}},  {"1~3", {60, -40}},
        {"2~3", {60, 45}}, {"0~4", {-15, -48}}, {"1~4", {-15, 42}}, {"2~4", {65, -48}}, {"3~4", {65, 42}},
    };
    return table;
}

const std::map<std::string, double>& GroupingOpponentsComponent::offsets() {
    static const std::map<std::string, double> table{{"0~1", 0}, {"0~2", 0}, {"1~2", 0}, {"0~3", 0}, {"1~3", -5},
                                                     {"2~3", 5}, {"0~4", 0}, {"1~4", 0}, {"2~4", 0}, {"3~4", 0}};
    return table;
}

// With two or more cards the heights differ within a layout, so that lines running to the edge
// side by side do not cover each other: four cards end at -10, 10, -3 and 3.
const std::map<std::string, double>& GroupingOpponentsComponent::targets() {
    static const std::map<std::string, double> table{{"0~1", 0},  {"0~2", -5},  {"1~2", 5},  {"0~3", 0},  {"1~3", -10},
                                                     {"2~3", 10}, {"0~4", -10}, {"1~4", 10}, {"2~4", -3}, {"3~4", 3}};
    return table;
}

GroupingOpponentsComponent::GroupingOpponentsComponent(kernel::CombatLocationVO& location)
    : LayoutGroupLocaled(AnchorLayout{}), location_(&location) {
    setClipContent(true);
}

// Monsters may have been set before the list existed, in which case their update returned at once.
// The update at the end makes up for it, so it has to follow the creation of the list, the net and
// the mark.
void GroupingOpponentsComponent::initialize() {
    LayoutGroupLocaled::initialize();
    auto backdrop = addPanelBackdrop(*this, {.top = 0, .bottom = 0, .left = 0}, "hud/bkg/background_e");
    background_ = backdrop.background;
    vignette_ = backdrop.vignette;
    net_ = backdrop.net;
    list_ = make<LayerList>(&LayerList::provide<GroupingOpponentMonsterProvider>,
                            GroupingOpponentMonsterProvider::LAYERS, AnchorLayout{});
    list_->setScale(LIST_SCALE);
    place(*list_, {.top = LIST_TOP, .right = 0, .bottom = LIST_BOTTOM, .left = 0});
    list_->onTriggerComponent.add(bind(this, &GroupingOpponentsComponent::cardTapped));
    questionMark_ = make<LayoutGroupCallout>(AnchorLayout{});
    questionMark_->setSize(15, 23);
    questionMark_->add<AtlasImageLoader>(fill(), "hud/icons/questionmark_glow");
    questionMark_->setCallout(localized("callouts", "opponentStageTeamMonsterSelection"));
    questionMark_->setVisible(false);
    placeQuestionMark(0);
    update();
}

// The signals are emptied before the running unlock is taken down, so no listener hears from a
// panel that is going away. unlockEnded copes with there being no animation.
void GroupingOpponentsComponent::dispose() {
    if (list_) list_->onTriggerComponent.removeAll();
    onData.removeAll();
    onMonster.removeAll();
    onUnlockStart.removeAll();
    onUnlockComplete.removeAll();
    unlockEnded();
    unlockEntry_ = nullptr;
    monsters_.reset();
    LayoutGroupLocaled::dispose();
}

void GroupingOpponentsComponent::setMonsters(std::vector<Ref<GroupingOpponentEntry>> monsters) {
    monsters_ = std::move(monsters);
    update();
}

// Does nothing until both the list and the monsters are there. Run again, it gives out the layout
// keys anew, since a key depends on the number of cards as well as on the index.
void GroupingOpponentsComponent::update() {
    if (!list_ || !monsters_) return;
    // The tables have places for four cards; more are left out, and the fight's draw does not change.
    const int count = std::min(lists::count(*monsters_), MAX_ENTRIES);
    // The last monster with a side decides the backdrop's colour. When none has one, the backdrop
    // and the net keep what they had.
    std::optional<kernel::UserSideE> side;
    std::vector<Ref<Object>> data;
    for (int index = 0; index < count; ++index) {
        auto& entry = *(*monsters_)[index];
        // Written into the shared entry before setData, because the card's provider finds its
        // place by this key.
        entry.layout = keyOf(index, count);
        if (entry.monster && entry.monster->hasSide()) side = entry.monster->side();
        // Only noted here; the animation is made after the lines are laid. When several entries
        // are marked, the last one is kept.
        if (entry.unlock) {
            unlockEntry_ = (*monsters_)[index];
            unlockLayout_ = entry.layout;
        }
        data.push_back((*monsters_)[index]);
    }
    list_->setData(std::move(data));
    if (side) {
        background_->setTextureName("hud/bkg/background_" + side->pathAbbr());
        net_->setSide(side);
    }
    // The panel may have no size yet, so the lines are left to the next draw that has one.
    linesDirty_ = true;
    invalidate(Invalid::Data);
    onData.execute();
}

void GroupingOpponentsComponent::draw() {
    LayoutGroupLocaled::draw();
    // The flag is cleared first and set again by update alone, so a mere change of size does not
    // lay the lines again. The owner must therefore have scaled the panel before this draw.
    if (linesDirty_ && actualWidth() > 0 && actualHeight() > 0) {
        linesDirty_ = false;
        redrawLines();
        prepareUnlockAnimation();
    }
    if (const auto* texture = background_ ? background_->source() : nullptr; texture && texture->width() > 0) {
        // Rounds up to whole widths of the texture: a panel of 250 with a texture of 100 gets 300,
        // and the panel's clipping cuts off the rest.
        background_->setWidth(std::ceil(actualWidth() / texture->width()) * texture->width());
        // Twice as wide as the panel, so that the vignette's middle falls on the panel's left
        // edge.
        vignette_->setLayoutData({.top = 0, .right = 0, .bottom = 0, .left = -actualWidth()});
    }
}

// With the mark, the lines meet at a junction and one line, "all", goes on to the edge; without
// it, each runs to the edge by itself. Example with the mark, two cards and a panel of 200 by 300:
// the middle is (100, 150) and the junction (round(100 * 0.45), 150) = (45, 150), so the first
// card's line goes (100, 110), (45, 110), (45, 150).
void GroupingOpponentsComponent::redrawLines() {
    net_->clear();
    rouletteLines_.clear();
    const int n = std::min(lists::count(*monsters_), MAX_ENTRIES);
    if (n == 0) {
        questionMark_->setVisible(false);
        return;
    }
    const double cx = numbers::round(actualWidth() * 0.5);
    const double cy = numbers::round(actualHeight() * 0.5);
    const Point junction{numbers::round((cx + positions().at(keyOf(0, n)).x) * JUNCTION_SHARE), cy};
    const Point back{cx + BACK_SHIFT, cy};
    for (int k = 1; k <= n; ++k) {
        const auto& entry = *(*monsters_)[k - 1];
        const std::string key = keyOf(k - 1, n);
        const Point p = positions().at(key);
        const Point start{cx + p.x, cy + p.y + offsets().at(key)};
        // Only the third and fourth of four cards. Three cards also have two at x = 60, but those
        // lines can run straight left to the junction's column, as the first card stands at mid
        // height.
        const bool rightHand = n > 3 && p.x > 0;
        if (showMark_) {
            if (p.y == 0) {
                net_->addPoints(lineOf(k), {start, junction});
            } else if (rightHand) {
                net_->addPoints(lineOf(k), {start, {back.x, start.y}, back});
                if (!entry.hidden) net_->setHighlight("back", true);
            } else {
                net_->addPoints(lineOf(k), {start, {junction.x, start.y}, junction});
            }
        } else {
            const Point target{EDGE_X, cy + targets().at(key)};
            if (p.y == 0) {
                net_->addPoints(lineOf(k), {start, target});
            } else if (rightHand) {
                net_->addPoints(lineOf(k), {start, {back.x, start.y}, {back.x, target.y}, target});
            } else {
                net_->addPoints(lineOf(k), {start, {junction.x, start.y}, {junction.x, target.y}, target});
            }
        }
        // A hidden card keeps an unlit line and never enters the roulette, which walks
        // rouletteLines_ alone.
        if (entry.hidden) continue;
        rouletteLines_.push_back(k);
        net_->setHighlight(lineOf(k), true);
    }
    if (showMark_) {
        if (n > 3) net_->addPoints("back", {back, junction});
        net_->addPoints("all", {{EDGE_X, cy}, junction});
        net_->setHighlight("all", availableTeams_ == 1);
    }
    placeQuestionMark(junction.x - cx);
    applyMarkRules();
}

// The offset counts from the panel's middle. The mark leaves the old decorator before that is
// removed, so that it is not taken along and can be wrapped again.
void GroupingOpponentsComponent::placeQuestionMark(double offsetX) {
    junctionOffset_ = offsetX;
    if (questionDecorator_) {
        questionMark_->removeFromParent();
        questionDecorator_->removeFromParent(true);
    }
    questionDecorator_ = make<PushDecorator>(*questionMark_);
    place(*questionDecorator_, centered(markOffset(), 0));
}

// Turns the clearance, measured from the panel's left edge, into an offset from its middle, and
// takes whichever lies further right. In a panel of 200 with the junction at -55, a clearance of
// 40 gives 40 + 2 + 7.5 - 100 = -50.5 and moves the mark; a clearance of 30 gives -60.5 and leaves
// it at the junction.
double GroupingOpponentsComponent::markOffset() const {
    if (!controls::isSet(markClearance_) || !questionMark_) return junctionOffset_;
    const double clear = markClearance_ + MARK_GAP + questionMark_->width() / 2 - actualWidth() / 2;
    return std::max(junctionOffset_, clear);
}

void GroupingOpponentsComponent::setMarkClearance(double left) {
    if (left == markClearance_) return;
    markClearance_ = left;
    if (questionDecorator_) questionDecorator_->setLayoutData(centered(markOffset(), 0));
}

DisplayObject* GroupingOpponentsComponent::questionMark() const {
    return questionMark_;
}

bool GroupingOpponentsComponent::questionMarkShown() const {
    return questionMark_ && questionMark_->visible();
}

// While the roulette runs it governs the mark and the lines itself, so changes from outside must
// not touch them. The line "all" exists only if the lines were last laid with the mark, hence the
// test.
void GroupingOpponentsComponent::applyMarkRules() {
    if (rouletteRunning_ || !questionMark_) return;
    questionMark_->setVisible(showMark_ && availableTeams_ > 1 && monsters_ && !monsters_->empty());
    if (net_ && net_->line("all")) net_->setHighlight("all", !showMark_ || availableTeams_ == 1);
}

// The lines keep the course they have. During a roulette, switching the mark off is what allows
// rouletteStep to stop.
void GroupingOpponentsComponent::setShowMark(bool show) {
    showMark_ = show;
    applyMarkRules();
}

void GroupingOpponentsComponent::setAvailableTeams(int teams) {
    availableTeams_ = teams;
    applyMarkRules();
}

void GroupingOpponentsComponent::prepareUnlockAnimation() {
    // One unlock plays at a time; entries that arrive while it runs wait for none of their own.
    if (!unlockEntry_ || !list_ || unlockAnimation_) return;
    // Taken out before the monster is checked, so an entry without one is dropped rather than
    // tried at each later call.
    const auto entry = std::exchange(unlockEntry_, nullptr);
    if (!entry->monster) return;
    unlockAnimation_ = make<LocationMonsterUnlockAnimation>(*entry->monster, static_cast<unsigned>(entry->stars));
    unlockAnimation_->setScale(LIST_SCALE);
    unlockAnimation_->setTouchable(false);
    unlockAnimation_->onPeak.add(bind(this, &GroupingOpponentsComponent::unlockPeak));
    unlockAnimation_->onComplete.add(bind(this, &GroupingOpponentsComponent::unlockEnded));
    // The card list fills the panel between its top and bottom margins, with each card placed from its centre.
    const Point at = positions().at(unlockLayout_);
    place(*unlockAnimation_, centered(at.x, at.y + (LIST_TOP - LIST_BOTTOM) / 2));
    unlockAnimation_->setVisible(false);
}

// Prepares first, in case no draw has done so since the entry came. Later calls do not restart an
// animation that is already running.
void GroupingOpponentsComponent::checkUnlockAnimation() {
    prepareUnlockAnimation();
    if (!unlockAnimation_ || unlockStarted_) return;
    unlockStarted_ = true;
    unlockAnimation_->setVisible(true);
    unlockAnimation_->start();
    onUnlockStart.execute();
}

void GroupingOpponentsComponent::unlockPeak() {
    if (!isDisposed()) onUnlockComplete.execute();
}

// Runs from the animation's own onComplete as well as from dispose. The local reference keeps the
// animation alive until its handlers are off and it has left the panel.
void GroupingOpponentsComponent::unlockEnded() {
    const auto animation = std::exchange(unlockAnimation_, nullptr);
    unlockStarted_ = false;
    if (!animation) return;
    animation->onPeak.remove(bind(this, &GroupingOpponentsComponent::unlockPeak));
    animation->onComplete.remove(bind(this, &GroupingOpponentsComponent::unlockEnded));
    animation->removeFromParent(true);
}

// The third and fourth of four cards reach the junction through "back", so that line has to follow
// theirs.
void GroupingOpponentsComponent::toggleLine(int k, bool on) {
    net_->setHighlight(lineOf(k), on);
    if (k > 2) net_->setHighlight("back", on);
}

// Cards stop taking taps in every case. The roulette needs the mark, more than one possible team
// and at least one card that is not hidden.
void GroupingOpponentsComponent::initCombat() {
    if (list_) {
        list_->onTriggerComponent.removeAll();
        list_->setIsEnabled(false);
    }
    if (!showMark_ || availableTeams_ <= 1 || rouletteLines_.empty()) return;
    rouletteRunning_ = true;
    const int n = std::min(lists::count(*monsters_), MAX_ENTRIES);
    for (int k = 1; k <= n; ++k) toggleLine(k, false);
    rouletteStep(0);
}

void GroupingOpponentsComponent::rouletteStep(int index) {
    if (isDisposed() || rouletteLines_.empty()) return;
    const int k = rouletteLines_.at(index);
    const auto& monster = (*monsters_)[k - 1]->monster;
    const bool drawn = combatTeamIDs_ && monster && lists::contains(*combatTeamIDs_, monster->id());
    if (!showMark_ && drawn) {
        questionMark_->setVisible(false);
        net_->setHighlight("all", true);
        rouletteRunning_ = false;
        return;
    }
    // Off before on: going from slot 3 to slot 4, the other order would leave their shared line
    // "back" dark.
    toggleLine(k, false);
    const int next = (index + 1) % lists::count(rouletteLines_);
    toggleLine(rouletteLines_.at(next), true);
    // Purely for show: the fight's own draw is made elsewhere, with its own seed.
    const double delay = ROULETTE_STEP + runtime::random() / 3;
    tween::delayedCall(delay, bind(this, [this, next] { rouletteStep(next); }));
}

// Looks for the most exact text first. For 20 stars needed and 15 owned it tries the endings 20_5,
// 20_x and x_5 and then settles for x_x. A location that is no stage has no stars to count and
// gets 0_0.
std::string GroupingOpponentsComponent::starCalloutKey(const GroupingOpponentEntry& entry) const {
    const auto* stage = dynamic_cast<const kernel::StageVO*>(location_.get());
    if (!stage) return "combatMonsterLockedByStars_0_0";
    const std::string stars = std::to_string(entry.stars);
    const std::string missing = std::to_string(entry.stars - stage->stars());
    for (const auto& [first, second] :
         std::vector<std::pair<std::string, std::string>>{{stars, missing}, {stars, "x"}, {"x", missing}}) {
        const std::string key = "combatMonsterLockedByStars_" + first + "_" + second;
        if (kernel::ResourceManager::getInstance().hasProperty("callouts", key)) return key;
    }
    return "combatMonsterLockedByStars_x_x";
}

// A hidden card explains its stars and a card without its monster file asks for the download; only
// a card past both tests raises onMonster. Hidden comes first, so a locked opponent never asks for
// a download.
void GroupingOpponentsComponent::cardTapped(Object* vo, DisplayObject* part) {
    auto* entry = dynamic_cast<GroupingOpponentEntry*>(vo);
    if (!entry || !entry->monster || !part) return;
    if (entry->hidden) {
        const auto* stage = dynamic_cast<const kernel::StageVO*>(location_.get());
        const int missing = stage ? entry->stars - stage->stars() : 0;
        const std::string text = localizedCount(
            "callouts", starCalloutKey(*entry), entry->stars,
            {std::to_string(entry->stars), std::to_string(missing), location_->title(), entry->monster->title()});
        Callout::showText(text, CALLOUT_WIDTH, *part, CalloutPositions::Horizontal);
        return;
    }
    if (!assets::Asset::provider().hasKey("xml/monsters/" + entry->monster->sku() + ".xml")) {
        const std::string continent = location_->continent() ? location_->continent()->title() : std::string();
        const std::string text = localized("callouts", "downloadRequiredForMonster",
                                           {continent, location_->title(), entry->monster->title()});
        Callout::showText(text, CALLOUT_WIDTH, *part, CalloutPositions::Horizontal);
        return;
    }
    onMonster.execute(entry->monster);
}

}  // namespace gui
