#pragma once

#include "gui/components/core/Popup.h"

namespace gui {

class ChestRewardsComponent;
class ClockComponent;
class MultiLineLabel;
class TutorialResourceButton;

/// One chest that is not open yet: its rarity and level, what it may give, how long it takes to unlock, and one button
/// that starts the unlock or opens it at once for premium currency. It follows the slot and its chest, and closes
/// itself when the chest's wait ends.
class ChestPopup final : public PopupNoFooter {
public:
    static constexpr auto START_HIGHLIGHT_ID = "CHEST_POPUP_START_BUTTON";

    explicit ChestPopup(kernel::ChamberSlotVO& slot);
    void dispose() override;

    kernel::ChamberSlotVO* slot() const { return slot_; }
    void setSlot(kernel::ChamberSlotVO* slot);

    const std::string& hint() const;
    const std::string& startLabel() const;
    /// The premium price on the start button; 0 for none.
    int price() const { return price_; }
    bool startShown() const;
    std::string clockText() const;
    TutorialResourceButton& startButton() const { return *start_; }
    ChestRewardsComponent& rewards() const { return *rewards_; }

    Signal<> onStart;

protected:
    void createHeader() override;
    void initialize() override;
    void draw() override;

private:
    void watch(bool watching);
    void changed() { invalidate(Invalid::Data); }
    void tick();
    void waitEnded() { onCloseTriggered(); }
    void redraw();
    std::string hintKey() const;

    Ref<kernel::ChamberSlotVO> slot_;
    Ref<kernel::ChestVO> watchedChest_;
    Ref<kernel::TimerVO> watchedTimer_;
    int price_ = 0;

    Ref<AtlasImageLoader> chestPicture_;
    Ref<Label> level_;
    Ref<MultiLineLabel> hint_;
    Ref<ChestRewardsComponent> rewards_;
    Ref<ClockComponent> clock_;
    Ref<TutorialResourceButton> start_;
};

}  // namespace gui
