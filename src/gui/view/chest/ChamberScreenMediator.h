#pragma once

#include "gui/components/chest/ChamberScreen.h"
#include "gui/controller/core/ShowAtlasScreenCommand.h"
#include "gui/view/core/BasicScreenMediator.h"

namespace gui {

/// Opens the chamber under the loader "chamber", once its atlases are there.
class ShowChamberScreenCommand final : public ShowAtlasScreenCommand<> {
public:
    static constexpr auto LOADER_HOLDER = "chamber";

    void execute() override;
};

/// Lists the free, unlocked slots of the chamber once, and turns a tap on a chest into its popup or, for an unlocked
/// chest, into its opening.
class ChamberScreenMediator final : public BasicScreenMediator<ChamberScreen> {
protected:
    std::string screenID() const override { return ChamberScreen::SCREEN_ID; }
    void onRegister() override;
    void handleShown() override;

private:
    void handleChamber(const kernel::ChamberMap& chamber);
    void open(kernel::ChamberSlotVO* slot);
};

}  // namespace gui
