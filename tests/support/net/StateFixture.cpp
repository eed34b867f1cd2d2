/*
 * Sets up single net proxies against a dev server without running the module's start-up. The
 * constructor installs the built files and starts the asset service; `signIn` then signs the
 * client in and maps the loaders first, the service facades next and the inventory last. The
 * destructor disposes the module and the recorder while the server, a member, still exists.
 */
#include "support/net/StateFixture.h"

#include <filesystem>

#include "kernel/log/Logger.h"
#include "net/model/config/FunctionalItemConfigLoaderProxy.h"
#include "net/model/config/MonsterConfigLoaderProxy.h"
#include "net/model/config/PvpConfigLoaderProxy.h"
#include "net/model/config/QuestConfigLoaderProxy.h"
#include "net/model/config/ShopConfigLoaderProxy.h"
#include "net/model/config/UniverseConfigLoaderProxy.h"
#include "net/model/config/UserConfigLoaderProxy.h"
#include "net/model/inventory/InventoryProxy.h"
#include "net/model/services/QuestServicesProxy.h"
#include "net/model/services/UniverseServicesProxy.h"
#include "net/model/services/UserServicesProxy.h"
#include "support/folders.h"
#include "support/kernel/assetService.h"

namespace support {

namespace {

constexpr auto ENVIRONMENT = "quorbits";

void installBuiltContent(const Simulation& simulation) {
    const auto built = std::filesystem::path(buildFolder()) / "content" / "all" / "data";
    if (!std::filesystem::exists(built)) throw std::runtime_error("Build the target game_content first.");
    const auto installed = simulation.tempFolder() / "package" / "data";
    for (const auto* folder : {"xml", "locale", "assets/properties"}) {
        // `copy` makes the last folder of a path but not its parents, and "assets/properties"
        // needs "assets" first. Without an overwrite option, a file already in place makes the
        // copy throw.
        std::filesystem::create_directories(installed / folder);
        std::filesystem::copy(built / folder, installed / folder, std::filesystem::copy_options::recursive);
    }
}

}  // namespace

StateFixture::StateFixture() {
    net->joinScope(mvc::KERNEL_SCOPE);
    messages->joinScope(mvc::KERNEL_SCOPE);
    installBuiltContent(*this);
    startAssetService();
}

StateFixture::~StateFixture() {
    net->dispose();
    messages->dispose();
}

void StateFixture::signIn(const devserver::Game::Setup& player) {
    // The setup must reach the server before the sign-in, which is to find the player prepared.
    server.prepare(player);
    server.signInClient(*this);
    net->mapProxy<net::UniverseConfigLoaderProxy>();
    net->mapProxy<net::UserConfigLoaderProxy>();
    net->mapProxy<net::ShopConfigLoaderProxy>();
    net->mapProxy<net::MonsterConfigLoaderProxy>();
    net->mapProxy<net::QuestConfigLoaderProxy>();
    net->mapProxy<net::FunctionalItemConfigLoaderProxy>();
    net->mapProxy<net::PvpConfigLoaderProxy>();
    net->mapProxy<net::UserServicesProxy>(server.apiUrl(), ENVIRONMENT);
    net->mapProxy<net::UniverseServicesProxy>(server.apiUrl(), ENVIRONMENT);
    net->mapProxy<net::QuestServicesProxy>(server.apiUrl(), ENVIRONMENT);
    net->mapProxy<net::InventoryProxy>();
}

void StateFixture::await(const std::function<bool()>& done) {
    // A failed ASSERT_TRUE returns from this method alone, so the calling test runs on unless it
    // checks for the failure itself.
    ASSERT_TRUE(runUntil(done));
}

}  // namespace support
