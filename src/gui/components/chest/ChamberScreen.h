#pragma once

#include "gui/components/core/Screen.h"

namespace gui {

class FreeChamberSlotProvider;
class LayerList;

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
    /// The provider that draws that slot, or null.
    FreeChamberSlotProvider* providerOf(const kernel::ChamberSlotVO& slot) const;
    /// The frame of that slot, where a touch on it lands, or null.
    DisplayObject* slotView(const kernel::ChamberSlotVO& slot) const;
    /// The id that tutorials know that slot by, or empty.
    std::string highlightIdOf(const kernel::ChamberSlotVO& slot) const;

    std::vector<std::string> listAtlasInterest() const override;

    Signal<kernel::ChamberSlotVO*> onOpen;

    /// The row of slots, which a narrow screen shrinks to its width.
    LayerList* slotRow() const { return list_; }

protected:
    void initialize() override;
    void draw() override;
    std::string backButtonHighlightId() const override { return "CHAMBER_SCREEN_BACK"; }

private:
    void refresh();
    void tapped(Object* vo);

    std::vector<Ref<kernel::ChamberSlotVO>> slots_;
    Ref<LayerList> list_;
};

}  // namespace gui
