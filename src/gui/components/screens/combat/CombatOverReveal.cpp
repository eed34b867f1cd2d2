#include "gui/components/screens/combat/CombatOverReveal.h"

#include <functional>

#include "gui/components/chest/ChamberSlotComponent.h"
#include "gui/components/common/LevelXpComponent.h"
#include "gui/components/core/DisplayLayers.h"
#include "gui/components/map/CombatLocationPreviewIcon.h"
#include "gui/components/monster/MonsterCardComponent.h"
#include "gui/components/monster/unlock/LocationMonsterUnlockAnimation.h"
#include "gui/components/screens/combat/CombatOverRewardLine.h"
#include "gui/components/screens/combat/CombatOverScreen.h"
#include "kernel/sound/SoundManager.h"
#include "kernel/vo/chest/ChamberSlotVO.h"
#include "kernel/vo/combat/CombatResultVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/user/PersonVO.h"
#include "kernel/vo/world/CombatLocationVO.h"
#include "kernel/vo/world/StageVO.h"
#include "platform/display/Filter.h"
#include "platform/tween/Tween.h"

namespace gui {
namespace {

constexpr double BAR_SECONDS = 0.5;
constexpr double FADE_SECONDS = 0.25;
constexpr double TRAINING_SECONDS = 0.5;
/// The header's count runs a second per level gained, and one and a half more.
constexpr double XP_EXTRA_SECONDS = 1.5;
constexpr std::uint32_t GLOW_COLOUR = 0xFFFFFF;
constexpr double GLOW_BLUR = 2;

/// The lines that reward the stage, as against the header, a card or the chest.
bool bringsProgress(const std::string& kind) {
    return kind != "xp" && kind != "monster" && kind != "trainingpoints" && kind != "chest";
}

}  // namespace

bool fightBrought(const kernel::CombatResultVO& result, const std::string& sku) {
    return std::ranges::any_of(result.monsters, [&sku](const auto& monster) { return monster->sku() == sku; });
}

CombatOverReveal::CombatOverReveal(CombatOverScreen& screen, Parts parts) : screen_(screen), parts_(std::move(parts)) {}

void CombatOverReveal::dispose() {
    for (const auto& step : steps_) {
        if (step.starts) step.starts->kill();
    }
    if (xpCompletion_) xpCompletion_->kill();
    parts_.person = nullptr;
    tween::killTweensOf(*this);
    waitingProgress_.clear();
    moving_.reset();
    steps_.clear();
}

kernel::CombatResultVO* CombatOverReveal::result() const {
    return screen_ ? screen_->result() : nullptr;
}

kernel::StageVO* CombatOverReveal::stage() const {
    const auto* result = this->result();
    return dynamic_cast<kernel::StageVO*>(result ? result->location.get() : nullptr);
}

void CombatOverReveal::plan() {
    // The parts fade in together; the step is over when the first of them has faded, in the same frame as the rest.
    steps_.push_back({.animate =
                          [this](double) {
                              const auto& parts = parts_.fading;
                              if (parts.empty()) return stepOver(0);
                              const Callback<> over = bind(this, [this] { stepOver(0); });
                              for (const auto& part : parts) {
                                  tween::to(*part, FADE_SECONDS, {tween::alpha(1)},
                                            {.onComplete = part == parts.front() ? over : Callback<>()});
                              }
                          },
                      .end =
                          [this] {
                              for (const auto& part : parts_.fading) {
                                  tween::killTweensOf(*part);
                                  part->setAlpha(1);
                              }
                          }});
    // A line starts after those above it in the column; the cooldown, when it stands there, takes a line's time too.
    const std::vector<std::optional<ProgressMove>> moves = planProgress();
    const auto& children = parts_.lines->children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Ref<CombatOverRewardLine> line = dynamic_cast<CombatOverRewardLine*>(children[i].get());
        if (!line) continue;
        const std::size_t index = steps_.size();
        addLineStep(line, double(i) * LINE_SECONDS);
        if (const auto& move = moves[i]) {
            progressMoves_[index] = *move;
            // The monster that the star unlocks shows from the moment the star is gained until it has left.
            if (move->star && !parts_.tutorial && result()->unlockedMonster.find(move->stars)) {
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
                              LayoutGroup& buttonBar = *parts_.buttonBar;
                              tween::to(buttonBar, BAR_SECONDS,
                                        {tween::alpha(1), tween::y(buttonBar.y() - CombatOverScreen::BAR_HEIGHT)},
                                        {.delay = delay, .onComplete = bind(this, [this, bar] { stepOver(bar); })});
                          },
                      .end =
                          [this] {
                              tween::killTweensOf(*parts_.buttonBar);
                              parts_.buttonBar->setAlpha(1);
                              parts_.buttonBar->setLayoutData({.right = 0, .bottom = 0, .left = 0});
                          }});
}

