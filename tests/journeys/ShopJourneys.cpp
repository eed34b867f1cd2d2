#include <future>

#include "gui/components/home/HomeScreen.h"
#include "gui/components/map/MapScreen.h"
#include "gui/components/popups/NeedMoreCashPopup.h"
#include "gui/components/shop/BuyProductPopup.h"
#include "gui/components/shop/DefaultProductProvider.h"
#include "gui/components/shop/ProductListComponent.h"
#include "gui/components/shop/ShopScreen.h"
#include "gui/components/text/MultiLineLabel.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/vo/shop/BillingProductVO.h"
#include "kernel/vo/shop/ProductVO.h"
#include "kernel/vo/user/UserVO.h"
#include "platform/controls/Callout.h"
#include "platform/native/desktop/desktop.h"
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

/// Touches the middle of the first tile of the section whose entry passes the test.
template <class Entry>
Entry* tapTile(gui::ProductListComponent& section, const std::function<bool(Entry&)>& wanted = {}) {
    gui::LayerList& list = section.list();
    for (const auto& entry : list.data()) {
        auto* typed = dynamic_cast<Entry*>(entry.get());
        if (!typed || (wanted && !wanted(*typed))) continue;
        const auto bounds = list.getBoundsOf(*typed);
        if (!bounds) return nullptr;
        support::tap(list.localToGlobal({bounds->x + bounds->width / 2, bounds->y + bounds->height / 2}));
        return typed;
    }
    return nullptr;
}

kernel::ProductVO* tapProduct(gui::ShopScreen& shop, const std::string& tag, const std::string& sku) {
    auto* section = shop.section(tag);
    if (!section) return nullptr;
    return tapTile<kernel::ProductVO>(*section, [&sku](kernel::ProductVO& product) { return product.sku() == sku; });
}

/// The tile that shows the product of that sku in the section, or null. The list makes its tiles anew with each
/// answer of the shop, so a tile is looked up again after every wait.
gui::DefaultProductProvider* tileOf(gui::ProductListComponent& section, const std::string& sku) {
    gui::DefaultProductProvider* found = nullptr;
    section.list().informProviders<gui::DefaultProductProvider>([&found, &sku](gui::DefaultProductProvider& tile) {
        if (tile.product() && tile.product()->sku() == sku) found = &tile;
    });
    return found;
}

/// Waits until the product's tile shows a grey button, and gives the button's text; empty when it does not turn grey.
std::string greyPriceOf(support::Game& game, gui::ProductListComponent& section, const std::string& sku) {
    const auto grey = [&section, &sku] {
        const auto* tile = tileOf(section, sku);
        return tile && tile->priceGrey();
    };
    if (!game.waitUntil(grey, "the tile of " + sku + " to turn grey", 5000)) return {};
    return tileOf(section, sku)->priceText();
}

native::SandboxStore& store() {
    return *native::desktop().billing;
}

int premium(support::TestServer& server) {
    return server.player().balances["premium"];
}

/// What the shop's journeys do over and over, on the journey's clock, client and server.
struct ShopVisit {
    support::Simulation& simulation;
    support::Game& game;
    support::TestServer& server;

    void advance(double ms) const { simulation.advance(ms); }

    /// Opens the shop and waits until both the products and the store's packs are shown.
    gui::ShopScreen* open() {
        auto* shop = openShop(game);
        if (!shop) return nullptr;
        const bool filled = game.waitUntil(
            [this, shop] {
                auto* bundles = shop->section("bundle");
                return !game.loaderShown() && bundles && !bundles->list().data().empty() &&
                       !shop->billingList().list().data().empty();
            },
            "the products and the packs to arrive");

        advance(800);
        return filled ? shop : nullptr;
    }

    /// Scrolls to the store's section and taps the smallest pack.
    kernel::BillingProductVO* tapSmallestPack(gui::ShopScreen& shop) {
        shop.selectTagExternal(gui::ShopScreen::STORE_TAG);
        advance(800);
        return tapTile<kernel::BillingProductVO>(shop.billingList());
    }

