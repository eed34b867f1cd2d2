#pragma once

#include <vector>

#include "kernel/vo/fwd.h"
#include "platform/mvc/Command.h"

namespace net {

/// Sends the pending batch of equipment changes, if there is one with changes, and clears it.
void sendEquipmentChange(const mvc::Actor& sender);

/// Changes a monster's equipment on the spot and collects the changes of one monster, which go to the server as one
/// request: at once, unless all that a change touches holds the request back; then with the next change that does
/// not, with a change of another monster, or when the details screen is left.
class ChangeMonsterEquipmentCommand : public mvc::Command<kernel::MonsterEquipmentVO*> {
public:
    /// Opens the batch of the equipment's monster, sending that of another monster first.
    void execute(kernel::MonsterEquipmentVO* equipment) override;

protected:
    /// Sends the batch unless every touched piece holds the request back.
    void sendRequestIfNeeded(const std::vector<Ref<kernel::MonsterEquipmentVO>>& equipments);
    /// Works out which slots change, and sends them.
    void sendRequest();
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
