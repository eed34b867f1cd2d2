/*
 * Plays one reward in its own container on the layer. play() notifies the participants, adds the
 * container, builds its children once, and starts the sound and the fades; subclasses call it
 * first because their movement needs the children that build() made. Rectangles are used as layer
 * positions without conversion, so layer and rectangles must share one coordinate space. When the
 * last fade ends, onComplete hands the animation to its owner, who ends it through destructor();
 * dispose() then stops the tweens and completes the participants.
 */
#include "gui/components/rewards/RewardAnimation.h"

#include <numbers>

#include "assets/Asset.h"
#include "assets/AtlasImage.h"
#include "kernel/sound/SoundManager.h"
#include "platform/tween/Tween.h"

namespace gui {

using kernel::AnimatedRewardE;

namespace {

/// How much a ring shrinks while it fades out.
constexpr double RING_SHRINK = 0.9;

Point centreOf(const Rect& box) {
    return {box.x + box.width / 2, box.y + box.height / 2};
}

Ref<assets::AtlasImage> pictureOf(const kernel::ITextureAtlasPresentation& presentation) {
    auto image = assets::Asset::getImage(presentation.atlasName() + "/" + presentation.textureName());
    if (const auto* scalable = dynamic_cast<const kernel::IScalableTextureAtlasPresentation*>(&presentation)) {
        image->setScale(scalable->scale());
    }
    return image;
}

}  // namespace

RewardAnimation::RewardAnimation(display::Container& layer, Rect source, Rect target, AnimatedRewardE kind,
                                 Participants participants, int delta)
    : LayoutGroup(NoLayout{}),
      layer_(layer),
      source_(source),
      target_(target),
      kind_(kind),
      participants_(std::move(participants)),
      delta_(delta) {
    setTouchable(false);
    setIncludeInLayout(false);
}

void RewardAnimation::dispose() {
    // Stopped first, so that no fade can still call onComplete on a disposed animation.
    tween::killTweensOf(*this);
    // The flag makes the participants complete once even if dispose() runs again. A direct
    // dispose() without destructor() reports force as false, the initial value.
    if (!std::exchange(completed_, true)) {
        for (const auto& participant : participants_) participant->completeRewardAnimation(force_);
    }
    participants_.clear();
    onComplete = nullptr;
    LayoutGroup::dispose();
}

void RewardAnimation::destructor(bool force) {
    // Must be set before the removal, which can already run dispose() and pass the flag to the
    // participants.
    force_ = force;
    removeFromParent(true);
    // Has work to do when the animation never came onto its layer, as when it is aborted while
    // waiting; its participants still have to be completed.
    if (!isDisposed()) dispose();
}

std::string RewardAnimation::soundWord() const {
    switch (kind_.value()) {
        case AnimatedRewardE::PREMIUM: return "currency_premium";
        case AnimatedRewardE::FREE: return "currency_free";
        case AnimatedRewardE::PVP_CREDITS: return "currency_pvp";
        case AnimatedRewardE::TRAINING_POINTS: return "trainingBook";
        case AnimatedRewardE::USER_PROGRESS: return "xp";
        case AnimatedRewardE::FUNCTIONAL_ITEM: return "functionalItem";
        case AnimatedRewardE::MONSTER: return "monster";
        case AnimatedRewardE::CHEST: return "chest";
        default: return {};
    }
}

void RewardAnimation::play() {
    // Loops over a copy: a participant's reaction could end this animation, and dispose() clears
    // the member list.
    for (const auto& participant : Participants(participants_)) participant->startRewardAnimation(delta_);
    auto* layer = layer_.get();
    if (!layer) return;
    layer->addChild(*this);
    // build() is virtual, so it runs here rather than in the constructor, where a subclass's
    // override would not be reached. The flag keeps a second play() from adding the children
    // twice.
    if (!std::exchange(built_, true)) build();
    validate();
    // A delta of 5 of the free currency plays resource_gained_currency_free, a delta of -5 plays
    // resource_invested_currency_free. Kinds without a word stay silent.
    if (const std::string word = soundWord(); !word.empty()) {
        kernel::SoundManager::instance().playFX(
            std::string("resource_") + (delta_ > 0 ? "gained_" : "invested_") + word, kernel::SoundManager::GUI_GROUP);
    }
    setAlpha(0);
    tween::to(*this, ALPHA_DURATION, {tween::alpha(1)}, {.ease = tween::easeOut(tween::Curve::Quart)});
    // Runs from 0.9 s to 1 s, so its end is the end of the whole play and the place to call
    // onComplete.
    tween::to(*this, ALPHA_DURATION, {tween::alpha(0)},
              {.delay = DURATION - ALPHA_DURATION,
               .ease = tween::easeIn(tween::Curve::Quart),
               .onComplete = bind(this, [this] {
                   if (onComplete) onComplete(*this);
               })});
}

void CountRewardAnimation::build() {
    label_ = add<Label>("extraLarge_bold", (delta() > 0 ? "+" : "") + std::to_string(delta()));
}

void CountRewardAnimation::play() {
    RewardAnimation::play();
    const Point origin = centreOf(target());
    setPosition(origin.x, origin.y);
    if (!label_) return;
    // The size is needed below and has to be up to date. A label of 80 by 40 gives a centred
    // position of (-40, -20).
    label_->validate();
    // It grows out of the origin from its own top-left corner, and comes to rest centred on it.
    const Point centred{-label_->width() / 2, -label_->height() / 2};
    label_->setPosition(0, 0);
    label_->setScale(0);
    tween::to(*label_, PART_DURATION, {tween::scale(1), tween::x(centred.x), tween::y(centred.y)},
              {.ease = tween::easeOut(tween::Curve::Back)});
    // Takes the height over from the pop, which goes on for the scale and the horizontal position.
    tween::to(*label_, DURATION - PART_DURATION, {tween::y(centred.y + (delta() > 0 ? -RISE : RISE))},
              {.delay = ALPHA_DURATION, .ease = tween::easeIn(tween::Curve::Back)});
}

void CountRewardAnimation::dispose() {
    if (label_) tween::killTweensOf(*label_);
    label_ = nullptr;
    RewardAnimation::dispose();
}

CountTexturesRewardAnimation::CountTexturesRewardAnimation(display::Container& layer, Rect source, Rect target,
                                                           AnimatedRewardE kind, Participants participants, int delta,
                                                           Ref<kernel::ITextureAtlasPresentation> presentation,
                                                           bool withRings)
    : CountRewardAnimation(layer, source, target, kind, std::move(participants), delta),
      presentation_(std::move(presentation)),
      withRings_(withRings && delta > 0) {}

void CountTexturesRewardAnimation::build() {
    CountRewardAnimation::build();
    // Without a picture only the count shows.
    if (!presentation_) return;
    // One picture per unit, up to seven: a delta of 3 or -3 flies three, 250 flies seven.
    const int count = std::min(MAX_IMAGES, std::abs(delta()));
    // Added after the count and before the pictures, so the rings are drawn between them.
    if (withRings_) {
        ringHolder_ = make<display::Container>();
        addChild(*ringHolder_);
    }
    for (int index = 0; index < count; ++index) {
        if (withRings_) {
            const auto ring = assets::Asset::getImage(RING_TEXTURE);
            ring->setScale(RING_SCALE);
            ring->alignPivot();
            // Centred in a holder as large as one ring.
            ring->setPosition(ring->width() / 2, ring->height() / 2);
            ring->setAlpha(0);
            ringHolder_->addChild(*ring);
            rings_.push_back(ring);
        }
        const auto image = pictureOf(*presentation_);
        imageWidth_ = image->width();
        image->alignPivot();
        // The holder takes the movement, turn and fade, which leaves the picture's own scale and
        // pivot alone.
        auto holder = make<display::Container>();
        holder->addChild(*image);
        holder->setAlpha(0);
        addChild(*holder);
        imageHolders_.push_back(holder);
    }
}

void CountTexturesRewardAnimation::play() {
    CountRewardAnimation::play();
    if (imageHolders_.empty()) return;
    // Relative to the origin, which lies on the target's centre.
    const Point targetEnd{-target().width / 2 + imageWidth_ / 2, 0};
    const Point sourceCentre = centreOf(source());
    const Point targetCentre = centreOf(target());
    const Point sourcePoint{sourceCentre.x - targetCentre.x, sourceCentre.y - targetCentre.y};
    const bool gain = delta() > 0;
    const Point from = gain ? sourcePoint : targetEnd;
    const Point to = gain ? targetEnd : sourcePoint;
    // Rings exist only for gains, so this is the target's end. With a target 200 wide and 60 high
    // and a picture 40 wide, the landing point is (-80, 0) and the holder goes to (-101, -31), one
    // unit outside the target's top-left corner.
    if (ringHolder_) ringHolder_->setPosition(to.x - imageWidth_ / 2 - 1, to.y - target().height / 2 - 1);

    const auto count = static_cast<double>(imageHolders_.size());
    // The last picture ends its flight at 1 s in either case. Six pictures start 0.1 s apart and
    // fly 0.5 s each, the last from 0.5 s on; a single one flies the full second, and its separate
    // case avoids dividing by count - 1 = 0.
    const double seconds = count == 1 ? DURATION : DURATION / 2;
    const double stagger = count == 1 ? PART_DURATION : (DURATION / 2) / (count - 1);
    for (std::size_t index = 0; index < imageHolders_.size(); ++index) {
        const double start = stagger * static_cast<double>(index);
        const double landing = start + seconds - ALPHA_DURATION;
        auto& holder = *imageHolders_[index];
        holder.setPosition(from.x, from.y);
        tween::to(holder, ALPHA_DURATION, {tween::alpha(1)}, {.delay = start});
        tween::to(holder, seconds, {tween::x(to.x), tween::y(to.y), tween::rotation(2 * std::numbers::pi)},
                  {.delay = start, .ease = tween::easeOut(tween::Curve::Quad)});
        tween::to(holder, ALPHA_DURATION, {tween::alpha(0)}, {.delay = landing});
        if (index < rings_.size()) {
            auto& ring = *rings_[index];
            tween::to(ring, ALPHA_DURATION, {tween::alpha(1)}, {.delay = landing});
            tween::to(ring, stagger, {tween::alpha(0), tween::scale(RING_SCALE * RING_SHRINK)},
                      {.delay = landing + ALPHA_DURATION});
        }
    }
}

void CountTexturesRewardAnimation::dispose() {
    // The base classes stop only the tweens of the animation and its label, so those of the
    // holders and rings must be stopped before the lists are cleared.
    for (const auto& holder : imageHolders_) tween::killTweensOf(*holder);
    for (const auto& ring : rings_) tween::killTweensOf(*ring);
    imageHolders_.clear();
    rings_.clear();
    ringHolder_ = nullptr;
    CountRewardAnimation::dispose();
}

void FromToRewardAnimation::play() {
    RewardAnimation::play();
    // The content is centred on the origin, so placing the origin places the centre.
    const Point from = centreOf(source());
    const Point to = centreOf(target());
    // Through a point halfway across, at the lower of the two heights.
    const Point control{(from.x + to.x) / 2, std::max(from.y, to.y)};
    setPosition(from.x, from.y);
    // Heights grow downwards, so the larger one is the lower: from (100, 500) to (400, 50) the
    // path bends through (250, 500).
    tween::to(*this, DURATION, {tween::x(to.x).via({control.x}), tween::y(to.y).via({control.y})},
              {.ease = tween::easeOut(tween::Curve::Quad)});
}

TextureRewardAnimation::TextureRewardAnimation(display::Container& layer, Rect source, Rect target,
                                               AnimatedRewardE kind, Participants participants, int delta,
                                               Ref<kernel::ITextureAtlasPresentation> presentation)
    : FromToRewardAnimation(layer, source, target, kind, std::move(participants), delta),
      presentation_(std::move(presentation)) {}

void TextureRewardAnimation::build() {
    // Without a presentation the animation stays empty, but it still moves, sounds and reaches its
    // end, so its participants are completed as usual.
    if (!presentation_) return;
    const auto image = pictureOf(*presentation_);
    image->alignPivot();
    addChild(*image);
}

}  // namespace gui