    /// Confirms the open purchase popup and waits until the server has counted the purchase.
    bool confirm(const std::string& sku) {
        auto* popup = game.waitFor<gui::BuyProductPopup>();
        advance(800);
        if (!popup || !popup->actionButton()) return false;
        const int before = server.player().boughtProducts[sku];
        support::tap(support::centerOf(*popup->actionButton()));
        return game.waitUntil([this, sku, before] { return server.player().boughtProducts[sku] > before; },
                              "the purchase of " + sku + " to reach the server") &&
               game.waitUntil([this] { return !game.loaderShown() && !game.find<gui::BuyProductPopup>(); },
                              "the popup and the loading screen to go");
    }

    bool idle() {
        return game.waitUntil([this] { return !game.loaderShown(); }, "the loading screen to go");
    }
};

// The Explorer's Kit is on sale at 60 percent, so its 40 costs 24 of the player's 50: its tile and its confirmation say
// 24 and show the saving of 40 percent, and once bought it gives up its best-deal sticker at once. The large orbs then
// cost 45 of the 26 left: the need-more-cash popup leads to the store's packs, and the smallest pack pays for them.
TEST_F(Journey, ShopSellsASaleAndCoversAShortfallWithAPackFromTheStore) {
    game.startAs(afterTutorial);
    ShopVisit visit{*this, game, server};
    gui::ShopScreen* shop = visit.open();
    ASSERT_TRUE(shop);
    ASSERT_EQ(premium(server), 50);

    shop->selectTagExternal("bundle");
    advance(800);
    game.screenshot("shop-bundles");
    gui::ProductListComponent& bundles = *shop->section("bundle");
    const std::string saving = "−40%";
    ASSERT_TRUE(tileOf(bundles, "StarterKit"));
    EXPECT_EQ(tileOf(bundles, "StarterKit")->priceText(), "24");
    EXPECT_EQ(tileOf(bundles, "StarterKit")->saleText(), saving);
    EXPECT_TRUE(tileOf(bundles, "StarterKit")->bestDealShown());
    EXPECT_EQ(tileOf(bundles, "RiftKit")->saleText(), "") << "not on sale";
    ASSERT_TRUE(tapProduct(*shop, "bundle", "StarterKit"));
    auto* confirmation = game.waitFor<gui::BuyProductPopup>();
    advance(800);
    ASSERT_TRUE(confirmation);
    game.screenshot("shop-sale-confirmation");
    EXPECT_EQ(confirmation->actionLabel(), "24");
    EXPECT_TRUE(confirmation->saleLabel()->visible());
    EXPECT_EQ(confirmation->saleLabel()->text(), saving);
    ASSERT_TRUE(visit.confirm("StarterKit"));
    EXPECT_EQ(premium(server), 26) << "the sale's price";
    EXPECT_EQ(server.player().balances["free"], 1000);
    EXPECT_FALSE(tileOf(bundles, "StarterKit")->bestDealShown()) << "it cannot be bought again";
    EXPECT_TRUE(tileOf(bundles, "RiftKit")->bestDealShown());
    EXPECT_EQ(tileOf(bundles, "StarterKit")->saleText(), "") << "nothing left to lower";

    shop->selectTagExternal("functionalitem");
    advance(800);
    ASSERT_TRUE(tapProduct(*shop, "functionalitem", "LargeOrbs"));
    auto* buy = game.waitFor<gui::BuyProductPopup>();
    advance(800);
    ASSERT_TRUE(buy && buy->actionButton());
    support::tap(support::centerOf(*buy->actionButton()));
    auto* shortfall = game.waitFor<gui::NeedMoreCashPopup>();
    ASSERT_TRUE(shortfall);
    advance(800);
    game.screenshot("shop-need-more-cash");
    EXPECT_FALSE(shortfall->proceed()) << "premium currency is only bought in the store";
    game.tap("need-more-cash-yes");
    ASSERT_TRUE(game.waitUntil([this] { return !game.find<gui::NeedMoreCashPopup>(); }, "the popup to close"));
    advance(800);

    kernel::BillingProductVO* pack = visit.tapSmallestPack(*shop);
    ASSERT_TRUE(pack);
    EXPECT_EQ(pack->amount, 100);
    ASSERT_TRUE(game.waitUntil([this] { return premium(server) == 126; }, "the pack to be credited"));
    ASSERT_TRUE(visit.idle());
    EXPECT_TRUE(store().owned().empty()) << "the pack is consumed";
    EXPECT_EQ(server.player().transactions.size(), 1u);
    advance(800);
    game.screenshot("shop-pack-bought");

    shop->selectTagExternal("functionalitem");
    advance(800);
    ASSERT_TRUE(tapProduct(*shop, "functionalitem", "LargeOrbs"));
    ASSERT_TRUE(visit.confirm("LargeOrbs"));
    EXPECT_EQ(premium(server), 81);

    // The kit is sold once: a second purchase would be refused by the server, which logs the player out.
    shop->selectTagExternal("bundle");
    advance(800);
    EXPECT_EQ(greyPriceOf(game, *shop->section("bundle"), "StarterKit"), kernel::localized("ui", "buttonLabelBought"));
    ASSERT_TRUE(tapProduct(*shop, "bundle", "StarterKit"));
    EXPECT_TRUE(game.waitFor<controls::Callout>(5000)) << "the tap says why";
    advance(800);
    EXPECT_FALSE(game.find<gui::BuyProductPopup>()) << "nothing is offered for sale again";
    game.screenshot("shop-kit-bought");
}

