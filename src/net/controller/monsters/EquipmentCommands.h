#pragma once

#include <vector>

#include "kernel/vo/fwd.h"
#include "platform/mvc/Command.h"

namespace kernel {
class ChangeMonsterEquipmentsVO;
}

namespace net {

/// Changes a monster's equipment on the spot and collects the changes of one monster, which go to the server as one
/// request: at once, unless all that a change touches holds the request back; then with the next change that does
/// not, with a change of another monster, or when the details screen is left.
class ChangeMonsterEquipmentCommand : public mvc::Command<kernel::MonsterEquipmentVO*> {
protected:
    /// The held changes of the equipment's monster, begun if there are none; those of another monster are sent first.
    kernel::ChangeMonsterEquipmentsVO& hold(kernel::MonsterEquipmentVO& equipment);
    /// Sends the held changes unless every touched piece holds the request back.
    void sendRequestIfNeeded(const std::vector<Ref<kernel::MonsterEquipmentVO>>& equipments);
};

class EquipMonsterEquipmentCommand final : public ChangeMonsterEquipmentCommand {
public:
    void execute(kernel::MonsterEquipmentVO* equipment) override;

private:
    void takeOutOfHint(kernel::MonsterVO& monster, const std::string& sku);
};

class UnequipMonsterEquipmentCommand final : public ChangeMonsterEquipmentCommand {
public:
    void execute(kernel::MonsterEquipmentVO* equipment) override;
};

/// Sends the pending batch when the details screen is left.
class ForceChangeMonsterEquipmentCommand final : public mvc::Command<> {
public:
    void execute() override;
};

}  // namespace net
