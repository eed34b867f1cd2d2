/*
 * Builds the net module's state proxies by hand, over small XML files and a player made in memory.
 * The constructor prepares the player, the teams and a level table; a test adds its own files and
 * then calls `start`, which maps the proxies and lets the loads complete. Either `connect` or
 * `fakeServer` then maps the service facades, and both need the `net` that `start` makes.
 */
#include "support/net/NetStateFixture.h"

#include <fmt/format.h>

#include "domain/proto/common.pb.h"
#include "kernel/vo/monster/MonsterTeamVO.h"
#include "net/model/config/FunctionalItemConfigLoaderProxy.h"
#include "net/model/config/MonsterConfigLoaderProxy.h"
#include "net/model/config/ShopConfigLoaderProxy.h"
#include "net/model/config/UserConfigLoaderProxy.h"
#include "net/model/inventory/InventoryProxy.h"
#include "net/model/monsters/MonsterProxy.h"
#include "net/model/monsters/TrainingProxy.h"
#include "net/model/quest/MiniGameProxy.h"
#include "net/model/services/BaseServicesProxy.h"
#include "net/model/services/facades.h"
#include "net/model/settings/SharedObjectProxy.h"
#include "net/model/shop/ShopProxy.h"
#include "net/model/user/UserProxy.h"
#include "support/kernel/assetService.h"
#include "support/server/TestServer.h"

namespace support {

using namespace net;

NetStateFixture::NetStateFixture() {
    person->setSide(kernel::UserSideE::PRIME);
    user->language = "en";
    // The type is turned into a string below so that it is compared by its text rather than by its
    // address.
    for (const auto* type : {kernel::MonsterTeamVO::OFFENSE, kernel::MonsterTeamVO::DEFENSE}) {
        auto team = make<kernel::MonsterTeamVO>(type);
        // Slots count from 1, so the one numbered MAX is included.
        for (int slot = 1; slot <= kernel::MonsterTeamSlotVO::MAX; ++slot) team->addSlot({}, slot);
        (std::string(type) == kernel::MonsterTeamVO::OFFENSE ? user->offenseTeam : user->defenseTeam) = team;
    }
    writeXml("level", R"(<levels>
        <level id="1" tpBase="10" xpBase="0"><price currency="free" amount="100"/></level>
        <level id="2" tpBase="20" xpBase="0"><price currency="free" amount="200"/></level>
        <level id="3" tpBase="40" xpBase="0"><price currency="free" amount="400"/></level></levels>)");
}

NetStateFixture::~NetStateFixture() {
    // `net` stays null in a test that never calls `start`.
    if (net) net->dispose();
}

void NetStateFixture::writeXml(const std::string& path, const std::string& content) const {
    writePackageFile("data/xml/" + path + ".xml", content);
}

void NetStateFixture::writeMonster(const std::string& sku, const std::string& element, const std::string& rarity,
                                   const std::string& type, int sortKey) const {
    // The placeholders are filled by position, so the arguments follow the order of the XML and
    // not that of the parameters. The defaults give sortKey="1", element="fire", rarity="rare" and
    // an empty type. The values go in unescaped, so they must be fit for an XML attribute.
    writeXml("monsters/" + sku, fmt::format(R"(<monster sortKey="{}" element="{}" rarity="{}" type="{}" continent="1">
        <health base="100" addPerLevel="10"/><damage base="10" addPerLevel="1"/>
        <luck base="5" addPerLevel="0"/><regenerationrate base="2" addPerLevel="0"/></monster>)",
                                            sortKey, element, rarity, type));
}

void NetStateFixture::start() {
    startAssetService();
    net = make<mvc::Module>("MODULE_NET");
    net->joinScope(mvc::KERNEL_SCOPE);
    net->mapProxy<MonsterConfigLoaderProxy>();
    net->mapProxy<ShopConfigLoaderProxy>();
    net->mapProxy<FunctionalItemConfigLoaderProxy>();
    net->mapProxy<UserConfigLoaderProxy>();
    net->mapProxy<UserProxy>("testing", "").initVo(*user);
    net->mapProxy<SharedObjectProxy>();
    net->mapProxy<MiniGameProxy>();
    net->mapProxy<TrainingProxy>();
    net->mapProxy<InventoryProxy>();
    net->mapProxy<ShopProxy>();
    net->mapProxy<MonsterProxy>();
    get<InventoryProxy>().setupLevels();
    settle();
}

void NetStateFixture::connect(TestServer& server) {
    server.signInClient(*this);
    mapServiceFacades(*net, server.apiUrl(), "testing");
}

void NetStateFixture::fakeServer() {
    // The handler runs inside the call itself, so the reply is there before the call returns.
    // `answer` is looked up at each call, so a test can set or change it after `fakeServer`.
    BaseServicesProxy::replaceTransport([this](const std::string& name, const domain::ProtoMessage& request,
                                               const domain::ResponseHandler& handler,
                                               const domain::ProtoMessage& expected) {
        // The qualified name ends in the service and the method.
        const auto parts = text::split(name, ".");
        // The last two parts are kept: "a.b.MonsterService.changeEquipment" becomes
        // "MonsterService/changeEquipment", while a name without a dot stays as it is.
        const std::string shortName = parts.size() < 2 ? name : parts[parts.size() - 2] + "/" + parts.back();
        // Recorded before the reply is chosen, so the call is already in `calls` when `answer`
        // runs.
        calls.push_back({shortName, request.SerializeAsString()});
        if (answer) return handler(answer(shortName));
        // A generated message type has one descriptor, so comparing the pointers compares the
        // types.
        if (expected.GetDescriptor() != domain::ResultResponse::descriptor()) {
            // A call that expects data gets an empty reply of its own type, as from a server with nothing to say.
            return handler(domain::Reply(
                make<domain::DecodedMessage>(std::unique_ptr<const domain::ProtoMessage>(expected.New()))));
        }
        domain::ResultResponse success;
        success.set_result(domain::ResultResponse::SUCCESS);
        handler(domain::Reply::of(success));
    });
    mapServiceFacades(*net, "http://127.0.0.1:1/api/", "testing");
}

domain::Monster NetStateFixture::dto(const std::string& id, const std::string& sku, int level, double health) {
    domain::Monster monster;
    monster.set_id(id);
    monster.set_sku(sku);
    // The cast makes the level unsigned, so a negative one would wrap: -1 becomes 4294967295.
    monster.set_level(static_cast<std::uint32_t>(level));
    monster.set_current_health(health);
    return monster;
}

}  // namespace support
