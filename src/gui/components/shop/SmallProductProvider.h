#pragma once

#include "gui/components/core/AnimatableLayerListProvider.h"

namespace gui {

/// A small 30 by 30 offer of a functional item, as in the grouping screen's drop-downs: the item's picture, its price
/// while it can be bought, and a red flag with the amount that the player owns. A tile that cannot be bought turns
/// grey but stays tappable.
class SmallProductProvider final : public AnimatableLayerListProvider {
public:
    static constexpr int LAYERS = 4;
    static constexpr double WIDTH = 30;
    static constexpr double HEIGHT = 30;

    void setVo(Object* vo) override;
    Ref<DisplayObject> createContent(int layerIndex) override;
    void destructor() override;

    kernel::ProductVO* product() const { return product_; }
    std::string pictureTexture() const;
    bool priceShown() const;
    std::string priceText() const;
    bool ownedShown() const;
    std::string ownedText() const;

protected:
    void update() override { refresh(); }

private:
    void refresh();
    bool buyable() const;
    std::int64_t owned() const;

    Ref<kernel::ProductVO> product_;
    std::array<Ref<LayoutGroup>, LAYERS> parts_;
    Ref<AtlasImageLoader> picture_;
    Ref<AtlasImageLoader> goldBar_;
    Ref<AtlasImageLoader> currency_;
    Ref<AtlasImageLoader> flag_;
    Ref<Label> price_;
    Ref<LayoutGroup> counter_;
    Ref<Label> ownedLabel_;
};

}  // namespace gui
