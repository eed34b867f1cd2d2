#include "gui/components/home/HomeScreen.h"
#include "gui/components/map/MapScreen.h"
#include "gui/components/shop/BuyProductPopup.h"
#include "gui/components/shop/ProductListComponent.h"
#include "gui/components/shop/ShopScreen.h"
#include "kernel/vo/shop/ProductVO.h"
#include "support/display.h"
#include "support/journey/Journey.h"

namespace {

using support::Journey;
using support::players::afterTutorial;

/// Waits for the home screen to take taps and opens the shop from its menu.
gui::ShopScreen* openShop(support::Game& game) {
    if (!game.waitForScreen("home")) return nullptr;
    auto* home = game.waitFor<gui::HomeScreen>();
    if (!home) return nullptr;
    game.waitUntil([home] { return home->map().tapsEnabled(); }, "the map to take taps");
    game.tap("home-shop");
    if (!game.waitForScreen(gui::ShopScreen::SCREEN_ID)) return nullptr;
    return game.waitFor<gui::ShopScreen>();
}

/// Touches the middle of the tile of the section's first product.
kernel::ProductVO* tapFirstTile(gui::ProductListComponent& section) {
    gui::LayerList& list = section.list();
    if (list.data().empty()) return nullptr;
    auto* product = dynamic_cast<kernel::ProductVO*>(list.data().front().get());
    const auto bounds = list.getBoundsOf(*product);
    if (!bounds) return nullptr;
    support::tap(list.localToGlobal({bounds->x + bounds->width / 2, bounds->y + bounds->height / 2}));
    return product;
}

TEST_F(Journey, ShopBuysAnItemFromHomeThroughItsConfirmation) {
    game.startAs(afterTutorial);
    auto* shop = openShop(game);
    ASSERT_TRUE(shop);
    game.waitUntil(
        [this, shop] {
            auto* items = shop->section("functionalitem");
            return !game.loaderShown() && items && items->hasProducts() && !items->list().data().empty();
        },
        "the items to arrive");
    advance(800);
    game.screenshot("shop");

    auto* section = shop->section("functionalitem");
    ASSERT_TRUE(section);
    // The section lies below the bundles: scroll it into view as a player would.
    shop->selectTagExternal("functionalitem");
    advance(800);
    kernel::ProductVO* product = tapFirstTile(*section);
    ASSERT_TRUE(product);
    auto* popup = game.waitFor<gui::BuyProductPopup>();
    ASSERT_TRUE(popup);
    advance(800);
    game.screenshot("shop-buy-popup");

    const std::string sku = product->sku();
    const int boughtBefore = server.player().boughtProducts[sku];
    ASSERT_TRUE(popup->actionButton());
    support::tap(support::centerOf(*popup->actionButton()));
    ASSERT_TRUE(game.waitUntil([this, sku, boughtBefore] { return server.player().boughtProducts[sku] > boughtBefore; },
                               "the purchase to reach the server"));
    game.waitUntil([this] { return !game.loaderShown(); }, "the loading screen to go");
    advance(800);
    EXPECT_EQ(game.find<gui::BuyProductPopup>(), nullptr);
    game.screenshot("shop-after-purchase");

    game.pressBack();
    ASSERT_TRUE(game.waitForScreen("home"));
}

}  // namespace
