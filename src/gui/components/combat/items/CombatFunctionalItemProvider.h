#pragma once

#include "gui/components/core/AnimatableLayerListProvider.h"
#include "gui/components/core/LayerList.h"

namespace kernel {
class CombatFunctionalItemVO;
}  // namespace kernel

namespace gui {

class TutorialLayoutGroup;

/// One item slot, drawn in one piece: the clone that a tutorial shows over a highlighted slot. Its looks do not depend
/// on an enabled state.
class CombatFunctionalItemComponent final : public LayoutGroup {
public:
    explicit CombatFunctionalItemComponent(kernel::CombatFunctionalItemVO* item);
    void dispose() override;

protected:
    void initialize() override;

private:
    void refresh();

    Ref<kernel::CombatFunctionalItemVO> item_;
    Ref<AtlasImageLoader> image_;
    Ref<AtlasImageLoader> flag_;
    Ref<Label> feedback_;
    Ref<Label> counter_;
};

/// One item slot of a functional item group: frame, icon (grey while the slot is disabled or none is owned), name
/// band, the count on a red flag and the preview of the item's effect.
class CombatFunctionalItemProvider final : public AnimatableLayerListProvider, public ITutorialLayerListProvider {
public:
    static constexpr int LAYERS = 4;
    static constexpr double SIZE = 30;
    static constexpr double FLAG_MIN_WIDTH = 11;

    Object* vo() const override { return AnimatableLayerListProvider::vo(); }
    void setVo(Object* vo) override;
    void destructor() override;
    bool isEnabled() const override { return enabled_; }
    void setIsEnabled(bool enabled) override;
    Ref<DisplayObject> createContent(int layerIndex) override;

    kernel::CombatFunctionalItemVO* item() const { return item_; }
    std::string imageTexture() const;
    bool counterShown() const;
    std::string counterText() const;
    std::string feedbackText() const;

protected:
    void update() override;

private:
    void itemChanged() { update(); }
    void listen(bool listen);
    std::string highlightId() const;

    Ref<kernel::CombatFunctionalItemVO> item_;
    bool enabled_ = false;
    Ref<TutorialLayoutGroup> bkg_;
    Ref<AtlasImageLoader> image_;
    Ref<AtlasImageLoader> counterBkg_;
    Ref<LayoutGroup> counterCont_;
    Ref<Label> counterLbl_;
    Ref<Label> label_;
    static inline int INSTANCE = 0;
    static const core::OnReset forgetIds;
};

}  // namespace gui
