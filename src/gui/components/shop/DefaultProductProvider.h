#pragma once

#include "gui/components/core/AnimatableLayerListProvider.h"

namespace gui {

/// A product of the shop as a tile: its picture in a frame, its name, the amount it brings, and a button with the
/// price, or grey with the reason why it cannot be bought now. The tile never buys by itself.
class DefaultProductProvider : public AnimatableLayerListProvider {
public:
    static constexpr int LAYERS = 4;
    static constexpr double WIDTH = 80;
    static constexpr double HEIGHT = 100;
    static constexpr double BAND_HEIGHT = 15;
    static constexpr double BUTTON_HEIGHT = 20;

    void setVo(Object* vo) override;
    Ref<DisplayObject> createContent(int layerIndex) override;
    void destructor() override;

    kernel::ProductVO* product() const { return product_; }
    std::string priceText() const { return price_ ? price_->text() : std::string(); }
    bool priceGrey() const { return buttonGrey_; }
    /// The sum of the amounts of the product's items.
    int total() const;

protected:
    virtual double height() const { return HEIGHT; }
    /// Room below the framed part, for what a subclass adds there.
    virtual double paddingBottom() const { return 0; }
    /// Runs after the default refresh, with the label layer.
    virtual void refreshMore() {}
    void update() override { refresh(); }

    Ref<LayoutGroup> labels_;

private:
    void refresh();
    std::string priceLabel() const;

    Ref<kernel::ProductVO> product_;
    Ref<AtlasImageLoader> button_;
    Ref<AtlasImageLoader> picture_;
    Ref<AtlasImageLoader> currency_;
    Ref<Label> title_;
    Ref<Label> amount_;
    Ref<Label> price_;
    bool buttonGrey_ = false;
};

}  // namespace gui
