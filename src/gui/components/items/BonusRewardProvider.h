#pragma once

#include "gui/components/core/AnimatableLayerListProvider.h"

namespace gui {

class LayoutGroupCallout;

/// One day of the daily bonus's rewards: its picture in a card frame, the day, a check for days reached and an
/// outline for today. A tap explains the reward in a callout.
class BonusRewardProvider final : public AnimatableLayerListProvider {
public:
    static constexpr int LAYERS = 6;
    static constexpr double SIZE = 40;

    Ref<DisplayObject> createContent(int layerIndex) override;
    void destructor() override;

    AtlasImageLoader* monsterPicture() const { return monsterCard_; }
    AtlasImageLoader* hudPicture() const { return hudPicture_; }
    AtlasImageLoader* itemPicture() const { return itemPicture_; }
    bool outlined() const { return outline_ && outline_->visible(); }
    bool checked() const { return check_ && check_->visible(); }
    std::string dayText() const { return dayLabel_ ? dayLabel_->text() : std::string(); }
    std::string calloutText() const;

protected:
    void update() override;

private:
    Ref<AtlasImageLoader> monsterShadow_;
    Ref<AtlasImageLoader> monsterCard_;
    Ref<AtlasImageLoader> hudPicture_;
    Ref<AtlasImageLoader> itemPicture_;
    Ref<AtlasImageLoader> check_;
    Ref<AtlasImageLoader> outline_;
    Ref<LayoutGroupCallout> tapArea_;
    Ref<Label> dayLabel_;
};

}  // namespace gui
