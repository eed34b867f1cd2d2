#pragma once

#include "kernel/vo/fwd.h"
#include "kernel/vo/item/UseFunctionalItemVO.h"
#include "platform/mvc/Proxy.h"

namespace gui {

/// The parameters with which the shop is to open.
class ShopStartupProxy final : public mvc::Proxy {
public:
    std::string tag;
    Ref<kernel::MonsterVO> monster;
    std::string monsterEquipment;
    std::optional<kernel::CombatShopVO> combat;
    bool isOpen = false;

protected:
    void onRemove() override {
        tag.clear();
        monster = {};
        monsterEquipment.clear();
        combat.reset();
    }
};

}  // namespace gui