void CombatOverReveal::run() {
    for (Step& step : steps_) step.animate(step.start);
}

void CombatOverReveal::addLineStep(const Ref<CombatOverRewardLine>& line, double start) {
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

void CombatOverReveal::stepOver(std::size_t index) {
    if (!screen_) return;
    if (endStep(index) && over()) onOver.execute();
}

bool CombatOverReveal::endStep(std::size_t index) {
    if (index >= steps_.size() || steps_[index].over) return false;
    steps_[index].over = true;
    steps_[index].end();
    return true;
}

bool CombatOverReveal::over() const {
    return std::ranges::all_of(steps_, &Step::over);
}

void CombatOverReveal::lineLanded(std::size_t index) {
    if (!screen_) return;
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

void CombatOverReveal::endLine(std::size_t index) {
    if (const auto& starts = steps_[index].starts) starts->kill();
    const Ref<CombatOverRewardLine> line = steps_[index].line;
    line->abort();
    if (line->amount() <= 0) return;
    if (line->kind() == "xp") return endXp();
    if (progressMoves_.contains(index)) return endProgress(index);
    reward(*line);
}

void CombatOverReveal::reward(const CombatOverRewardLine& line) {
    auto* card = dynamic_cast<MonsterCardComponent*>(line.target());
    if (line.kind() == "monster") {
        if (!card) return;
        card->modularRarityAtlas = "hud/bkg";
        card->setMonsterHidden(false);
        card->setMonsterLocked(false);
    } else if (line.kind() == "trainingpoints") {
        if (card) endTraining(*card);
    } else if (line.kind() == "chest") {
        if (parts_.chestHolder) parts_.chestHolder->setIsEnabled(true);
        auto* slot = screen_->slot();
        if (auto* chest = screen_->chest()) chest->setSlot(slot);
        // A chest that found no free chamber slot asks to be tapped.
        if (slot && slot->id() < 0) screen_->setChestHighlighted(true);
    }
}

void CombatOverReveal::trainCard(std::size_t index, MonsterCardComponent& card) {
    card.setMonsterLocked(false);
    const auto* change = result()->trainingPoints.find(card.name());
    if (!change || !change->max || *change->max <= 0 || !card.monster()) return stepOver(index);
    const double progress = std::min(1.0, double(change->after) / *change->max);
    tween::to(
        *card.monster(), TRAINING_SECONDS,
        {tween::property<&kernel::MonsterVO::trainingProgress, &kernel::MonsterVO::setTrainingProgress>(progress)},
        {.onComplete = bind(this, [this, index] { stepOver(index); })});
}

void CombatOverReveal::endTraining(MonsterCardComponent& card) {
    card.setMonsterLocked(false);
    showTrained(card);
}

void CombatOverReveal::showTrained(MonsterCardComponent& card) {
    const auto* change = result()->trainingPoints.find(card.name());
    auto* monster = card.monster();
    if (!change || !change->max || *change->max <= 0 || !monster) return;
    tween::killTweensOf(*monster);
    monster->setTrainingProgress(std::min(1.0, double(change->after) / *change->max));
}

void CombatOverReveal::countXp(std::size_t index) {
    auto* xp = parts_.xp.get();
    kernel::PersonVO* person = parts_.person;
    const auto* after = result()->postPerson.get();
    if (!xp || !person || !after) return stepOver(index);
    const auto gained = static_cast<double>(std::int64_t{after->level()} - person->level());
    xpStep_ = index;
    xp->onFilled.add(bind(this, [this] {
        if (xpStep_) stepOver(*xpStep_);
    }));
    xp->initRewardAnimation(kernel::AnimatedRewardE::USER_PROGRESS);
    person->setXp(after->xp());
    person->setLevel(after->level());
    xp->startRewardAnimation(0);
    // The count unfreezes the header a while after the bar has filled, also when the reveal is over by then.
    xpCompletion_ = tween::delayedCall(gained + XP_EXTRA_SECONDS, bind(this, [this] {
                                           if (parts_.xp) parts_.xp->completeRewardAnimation(false);
                                       }));
    if (!xp->isFilling()) stepOver(index);
}

void CombatOverReveal::endXp() {
    auto* xp = parts_.xp.get();
    kernel::PersonVO* person = parts_.person;
    const auto* after = result()->postPerson.get();
    if (!xp || !person || !after) return;
    person->setXp(after->xp());
    person->setLevel(after->level());
    // A header that still fills, or has not begun to, stands at its end at once, forced, rather than fill on under
    // buttons that take taps; one that has filled keeps its completion to come.
    if (!xpCompletion_ || xp->isFilling()) {
        if (xpCompletion_) xpCompletion_->kill();
        xp->completeRewardAnimation(true);
    }
}

std::vector<std::optional<CombatOverReveal::ProgressMove>> CombatOverReveal::planProgress() const {
    const auto& children = parts_.lines->children();
    std::vector<std::optional<ProgressMove>> moves(children.size());
    auto* stage = this->stage();
    if (!stage) return moves;
    const auto* after = dynamic_cast<kernel::StageVO*>(result()->original.get());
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

void CombatOverReveal::runProgress() {
    auto* stage = this->stage();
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

void CombatOverReveal::progressMoved(std::size_t index) {
    moving_.reset();
    stepOver(index);
    runProgress();
}

void CombatOverReveal::moveProgress(double to, double seconds, const Callback<>& then) {
    tween::to(*this, seconds,
              {tween::property<&CombatOverReveal::shownProgress, &CombatOverReveal::setShownProgress>(to)},
              {.onComplete = then});
}

void CombatOverReveal::gainStar(std::size_t index) {
    auto* stage = this->stage();
    if (!stage) return;
    kernel::SoundManager::instance().playFX("combat_over_stage_star_gain", kernel::SoundManager::GUI_GROUP);
    stage->setStars(stage->stars() + 1);
    stage->setStarProgress(0);
    if (const auto unlock = progressMoves_.at(index).unlockStep) showUnlock(*stage, *unlock);
}

void CombatOverReveal::endProgress(std::size_t index) {
    std::erase(waitingProgress_, index);
    if (moving_ == index) {
        tween::killTweensOf(*this);
        moving_.reset();
    }
    if (auto* stage = this->stage()) {
        const ProgressMove& move = progressMoves_.at(index);
        stage->setStars(move.stars);
        stage->setStarProgress(move.progress);
    }
}

void CombatOverReveal::showUnlock(kernel::StageVO& stage, std::size_t step) {
    const auto* monster = result()->unlockedMonster.find(stage.stars());
    auto* layer = overlayLayer();
    if (!monster || !*monster || !layer) return stepOver(step);
    const auto overlay = make<StageMonsterUnlockOverlayAnimation>(*layer, stage, **monster);
    overlay->onGone.add(bind(this, [this, step] { stepOver(step); }));
    unlocks_[step] = overlay;
}

display::Container* CombatOverReveal::overlayLayer() const {
    for (auto* above = screen_ ? screen_->parent() : nullptr; above; above = above->parent()) {
        if (auto* layers = dynamic_cast<DisplayLayers*>(above)) return &layers->interactionLayer();
    }
    return nullptr;
}

double CombatOverReveal::shownProgress() const {
    const auto* stage = this->stage();
    return stage ? stage->starProgress() : 0;
}

void CombatOverReveal::setShownProgress(double progress) {
    // The stage counts whole points only.
    if (auto* stage = this->stage()) stage->setStarProgress(numbers::toInt32(progress));
}

void CombatOverReveal::skip() {
    const auto& cards = screen_->cards();
    // What the tap found of the looks that a skip keeps.
    struct Look {
        bool hidden;
        bool locked;
        std::string frame;
    };
    std::vector<Look> looks;
    for (const auto& card : cards) {
        looks.push_back({card->monsterHidden(), card->monsterLocked(), card->modularRarityAtlas});
    }
    const bool chestPulsed = screen_->chestHighlighted();
    for (std::size_t index = 0; index < steps_.size(); ++index) endStep(index);

    // Where a skip ends otherwise than the whole reveal. No line lands, so nothing lights up and nothing sounds.
    for (std::size_t i = 0; i < cards.size(); ++i) {
        MonsterCardComponent& card = *cards[i];
        // A card keeps its frame: the colours of a catch come with watching it land.
        card.modularRarityAtlas = looks[i].frame;
        // The cards of the monsters that the fight added or trained show free, whether or not their line had come;
        // the others stay as the tap found them.
        const bool freed = fightBrought(*result(), card.name());
        card.setMonsterHidden(!freed && looks[i].hidden);
        card.setMonsterLocked(!freed && looks[i].locked);
        // Every card with a training record shows where the fight took it, with a line of its own or without.
        showTrained(card);
    }
    // A chest pulses only once the player has seen it arrive; its holder takes part also without a chest.
    screen_->setChestHighlighted(chestPulsed);
    if (parts_.chestHolder) parts_.chestHolder->setIsEnabled(true);
    // The location shows itself as the fight left it, rather than as far as the lines had taken it.
    const auto& after = result()->original;
    if (auto* icon = dynamic_cast<CombatLocationPreviewIcon*>(screen_->locationIcon());
        icon && after && result()->location && after->kind() == result()->location->kind()) {
        icon->setCombatLocation(after.get());
    }
    onOver.execute();
}

}  // namespace gui
