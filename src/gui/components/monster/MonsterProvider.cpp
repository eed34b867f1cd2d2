/*
 * Hands a layer list the card of one monster, layer by layer, and redraws it on changes. setVo
 * swaps the monster and its listener, createContent builds and wires a layer on request, and both
 * lead to a refresh of the parts. While a reward plays, update does nothing and a new enabled
 * state waits for the end. The opponent variant takes a record instead of a monster and answers
 * the drawing rules from its hidden and locked flags.
 */
#include "gui/components/monster/MonsterProvider.h"

#include "gui/components/monster/MonsterParticles.h"
#include "gui/components/rewards/RewardAnimator.h"
#include "gui/components/tutorial/TutorialLayoutGroup.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "platform/runtime/EventLoop.h"

namespace gui {
namespace {

// With a size of 14 and 8 left free at the right, the mark starts at width() - 22.
constexpr double CHECKMARK_TOP = 18;
constexpr double CHECKMARK_RIGHT = 8;
constexpr double CHECKMARK_SIZE = 14;

}  // namespace

Object* MonsterProvider::tutorialVO() const {
    return monster_;
}

Object* MonsterProvider::vo() const {
    return monster_;
}

void MonsterProvider::setVo(Object* vo) {
    // The listener leaves the old monster before monster_ is replaced. An object of another type
    // casts to null, which empties the item, and watch then does nothing.
    watch(false);
    monster_ = dynamic_cast<kernel::MonsterVO*>(vo);
    watch(true);
    parts_->resetCaches();
    if (auto* background = parts_->background()) background->vo = monster_;
    update();
}

void MonsterProvider::watch(bool watching) {
    if (!monster_) return;
    monster_->radio.watch(bind(this, &MonsterProvider::update), watching);
}

void MonsterProvider::destructor() {
    AnimatableLayerListProvider::destructor();
    if (auto* background = parts_->background())
        background->onToggleTutorial.remove(bind(this, &MonsterProvider::toggledInTutorial));
    parts_->stopTweens();
    if (auto* particles = parts_->particles()) {
        if (auto* animator = RewardAnimator::instance()) animator->unregisterSource(*particles);
        particles->onRewarding.remove(bind(this, &MonsterProvider::onRewarding));
    }
    onTutorialInteraction.removeAll();
    parts_->dispose();
}

Ref<DisplayObject> MonsterProvider::createContent(int layerIndex) {
    if (layerIndex == PARTICLE_LAYER) {
        // The layer can be built more than once, so the old particles are withdrawn as a source
        // and unhooked before buildLayer makes new ones.
        if (auto* old = parts_->particles()) {
            if (auto* animator = RewardAnimator::instance()) animator->unregisterSource(*old);
            old->onRewarding.remove(bind(this, &MonsterProvider::onRewarding));
        }
    }
    auto layer =
        parts_->buildLayer(layerIndex, tutorialVO(), bind(this, &MonsterProvider::interactedInTutorial), enabled_);
    if (layerIndex == HUD_BKG_LAYER)
        parts_->background()->onToggleTutorial.add(bind(this, &MonsterProvider::toggledInTutorial));
    if (layerIndex == PARTICLE_LAYER) {
        // The list finds its touches on the top layer; the sparkle shows nothing most of the time, so the part takes
        // them over the whole card, and an empty item answers like a full one.
        if (auto* top = dynamic_cast<LayoutGroup*>(layer.get())) top->setTouchableAsWhole({width(), height()});
        parts_->particles()->setSize(width(), height());
        parts_->particles()->onRewarding.add(bind(this, &MonsterProvider::onRewarding));
    } else {
        addPush(*parts_->inner(layerIndex));
    }
    // Each layer is drawn as it comes, with the monster already known.
    parts_->resetCaches();
    parts_->refresh(enabled_, tutorialVO());
    return layer;
}

void MonsterProvider::setIsEnabled(bool enabled) {
    // During a reward the state is stored for onRewarding(false) to apply; a direct change of
    // enabled_ would be overwritten there.
    if (rewardingInProgress_) {
        enabledAfterReward_ = enabled;
        return;
    }
    enabled_ = enabled;
    update();
}

void MonsterProvider::update() {
    if (rewardingInProgress_) return;
    parts_->refresh(enabled_, tutorialVO());
}

bool MonsterProvider::matches(const kernel::MonsterVO* monster) const {
    // Compares ids, not objects; a null on either side does not match.
    return monster && monster_ && monster->id() == monster_->id();
}

void MonsterProvider::rewarding(kernel::MonsterVO* monster) {
    auto* particles = parts_->particles();
    auto* animator = RewardAnimator::instance();
    if (!particles || !animator) return;
    if (matches(monster))
        animator->registerSource(*particles);
    else
        animator->unregisterSource(*particles);
}

void MonsterProvider::onAddPrimary(kernel::MonsterVO* monster, bool withPush) {
    if (!matches(monster)) return;
    for (auto* group : parts_->pushedGroups()) addPrimary(*group, withPush);
}

void MonsterProvider::onRemovePrimary(kernel::MonsterVO* monster, bool withPush) {
    if (!matches(monster)) return;
    for (auto* group : parts_->pushedGroups()) removePrimary(*group, withPush);
}

void MonsterProvider::onRewarding(bool rewarding) {
    auto* background = parts_->background();
    if (rewarding) {
        rewardingInProgress_ = true;
        // Start value for the stored state: without a setIsEnabled call in between, the reward
        // ends as it began.
        enabledAfterReward_ = enabled_;
        if (background) background->setIsEnabled(false);
        return;
    }
    // Must be cleared before update, which returns at once while it is set; update then draws the
    // monster changes skipped during the reward.
    rewardingInProgress_ = false;
    enabled_ = enabledAfterReward_;
    if (background) background->setIsEnabled(enabled_);
    update();
    runtime::setTimeout(bind(this, &MonsterProvider::unregisterSource), UNREGISTER_DELAY_MS);
}

void MonsterProvider::unregisterSource() {
    // Runs 50 ms after the reward ended, and either pointer may be null by then.
    auto* particles = parts_->particles();
    auto* animator = RewardAnimator::instance();
    if (particles && animator) animator->unregisterSource(*particles);
}

void OpponentMonsterProvider::setVo(Object* vo) {
    // The record is stored before the base call, because that call refreshes the parts and the
    // rule overrides of this class read entry_.
    entry_ = dynamic_cast<OpponentEntry*>(vo);
    if (auto* background = parts().background()) background->interactionVO = entry_.get();
    MonsterProvider::setVo(entry_ ? entry_->monster.get() : nullptr);
}

Ref<DisplayObject> OpponentMonsterProvider::createContent(int layerIndex) {
    auto layer = MonsterProvider::createContent(layerIndex);
    if (layerIndex != HUD_FRG_LAYER) return layer;
    checkmark_ = make<AtlasImageLoader>("hud/icons/checkmark_green");
    checkmark_->setSize(CHECKMARK_SIZE, CHECKMARK_SIZE);
    checkmark_->setPosition(width() - CHECKMARK_RIGHT - CHECKMARK_SIZE, CHECKMARK_TOP);
    // Only a catchable that is true hides the mark; false, an unset value and a missing record
    // show it.
    checkmark_->setVisible(!entry_ || entry_->catchable != true);
    parts().inner(HUD_FRG_LAYER)->addChild(*checkmark_);
    return layer;
}

bool OpponentMonsterProvider::checkmarkShown() const {
    return checkmark_ && checkmark_->visible();
}

bool OpponentMonsterProvider::monsterIsVisible() const {
    return entry_ ? !entry_->hidden : MonsterProvider::monsterIsVisible();
}

bool OpponentMonsterProvider::monsterIsLocked() const {
    return entry_ && entry_->locked;
}

std::string OpponentMonsterProvider::modularRarityAtlas() const {
    return entry_ && (entry_->hidden || entry_->locked) ? "hud/bkg_grey" : "hud/bkg";
}

bool OpponentMonsterProvider::showHealth() const {
    // Without a record no health is shown, although modularRarityAtlas then still picks hud/bkg.
    return entry_ && !entry_->hidden && !entry_->locked;
}

std::string OpponentMonsterProvider::trainingProgressStyle() const {
    return monsterIsLocked() || !monsterIsVisible() ? "tp_locked" : "tp";
}

std::string OpponentMonsterProvider::atlasName() const {
    // Hidden is tested first, so a record that is both hidden and locked gets the unavailable
    // atlas.
    if (entry_ && entry_->monster && entry_->hidden) return entry_->monster->unavailableAtlasName();
    if (entry_ && entry_->monster && entry_->locked) return entry_->monster->lockedAtlasName();
    return MonsterProvider::atlasName();
}

}  // namespace gui
