#pragma once

#include "gui/components/core/Screen.h"

namespace gui {

class ChamberSlotComponent;
class TutorialLayoutGroup;

/// The player's free chest slots in one row. A tap on a slot is raised with the slot; the mediator decides where it
/// leads.
class ChamberScreen final : public Screen {
public:
    static constexpr auto SCREEN_ID = "chamber";
    static constexpr double GAP = 10;
    static constexpr int COLUMNS = 4;
    /// The ids that tutorials point at: the first open, unlocking and startable slot in the row.
    static constexpr auto OPENABLE_ID = "CHAMBER_SLOT_PROVIDER_openable";
    static constexpr auto DECRYPTING_ID = "CHAMBER_SLOT_PROVIDER_decrypting";
    static constexpr auto STARTABLE_ID = "CHAMBER_SLOT_PROVIDER_startable";

    ChamberScreen();
    void dispose() override;

    const std::vector<Ref<kernel::ChamberSlotVO>>& slots() const { return slots_; }
    void setSlots(std::vector<Ref<kernel::ChamberSlotVO>> slots);
    /// The widget that shows that slot, or null.
    ChamberSlotComponent* slotView(const kernel::ChamberSlotVO& slot) const;
    /// The id that tutorials know that slot by, or empty.
    std::string highlightIdOf(const kernel::ChamberSlotVO& slot) const;

    std::vector<std::string> listAtlasInterest() const override;

    Signal<kernel::ChamberSlotVO*> onOpen;

protected:
    void initialize() override;
    std::string backButtonHighlightId() const override { return "CHAMBER_SCREEN_BACK"; }

private:
    void refresh();
    void clearFrames();
    void assignHighlightIds();

    std::vector<Ref<kernel::ChamberSlotVO>> slots_;
    Ref<LayoutGroup> row_;
    std::vector<Ref<ChamberSlotComponent>> views_;
    std::vector<Ref<TutorialLayoutGroup>> frames_;
};

}  // namespace gui
