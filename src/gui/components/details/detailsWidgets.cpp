/*
 * Shows a monster's level, name and training points, and turns touches on its picture into taps.
 * The three text views store what their setters receive and then refresh, and a refresh copes with
 * labels that are not built yet, so setters may run before or after initialization. In the level
 * bar and the points box a reward animation switches refreshing off, so that the old numbers stay
 * until the reward moves on. The picture's touch area holds no text; it follows one finger at a
 * time and reports a short tap through its own signal.
 */
#include "gui/components/details/detailsWidgets.h"

#include <cmath>

#include "gui/components/common/ProgressBarComponent.h"
#include "gui/components/decorators/PushDecorator.h"
#include "kernel/utils/StringUtils.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "platform/display/Quad.h"
#include "platform/tween/Tween.h"

namespace gui {
namespace {

constexpr double LEVEL_LIFT = 1;
constexpr double NAME_GAP = 3;
constexpr double NAME_SHIFT = 9;
/// What the plate's rounded ends leave free of the name row.
constexpr double PLATE_END = 2;
constexpr double ICON_LIFT = 5;
constexpr double STRIP_HEIGHT = 8;
constexpr double STRIP_INSET = 2;

}  // namespace

// The level bar.

MonsterDetailsLevelComponent::MonsterDetailsLevelComponent() : LayoutGroupCallout(AnchorLayout{}) {}

void MonsterDetailsLevelComponent::initialize() {
    LayoutGroupCallout::initialize();
    bar_ = add<ProgressBarComponent>(fill(), false, false);
    bar_->setLabelEnabled(false);
    bar_->setStyle("tp");
    // Training progress goes to the bar unscaled, so with a maximum of 1 a progress of 0.25 fills
    // a quarter of it.
    bar_->setMax(1);
    bar_->setCurrent(1);
    level_ = add<Label>(centered(0, -LEVEL_LIFT), "small_bold");
    // A monster set before this point found neither bar nor label; this call fills them in.
    refresh();
}

void MonsterDetailsLevelComponent::dispose() {
    // Goes first, because the watch can only be taken off while monster_ still points to the
    // monster.
    setMonster(nullptr);
    bar_ = nullptr;
    level_ = nullptr;
    LayoutGroupCallout::dispose();
}

// The order matters: the first watch call acts on the old monster, the second on the new one. With
// null, both the second watch and the refresh return at once, so the last text and callout stay as
// they were.
void MonsterDetailsLevelComponent::setMonster(kernel::MonsterVO* monster) {
    watch(false);
    monster_ = monster;
    watch(true);
    refresh();
}

void MonsterDetailsLevelComponent::watch(bool watching) {
    if (!monster_) return;
    monster_->radio.watch(bind(this, &MonsterDetailsLevelComponent::refresh), watching);
}

void MonsterDetailsLevelComponent::refresh() {
    // Changes that arrive during a reward are dropped here, not queued. completeRewardAnimation
    // makes up for them by reading the monster's values afresh.
    if (!updatesEnabled_ || !monster_) return;
    const double progress = monster_->trainingProgress();
    // A progress that is not a number, as zero divided by zero gives, shows as an empty bar.
    if (bar_) bar_->setCurrent(std::isnan(progress) ? 0 : progress);
    if (level_) level_->setText(localized("ui", "level", {monster_->shownLevel()}));
    setCallout(localized("callouts", "monsterLevel", {monster_->title(), monster_->shownLevel()}));
}

void MonsterDetailsLevelComponent::initRewardAnimation(kernel::AnimatedRewardE) {
    updatesEnabled_ = false;
}

void MonsterDetailsLevelComponent::completeRewardAnimation(bool) {
    // The flag must be set before the refresh, which would otherwise return without doing
    // anything.
    updatesEnabled_ = true;
    refresh();
}

std::string MonsterDetailsLevelComponent::levelText() const {
    return level_ ? level_->text() : std::string();
}

// The name plate.

MonsterDetailsNameComponent::MonsterDetailsNameComponent(kernel::MonsterVO* monster)
    : Localised<TutorialLayoutGroup>(&TutorialLayoutGroup::cloneAs<MonsterDetailsNameComponent, kernel::MonsterVO>,
                                     nullptr, "MONSTER_DETAILS_NAME", monster),
      monster_(monster) {
    // Stays disabled even when a monster is passed in; the first refresh that finds a monster
    // enables the plate.
    setIsEnabled(false);
}

void MonsterDetailsNameComponent::initialize() {
    Localised<TutorialLayoutGroup>::initialize();
    setLayout(AnchorLayout{});
    setHeight(HEIGHT);
    add<AtlasImageLoader>(fill(), "hud/frg/mf_monstername_label", SCALED);
    auto row =
        add<LayoutGroup>(centered(NAME_SHIFT, 0), HorizontalLayout{.gap = NAME_GAP, .verticalAlign = VAlign::Middle});
    name_ = row->add<Label>("large_bold");
    info_ = make<LayoutGroupCallout>(AnchorLayout{});
    info_->calloutDirections = CalloutPositions::Vertical;
    info_->add<AtlasImageLoader>(fill(), "hud/icons/questionmark_glow");
    info_->setSize(14, 14);
    // The decorator wraps the icon in the row, while info_ keeps pointing to the icon itself,
    // whose callout refresh sets.
    row->addChild(*make<PushDecorator>(*info_));
    refresh();
}

void MonsterDetailsNameComponent::draw() {
    // The name is fitted before the base class draws, so that the drawing starts from the final
    // scale.
    fitName();
    Localised<TutorialLayoutGroup>::draw();
}

void MonsterDetailsNameComponent::fitName() {
    // A long name shrinks rather than push the info icon past the plate's end, where the card cuts it off. The row
    // stands shifted to the right, so each side keeps that shift free.
    if (!name_ || !info_ || !(actualWidth() > 0)) return;
    // An earlier call may have shrunk the name. Without this reset the width below would be the
    // shrunken one, not the natural one.
    name_->setScale(1);
    name_->validate();
    // On a plate 120 wide with the icon at 14, the room is 120 - 2 * (9 + 2) - 14 - 3 = 81. A name
    // 108 wide then gets the scale 81 / 108 = 0.75, and one of 80 keeps its full size.
    const double room = actualWidth() - 2 * (NAME_SHIFT + PLATE_END) - info_->width() - NAME_GAP;
    const double natural = name_->width();
    // A plate too narrow even for the icon gives a negative room. It counts as zero, since a
    // negative scale would mirror the name.
    if (natural > room && natural > 0) name_->setScale(std::max(0.0, room) / natural);
}

void MonsterDetailsNameComponent::dispose() {
    name_ = nullptr;
    info_ = nullptr;
    monster_ = nullptr;
    Localised<TutorialLayoutGroup>::dispose();
}

void MonsterDetailsNameComponent::setMonster(kernel::MonsterVO* monster) {
    monster_ = monster;
    // Keeps the base class's own reference in step with monster_, as the constructor does by
    // passing the monster to both.
    vo = monster;
    refresh();
}

void MonsterDetailsNameComponent::refresh() {
    // Without a monster nothing is cleared: texts and enabled state stay as the last monster left
    // them.
    if (!monster_) return;
    if (name_) name_->setText(monster_->title());
    if (info_) info_->setCallout(monster_->description());
    setIsEnabled(true);
}

std::string MonsterDetailsNameComponent::nameText() const {
    return name_ ? name_->text() : std::string();
}

std::string MonsterDetailsNameComponent::infoCallout() const {
    return info_ ? info_->callout() : std::string();
}

// The touch area over the picture.

MonsterViewportComponent::MonsterViewportComponent() : MonsterParticles(PARTICLE_SCALE) {
    setHighlightId("MONSTER_DETAILS_MONSTER");
}

void MonsterViewportComponent::initialize() {
    MonsterParticles::initialize();
    // The quad is fully transparent, so it gives the component a background over its area without
    // covering the picture.
    auto clear = make<display::Quad>(1, 1, 0x000000);
    clear->setAlpha(0);
    setBackgroundSkin(clear);
    // The qualified name is needed: this class declares a signal called onTouch too, which hides
    // the inherited one. The inherited signal brings raw touch events, the class's own reports
    // finished taps.
    DisplayObject::onTouch.add(bind(this, &MonsterViewportComponent::followTouch));
}

void MonsterViewportComponent::dispose() {
    // From here on tutorialInteraction does nothing, even if a tutorial still holds this
    // component.
    disposed_ = true;
    DisplayObject::onTouch.remove(bind(this, &MonsterViewportComponent::followTouch));
    onTouch.removeAll();
    onHighlightIdChange.removeAll();
    onAppearanceUpdate.removeAll();
    MonsterParticles::dispose();
}

void MonsterViewportComponent::draw() {
    MonsterParticles::draw();
    announceAppearance();
}

void MonsterViewportComponent::tutorialInteraction() {
    // A tutorial raises the same signal as a real tap, so listeners need no separate path for it.
    if (!disposed_) onTouch.execute();
}

// Follows a single finger. touchId_ is -1 while none is followed; a Began touch sets it, and
// movement beyond the slop, a lost touch or the end of the touch resets it. Other fingers are
// ignored in the meantime.
void MonsterViewportComponent::followTouch(TouchEvent& event) {
    if (touchId_ < 0) {
        const auto* touch = event.touch(*this, TouchPhase::Began);
        if (!touch) return;
        touchId_ = touch->id;
        touchStart_ = touch->position;
        return;
    }
    const auto* touch = event.touchById(touchId_);
    // The followed touch is not part of this event any more. Letting go of it allows the next
    // Began to start a new tap.
    if (!touch) {
        touchId_ = -1;
        return;
    }
    if (touch->phase == TouchPhase::Moved) {
        // Each axis is measured alone, from the start and not from the last position. From (100,
        // 100), a move to (104, 104) is still a tap, while (106, 100) ends it. The finger cannot
        // become a tap again by moving back, since only a new Began is accepted.
        if (std::abs(touch->position.x - touchStart_.x) > TAP_SLOP ||
            std::abs(touch->position.y - touchStart_.y) > TAP_SLOP)
            touchId_ = -1;
        return;
    }
    if (touch->phase == TouchPhase::Ended) {
        // Reset before the signal, so that the next touch starts cleanly whatever the listeners
        // do.
        touchId_ = -1;
        onTouch.execute();
    }
}

// The training points box.

TrainingPointsComponent::TrainingPointsComponent() : LayoutGroupCallout(AnchorLayout{}) {}

void TrainingPointsComponent::initialize() {
    LayoutGroupCallout::initialize();
    add<AtlasImageLoader>({.top = 2.5, .right = -5, .bottom = -2.5, .left = -5}, "hud/bkg/monster_frame_shadow",
                          SCALED);
    add<AtlasImageLoader>(fill(), "hud/bkg/monster_frame", SCALED);
    add<AtlasImageLoader>({.top = 0, .right = 0, .bottom = ICON_LIFT, .left = 0}, "hud/icons/icon_engram", SCALED);
    auto strip = add<AtlasImageLoader>({.right = STRIP_INSET, .bottom = STRIP_INSET, .left = STRIP_INSET},
                                       "hud/frg/mf_monstername_label", SCALED);
    strip->setHeight(STRIP_HEIGHT);
    label_ = add<Label>({.bottom = STRIP_INSET - 1, .centerX = 0}, "small_bold");
    // Set only once the label exists, because refresh uses label_ without a check. Setters called
    // earlier just store their values, which the refresh below then shows.
    initialized_ = true;
    refresh();
}

void TrainingPointsComponent::draw() {
    if (label_) {
        // Measured at full scale, or a count that was shrunk once would be taken for its natural
        // width.
        label_->setScale(1);
        label_->validate();
        const double room = actualWidth() - 2 * STRIP_INSET;
        const double natural = label_->actualWidth();
        // In a box 40 wide the room is 40 - 2 * 2 = 36, so a count 48 wide is scaled to 36 / 48 =
        // 0.75.
        label_->setScale(natural > room && room > 0 ? room / natural : 1);
    }
    LayoutGroupCallout::draw();
}

void TrainingPointsComponent::dispose() {
    // A running count would go on calling countStep on this component after its disposal.
    tween::killTweensOf(*runner_);
    onUpdateCurrent.removeAll();
    label_ = nullptr;
    LayoutGroupCallout::dispose();
}

void TrainingPointsComponent::setCurrent(unsigned current) {
    current_ = current;
    refresh();
}

void TrainingPointsComponent::setMax(unsigned max) {
    max_ = max;
    refresh();
}

void TrainingPointsComponent::setMonsterTitle(std::string title) {
    monsterTitle_ = std::move(title);
    refresh();
}

void TrainingPointsComponent::refresh() {
    if (!updatesEnabled_ || !initialized_) return;
    const unsigned shown = current();
    label_->setText(std::to_string(shown) + "/" + std::to_string(max_));
    invalidate();
    // current() is capped at max_, so this unsigned subtraction cannot wrap. With 150 points
    // stored and 120 needed, the label reads "120/120" and nothing is missing.
    const unsigned missing = max_ - shown;
    // The texts refer to these by position: title, missing, shown, needed, and last the stored
    // number, which may exceed the needed one.
    const kernel::TextParameters parameters{
        monsterTitle_, kernel::StringUtils::formatNumber(missing), kernel::StringUtils::formatNumber(shown),
        kernel::StringUtils::formatNumber(max_), kernel::StringUtils::formatNumber(current_)};
    // Enough points are counted by all that are needed, and missing ones by those still missing.
    if (missing < 1)
        setCallout(localizedCount("callouts", "enoughTrainingPoints", max_, parameters));
    else if (missing == 1)
        setCallout(localized("callouts", "needTrainingPoint", parameters));
    else
        setCallout(localizedCount("callouts", "needTrainingPoints", missing, parameters));
}

// Counts from the stored value to the new total, 80 to 105 for a delta of 25. current_ itself does
// not change here; listeners get the total when the count begins, not when it ends.
void TrainingPointsComponent::startRewardAnimation(int delta) {
    runner_->value = current_;
    const long total = static_cast<long>(current_) + delta;
    tween::to(*runner_, COUNT_SECONDS, {tween::field<&Runner::value>(static_cast<double>(total))},
              {.ease = tween::LINEAR, .onUpdate = bind(this, &TrainingPointsComponent::countStep)});
    onUpdateCurrent.execute(static_cast<int>(total));
}

void TrainingPointsComponent::countStep() {
    if (!label_) return;
    // The tween aims at the uncapped total, so the cap is applied to each step. With 100 needed,
    // the label climbs to "100/100" and stays there while the runner goes on to 105.
    const double counted = std::min(numbers::round(runner_->value), static_cast<double>(max_));
    label_->setText(numbers::toText(counted) + "/" + std::to_string(max_));
    invalidate();
}

std::string TrainingPointsComponent::labelText() const {
    return label_ ? label_->text() : std::string();
}

}  // namespace gui
