#pragma once

#include "gui/components/core/Popup.h"
#include "kernel/log/LogVO.h"
#include "platform/runtime/EventLoop.h"

namespace gui {

class ScrollLabel;

/// The last thing a player sees when logged out. It cannot be closed and blocks the back key for good. With details
/// it counts down the time to wait, or names the device, and each tap copies the details for the support staff.
class AutoLogoutPopup final : public Popup {
public:
    explicit AutoLogoutPopup(kernel::AutoLogOutVO vo);
    void dispose() override;

    const kernel::AutoLogOutVO& vo() const { return vo_; }
    void setVo(kernel::AutoLogOutVO vo);
    /// What a tap puts on the clipboard.
    std::string details() const;
    /// The text shown.
    const std::string& text() const { return text_; }

protected:
    void initialize() override;
    void addedToStage() override;
    void removedFromStage() override;

private:
    void refresh();
    void countDown(int seconds);
    void copyDetails(TouchEvent& event);
    std::string deviceLine(const std::string& dpi, const std::string& scale, const std::string& screen) const;

    kernel::AutoLogOutVO vo_;
    std::string text_;
    Ref<ScrollLabel> label_;
    runtime::Timer countdown_;
};

/// A small button for staff: after a tap, the next tap anywhere copies a log to the clipboard.
class CopyLogButton : public Button {
public:
    CopyLogButton(std::string label, std::string calloutText, std::function<std::string()> log);
    void dispose() override;

private:
    void offerCopy();
    void copy(TouchEvent& event);

    std::string calloutText_;
    std::function<std::string()> log_;
    Weak<display::Stage> listened_;
    bool armed_ = false;
};

/// Copies the log of the fight's animations.
class CopyAnimationLogButton final : public CopyLogButton {
public:
    CopyAnimationLogButton();
};

/// Copies the fight's battle log.
class CopyBattleLogButton final : public CopyLogButton {
public:
    CopyBattleLogButton();
};

}  // namespace gui
