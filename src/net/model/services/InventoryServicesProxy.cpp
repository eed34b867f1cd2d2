/*
 * Sends the player's inventory queries and hands each typed answer to its caller. Both loaders
 * build a request and pass their callback through a shared wrapper, which either delivers the
 * response or logs the player out. Without a service they return at once, and the callback never
 * runs.
 */
#include "net/model/services/InventoryServicesProxy.h"

#include "domain/proto/inventory.pb.h"
#include "kernel/vo/user/UserVO.h"
#include "net/model/user/UserProxy.h"

namespace net {

// Binds one typed callback to the generic reply: `Response` picks the message that `examineResult`
// looks for, and a null from it leads on to the error check, so the callback and the logout
// exclude each other.
template <class Response>
domain::ResponseHandler InventoryServicesProxy::deliveringTo(const Callback<const Response&>& onComplete) {
    return bind(this, [this, onComplete](const domain::Reply& reply) {
        if (const Response* response = examineResult<Response>(reply)) return onComplete(*response);
        // Those who wait for the answer would go on with missing equipment or false item counts.
        if (const domain::ErrorResponse* error = handedBack(reply)) forceLogout(*error);
    });
}

void InventoryServicesProxy::loadMonsterEquipment(
    const std::string& id, const Callback<const domain::MonsterEquipmentInventoryResponse&>& onComplete) {
    auto* inventory = service<domain::InventoryService>();
    if (!inventory) return;
    domain::MonsterEquipmentInventoryRequest request;
    request.set_monster_id(id);
    inventory->getMonsterEquipment(request, deliveringTo(onComplete));
}

void InventoryServicesProxy::loadFunctionalItems(
    const std::vector<std::string>& ids, const Callback<const domain::FunctionalItemsInventoryResponse&>& onComplete) {
    auto* inventory = service<domain::InventoryService>();
    if (!inventory) return;
    domain::FunctionalItemsInventoryRequest request;
    const kernel::UserVO* user = proxy<UserProxy>().userVO();
    // With no user loaded the request still goes out, carrying an empty user id.
    request.set_user_id(user ? user->person().id() : std::string());
    for (const std::string& id : ids) request.add_itemids(id);
    inventory->getFunctionalItems(request, deliveringTo(onComplete));
}

}  // namespace net