TEST_F(Journey, ShopLetsAPurchaseBeCancelledInTheStoreWithoutCharge) {
    game.startAs(afterTutorial);
    ShopVisit visit{*this, game, server};
    gui::ShopScreen* shop = visit.open();
    ASSERT_TRUE(shop);
    store().purchaseOutcome = native::Transaction::CANCELLED;
    ASSERT_TRUE(visit.tapSmallestPack(*shop));
    ASSERT_TRUE(visit.idle());
    advance(2000);
    EXPECT_EQ(premium(server), 50);
    EXPECT_TRUE(server.player().transactions.empty());
    EXPECT_TRUE(store().owned().empty());
    EXPECT_TRUE(game.find<gui::ShopScreen>()) << "the shop stays open";
}

/// A step of a purchase of the smallest pack at which the game ends, as when it is killed or its battery runs out.
struct PurchaseCut {
    enum class Validation {
        /// Answered as usual.
        Answered,
        /// Held before it takes effect: the server has not credited the pack when the game ends.
        HeldUncredited,
        /// The server credits the pack, and its reply is held: the game ends without hearing of it.
        ReplyHeld,
    };

    std::string name;
    Validation validation;
    /// The game ends as soon as this holds.
    std::function<bool(support::TestServer&)> reached;
};

void PrintTo(const PurchaseCut& cut, std::ostream* out) {
    *out << cut.name;
}

const PurchaseCut PURCHASE_CUTS[] = {
    {"ChargedButNotCredited", PurchaseCut::Validation::HeldUncredited,
     [](support::TestServer& server) { return !store().owned().empty() && !server.stalledClientPorts().empty(); }},
    {"CreditedButNotHeardOf", PurchaseCut::Validation::ReplyHeld,
     [](support::TestServer& server) { return server.player().transactions.size() == 1; }},
    {"Consumed", PurchaseCut::Validation::Answered,
     [](support::TestServer& server) { return store().owned().empty() && server.player().transactions.size() == 1; }},
};

class ShopPurchaseCut : public Journey, public testing::WithParamInterface<PurchaseCut> {
protected:
    ~ShopPurchaseCut() override { releaseReply_.set_value(); }

