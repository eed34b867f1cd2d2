#pragma once

#include "gui/toolkit.h"
#include "kernel/vo/fwd.h"

namespace gui {

class LayerList;

/// One kind of reward that a chest may give, summed over the chests shown: its amount range, or for functional items
/// the range of the chance that one drops.
class ChestRewardRowVO final : public Object {
public:
    std::string kind;
    std::string subKind;
    int minAmount = 0;
    int maxAmount = 0;
    int minChance = 0;
    int maxChance = 0;
};

/// A centred row of small bars, one per kind of reward that the chests may give, in the order soft currency, premium
/// currency, training points, functional items. Monsters make no bar.
class ChestRewardsComponent final : public LayoutGroup {
public:
    ChestRewardsComponent();

    /// The bars for these chests, in their fixed order.
    static std::vector<Ref<ChestRewardRowVO>> rowsOf(const std::vector<Ref<kernel::ChestVO>>& chests);

    const std::vector<Ref<kernel::ChestVO>>& chests() const { return chests_; }
    void setChests(std::vector<Ref<kernel::ChestVO>> chests);
    LayerList& list() const { return *list_; }

protected:
    void initialize() override;

private:
    void rebuild();

    std::vector<Ref<kernel::ChestVO>> chests_;
    Ref<LayerList> list_;
};

}  // namespace gui
