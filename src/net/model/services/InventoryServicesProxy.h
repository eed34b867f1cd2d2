#pragma once

#include <vector>

#include "net/model/services/BaseServicesProxy.h"

namespace net {

/// Fetches what the player owns beyond the start-up state. Any failure logs the player out, because whoever waits for
/// the answer could only go on with false counts.
class InventoryServicesProxy final : public BaseServicesProxy {
public:
    using BaseServicesProxy::BaseServicesProxy;

    void loadMonsterEquipment(const std::string& id,
                              const Callback<const domain::MonsterEquipmentInventoryResponse&>& onComplete);

    /// No ids ask for all of the player's items.
    void loadFunctionalItems(const std::vector<std::string>& ids,
                             const Callback<const domain::FunctionalItemsInventoryResponse&>& onComplete);

private:
    template <class Response>
    domain::ResponseHandler deliveringTo(const Callback<const Response&>& onComplete);
};

}  // namespace net