    /// Has the server take the validation, and hold its reply until the journey ends.
    void holdTheValidationReply() {
        server.injectFault(
            devserver::Fault::rewrite([released = releaseReply_.get_future().share()](std::string reply) {
                released.wait();
                return reply;
            }),
            "UserService/validatePurchase");
    }

    std::promise<void> releaseReply_;
};

// The store has taken the money for the smallest pack when the game ends, whether before the server has credited it,
// before the game has heard that it did, or after the pack was consumed. The next start gives the player the pack once:
// the server and the game show 100 gems more, and the store holds nothing bought and not consumed.
TEST_P(ShopPurchaseCut, ThePackIsCreditedOnceAtTheNextStart) {
    const PurchaseCut& cut = GetParam();
    if (cut.validation == PurchaseCut::Validation::HeldUncredited)
        server.injectFault(devserver::Fault::stall(), "UserService/validatePurchase");
    if (cut.validation == PurchaseCut::Validation::ReplyHeld) holdTheValidationReply();
    game.startAs(afterTutorial);
    ShopVisit visit{*this, game, server};
    gui::ShopScreen* shop = visit.open();
    ASSERT_TRUE(shop);
    ASSERT_TRUE(visit.tapSmallestPack(*shop));
    ASSERT_TRUE(game.waitUntil([this, &cut] { return cut.reached(server); }, "the purchase to reach " + cut.name));
    game.restart();

    ASSERT_TRUE(game.waitForScreen("home"));
    ASSERT_TRUE(game.waitUntil([this] { return store().owned().empty() && !server.player().transactions.empty(); },
                               "the pack to be validated and consumed"));
    ASSERT_TRUE(visit.idle());
    advance(2000);
    EXPECT_EQ(premium(server), 150);
    EXPECT_EQ(server.player().transactions.size(), 1u);
    auto* home = game.find<gui::HomeScreen>();
    ASSERT_TRUE(home && home->user());
    EXPECT_EQ(home->user()->getBalance(kernel::CurrencyE::PREMIUM).amount(), 150) << "the game shows what it holds";
}

INSTANTIATE_TEST_SUITE_P(Steps, ShopPurchaseCut, testing::ValuesIn(PURCHASE_CUTS),
                         [](const testing::TestParamInfo<PurchaseCut>& step) { return step.param.name; });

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

// A monster is had once. Bought in the shop, its tile turns grey and says that the player owns it, where it once said
// "Full" as an item's tile does when the bag is full; a tap on it then says that the monster is in the collection.
TEST_F(Journey, ShopSaysThatABoughtMonsterIsInTheCollection) {
    game.startAs(afterTutorial);
    ShopVisit visit{*this, game, server};
    gui::ShopScreen* shop = visit.open();
    ASSERT_TRUE(shop);
    shop->selectTagExternal("monster");
    advance(800);
    ASSERT_TRUE(tapProduct(*shop, "monster", "AdoptPuddlefin"));
    ASSERT_TRUE(visit.confirm("AdoptPuddlefin"));
    ASSERT_TRUE(server.player().monsters.contains("Puddlefin"));

    auto* section = shop->section("monster");
    ASSERT_TRUE(section);
    EXPECT_EQ(greyPriceOf(game, *section, "AdoptPuddlefin"), "Owned");
    advance(800);
    game.screenshot("shop-monster-bought");

    ASSERT_TRUE(tapProduct(*shop, "monster", "AdoptPuddlefin"));
    auto* callout = game.waitFor<controls::Callout>(5000);
    ASSERT_TRUE(callout);
    auto* words = dynamic_cast<gui::MultiLineLabel*>(callout->content());
    ASSERT_TRUE(words);
    EXPECT_EQ(words->text(), "Puddlefin is already in your collection.");
    advance(800);
    game.screenshot("shop-monster-bought-callout");
    EXPECT_FALSE(game.find<gui::BuyProductPopup>()) << "nothing is offered for sale again";
}

}  // namespace
