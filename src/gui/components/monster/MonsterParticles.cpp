/*
 * Counts overlapping rewards and runs one emitter for them: initRewardAnimation builds it,
 * startRewardAnimation starts it, and completeRewardAnimation stops it when the count returns to
 * zero. The owner follows the first start and the last end through onRewarding.
 */
#include "gui/components/monster/MonsterParticles.h"

#include "assets/Asset.h"
#include "platform/display/ParticleEmitter.h"

namespace gui {

MonsterParticles::MonsterParticles(double scaleFactor) : LayoutGroup(NoLayout{}), scaleFactor_(scaleFactor) {}

void MonsterParticles::dispose() {
    disposeEmitter();
    onRewarding.removeAll();
    LayoutGroup::dispose();
}

void MonsterParticles::initRewardAnimation(kernel::AnimatedRewardE) {
    if (!element) return;
    if (++running_ != 1) return;
    onRewarding.execute(true);
    // A completed reward leaves its stopped emitter in place, so it is removed before the next one
    // is built.
    disposeEmitter();
    buildEmitter();
}

void MonsterParticles::startRewardAnimation(int) {
    if (emitter_) emitter_->start();
}

void MonsterParticles::completeRewardAnimation(bool force) {
    // A completion that no start preceded has nothing to end.
    if (running_ == 0) return;
    // Two overlapping rewards count 1, 2, 1, 0, and only the 0 stops the emitter; force ends at
    // once from a higher count.
    --running_;
    if (running_ != 0 && !force) return;
    running_ = 0;
    if (emitter_) emitter_->stop();
    onRewarding.execute(false);
}

void MonsterParticles::buildEmitter() {
    const std::string name = kernel::ElementE::enumToConfig(*element);
    const auto description = assets::Asset::manager().xml(display::AssetStore::baseName(DESCRIPTIONS + name + ".pex"));
    auto* texture = assets::Asset::getTexture("hud/particles/element_" + std::to_string(element->value()));
    if (!description || !texture) return;
    emitter_ = make<display::ParticleEmitter>(description, texture);
    emitter_->setScale(scaleFactor_);
    // Uses the actual size, so the group has to be sized before a reward begins.
    emitter_->setPosition(actualWidth() / 2, actualHeight() - EMITTER_LIFT);
    addChild(*emitter_);
    display::FrameScheduler::instance().add(*emitter_);
}

void MonsterParticles::disposeEmitter() {
    if (!emitter_) return;
    emitter_->stop(/*clearParticles=*/true);
    display::FrameScheduler::instance().remove(*emitter_);
    emitter_->removeFromParent(/*andDispose=*/true);
    emitter_ = nullptr;
}

}  // namespace gui
