#pragma once

#include "gui/components/rewards/IRewardAnimationParticipant.h"
#include "gui/toolkit.h"
#include "kernel/enums/PlayerEnums.h"

namespace display {
class ParticleEmitter;
}

namespace gui {

/// The resource sparkle over a spot that can be harvested, and the burst of a harvest, which takes part in the reward
/// animation as its source.
class LocationParticles final : public LayoutGroup, public IRewardAnimationParticipant {
public:
    static constexpr double SCALE = 0.35;

    void dispose() override;

    kernel::LocationVO* location() const { return location_; }
    /// Rebuilds the idle sparkle.
    void setLocation(kernel::LocationVO* location);

    /// Only for a spot, whatever the reward: makes the burst, ready to start.
    void initRewardAnimation(kernel::AnimatedRewardE kind = {}) override;
    void startRewardAnimation(int delta = 0) override;
    void completeRewardAnimation(bool force = false) override;

    bool hasSparkle() const { return spot_; }
    bool hasBurst() const { return harvestSpot_; }
    /// True when a reward animation with this widget as its source begins, false when it ends.
    Signal<bool> onRewarding;

private:
    /// The currency's configuration name, or nothing for a spot without a known resource.
    std::optional<kernel::CurrencyE> currency() const;
    Ref<display::ParticleEmitter> makeEmitter(const std::string& suffix);
    static void disposeEmitter(Ref<display::ParticleEmitter>& emitter);

    Ref<kernel::LocationVO> location_;
    Ref<display::ParticleEmitter> spot_;
    Ref<display::ParticleEmitter> harvestSpot_;
};

}  // namespace gui
