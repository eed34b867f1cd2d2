#pragma once

#include <functional>

#include "gui/components/rewards/RewardAnimation.h"
#include "kernel/utils/RewardAnimator.h"
#include "platform/runtime/EventLoop.h"

namespace gui {

/// Flies rewards from the view where they came from to the view that counts them. Views register as sources and
/// targets while their screen is shown; of those on the stage, the last registered gives the start and the end.
/// Rewards asked for within 100 ms of each other play as one batch, in the order of their kinds.
class RewardAnimator final : public kernel::IRewardAnimator {
public:
    static constexpr double BATCH_DELAY_MS = 100;
    static constexpr double OVERLAY_LEAD_MS = 375;
    static constexpr double OVERLAY_MS = 3000;

    /// Also becomes the kernel's animator, unless one is there already.
    explicit RewardAnimator(display::Container& layer);
    /// The first one made, or null.
    static RewardAnimator* instance();

    void registerTarget(DisplayObject& view, kernel::AnimatedRewardE kind);
    void unregisterTarget(DisplayObject& view);
    void registerSource(DisplayObject& view);
    void unregisterSource(DisplayObject& view);

    void animate(kernel::AnimatedRewardE kind, int delta, kernel::ITextureAtlasPresentation* presentation) override;
    void unlockEquipment(kernel::MonsterEquipmentVO& equipment) override;
    /// Cancels every reward that waits or plays; the batch that is still gathering plays later.
    void abort() override;

    /// Shows that an equipment became available; the monster screens provide it. Without one no overlay shows.
    std::function<void(kernel::MonsterEquipmentVO&)> unlockOverlay;

    /// Where rewards fly and unlock overlays show.
    display::Container* layer() const { return layer_.get(); }
    /// The rewards that wait or play.
    int scheduled() const { return lists::count(schedule_); }

private:
    struct Scheduled {
        runtime::Timer timer;
        Ref<RewardAnimation> animation;
    };

    std::optional<Rect> rectOf(DisplayObject* view) const;
    DisplayObject* lastOnStage(const std::vector<Weak<DisplayObject>>& views) const;
    void startBatch();
    void animationComplete(RewardAnimation& animation);

    Weak<display::Container> layer_;
    std::map<int, std::vector<Weak<DisplayObject>>> targets_;
    std::vector<Weak<DisplayObject>> sources_;
    std::vector<Ref<RewardAnimation>> batch_;
    runtime::Timer batchTimer_;
    std::vector<Scheduled> schedule_;
    std::deque<Ref<kernel::MonsterEquipmentVO>> unlockQueue_;
    std::vector<runtime::Timer> overlayTimers_;
};

}  // namespace gui
