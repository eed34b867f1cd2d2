/*
 * Runs the shop screen against a scripted kernel: a test sends the replies for user, tags and
 * products itself and checks the requests, sections and messages that follow. Opening goes in a
 * fixed order, with a home screen first, then the shop, then the user and tag replies, after which
 * the shop asks for its products. Everything passes through one module that holds the screen stack
 * and the shop's commands, while a shared recorder counts the messages. Most steps settle before
 * they look, and the tests that leave this out do so to catch the shop between two states.
 */
#include "gui/components/core/Callout.h"
#include "gui/components/core/DisplayLayers.h"
#include "gui/components/shop/DefaultProductProvider.h"
#include "gui/components/shop/ProductListComponent.h"
#include "gui/components/shop/ShopScreen.h"
#include "gui/model/ValueProxy.h"
#include "gui/view/core/ScreenMediator.h"
#include "gui/view/shop/ShopScreenMediator.h"
#include "kernel/messages/LoaderRequest.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/vo/common/BalanceVO.h"
#include "kernel/vo/common/Restrictions.h"
#include "kernel/vo/shop/ProductVO.h"
#include "kernel/vo/shop/RequestProductsVO.h"
#include "kernel/vo/user/PersonVO.h"
#include "kernel/vo/user/UserVO.h"
#include "support/display.h"
#include "support/gui/GuiFixture.h"
#include "support/gui/builtContent.h"

namespace gui {
namespace {

using namespace kernel;
using K = KernelNotifications;

/// The screen stack and the shop's two commands, as the mobile start-up maps them.
class ShopModule final : public mvc::Module {
public:
    explicit ShopModule(DisplayLayers& layers) : Module("MODULE_SHOP"), layers_(layers) {}

private:
    void onInit() override {
        joinScope(mvc::KERNEL_SCOPE);
        mapProxy<ValueProxy>();
        mediate<ScreenMediator>(layers_->screenLayer());
        map<ShowShopScreenCommand>(GUINotifications::SHOW_SHOP_SCREEN);
        map<HideShopScreenCommand>(GUINotifications::HIDE_SHOP_SCREEN);
    }

    Ref<DisplayLayers> layers_;
};

class ShopScreenTest : public support::GuiFixture {
protected:
    ShopScreenTest() {
        messages->watch(K::REQUEST_SHOP_TAGS, K::REQUEST_PRODUCTS, K::REQUEST_LOADER, K::RELEASE_LOADER);
        // This notification is watched inside the shop's module. The module maps no command to it,
        // so a request to buy ends as a recorded message and opens no popup.
        messages->watchInside(*shop, GUINotifications::SHOW_BUY_PRODUCT_POPUP);
    }

    ~ShopScreenTest() override { shop->dispose(); }

    // Leaves the shop open with three empty sections, its product request sent but not answered.
    // The returned reference is good only while the shop stays on the display.
    ShopScreen& open(const std::string& tag) {
        // The home screen goes in first, so that the shop has a screen beneath it to return to.
        shop->send(GUINotifications::ADD_SCREEN, {"home", make<LayoutGroup>()});
        settle();
        shop->send(GUINotifications::SHOW_SHOP_SCREEN, tag);
        settle();
        messages->sendKernel(K::RESPONSE_USER, user.get());
        messages->sendKernel(K::RESPONSE_SHOP_TAGS, std::vector<std::string>{"bundle", "functionalitem", "currency"});
        settle();
        auto* screen = find<ShopScreen>();
        // Throws because a fatal test assertion can only be used in a function that returns void.
        if (!screen) throw std::runtime_error("no shop");
        return *screen;
    }

    static Ref<ProductVO> product(const std::string& sku, const std::string& tag, int sorting,
                                  const std::string& filter = {}, bool priced = true) {
        auto vo = make<ProductVO>(sku);
        vo->setTag(tag);
        vo->sorting = sorting;
        vo->filter = filter;
        // Without a price the product is one that the shop must leave out.
        if (priced) vo->setPrice(make<BalanceVO>(CurrencyE::FREE, 100).get());
        vo->addItem(*make<ProductItemVO>("functionalitem", "MediPack_Small", 2));
        return vo;
    }

    // Keeps the order of the list's data, so a comparison checks the sorting as well as the
    // selection.
    static std::vector<std::string> skus(const ProductListComponent& section) {
        std::vector<std::string> found;
        for (const auto& vo : section.list().data()) found.push_back(dynamic_cast<ProductVO&>(*vo).sku());
        return found;
    }

