#pragma once

#include "gui/components/rewards/IRewardAnimationParticipant.h"
#include "gui/toolkit.h"
#include "kernel/vo/common/TextureAtlasPresentation.h"

namespace gui {

/// One reward on its way from where it came from to the view that counts it. It starts its participants counting,
/// plays the reward's sound and fades in and out over a second; the kinds below give it its look and movement.
class RewardAnimation : public LayoutGroup {
public:
    static constexpr double DURATION = 1;
    static constexpr double PART_DURATION = 0.2;
    static constexpr double ALPHA_DURATION = 0.1;

    using Participants = std::vector<Ref<IRewardAnimationParticipant>>;

    RewardAnimation(display::Container& layer, Rect source, Rect target, kernel::AnimatedRewardE kind,
                    Participants participants, int delta);
    void dispose() override;

    kernel::AnimatedRewardE kind() const { return kind_; }
    int delta() const { return delta_; }
    const Rect& target() const { return target_; }
    /// The pauses around it in its batch, in milliseconds.
    int gapBefore() const { return kind_.gapBefore(); }
    int gapAfter() const { return kind_.gapAfter(); }

    /// Subclasses play the base first and then arrange their own movement.
    virtual void play();
    /// Ends it; the participants hear whether it was cut short.
    void destructor(bool force);

    /// Called when the play is over.
    Callback<RewardAnimation&> onComplete;

protected:
    /// Adds the children, once, when the animation first comes onto its layer.
    virtual void build() {}
    const Rect& source() const { return source_; }

private:
    std::string soundWord() const;

    Weak<display::Container> layer_;
    Rect source_;
    Rect target_;
    kernel::AnimatedRewardE kind_;
    Participants participants_;
    int delta_;
    bool force_ = false;
    bool built_ = false;
    bool completed_ = false;
};

/// The signed amount, popping up over the target and then rising for a gain or sinking for a loss.
class CountRewardAnimation : public RewardAnimation {
public:
    static constexpr double RISE = 30;

    using RewardAnimation::RewardAnimation;
    void play() override;
    void dispose() override;

protected:
    void build() override;

private:
    Ref<Label> label_;
};

/// The count, with up to seven copies of the reward's picture flying between the source and the target's left end;
/// a currency gain lights a ring where each copy lands.
class CountTexturesRewardAnimation : public CountRewardAnimation {
public:
    static constexpr int MAX_IMAGES = 7;
    static constexpr double RING_SCALE = 0.625;
    static constexpr auto RING_TEXTURE = "hud/map/effect_circle";

    CountTexturesRewardAnimation(display::Container& layer, Rect source, Rect target, kernel::AnimatedRewardE kind,
                                 Participants participants, int delta,
                                 Ref<kernel::ITextureAtlasPresentation> presentation, bool withRings);
    void play() override;
    void dispose() override;

    bool withRings() const { return withRings_; }

protected:
    void build() override;

private:
    Ref<kernel::ITextureAtlasPresentation> presentation_;
    bool withRings_;
    double imageWidth_ = 0;
    Ref<display::Container> ringHolder_;
    std::vector<Ref<DisplayObject>> rings_;
    std::vector<Ref<display::Container>> imageHolders_;
};

/// Carries the whole animation on a curve from the centre of the source to the centre of the target.
class FromToRewardAnimation : public RewardAnimation {
public:
    using RewardAnimation::RewardAnimation;
    void play() override;
};

/// One picture of what was gained (a functional item, a monster, a chest) on its way to the target.
class TextureRewardAnimation : public FromToRewardAnimation {
public:
    TextureRewardAnimation(display::Container& layer, Rect source, Rect target, kernel::AnimatedRewardE kind,
                           Participants participants, int delta, Ref<kernel::ITextureAtlasPresentation> presentation);

protected:
    void build() override;

private:
    Ref<kernel::ITextureAtlasPresentation> presentation_;
};

}  // namespace gui
