#pragma once

#include "gui/components/core/AnimatableLayerListProvider.h"
#include "gui/components/core/viewRoles.h"

namespace gui {

class AnimationSourceGroup;

/// A pack of premium currency from the device's store: its picture, the amount, the store's price, and a sticker on
/// the best deal. While the store works on its purchase the tile is where the bought currency flies from.
class BillingProductProvider final : public AnimatableLayerListProvider, public IRewardAnimationTheater {
public:
    static constexpr int LAYERS = 2;
    static constexpr double WIDTH = 80;
    static constexpr double HEIGHT = 100;

    void setVo(Object* vo) override;
    Ref<DisplayObject> createContent(int layerIndex) override;
    void destructor() override;
    void registerRewardAnimationParticipants() override;
    void unregisterRewardAnimationParticipants() override;

    kernel::BillingProductVO* pack() const { return pack_; }
    bool stickerShown() const { return sticker_ && sticker_->visible(); }
    AnimationSourceGroup* source() const { return source_; }

protected:
    void update() override { refresh(); }

private:
    void refresh();
    void updateHud();
    void updateBold();

    Ref<kernel::BillingProductVO> pack_;
    Ref<AnimationSourceGroup> source_;
    Ref<AtlasImageLoader> picture_;
    Ref<AtlasImageLoader> sticker_;
    Ref<Label> amount_;
    Ref<Label> price_;
    Ref<Label> deal_;
};

}  // namespace gui
