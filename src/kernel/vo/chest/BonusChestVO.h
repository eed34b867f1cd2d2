#pragma once

#include "kernel/vo/chest/ChestVO.h"

namespace kernel {

/// A chest of the daily bonus: always open, and holding the contents of a base chest times the day's factor.
class BonusChestVO final : public ChestVO {
public:
    BonusChestVO(double factor, ChestVO& base) : chest(base), factor_(factor) {}

    double factor() const { return factor_; }

    RarityE rarity() const override { return chest->rarity(); }
    void setRarity(RarityE) override {}
    std::uint32_t level() const override { return chest->level(); }
    void setLevel(std::uint32_t) override {}
    int wait() const override { return chest->wait(); }
    void setWait(int) override {}
    TimerVO* waitTimer() const override { return chest->waitTimer(); }
    Signal<ChestVO&>& onWaitComplete() override { return chest->onWaitComplete(); }
    bool open() const override { return true; }
    void setOpen(bool) override {}

    int minTrainingPoints() const override { return scaled(chest->minTrainingPoints()); }
    void setMinTrainingPoints(int points) override { chest->setMinTrainingPoints(points); }
    int maxTrainingPoints() const override { return scaled(chest->maxTrainingPoints()); }
    void setMaxTrainingPoints(int points) override { chest->setMaxTrainingPoints(points); }
    /// Built at the first read; later changes of the base chest do not reach it.
    RewardList& rewards() override;

    /// The base chest.
    Ref<ChestVO> chest;

private:
    int scaled(int amount) const { return numbers::toInt32(amount * factor_); }
    std::int64_t scaled(std::int64_t amount) const { return numbers::toInt64(static_cast<double>(amount) * factor_); }

    double factor_;
    std::optional<RewardList> scaledRewards_;
};

}  // namespace kernel
