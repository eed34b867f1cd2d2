/*
 * Reduces a set of chests to one row per kind of reward and shows the rows in a layer list. The
 * static rowsOf() does the reckoning: it first adds up the rewards of one kind within a chest,
 * then takes the lowest and highest of those sums over the chests. setChests() and initialize()
 * both lead to rebuild(), so the chests may be set before the list exists.
 */
#include "gui/components/chest/ChestRewardsComponent.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "gui/components/chest/ChestRewardProvider.h"
#include "gui/components/core/LayerList.h"
#include "kernel/vo/chest/ChestVO.h"
#include "kernel/vo/common/RewardVO.h"
#include "platform/core/OrderedMap.h"

namespace gui {
namespace {

// Serves as both filter and order: a reward whose key is absent here makes no row, and the rows
// come out in this sequence.
constexpr std::array KEYS = {"currency_free", "currency_premium", "trainingBook", "functionalItem"};
constexpr auto TRAINING_BOOK = "trainingBook";
constexpr auto FUNCTIONAL_ITEM = "functionalItem";

// Totals of one kind within a single chest.
struct Sum {
    double min = 0;
    double max = 0;
    double chance = 0;
};

// Collects the totals of one kind from each chest that gives it. Both the minimum and the maximum
// sums go into amounts.
struct Merged {
    std::vector<double> amounts;
    std::vector<double> chances;
};

// Only currencies are split by subType, as in "currency_free"; all training books share one key,
// as do all functional items.
std::string keyOf(const kernel::RewardVO& reward) {
    return reward.type() == "currency" ? reward.type() + "_" + reward.subType() : reward.type();
}

}  // namespace

ChestRewardsComponent::ChestRewardsComponent() : LayoutGroup(AnchorLayout{}) {}

std::vector<Ref<ChestRewardRowVO>> ChestRewardsComponent::rowsOf(const std::vector<Ref<kernel::ChestVO>>& chests) {
    OrderedMap<std::string, Merged> merged;
    for (const auto& chest : chests) {
        if (!chest) continue;
        // Rewards of one kind add up inside a chest: 5 to 10 and a fixed 3 make 8 to 13. Between
        // chests the range widens instead: 8 to 13 and 10 to 20 make 8 to 20.
        OrderedMap<std::string, Sum> sums;
        for (const auto& reward : chest->rewards()) {
            if (!reward) continue;
            const std::string key = keyOf(*reward);
            if (std::find(KEYS.begin(), KEYS.end(), key) == KEYS.end()) continue;
            const bool books = reward->type() == TRAINING_BOOK;
            // An upper amount that is not above the amount, such as 0, means a fixed amount.
            const std::int64_t upper = reward->upperAmount() > 0 && reward->upperAmount() > reward->amount()
                                           ? reward->upperAmount()
                                           : reward->amount();
            Sum& sum = sums[key];
            // A book's amount is multiplied by the chest's training points, so its row shows
            // points instead of books.
            sum.min += static_cast<double>(reward->amount()) * (books ? chest->minTrainingPoints() : 1);
            sum.max += static_cast<double>(upper) * (books ? chest->maxTrainingPoints() : 1);
            // One NaN would turn the whole sum into NaN, so such a chance is left out.
            if (reward->type() == FUNCTIONAL_ITEM && !std::isnan(reward->chance)) sum.chance += reward->chance;
        }
        // A chest without a kind adds nothing to it, so it does not pull the minimum down to zero.
        for (const auto& [key, sum] : sums) {
            Merged& entry = merged[key];
            entry.chances.push_back(sum.chance);
            entry.amounts.push_back(sum.min);
            entry.amounts.push_back(sum.max);
        }
    }
    std::vector<Ref<ChestRewardRowVO>> rows;
    for (const std::string key : KEYS) {
        const Merged* entry = merged.find(key);
        if (!entry) continue;
        auto row = make<ChestRewardRowVO>();
        // "currency_free" splits into "currency" and "free". A key without an underscore, such as
        // "trainingBook", fills both fields whole.
        row->kind = key.substr(0, key.find('_'));
        row->subKind = key.substr(key.rfind('_') == std::string::npos ? 0 : key.rfind('_') + 1);
        // An entry exists only after values were pushed into it, so neither range is empty and the
        // iterators can be dereferenced.
        const auto [minAmount, maxAmount] = std::minmax_element(entry->amounts.begin(), entry->amounts.end());
        const auto [minChance, maxChance] = std::minmax_element(entry->chances.begin(), entry->chances.end());
        // Fractions are rounded up, so a small chance such as 0.2 reads 1 and not 0.
        row->minAmount = numbers::toInt32(std::ceil(*minAmount));
        row->maxAmount = numbers::toInt32(std::ceil(*maxAmount));
        row->minChance = numbers::toInt32(std::ceil(*minChance));
        row->maxChance = numbers::toInt32(std::ceil(*maxChance));
        rows.push_back(row);
    }
    return rows;
}

void ChestRewardsComponent::initialize() {
    LayoutGroup::initialize();
    list_ =
        add<LayerList>(fill(), &LayerList::provide<ChestRewardProvider>, ChestRewardProvider::LAYERS,
                       HorizontalLayout{.gap = 5, .horizontalAlign = HAlign::Center, .verticalAlign = VAlign::Middle});
    rebuild();
}

void ChestRewardsComponent::setChests(std::vector<Ref<kernel::ChestVO>> chests) {
    chests_ = std::move(chests);
    rebuild();
}

void ChestRewardsComponent::rebuild() {
    // Before initialize() the chests are only kept.
    if (!list_) return;
    std::vector<Ref<Object>> data;
    for (auto& row : rowsOf(chests_)) data.push_back(row);
    list_->setData(std::move(data));
}

}  // namespace gui
