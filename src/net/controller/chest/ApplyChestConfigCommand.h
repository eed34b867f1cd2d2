#pragma once

#include "kernel/vo/fwd.h"
#include "platform/mvc/Command.h"
#include "platform/runtime/Xml.h"

namespace net {

/// Gives a chest that the server has announced with its rarity and level the rest from the configuration: its whole
/// wait, its possible rewards and the training points of its books. A level that is not configured takes the highest
/// configured level of the rarity.
class ApplyChestConfigCommand final : public mvc::Command<kernel::ChamberSlotVO*> {
public:
    void execute(kernel::ChamberSlotVO* slot) override;

private:
    void apply(kernel::ChestVO& chest, const runtime::Xml& entry) const;
};

}  // namespace net
