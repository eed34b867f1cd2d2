/*
 * Checks the purchase popup in two ways: built directly, to see which question and amount it
 * derives from a product, and opened by a notification, to see what leaves it. The fixture starts
 * recording the purchase check before a test sends anything, so the counts cover the whole test.
 * Messages go through a small module that joins the kernel's scope, and each send is followed by
 * settling before the display is searched.
 */
#include "gui/components/shop/BuyProductPopup.h"
#include "gui/components/text/MultiLineLabel.h"
#include "gui/view/shop/BuyProductPopupMediator.h"
#include "kernel/vo/common/Restrictions.h"
#include "kernel/vo/shop/ProductVO.h"
#include "support/gui/GuiFixture.h"

namespace gui {
namespace {

using namespace kernel;

class BuyModule final : public mvc::Module {
public:
    BuyModule() : Module("MODULE_BUY") {}

private:
    void onInit() override {
        joinScope(mvc::KERNEL_SCOPE);
        mapBuyProductCommands(*this);
    }
};

class BuyProductPopupTest : public support::GuiFixture {
protected:
    BuyProductPopupTest() { messages->watch(KernelNotifications::BUY_PRODUCT_CHECK); }

    /// A product of one item for each amount: medi-packs, or the things named in `ids` ("free" for coins).
    static Ref<ProductVO> product(const std::string& tag, std::vector<int> amounts, CurrencyE currency,
                                  const std::vector<std::string>& ids = {}) {
        auto vo = make<ProductVO>("sku_" + tag);
        vo->setTag(tag);
        vo->setPrice(make<BalanceVO>(currency, 40).get());
        for (std::size_t i = 0; i < amounts.size(); ++i) {
            // Amounts beyond the end of `ids` fall back to one and the same medi-pack, so {1, 2}
            // without ids is a pack of one kind with a total of 3.
            const std::string id = i < ids.size() ? ids[i] : "MediPack_Small";
            vo->addItem(*make<ProductItemVO>(id == "free" ? "currency" : "functionalitem", id, amounts[i]));
        }
        return vo;
    }

    void show(ProductVO& vo) {
        // The message carries a bare pointer, so the caller keeps its own reference to the product
        // for as long as the popup may use it.
        module->send(GUINotifications::SHOW_BUY_PRODUCT_POPUP, static_cast<IProduct*>(&vo));
        settle();
    }

    Ref<BuyModule> module = make<BuyModule>();
};

TEST_F(BuyProductPopupTest, TheQuestionAndAmountFollowTheTagAndTheTotal) {
    struct Case {
        std::string tag;
        std::vector<int> amounts;
        std::string key;
        bool amountShown;
        std::vector<std::string> ids = {};
    };
    const Case cases[] = {
        {"functionalitem", {1, 2}, "buyProductQuestion_x", true},
        // The bundle has a question for a single item, so that one is taken by its total.
        {"functionalitem", {1}, "buyProductQuestion_1", false},
        {"bundle", {1, 2}, "buyProductQuestion_1", true},
        {"bundle", {1}, "buyProductQuestion_1", false},
        // Orbs, medi-packs and coins add up to no count of any of them: the pack shows no "x1010".
        {"bundle", {5, 5, 1000}, "buyProductQuestion_1", false, {"Convert_Large", "MediPack_Large", "free"}},
        {"bundle", {5, 5}, "buyProductQuestion_1", true, {"Convert_Large", "Convert_Large"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag + " " + c.key);
        const auto popup = make<BuyProductPopup>();
        popup->setProduct(product(c.tag, c.amounts, CurrencyE::FREE, c.ids).get());
        EXPECT_EQ(popup->questionKey(), c.key);
        EXPECT_EQ(popup->amountLabel()->visible(), c.amountShown);
        popup->remove(false);
    }
}

TEST_F(BuyProductPopupTest, ConfirmingSendsOneCheckAndCloses) {
    const auto vo = product("functionalitem", {3}, CurrencyE::PREMIUM);
    show(*vo);
    auto* popup = find<BuyProductPopup>();
    ASSERT_NE(popup, nullptr);
    screenshot("buy-product");
    popup->onAction.execute();
    // Fired again without settling in between, as a quick double tap would do; the count below
    // must still be one.
    popup->onAction.execute();
    settle();
    EXPECT_EQ(messages->count(KernelNotifications::BUY_PRODUCT_CHECK), 1);
    EXPECT_EQ(messages->last(KernelNotifications::BUY_PRODUCT_CHECK), vo.get());
    EXPECT_EQ(find<BuyProductPopup>(), nullptr);
}

TEST_F(BuyProductPopupTest, ClosingSendsNothingAndARestrictedProductOpensNoPopup) {
    const auto vo = product("bundle", {1}, CurrencyE::FREE);
    show(*vo);
    pressBackKey();
    settle();
    EXPECT_EQ(find<BuyProductPopup>(), nullptr);

    // The same product opened a popup a moment ago, so the restriction alone makes the difference:
    // 2 bought against a limit of 1.
    vo->boughtAmountRestriction().setLimit(1);
    vo->boughtAmountRestriction().setCurrent(2);
    show(*vo);
    EXPECT_EQ(find<BuyProductPopup>(), nullptr);
    // Covers both halves of the test: neither the popup left by the back key nor the refused one
    // may have sent a check.
    EXPECT_EQ(messages->count(KernelNotifications::BUY_PRODUCT_CHECK), 0);
}

}  // namespace
}  // namespace gui
