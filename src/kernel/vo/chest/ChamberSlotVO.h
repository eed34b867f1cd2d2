#pragma once

#include "kernel/vo/chest/ChestVO.h"

namespace kernel {

/// One slot of the chest chamber.
class ChamberSlotVO final : public RadioSignalVO {
public:
    /// Holds a chest for which the chamber had no room, and which can only be opened at once.
    static constexpr int TEMPORARY_ID = -1;
    /// Holds the base chest of the daily bonus.
    static constexpr int DAILY_BONUS_ID = -3;

    explicit ChamberSlotVO(int id, bool locked = false) : id_(id), locked_(locked) {}

    int id() const { return id_; }
    /// Null while the slot is empty.
    ChestVO* chest() const { return chest_; }
    void setChest(ChestVO* chest);
    /// Not available to the player yet.
    bool locked() const { return locked_; }
    void setLocked(bool locked) { change(locked_, locked); }
    /// The player may start to unlock its chest now.
    bool canStart() const { return canStart_; }
    void setCanStart(bool canStart);

    /// The player starts the chests of a free slot; those of the others run by themselves.
    bool free = false;

private:
    int id_;
    Ref<ChestVO> chest_;
    bool locked_;
    bool canStart_ = false;
};

}  // namespace kernel
