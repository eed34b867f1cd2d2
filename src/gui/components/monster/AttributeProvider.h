#pragma once

#include "gui/components/core/AnimatableLayerListProvider.h"

namespace kernel {
class MonsterAttributeVO;
}

namespace gui {

class RewardCounter;

/// One of a monster's attributes as a small tile of a layer list: its icon and its value, explained in a callout on a
/// tap. The value counts on while a reward of its kind flies in.
class AttributeProvider : public AnimatableLayerListProvider, public IRewardAnimationTheater {
public:
    static constexpr int LAYERS = 4;

    Object* vo() const override;
    void setVo(Object* vo) override;
    void destructor() override;
    Ref<DisplayObject> createContent(int layerIndex) override;

    void registerRewardAnimationParticipants() override;
    void unregisterRewardAnimationParticipants() override;

    RewardCounter* counter() const { return counter_; }

protected:
    virtual unsigned counterHeight() const { return 9; }
    virtual std::string counterStyle() const { return "small_bold"; }
    virtual std::string counterText() const { return "{0}"; }
    virtual unsigned counterAmount() const;
    /// What the tile's callout says.
    virtual std::string calloutText() const;

    double width = 30;
    double height = 30;
    Ref<kernel::MonsterAttributeVO> attribute;

private:
    static constexpr double ICON_INSET = 1.5;

    Ref<RewardCounter> counter_;
};

}  // namespace gui
