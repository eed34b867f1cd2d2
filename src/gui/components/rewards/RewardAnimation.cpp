#include "gui/components/rewards/RewardAnimation.h"

#include <numbers>

#include "assets/Asset.h"
#include "assets/AtlasImage.h"
#include "kernel/sound/SoundManager.h"
#include "platform/tween/Tween.h"

namespace gui {

using kernel::AnimatedRewardE;

namespace {

constexpr double COUNT_POP_SECONDS = 0.2;
constexpr double COUNT_RISE = 30;

Point centreOf(const Rect& box) {
    return {box.x + box.width / 2, box.y + box.height / 2};
}

/// The kinds whose amount is counted with flying copies of their picture.
bool countsPictures(AnimatedRewardE kind) {
    const int value = kind.value();
    return value <= AnimatedRewardE::TRAINING_POINTS || value == AnimatedRewardE::USER_PROGRESS;
}

/// The kinds whose one picture travels from the source to the target.
bool travels(AnimatedRewardE kind) {
    return kind.value() >= AnimatedRewardE::FUNCTIONAL_ITEM;
}

bool hasRings(AnimatedRewardE kind) {
    return kind.value() <= AnimatedRewardE::PVP_CREDITS;
}

constexpr double RING_SCALE = 0.625;

Ref<assets::AtlasImage> pictureOf(const kernel::ITextureAtlasPresentation& presentation) {
    auto image = assets::Asset::getImage(presentation.atlasName() + "/" + presentation.textureName());
    if (const auto* scalable = dynamic_cast<const kernel::IScalableTextureAtlasPresentation*>(&presentation)) {
        image->setScale(scalable->scale());
    }
    return image;
}

}  // namespace

RewardAnimation::RewardAnimation(display::Container& layer, Flight flight)
    : LayoutGroup(NoLayout{}), layer_(layer), flight_(std::move(flight)) {
    setTouchable(false);
    setIncludeInLayout(false);
}

void RewardAnimation::dispose() {
    for (const auto& child : children()) tween::killTweensOf(*child);
    tween::killTweensOf(*this);
    if (!std::exchange(completed_, true)) {
        for (const auto& participant : flight_.participants) participant->completeRewardAnimation(force_);
    }
    flight_.participants.clear();
    onComplete = nullptr;
    LayoutGroup::dispose();
}

void RewardAnimation::destructor(bool force) {
    force_ = force;
    removeFromParent(true);
    if (!isDisposed()) dispose();
}

std::string RewardAnimation::soundWord() const {
    switch (flight_.kind.value()) {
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
    for (const auto& participant : std::vector(flight_.participants)) {
        participant->startRewardAnimation(flight_.delta);
    }
    auto* layer = layer_.get();
    if (!layer) return;
    layer->addChild(*this);
    if (!travels(flight_.kind)) addCount();
    if (countsPictures(flight_.kind) && flight_.presentation) addImages();
    if (travels(flight_.kind) && flight_.presentation) addTraveller();
    validate();
    if (const std::string word = soundWord(); !word.empty()) {
        kernel::SoundManager::instance().playFX(
            std::string("resource_") + (flight_.delta > 0 ? "gained_" : "invested_") + word,
            kernel::SoundManager::GUI_GROUP);
    }
    setAlpha(0);
    tween::to(*this, ALPHA_DURATION, {tween::alpha(1)}, {.ease = tween::easeOut(tween::Curve::Quart)});
    tween::to(*this, ALPHA_DURATION, {tween::alpha(0)},
              {.delay = DURATION - ALPHA_DURATION,
               .ease = tween::easeIn(tween::Curve::Quart),
               .onComplete = bind(this, [this] {
                   if (onComplete) onComplete(*this);
               })});
}

void RewardAnimation::addCount() {
    const int delta = flight_.delta;
    auto label = add<Label>("extraLarge_bold", (delta > 0 ? "+" : "") + std::to_string(delta));
    label->validate();
    // It grows out of the target's centre from its own top-left corner, and comes to rest centred on that point.
    const Point origin = centreOf(flight_.target);
    const Point centred{origin.x - label->width() / 2, origin.y - label->height() / 2};
    label->setPosition(origin.x, origin.y);
    label->setScale(0);
    tween::to(*label, COUNT_POP_SECONDS, {tween::scale(1), tween::x(centred.x), tween::y(centred.y)},
              {.ease = tween::easeOut(tween::Curve::Back)});
    // Takes the height over from the pop, which goes on for the scale and the horizontal position.
    tween::to(*label, DURATION - COUNT_POP_SECONDS, {tween::y(centred.y + (delta > 0 ? -COUNT_RISE : COUNT_RISE))},
              {.delay = ALPHA_DURATION, .ease = tween::easeIn(tween::Curve::Back)});
}

void RewardAnimation::addImages() {
    const int count = std::min(MAX_IMAGES, std::abs(flight_.delta));
    const bool rings = hasRings(flight_.kind) && flight_.delta > 0;
    // A gain flies from the source into the target's left end; a loss goes the other way.
    const auto probe = pictureOf(*flight_.presentation);
    const double imageWidth = probe->width();
    Point from = centreOf(flight_.source);
    Point to{flight_.target.x + imageWidth / 2, centreOf(flight_.target).y};
    if (flight_.delta < 0) std::swap(from, to);
    const double seconds = count == 1 ? DURATION : DURATION / 2;
    const double stagger = count == 1 ? COUNT_POP_SECONDS : (DURATION / 2) / (count - 1);
    for (int index = 0; index < count; ++index) {
        const double delay = index * stagger;
        if (rings) {
            const auto ring = assets::Asset::getImage("hud/frg/effect_circle");
            ring->setScale(RING_SCALE);
            ring->alignPivot();
            ring->setPosition(to.x, to.y);
            ring->setAlpha(0);
            addChild(*ring);
            tween::to(*ring, ALPHA_DURATION, {tween::alpha(1)}, {.delay = delay + seconds - ALPHA_DURATION});
            tween::to(*ring, stagger, {tween::alpha(0), tween::scale(RING_SCALE * 0.9)}, {.delay = delay + seconds});
        }
        const auto image = pictureOf(*flight_.presentation);
        image->alignPivot();
        image->setPosition(from.x, from.y);
        image->setAlpha(0);
        addChild(*image);
        tween::to(*image, ALPHA_DURATION, {tween::alpha(1)}, {.delay = delay});
        tween::to(*image, seconds, {tween::x(to.x), tween::y(to.y), tween::rotation(2 * std::numbers::pi)},
                  {.delay = delay, .ease = tween::easeOut(tween::Curve::Quad)});
        tween::to(*image, ALPHA_DURATION, {tween::alpha(0)}, {.delay = delay + seconds - ALPHA_DURATION});
    }
}

void RewardAnimation::addTraveller() {
    const auto image = pictureOf(*flight_.presentation);
    image->alignPivot();
    const Point from = centreOf(flight_.source);
    const Point to = centreOf(flight_.target);
    // Through a point halfway across, at the lower of the two heights.
    const Point control{(from.x + to.x) / 2, std::max(from.y, to.y)};
    image->setPosition(from.x, from.y);
    addChild(*image);
    tween::to(*image, DURATION, {tween::x(to.x).via({control.x}), tween::y(to.y).via({control.y})},
              {.ease = tween::easeOut(tween::Curve::Quad)});
}

}  // namespace gui
