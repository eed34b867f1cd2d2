/*
 * Shows a person's picture, level and experience bar, and follows the person's change signal. For
 * a reward, initRewardAnimation() freezes the level and the bar at their old values; fillStep()
 * and levelReached() then take turns through tween completions until the shown state has caught
 * up, and filled() reports it. completeRewardAnimation() lifts the freeze and either lets a
 * running fill finish or cuts it short.
 */
#include "gui/components/common/LevelXpComponent.h"

#include "gui/components/common/LevelComponent.h"
#include "gui/components/common/ProgressBarComponent.h"
#include "gui/utils/GuiSounds.h"
#include "kernel/vo/user/PersonVO.h"
#include "platform/tween/Tween.h"

namespace gui {

namespace {

constexpr double PICTURE_OVERLAP = 8;
constexpr double MAX_LEVEL_FILL_SECONDS = 0.25;
constexpr auto LEVEL_SOUND = "resource_gained_level";

std::string sideOf(const kernel::PersonVO& person) {
    return person.side().pathAbbr();
}

}  // namespace

LevelXpComponent::LevelXpComponent(bool withCallout) : LayoutGroupCallout(AnchorLayout{}), withCallout_(withCallout) {
    setHeight(HEIGHT);
    calloutDirections = CalloutPositions::Vertical;
}

void LevelXpComponent::dispose() {
    // The fill's completion handlers are bound to this object, so the tween has to go before the
    // rest.
    if (bar_) tween::killTweensOf(*bar_);
    onFilled.dispose();
    setPerson(nullptr);
    LayoutGroupCallout::dispose();
}

// The listener moves from the old person to the new one. With null the parts keep what they last
// showed.
void LevelXpComponent::setPerson(kernel::PersonVO* person) {
    if (person == person_.get()) return;
    if (person_) person_->radio.remove(bind(this, &LevelXpComponent::updatePerson));
    person_ = person;
    if (!person_) return;
    person_->radio.add(bind(this, &LevelXpComponent::updatePerson));
    if (picture_) picture_->setPerson(person_);
    if (!bar_) return;
    // Written directly, because updatePerson() below leaves the bar and the level alone while a
    // reward has frozen them.
    bar_->setMax(person_->maxXP());
    bar_->setCurrent(person_->xp());
    level_->setLevel(person_->level());
    level_->setSide(sideOf(*person_));
    updatePerson();
}

void LevelXpComponent::initialize() {
    LayoutGroupCallout::initialize();
    bar_ = make<ProgressBarComponent>(true);
    bar_->setSize(BAR_WIDTH, HEIGHT);
    place(*bar_, {.right = 0, .centerY = 0});
    level_ = add<LevelComponent>({.right = BAR_WIDTH, .centerY = 0});
    picture_ = add<ProfileImageComponent>({.centerY = 0});
    if (person_) {
        picture_->setPerson(person_);
        bar_->setMax(person_->maxXP());
        bar_->setCurrent(person_->xp());
        level_->setLevel(person_->level());
        level_->setSide(sideOf(*person_));
    }
}

void LevelXpComponent::draw() {
    if (level_ && picture_) {
        // The tag's width depends on its number, so it is validated before the picture is placed
        // by it. A tag 40 wide puts the picture 65 + 40 - 8 = 97 from the right.
        level_->validate();
        picture_->setLayoutData({.right = BAR_WIDTH + level_->width() - PICTURE_OVERLAP, .centerY = 0});
    }
    if (isInvalid(Invalid::Data)) updateCallout();
    LayoutGroupCallout::draw();
}

// During a freeze the parts are skipped, but the invalidation still runs, so the callout already
// tells the person's present state.
void LevelXpComponent::updatePerson() {
    if (!person_) return;
    if (updatesEnabled_ && bar_) {
        const kernel::PersonVO& person = *person_;
        level_->setLevel(person.level());
        level_->setSide(sideOf(person));
        bar_->setStyle("xp_" + sideOf(person));
        // At the highest level there is no next border: max and current are both the total, which
        // gives a full bar with a single number.
        if (std::cmp_greater_equal(person.level(), person.maxLevel())) {
            bar_->setDisplayMax(false);
            bar_->setMax(person.absoluteXp());
            bar_->setCurrent(person.absoluteXp());
        } else {
            bar_->setDisplayMax(true);
            bar_->setMax(person.maxXP());
            bar_->setCurrent(person.xp());
        }
    }
    invalidate(Invalid::Data);
}

void LevelXpComponent::updateCallout() {
    if (!person_ || !withCallout_) return;
    const kernel::PersonVO& person = *person_;
    // Widened to 64 bits before subtracting. With 99 of 100 points the rest is 1, which selects
    // the "experiencePoint_" text; the check for the highest level comes first and ignores the
    // rest.
    const std::int64_t rest = person.maxXP() - std::int64_t{person.xp()};
    const std::int64_t nextLevel = std::int64_t{person.level()} + 1;
    const std::string who = person.isUser() ? "own" : "other";
    const std::string key = std::cmp_greater_equal(person.level(), person.maxLevel()) ? "experiencePointsMax_"
                            : rest < 2                                                ? "experiencePoint_"
                                                                                      : "experiencePoints_";
    setCallout(resourceManager().getString(
        "callouts", key + who, {person.name(), person.level(), person.xp(), person.maxXP(), rest, nextLevel}));
}

void LevelXpComponent::initRewardAnimation(kernel::AnimatedRewardE kind) {
    // Without the freeze a change signal would move the bar to its end state, and the fill would
    // have nothing left to show.
    updatesEnabled_ = false;
    if (level_) level_->initRewardAnimation(kind);
    if (picture_) picture_->startRotation();
}

// The amount is ignored, because the fill runs to the person's state. If a part is missing,
// filling_ stays false and completeRewardAnimation() does the update itself.
void LevelXpComponent::startRewardAnimation(int) {
    if (!person_ || !level_ || !bar_ || !picture_) return;
    filling_ = true;
    fillStep();
}

// Picks the next stretch: to the border of the shown level while the person is further on, to the
// person's experience within the same level, or to the total once the highest level is shown.
void LevelXpComponent::fillStep() {
    const kernel::PersonVO& person = *person_;
    const auto ease = tween::easeOut(tween::Curve::Quad);
    if (level_->level() < person.level()) {
        const double border = person.calculateMaxXP(level_->level());
        // A whole bar takes one second, a part of it that share: from 150 to a border of 200 takes
        // 50 / 200 = 0.25 s.
        const double seconds = border > 0 ? (border - bar_->current()) / border : 0;
        tween::to(*bar_, std::max(0.0, seconds),
                  {tween::property<&ProgressBarComponent::current, &ProgressBarComponent::setCurrent>(border)},
                  {.ease = ease, .onComplete = bind(this, &LevelXpComponent::levelReached)});
    } else if (bar_->displayMax()) {
        const double seconds = person.maxXP() > 0 ? (person.xp() - bar_->current()) / person.maxXP() : 0;
        tween::to(*bar_, std::max(0.0, seconds),
                  {tween::property<&ProgressBarComponent::current, &ProgressBarComponent::setCurrent>(person.xp())},
                  {.ease = ease, .onComplete = bind(this, &LevelXpComponent::filled)});
    } else {
        tween::to(
            *bar_, MAX_LEVEL_FILL_SECONDS,
            {tween::property<&ProgressBarComponent::current, &ProgressBarComponent::setCurrent>(person.absoluteXp())},
            {.ease = ease, .onComplete = bind(this, &LevelXpComponent::filled)});
    }
}

void LevelXpComponent::levelReached() {
    if (!person_) return;
    const kernel::PersonVO& person = *person_;
    // Goes up one level at a time, so each level passed gets its own celebration: from 3 to 5 this
    // runs twice.
    level_->setLevel(level_->level() + 1);
    picture_->levelUp();
    GuiSounds::playUI(LEVEL_SOUND);
    if (std::cmp_greater_equal(level_->level(), person.maxLevel())) {
        bar_->setDisplayMax(false);
        // The shown level has already moved on, so one less gives the border that the last stretch
        // ran to. The bar goes on from there, now measured against the total.
        bar_->setCurrent(person.calculateMaxXP(std::int64_t{level_->level()} - 1));
        bar_->setMax(person.absoluteXp());
    } else {
        bar_->setCurrent(0);
        bar_->setMax(person.calculateMaxXP(level_->level()));
    }
    fillStep();
}

void LevelXpComponent::filled() {
    // Cleared before the signal, so that a listener asking isFilling() gets false.
    filling_ = false;
    if (picture_) picture_->stopRotation();
    onFilled.execute();
}

void LevelXpComponent::completeRewardAnimation(bool force) {
    if (level_) level_->completeRewardAnimation(force);
    updatesEnabled_ = true;
    // A fill runs out by itself unless the reward was cut short; without one nothing else would stop the highlight or
    // show the state that changed during the freeze.
    if (filling_ && !force) return;
    // Remembers whether a fill was really stopped, because one that ended by itself has already
    // fired onFilled.
    const bool cutShort = std::exchange(filling_, false);
    // Must come before updatePerson(), or the tween's next step would overwrite the final values.
    if (cutShort && bar_) tween::killTweensOf(*bar_);
    if (picture_) picture_->stopRotation();
    updatePerson();
    if (cutShort) onFilled.execute();
}

// Narrows the reward's target to the icon on the level tag. There are no bounds before
// initialisation or off the stage.
std::optional<Rect> LevelXpComponent::generateRewardBounds() const {
    if (!level_ || !level_->icon() || !stage()) return std::nullopt;
    return level_->icon()->boundsIn(nullptr);
}

}  // namespace gui
