#pragma once

#include "gui/components/core/Popup.h"
#include "kernel/vo/common/DialogRecords.h"

namespace gui {

class MultiLineLabel;

/// Tells the player that a price is more than the balance. "Yes" either pays the missing free currency with premium
/// currency at once, or leads to the shop; "no" gives up. It has no close button, so it blocks the back key.
class NeedMoreCashPopup final : public PopupNoFooter, public IWithUser {
public:
    NeedMoreCashPopup();
    void dispose() override;

    kernel::UserVO* user() const override { return user_; }
    void setUser(kernel::UserVO* user) override;
    const std::optional<kernel::NeedMoreCashVO>& vo() const { return vo_; }
    void setVo(kernel::NeedMoreCashVO vo);

    /// Whether "yes" spends premium currency on the missing amount, rather than opening the shop.
    bool proceed() const { return proceed_; }
    /// What is missing of the price; never below 0.
    int missing() const;

protected:
    void initialize() override;
    void localesChanged() override;

private:
    void redraw();

    Ref<kernel::UserVO> user_;
    std::optional<kernel::NeedMoreCashVO> vo_;
    bool proceed_ = false;
    Ref<MultiLineLabel> question_;
    Ref<Button> yes_;
    Ref<PrimaryDecorator> yesDecorator_;
    Ref<Button> no_;
};

}  // namespace gui
