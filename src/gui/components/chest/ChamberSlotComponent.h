#pragma once

#include "gui/components/core/LayoutGroupLocaled.h"

namespace display {
class MovieClip;
}
namespace kernel {
class CountdownClockVO;
}

namespace gui {

class MultiLineLabel;
class ProgressBarComponent;
class RarityFrameComponent;

/// One chest slot as a self-contained widget: the chest, its bar, countdown, level and price. When the chest it shows
/// is collected, it shows the opened, empty chest. It raises nothing: its owner decides what a tap does.
class ChamberSlotComponent final : public LayoutGroupLocaled {
public:
    static constexpr double WIDTH = 85;
    static constexpr double HEIGHT = 80;

    explicit ChamberSlotComponent(kernel::ChamberSlotVO* slot = nullptr);
    void dispose() override;

    kernel::ChamberSlotVO* slot() const { return slot_; }
    void setSlot(kernel::ChamberSlotVO* slot);

    /// The height of the bar strip; read when the parts are built, so set it before the widget is first shown.
    double paddingBottom = 20;

    const std::string& chestTexture() const;
    const std::string& backgroundTexture() const;
    const std::string& stateText() const;
    const std::string& priceText() const;
    bool priceShown() const;
    ProgressBarComponent& bar() const { return *bar_; }

protected:
    void initialize() override;
    void draw() override;

private:
    static constexpr Invalid INVALID_TIME = ownFlag(0);

    void watch(bool watching);
    void changed();
    void clockEnded();
    void redrawData();
    void redrawTime();
    void dropClock();
    void startReflections();
    void resetReflections();

    Ref<kernel::ChamberSlotVO> slot_;
    Ref<kernel::ChestVO> watchedChest_;
    bool fresh_ = false;
    bool collected_ = false;
    Ref<kernel::CountdownClockVO> clock_;

    Ref<AtlasImageLoader> rarityBackground_, shadow_, chest_, overlay_, lock_, levelBadge_, priceBackground_,
        priceIcon_;
    Ref<ProgressBarComponent> bar_;
    Ref<LayoutGroup> reflections_, levelGroup_, priceGroup_, clockGroup_, stateStrip_;
    Ref<AtlasImageLoader> leftReflection_, rightReflection_;
    Ref<RarityFrameComponent> frame_;
    Ref<display::MovieClip> clockMovie_;
    Ref<Label> levelLabel_, stateLabel_, priceLabel_;
    Ref<MultiLineLabel> infoLabel_;
};

}  // namespace gui