    Ref<PersonVO> person = make<PersonVO>("7", "Kira", runtime::Xml{}, true);
    Ref<UserVO> user = make<UserVO>(*person);
    Ref<ShopModule> shop = make<ShopModule>(*layers);
};

TEST_F(ShopScreenTest, ListsPricedShopProductsByTagSortedAsTextAndSaysWhenATagHasNone) {
    ShopScreen& screen = open("");
    EXPECT_EQ(messages->last(K::REQUEST_SHOP_TAGS), "shop");
    ASSERT_EQ(messages->count(K::REQUEST_PRODUCTS), 1);
    EXPECT_EQ(messages->last(K::REQUEST_PRODUCTS).complexity, ComplexityE::HIGH);
    // That is 247.5, already reserved while the section has no products.
    EXPECT_EQ(screen.section("functionalitem")->containerHeight(), 2 * 115 + 10 + 7.5) << "predicted before";
    EXPECT_EQ(screen.section("bundle")->hintText(), localized("ui", "loading")) << "no answer yet";

    ProductMap reply;
    for (const auto& vo :
         {product("b9", "bundle", 9), product("b10", "bundle", 10), product("hidden", "bundle", 1, "grouping"),
          product("free", "bundle", 2, "", false), product("f1", "functionalitem", 1, "shop")}) {
        reply.set(vo->sku(), vo);
    }
    // A key without a product must be passed over without upsetting the rest of the reply.
    reply.set("gone", nullptr);
    messages->sendKernel(K::RESPONSE_PRODUCTS, reply);
    settle();
    // As text "10" comes before "9", although 9 is the smaller number. The product with the filter
    // "grouping" and the one without a price are gone, while an empty filter and "shop" both let a
    // product through.
    EXPECT_EQ(skus(*screen.section("bundle")), (std::vector<std::string>{"b10", "b9"}));
    EXPECT_EQ(skus(*screen.section("functionalitem")), std::vector<std::string>{"f1"});
    EXPECT_TRUE(screen.section("currency")->hintShown());
    EXPECT_EQ(screen.section("currency")->hintText(), localized("ui", "noProductsCurrently"));
    // The loader is released under the shop's own name once the products have arrived.
    EXPECT_EQ(messages->last(K::RELEASE_LOADER), "shop-screen");

    // Another screen's reply carries only its own tags and leaves this section's products alone.
    ProductMap other;
    other.set("c1", product("c1", "currency", 1));
    messages->sendKernel(K::RESPONSE_PRODUCTS, other);
    settle();
    EXPECT_EQ(skus(*screen.section("bundle")), (std::vector<std::string>{"b10", "b9"}));
    EXPECT_EQ(skus(*screen.section("currency")), std::vector<std::string>{"c1"});
    screenshot("shop");
}

TEST_F(ShopScreenTest, AnOpenShopOnlyScrollsAndAClosedOneOpensAgain) {
    // No section has this tag, as the tag reply in `open` does not name it; the shop opens all the
    // same.
    ShopScreen& screen = open("payment");
    messages->sendKernel(K::RESPONSE_SHOP_TAGS, std::vector<std::string>{"other"});
    EXPECT_EQ(messages->count(K::REQUEST_PRODUCTS), 1) << "a second tag reply is ignored";
    shop->send(GUINotifications::SHOW_SHOP_SCREEN, std::string("currency"));
    settle();
    EXPECT_EQ(messages->count(K::REQUEST_SHOP_TAGS), 1) << "no second shop";
    // The tag to scroll to has been used up and does not wait for a later reply.
    EXPECT_TRUE(screen.scrollTag().empty());

    // From here on `screen` must not be used, since the shop it refers to leaves the display.
    shop->send(GUINotifications::REMOVE_SCREEN, std::string(ShopScreen::SCREEN_ID));
    // The screen below answers that it is ready, as the home screen's mediator does.
    shop->send(GUINotifications::SCREEN_REACTIVATED, std::string("home"));
    settle();
    EXPECT_EQ(find<ShopScreen>(), nullptr);
    shop->send(GUINotifications::SHOW_SHOP_SCREEN, std::string("bundle"));
    settle();
    EXPECT_NE(find<ShopScreen>(), nullptr);
    // The closed shop was not kept for reuse: the new one asks for the tags again.
    EXPECT_EQ(messages->count(K::REQUEST_SHOP_TAGS), 2);
}

// A shop asked for while the screen above the home screen fades out waits for its turn, yet takes the back key at
// once. Left so before its turn, it never comes, where it once came later with a back button and key that did nothing.
TEST_F(ShopScreenTest, AShopLeftBeforeItsTurnToComeNeverComesAndOpensAgainLater) {
    shop->send(GUINotifications::ADD_SCREEN, {"home", make<LayoutGroup>()});
    shop->send(GUINotifications::ADD_SCREEN, {"monsterDetails", make<LayoutGroup>()});
    settle();
    // The next four steps run without settling, so the back key arrives while the shop is still
    // waiting for its turn. Settling after any of them would let the screens move on and test
    // something else.
    shop->send(GUINotifications::REMOVE_SCREEN, std::string("monsterDetails"));
    shop->send(GUINotifications::SCREEN_REACTIVATED, std::string("home"));
    shop->send(GUINotifications::SHOW_SHOP_SCREEN, std::string("currency"));
    pressBackKey();
    settle();
    EXPECT_EQ(layers->screenLayer().activeScreenID(), "home");
    EXPECT_EQ(find<ShopScreen>(), nullptr);

    shop->send(GUINotifications::SHOW_SHOP_SCREEN, std::string("bundle"));
    settle();
    // Fatal, because the back key below says something about the shop only if the shop is the
    // active screen.
    ASSERT_EQ(layers->screenLayer().activeScreenID(), ShopScreen::SCREEN_ID);
    pressBackKey();
    // The home screen here is a bare group without a mediator, so the test has to give its answer
    // for it.
    shop->send(GUINotifications::SCREEN_REACTIVATED, std::string("home"));
    settle();
    EXPECT_EQ(layers->screenLayer().activeScreenID(), "home") << "the shop shown later leaves on the back key";
}

TEST_F(ShopScreenTest, ATapOnABuyableTileAsksToBuyItAndARestrictedOneOnlyExplains) {
    ShopScreen& screen = open("bundle");
    // This local hides the fixture's `open` for the rest of the test, so the shop has to be opened
    // before it.
    const auto open = product("b1", "bundle", 1);
    const auto full = product("b2", "bundle", 2);
    full->boughtAmountRestriction().setLimit(1);
    // 2 bought against a limit of 1 puts the product past its restriction.
    full->boughtAmountRestriction().setCurrent(2);
    ProductMap reply;
    reply.set("b1", open);
    reply.set("b2", full);
    messages->sendKernel(K::RESPONSE_PRODUCTS, reply);
    settle();
    LayerList& list = screen.section("bundle")->list();
    // The list's signal is fired directly with the product and an anchor, so no touch position is
    // needed. The restricted tile comes first: the count is still 0 after it, and the 1 below can
    // only come from the other tile.
    list.onTriggerComponent.execute(full.get(), &screen);
    EXPECT_EQ(messages->count(GUINotifications::SHOW_BUY_PRODUCT_POPUP), 0);
    list.onTriggerComponent.execute(open.get(), &screen);
    ASSERT_EQ(messages->count(GUINotifications::SHOW_BUY_PRODUCT_POPUP), 1);
    EXPECT_EQ(messages->last(GUINotifications::SHOW_BUY_PRODUCT_POPUP), open.get());
}

TEST_F(ShopScreenTest, TheExplanationOfARestrictedTileOutlastsATouchThatEndsElsewhere) {
    ShopScreen& screen = open("bundle");
    const auto full = product("b2", "bundle", 2);
    full->boughtAmountRestriction().setLimit(1);
    full->boughtAmountRestriction().setCurrent(2);
    ProductMap reply;
    reply.set("b2", full);
    messages->sendKernel(K::RESPONSE_PRODUCTS, reply);
    settle();
    LayerList& list = screen.section("bundle")->list();
    const display::Point elsewhere = {2, 2};

    // A finger already rests outside when the tile is tapped, and is lifted once the explanation is up.
    support::press(elsewhere, 1);
    list.onTriggerComponent.execute(full.get(), &list);
    // Time for the explanation to appear while the finger is still down; the lift that follows
    // must then not close it.
    advance(100);
    ASSERT_NE(find<Callout>(), nullptr);
    EXPECT_EQ(messages->count(GUINotifications::SHOW_BUY_PRODUCT_POPUP), 0);
    support::lift(elsewhere, 1);
    advance(100);
    EXPECT_NE(find<Callout>(), nullptr);

    support::tap(elsewhere);
    // Longer than the waits above, to let the explanation finish closing.
    advance(500);
    EXPECT_EQ(find<Callout>(), nullptr) << "a new touch outside still closes it";
}

// A section shows as many of its columns as the screen holds, rather than a row cut at both sides, at each shape and
// after a turn from one shape to another.
TEST_F(ShopScreenTest, EveryTileLiesWithinTheScreenAtEveryShape) {
    ShopScreen& screen = open("currency");
    ProductMap reply;
    for (const auto* sku : {"c1", "c2", "c3", "c4", "c5", "c6", "c7"}) reply.set(sku, product(sku, "currency", 1));
    messages->sendKernel(K::RESPONSE_PRODUCTS, reply);
    settle();
    struct Shape {
        const char* name;
        double width;
        int columns;
    };
    // 4:3, 16:9 and 20:9 at the stage's height; at 4:3 four columns of 80 and their gaps are wider than the screen.
    for (const Shape shape : {Shape{"4x3", 250 * 4 / 3.0, 3}, Shape{"16x9", 446, 4}, Shape{"20x9", 250 * 20 / 9.0, 4},
                              Shape{"4x3", 250 * 4 / 3.0, 3}}) {
        stage->setStageSize(shape.width, 250);
        settle();
        ProductListComponent& coins = *screen.section("currency");
        EXPECT_EQ(coins.shownColumns(), shape.columns) << shape.name;
        LayerList& list = coins.list();
        for (const auto& vo : list.data()) {
            const auto bounds = list.getBoundsOf(*vo);
            // Fatal, because the bounds are dereferenced right below.
            ASSERT_TRUE(bounds);
            // The bounds are in the list's own coordinates and the limits in those of the stage,
            // so both edges are converted before they are compared.
            const double left = list.localToGlobal({bounds->x, bounds->y}).x;
            const double right = list.localToGlobal({bounds->x + bounds->width, bounds->y}).x;
            EXPECT_GE(left, 0) << shape.name << ": " << dynamic_cast<ProductVO&>(*vo).sku();
            EXPECT_LE(right, shape.width) << shape.name << ": " << dynamic_cast<ProductVO&>(*vo).sku();
        }
        // Seven tiles fill three rows at three columns (3 + 3 + 1) and two rows at four (4 + 3),
        // so the height has to follow the column count.
        EXPECT_EQ(coins.containerHeight(), coins.rowsHeight(shape.columns == 3 ? 3 : 2)) << "seven tiles";
    }
}

// The section headlines come from each language's bundle; the saved pictures show how the texts fit.
TEST_F(ShopScreenTest, EveryLanguageNamesTheSections) {
    ShopScreen& screen = open("");
    ProductMap reply;
    for (const auto& vo : {product("b9", "bundle", 9), product("f1", "functionalitem", 1, "shop")}) {
        reply.set(vo->sku(), vo);
    }
    messages->sendKernel(K::RESPONSE_PRODUCTS, reply);
    settle();
    auto& resources = kernel::ResourceManager::getInstance();
    const std::map<std::string, std::string> headlines{
        {"en_US", "Bundles"}, {"de_DE", "Pakete"},   {"fr_FR", "Lots"},   {"it_IT", "Pacchetti"},
        {"es_ES", "Lotes"},   {"pl_PL", "Pakiety"},  {"tr_TR", "Setler"}, {"pt_PT", "Pacotes"},
        {"el_GR", "Πακέτα"},  {"lt_LT", "Rinkiniai"}};
    for (const auto& [locale, headline] : headlines) {
        // The language is announced first, then its two bundles are added, and only then does the
        // chain switch to it, so the texts are there when the open shop changes over. English
        // stays second in the chain.
        resources.setLocales({locale, "en_US"});
        for (const auto* bundle : {"ui", "generic"}) {
            resources.addBundle(*make<kernel::ResourceBundle>(
                locale, bundle, support::builtContentFile("locale/" + locale + "/" + bundle + ".properties")));
        }
        resources.setLocaleChain({locale, "en_US"});
        settle();
        // The shop is not reopened between languages, so finding the headline shows that a visible
        // section takes on the new text in place.
        EXPECT_TRUE(findText(headline)) << locale;
        screenshot("shop-" + locale);
    }
    // The section is still there after ten changes of language.
    EXPECT_TRUE(screen.section("bundle"));
}

}  // namespace
}  // namespace gui
