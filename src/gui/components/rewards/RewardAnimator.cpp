/*
 * Turns a reward request into an animation between two registered views and schedules it.
 * animate() freezes the participants, picks the start and end, and adds the animation to a
 * gathering batch; a timer then runs startBatch(), which gives each animation its own start timer
 * and lets queued unlock overlays follow. An animation that has played comes back to
 * animationComplete(). Frozen participants are released by the end of their animation or, if none
 * could be made, by animate() itself.
 */
#include "gui/components/rewards/RewardAnimator.h"

#include "kernel/log/Logger.h"
#include "kernel/vo/equipment/MonsterEquipmentVO.h"

namespace gui {

using kernel::AnimatedRewardE;

namespace {

// A weak reference, so when the first animator is gone the next one constructed takes its place.
Weak<RewardAnimator> first;
const core::OnReset forgetFirst([] { first = nullptr; });

bool hasArea(const std::optional<Rect>& box) {
    return box && box->width != 0 && box->height != 0;
}

// A view that is already listed keeps its place. Since later entries win in lastOnStage(), it has
// to be unregistered first to become the last.
void addOnce(std::vector<Weak<DisplayObject>>& views, DisplayObject& view) {
    for (const auto& known : views) {
        if (known.get() == &view) return;
    }
    views.emplace_back(view);
}

void removeFrom(std::vector<Weak<DisplayObject>>& views, const DisplayObject& view) {
    std::erase_if(views, [&](const Weak<DisplayObject>& known) { return !known || known.get() == &view; });
}

void collectParticipants(const std::vector<Weak<DisplayObject>>& views, AnimatedRewardE kind,
                         std::vector<Ref<IRewardAnimationParticipant>>& participants) {
    for (const auto& view : views) {
        // The cast yields null for a view that is gone as well as for one that takes no part, so
        // both are skipped.
        auto* participant = dynamic_cast<IRewardAnimationParticipant*>(view.get());
        if (!participant) continue;
        participant->initRewardAnimation(kind);
        participants.emplace_back(participant);
    }
}

/// The animation of each kind: currencies, training points and experience count with flying pictures (rings for
/// currencies), monster values with their number alone, and new things travel as one picture.
Ref<RewardAnimation> animationFor(display::Container& layer, const Rect& source, const Rect& target,
                                  AnimatedRewardE kind, RewardAnimation::Participants participants, int delta,
                                  kernel::ITextureAtlasPresentation* presentation) {
    switch (kind.value()) {
        case AnimatedRewardE::PREMIUM:
        case AnimatedRewardE::FREE:
        case AnimatedRewardE::PVP_CREDITS:
            return make<CountTexturesRewardAnimation>(layer, source, target, kind, std::move(participants), delta,
                                                      presentation, true);
        case AnimatedRewardE::TRAINING_POINTS:
        case AnimatedRewardE::USER_PROGRESS:
            return make<CountTexturesRewardAnimation>(layer, source, target, kind, std::move(participants), delta,
                                                      presentation, false);
        case AnimatedRewardE::MONSTER_LEVEL:
        case AnimatedRewardE::MONSTER_HEALTH:
        case AnimatedRewardE::MONSTER_REGRATE:
        case AnimatedRewardE::MONSTER_DAMAGE:
        case AnimatedRewardE::MONSTER_LUCK:
        case AnimatedRewardE::MONSTER_HP:
        case AnimatedRewardE::MONSTER_HP_MAXHP:
        case AnimatedRewardE::MONSTER_MAXHP:
            return make<CountRewardAnimation>(layer, source, target, kind, std::move(participants), delta);
        case AnimatedRewardE::FUNCTIONAL_ITEM:
        case AnimatedRewardE::MONSTER:
        case AnimatedRewardE::CHEST:
            return make<TextureRewardAnimation>(layer, source, target, kind, std::move(participants), delta,
                                                presentation);
        default:
            kernel::Logger::instance().log(kernel::LogLevelE::DEBUG, "RewardAnimator",
                                           "no reward animation for kind " + std::to_string(kind.value()));
            // Null makes animate() release the participants at once, so an unlisted kind leaves no
            // view frozen.
            return nullptr;
    }
}

void completeAll(const std::vector<Weak<DisplayObject>>& views) {
    for (const auto& view : views) {
        if (auto* participant = dynamic_cast<IRewardAnimationParticipant*>(view.get())) {
            participant->completeRewardAnimation(false);
        }
    }
}

}  // namespace

RewardAnimator::RewardAnimator(display::Container& layer) : layer_(layer) {
    if (!first) first = this;
    kernel::RewardAnimatorInstance::setInstance(*this);
}

RewardAnimator* RewardAnimator::instance() {
    return first.get();
}

void RewardAnimator::registerTarget(DisplayObject& view, AnimatedRewardE kind) {
    addOnce(targets_[kind.value()], view);
}

void RewardAnimator::unregisterTarget(DisplayObject& view) {
    // One view can be registered for several kinds, so every list is searched.
    for (auto& [kind, views] : targets_) removeFrom(views, view);
}

void RewardAnimator::registerSource(DisplayObject& view) {
    addOnce(sources_, view);
}

void RewardAnimator::unregisterSource(DisplayObject& view) {
    removeFrom(sources_, view);
}

DisplayObject* RewardAnimator::lastOnStage(const std::vector<Weak<DisplayObject>>& views) const {
    // Walks back from the newest registration: with A and B on the stage and C, registered last,
    // off it, the result is B.
    for (auto view = views.rbegin(); view != views.rend(); ++view) {
        if (auto* object = view->get(); object && object->stage()) return object;
    }
    return nullptr;
}

std::optional<Rect> RewardAnimator::rectOf(DisplayObject* view) const {
    if (!view) return std::nullopt;
    if (const auto* custom = dynamic_cast<const IRewardAnimationParticipantCustomBounds*>(view)) {
        if (const auto bounds = custom->generateRewardBounds()) return bounds;
    }
    // Like the custom bounds, these are stage coordinates, which the animations use unchanged as
    // positions on the layer.
    return view->boundsIn(nullptr);
}

void RewardAnimator::animate(AnimatedRewardE kind, int delta, kernel::ITextureAtlasPresentation* presentation) {
    if (delta == 0) return;
    // Lists change while participants react, so each works on a copy.
    const auto sources = sources_;
    std::vector<Ref<IRewardAnimationParticipant>> participants;
    // Freezes every source that takes part, not just the one the reward flies from, so all of them
    // must be completed later.
    collectParticipants(sources, kind, participants);
    const auto source = rectOf(lastOnStage(sources));
    const auto targets = targets_[kind.value()];
    if (hasArea(source)) {
        collectParticipants(targets, kind, participants);
        const auto target = rectOf(lastOnStage(targets));
        auto* layer = layer_.get();
        const auto animation = hasArea(target) && layer
                                   ? animationFor(*layer, *source, *target, kind, participants, delta, presentation)
                                   : nullptr;
        if (animation) {
            // Each new reward restarts the wait: requests at 0, 60 and 140 ms play as one batch
            // that starts at 240 ms.
            batchTimer_.cancel();
            batch_.push_back(animation);
            batchTimer_ = runtime::setTimeout(bind(this, &RewardAnimator::startBatch), BATCH_DELAY_MS);
            // From here on the animation has the duty to complete sources and targets, so
            // completeAll() must not run.
            return;
        }
        completeAll(targets);
    }
    completeAll(sources);
}

void RewardAnimator::startBatch() {
    auto batch = std::exchange(batch_, {});
    // Stable, so rewards of the same kind keep the order in which they were asked for.
    std::ranges::stable_sort(batch, {},
                             [](const Ref<RewardAnimation>& animation) { return animation->kind().value(); });
    double delay = 0;
    for (const auto& animation : batch) {
        // The gaps alone set the distance between starts; the playing time is not added. If two
        // rewards each had gaps of 200 before and 300 after, they would start at 200 and 700 ms,
        // the first overlay would follow at 1375 ms and the next at 4375 ms.
        delay += animation->gapBefore();
        animation->onComplete = bind(this, &RewardAnimator::animationComplete);
        const auto timer = runtime::setTimeout(bind(animation.get(), &RewardAnimation::play), delay);
        schedule_.push_back({timer, animation});
        delay += animation->gapAfter();
    }
    delay += OVERLAY_LEAD_MS;
    while (!unlockQueue_.empty()) {
        const Ref<kernel::MonsterEquipmentVO> equipment = unlockQueue_.front();
        unlockQueue_.pop_front();
        overlayTimers_.push_back(runtime::setTimeout(bind(this,
                                                          [this, equipment] {
                                                              if (unlockOverlay) unlockOverlay(*equipment);
                                                          }),
                                                     delay));
        delay += OVERLAY_MS;
    }
}

void RewardAnimator::animationComplete(RewardAnimation& animation) {
    // Keeps the animation alive, since erasing its entry may drop the last other reference.
    const Ref<RewardAnimation> held = &animation;
    std::erase_if(schedule_, [&](Scheduled& entry) {
        if (entry.animation != held) return false;
        entry.timer.cancel();
        return true;
    });
    held->destructor(false);
}

void RewardAnimator::unlockEquipment(kernel::MonsterEquipmentVO& equipment) {
    // Only queued here; the overlay gets its time from startBatch(), behind the rewards.
    unlockQueue_.emplace_back(&equipment);
}

void RewardAnimator::abort() {
    // The list is emptied before the loop, so a participant that reacts by calling back into the
    // animator cannot disturb it. Rewards that have not started yet are ended too, which releases
    // their participants.
    for (auto& entry : std::exchange(schedule_, {})) {
        entry.timer.cancel();
        entry.animation->destructor(true);
    }
    for (auto& timer : std::exchange(overlayTimers_, {})) timer.cancel();
}

}  // namespace gui
