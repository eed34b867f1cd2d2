/*
 * Puts one product tile on the screen and reads back what it shows after its product changes. A
 * test alters the shared product, fires the product's signal where the change needs announcing,
 * and then asks the tile for its amount, price or markers. The reward animator works on the same
 * layer as the tile, which lets a test see whether a reward starts from it. The last test stands
 * apart from the fixture and compares the mean colours of built pictures.
 */
#include "gui/components/core/DisplayLayers.h"
#include "gui/components/rewards/AnimationSourceGroup.h"
#include "gui/components/rewards/RewardAnimator.h"
#include "gui/components/shop/DefaultProductProvider.h"
#include "kernel/time/ClockUtils.h"
#include "kernel/time/TimerVO.h"
#include "kernel/vo/common/BalanceVO.h"
#include "kernel/vo/common/TextureAtlasPresentation.h"
#include "kernel/vo/shop/ProductItemVO.h"
#include "kernel/vo/shop/ProductVO.h"
#include "platform/gpu/Bitmap.h"
#include "support/gui/GuiFixture.h"
#include "support/gui/builtContent.h"

namespace gui {
namespace {

using namespace kernel;

/// One in-game tile, its four layers on the screen as the shop's list stacks them.
class ProductTileTest : public support::GuiFixture {
protected:
    ProductTileTest() {
        product->setPrice(make<BalanceVO>(CurrencyE::PREMIUM, 40).get());
        // Four items of one kind, 5 + 5 + 5 + 10, give the total of 25 that the first test
        // expects.
        for (const int amount : {5, 5, 5, 10}) product->addItem(*make<ProductItemVO>("currency", "free", amount));
        tile->setVo(product.get());
        // The tile has no single display object: it hands out its content layer by layer, and
        // adding them in ascending order puts later layers on top.
        for (int layer = 0; layer < DefaultProductProvider::LAYERS; ++layer) {
            layers->interactionLayer().addChild(*tile->createContent(layer));
        }
        settle();
    }

    ~ProductTileTest() override { tile->destructor(); }

    Ref<RewardAnimator> animator = make<RewardAnimator>(layers->interactionLayer());
    Ref<ProductVO> product = make<ProductVO>("b1");
    Ref<DefaultProductProvider> tile = make<DefaultProductProvider>();
};

TEST_F(ProductTileTest, ShowsTheBundlesWholeAmountAndIsTheRewardsSourceOnlyWhileBought) {
    EXPECT_EQ(tile->total(), 25);
    EXPECT_EQ(tile->priceText(), "40");
    EXPECT_FALSE(tile->priceGrey());
    EXPECT_FALSE(tile->bestDealShown());

    std::vector<bool> updates;
    tile->source()->onUpdateEnabled.add(unowned([&updates](bool enabled) { updates.push_back(enabled); }));
    const auto coins = make<TextureAtlasPresentation>("icon_gold", "hud/icons");
    product->setCollecting(true);
    settle();
    animator->animate(AnimatedRewardE::PREMIUM, 5, coins);
    ASSERT_FALSE(updates.empty()) << "the bought tile is where the reward flies from";
    // The first thing the source hears is false: its own updates are switched off when the reward
    // sets out.
    EXPECT_FALSE(updates.front());
    animator->abort();

    product->setCollecting(false);
    product->bestDeal = true;
    // `bestDeal` is a plain field, so setting it tells nobody; the signal makes the tile read the
    // product again.
    product->radio.execute();
    // Emptied after the signal and just before the second animation, so that anything recorded
    // from here on comes from that animation.
    updates.clear();
    animator->animate(AnimatedRewardE::PREMIUM, 5, coins);
    EXPECT_TRUE(updates.empty()) << "once bought, the tile is no source any more";
    EXPECT_TRUE(tile->bestDealShown());
    animator->abort();
}

TEST_F(ProductTileTest, TheBandCountsOnlyAPackOfOneKind) {
    struct Case {
        std::vector<std::pair<std::string, int>> items;
        std::string amount;
    };
    const Case cases[] = {
        {{{"Convert_Large", 1}, {"Convert_Large", 2}}, "3"},
        {{{"Convert_Large", 1}}, "1"},
        // Orbs, medi-packs and coins add up to no count of any of them: the band shows no "1010".
        {{{"Convert_Large", 5}, {"MediPack_Large", 5}, {"free", 1000}}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        // The fixture's product starts with four coin items, which would otherwise be counted in
        // the first case.
        product->removeItems();
        for (const auto& [id, amount] : c.items) {
            product->addItem(*make<ProductItemVO>(id == "free" ? "currency" : "functionalitem", id, amount));
        }
        product->radio.execute();
        EXPECT_EQ(tile->amountText(), c.amount);
    }
}

TEST_F(ProductTileTest, CountsARunningCooldownDownInThePriceAtEveryTick) {
    const auto cooldown = TimerVO::countdown(90);
    // One item of the four has the cooldown, yet the price of the whole tile turns grey and gives
    // way to the countdown.
    product->items().front()->cooldownTimer = cooldown;
    product->radio.execute();
    EXPECT_TRUE(tile->priceGrey());
    EXPECT_EQ(tile->priceText(), ClockUtils::createTimeString(2, 90));
    advance(1000);
    EXPECT_EQ(tile->priceText(), ClockUtils::createTimeString(2, 89));
    // With the 1000 ms above this makes 90 seconds in all, exactly the length of the countdown.
    advance(89'000);
    EXPECT_FALSE(tile->priceGrey()) << "the cooldown is over";
    EXPECT_EQ(tile->priceText(), "40");
    cooldown->dispose();
}

/// The colour of a picture, its pixels weighted by how much of them shows.
std::array<double, 3> meanColour(const gpu::Bitmap& picture) {
    std::array<double, 3> sum{};
    double weight = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const std::uint32_t argb = picture.pixel(x, y);
            const double alpha = (argb >> 24) / 255.0;
            // The shift is 16, 8 and 0 for the three channels, so the sums hold red, green and
            // blue in that order. Weighting by alpha keeps the hidden colour of transparent pixels
            // out: an opaque 200 beside a fully transparent 0 gives 200, not 100.
            for (int channel = 0; channel < 3; ++channel) sum[channel] += alpha * ((argb >> (16 - 8 * channel)) & 0xFF);
            weight += alpha;
        }
    }
    // A picture with no visible pixel has weight 0 and yields NaN, with which the comparison of
    // distances below fails.
    for (double& channel : sum) channel /= weight;
    return sum;
}

double distance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

// The store sells gems, so its packs look like the gem balance and not like the coins.
TEST(StorePackPictureTest, EveryPackShowsTheGemsItSells) {
    // The picture names run crosswise to the variables: `icon_gold` is the gem balance here and
    // `icon_quorbite` the coins.
    const auto gems = meanColour(support::builtTexture("hud/icons/icon_gold"));
    const auto coins = meanColour(support::builtTexture("hud/icons/icon_quorbite"));
    for (int position = 1; position <= 6; ++position) {
        const auto pack = meanColour(support::builtTexture("hud/bundles/Coinspack_" + std::to_string(position)));
        EXPECT_LT(distance(pack, gems), distance(pack, coins)) << position;
    }
}

}  // namespace
}  // namespace gui
