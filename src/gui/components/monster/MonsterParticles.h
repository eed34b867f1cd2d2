#pragma once

#include "gui/components/rewards/IRewardAnimationParticipant.h"
#include "gui/toolkit.h"
#include "kernel/enums/MonsterEnums.h"

namespace display {
class ParticleEmitter;
}

namespace gui {

/// The sparkle of a monster's element over its card while a reward that concerns the monster plays: a heal, an
/// upgrade, a purchase. Overlapping rewards share one effect, which stops when the last of them ends.
class MonsterParticles : public LayoutGroup, public IRewardAnimationParticipant {
public:
    static constexpr auto DESCRIPTIONS = "assets/particles/element/";
    static constexpr double EMITTER_LIFT = 10;

    explicit MonsterParticles(double scaleFactor);
    void dispose() override;

    /// None plays nothing.
    std::optional<kernel::ElementE> element;
    /// Carried for the owner; not drawn.
    std::optional<kernel::RarityE> rarity;

    void initRewardAnimation(kernel::AnimatedRewardE kind = {}) override;
    void startRewardAnimation(int delta = 0) override;
    void completeRewardAnimation(bool force = false) override;

    /// True when the first of overlapping rewards begins, false when the last one ends.
    Signal<bool> onRewarding;

    int running() const { return running_; }
    display::ParticleEmitter* emitter() const { return emitter_; }

private:
    void buildEmitter();
    void disposeEmitter();

    double scaleFactor_;
    int running_ = 0;
    Ref<display::ParticleEmitter> emitter_;
};

}  // namespace gui
