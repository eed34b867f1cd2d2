#pragma once

#include "gui/components/core/LayoutGroupLocaled.h"

namespace kernel {
class ActionVO;
}  // namespace kernel

namespace gui {

class RarityFrameComponent;
class SlotValueLabel;

/// One action slot drawn in one piece, as the tutorial shows it over a highlighted slot of the action bar: frame,
/// icon, badges, charges and cooldown. It follows the action's changes.
class ActionComponent final : public LayoutGroupLocaled {
public:
    explicit ActionComponent(kernel::ActionVO* action = nullptr);
    void dispose() override;

    kernel::ActionVO* action() const { return action_; }
    void setAction(kernel::ActionVO* action);
    void setIsEnabled(bool enabled) override;
    /// The share of the slot's height in which the coloured icon shows.
    double colouredHeight() const;
    bool colouredVisible() const;

protected:
    void initialize() override;
    void localesChanged() override { refresh(); }

private:
    void refresh();

    Ref<kernel::ActionVO> action_;
    Ref<AtlasImageLoader> iconDisabled_;
    Ref<LayoutGroup> contEnabled_;
    Ref<AtlasImageLoader> iconEnabled_;
    Ref<AtlasImageLoader> miniIcon_;
    Ref<RarityFrameComponent> rarityFrame_;
    Ref<AtlasImageLoader> valuesBkg_;
    Ref<AtlasImageLoader> elementIcon_;
    Ref<SlotValueLabel> counter_;
    Ref<SlotValueLabel> cooldown_;
};

}  // namespace gui
