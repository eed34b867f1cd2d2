#pragma once

#include "gui/components/core/Screen.h"

namespace gui {

class ChamberSlotComponent;

/// The player's free chest slots in one row. A tap on a slot is raised with the slot; the mediator decides where it
/// leads.
class ChamberScreen final : public Screen {
public:
    static constexpr auto SCREEN_ID = "chamber";
    static constexpr double GAP = 10;
    static constexpr int COLUMNS = 4;

    ChamberScreen();
    void dispose() override;

    const std::vector<Ref<kernel::ChamberSlotVO>>& slots() const { return slots_; }
    void setSlots(std::vector<Ref<kernel::ChamberSlotVO>> slots);
    /// The widget that shows that slot, or null.
    ChamberSlotComponent* slotView(const kernel::ChamberSlotVO& slot) const;

    std::vector<std::string> listAtlasInterest() const override;

    Signal<kernel::ChamberSlotVO*> onOpen;

protected:
    void initialize() override;
    std::string backButtonHighlightId() const override { return "CHAMBER_SCREEN_BACK"; }

private:
    void refresh();

    std::vector<Ref<kernel::ChamberSlotVO>> slots_;
    Ref<LayoutGroup> row_;
    std::vector<Ref<ChamberSlotComponent>> views_;
};

}  // namespace gui
