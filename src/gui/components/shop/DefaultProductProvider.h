#pragma once

#include "gui/components/core/AnimatableLayerListProvider.h"
#include "gui/components/core/viewRoles.h"

namespace kernel {
class TimerVO;
}

namespace gui {

class AnimationSourceGroup;

/// A product of the shop as a tile: its picture in a frame, the amount it brings in the name band, a button with the
/// price, or grey with the reason why it cannot be bought now, a sticker on the best deal and one with the saving of a
/// running sale. The price is what the server takes, the sale included. The tile never buys by itself; while its
/// product is being bought, the reward flies from it.
class DefaultProductProvider : public AnimatableLayerListProvider, public IRewardAnimationTheater {
public:
    static constexpr int LAYERS = 4;
    static constexpr int LAYER_HUD_BKG = 0;
    static constexpr int LAYER_AVATAR = 1;
    static constexpr int LAYER_HUD_FRG = 2;
    static constexpr int LAYER_LABELS = 3;
    static constexpr double WIDTH = 80;
    static constexpr double HEIGHT = 100;
    static constexpr double BAND_HEIGHT = 15;
    static constexpr double BUTTON_HEIGHT = 20;

    /// The best-deal text on the red sticker, as the in-game and the store tiles show it.
    static Ref<Label> makeBestDealLabel();
    /// Puts the label at the tile's top right, or its top left, and sizes the sticker to it.
    static void fitSticker(Label& label, DisplayObject& sticker, bool left = false);

    void setVo(Object* vo) override;
    Ref<DisplayObject> createContent(int layerIndex) override;
    void destructor() override;
    void registerRewardAnimationParticipants() override;
    void unregisterRewardAnimationParticipants() override;

    kernel::ProductVO* product() const { return product_; }
    std::string priceText() const { return price_ ? price_->text() : std::string(); }
    bool priceGrey() const { return buttonGrey_; }
    bool bestDealShown() const;
    /// The saving of a running sale as its sticker reads; empty while no sale is shown.
    std::string saleText() const;
    /// The sum of the amounts of the product's items.
    int total() const;
    /// The amount in the name band as it reads; empty while none is shown.
    std::string amountText() const;
    AnimationSourceGroup* source() const { return source_; }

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
    void updateBkg();
    void updateAvatar();
    void updateFrg();
    void updateLabels();
    /// A sale is shown while the price is: a product that cannot be bought has no price to lower.
    bool saleShown() const;
    void updateSale();
    void watchCooldown(kernel::TimerVO* cooldown);
    void cooldownTicked();
    std::string priceLabel() const;
    static Ref<Label> makeStickerLabel(const std::string& text);

    Ref<kernel::ProductVO> product_;
    Ref<kernel::TimerVO> cooldown_;
    Ref<AnimationSourceGroup> source_;
    Ref<LayoutGroup> priceBox_;
    Ref<AtlasImageLoader> button_;
    Ref<AtlasImageLoader> picture_;
    Ref<AtlasImageLoader> currency_;
    Ref<AtlasImageLoader> sticker_;
    Ref<AtlasImageLoader> saleSticker_;
    Ref<Label> amount_;
    Ref<Label> price_;
    Ref<Label> deal_;
    Ref<Label> sale_;
    bool buttonGrey_ = false;
};

}  // namespace gui
