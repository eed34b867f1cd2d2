#pragma once

#include "gui/components/rewards/IRewardAnimationParticipant.h"
#include "gui/toolkit.h"
#include "kernel/vo/common/TextureAtlasPresentation.h"

namespace gui {

/// One reward on its way: the amount pops up over the target, and for the kinds with a picture up to seven copies of
/// it fly between the source and the target. It lasts a second; its participants count meanwhile.
class RewardAnimation : public LayoutGroup {
public:
    static constexpr double DURATION = 1;
    static constexpr double ALPHA_DURATION = 0.1;
    static constexpr int MAX_IMAGES = 7;

    struct Flight {
        Rect source;
        Rect target;
        kernel::AnimatedRewardE kind;
        int delta = 0;
        std::vector<Ref<IRewardAnimationParticipant>> participants;
        Ref<kernel::ITextureAtlasPresentation> presentation;
    };

    RewardAnimation(display::Container& layer, Flight flight);
    void dispose() override;

    const Flight& flight() const { return flight_; }
    void play();
    /// Ends it; the participants hear whether it was cut short.
    void destructor(bool force);

    /// Called when the play is over.
    Callback<RewardAnimation&> onComplete;

private:
    void addCount();
    void addImages();
    void addTraveller();
    std::string soundWord() const;

    Weak<display::Container> layer_;
    Flight flight_;
    bool force_ = false;
    bool completed_ = false;
};

}  // namespace gui
