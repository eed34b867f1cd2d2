#pragma once

#include "gui/components/download/DownLoadPopup.h"
#include "gui/view/core/BasicPopupMediator.h"
#include "platform/mvc/Command.h"

namespace gui {

/// Asks whether to fetch the content pack that a screen needs, on "SHOW_DOWNLOAD_POPUP".
class ShowDownLoadPopupCommand final : public mvc::Command<kernel::RarityE> {
public:
    void execute(const kernel::RarityE& rarity) override;
};

/// Starts the download under the loader lock when the player agrees.
class DownLoadPopupMediator final : public BasicPopupMediator<DownLoadPopup> {
protected:
    void onAction() override;
};

}  // namespace gui
