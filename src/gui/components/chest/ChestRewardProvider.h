#pragma once

#include "gui/components/chest/ChestRewardsComponent.h"
#include "gui/components/core/LayerList.h"

namespace gui {

/// One bar of a chest's possible rewards: the bar of its kind, its icon, and the amount range or, for functional
/// items, the chance that one drops.
class ChestRewardProvider final : public ILayerListProvider {
public:
    static constexpr int LAYERS = 3;
    static constexpr double WIDTH = 60;
    static constexpr double HEIGHT = 20;

    Object* vo() const override { return vo_.get(); }
    void setVo(Object* vo) override;
    Ref<DisplayObject> createContent(int layerIndex) override;
    void destructor() override;

    std::string barTexture() const { return bar_ ? bar_->textureName() : std::string(); }
    std::string amountText() const { return amount_ ? amount_->text() : std::string(); }
    bool chanceShown() const { return chance_ && chance_->visible(); }

private:
    void refresh();

    Ref<ChestRewardRowVO> vo_;
    Ref<AtlasImageLoader> bar_;
    Ref<AtlasImageLoader> icon_;
    Ref<Label> amount_;
    Ref<Label> chance_;
};

}  // namespace gui
