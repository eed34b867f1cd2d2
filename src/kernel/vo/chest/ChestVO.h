#pragma once

#include <optional>

#include "kernel/RadioSignalVO.h"
#include "kernel/enums/MonsterEnums.h"
#include "kernel/time/Wait.h"
#include "kernel/vo/common/TextureAtlasPresentation.h"
#include "kernel/vo/fwd.h"

namespace kernel {

/// A reward chest. It is not started, unlocking (`wait` above 0), `open`, or being collected.
class ChestVO : public RadioSignalVO, public virtual ITextureAtlasPresentation {
public:
    ChestVO();

    /// Set it before the wait, whose notification names it.
    virtual RarityE rarity() const { return rarity_; }
    virtual void setRarity(RarityE rarity) { change(rarity_, rarity); }
    /// Unsigned, as the server sends it.
    virtual std::uint32_t level() const { return level_; }
    virtual void setLevel(std::uint32_t level) { change(level_, level); }

    /// The seconds until it unlocks.
    virtual int wait() const { return wait_.seconds(); }
    /// Setting the value that was set last leaves the countdown alone.
    virtual void setWait(int seconds);
    /// Null unless it is unlocking.
    virtual TimerVO* waitTimer() const { return wait_.timer(); }
    /// Fires when the countdown has ended and the chest is open.
    virtual Signal<ChestVO&>& onWaitComplete() { return onWaitComplete_; }

    /// Unlocked, and ready to be collected.
    virtual bool open() const { return open_; }
    virtual void setOpen(bool open);
    /// A request to open it is running. Clearing that closes an open chest.
    bool collect() const { return collect_; }
    void setCollect(bool collect);

    virtual int minTrainingPoints() const { return minTrainingPoints_; }
    virtual void setMinTrainingPoints(int points) { minTrainingPoints_ = points; }
    virtual int maxTrainingPoints() const { return maxTrainingPoints_; }
    virtual void setMaxTrainingPoints(int points) { maxTrainingPoints_ = points; }
    virtual RewardList& rewards() { return rewards_; }

    std::string atlasName() const override { return "hud/buttonIcons"; }
    std::string textureName() const override { return "icon_treasure_" + rarity().color(); }

    void destructor() override;

    /// The whole unlock time, in seconds.
    int waitTotal = 0;
    /// It sits in a free slot, and so counts towards the home screen's badge.
    bool free = false;

private:
    void unlock();

    RarityE rarity_;
    std::uint32_t level_ = 0;
    Wait wait_;
    WaitNotification notification_;
    Signal<ChestVO&> onWaitComplete_;
    bool open_ = false;
    bool collect_ = false;
    int minTrainingPoints_ = 0;
    int maxTrainingPoints_ = 0;
    RewardList rewards_;
};

}  // namespace kernel
