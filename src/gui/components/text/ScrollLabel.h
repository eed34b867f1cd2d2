#pragma once

#include "gui/toolkit.h"
#include "platform/controls/scroll/ScrollContainer.h"
#include "platform/runtime/EventLoop.h"

namespace gui {

/// A long text that breaks into lines at spaces and scrolls vertically. New lines appear 100 ms after the change.
class ScrollLabel : public controls::ScrollContainer {
public:
    static constexpr double APPLY_DELAY_MS = 100;

    explicit ScrollLabel(std::string labelStyleName = {}, HAlign horizontalAlign = HAlign::Center,
                         VAlign verticalAlign = VAlign::Top);
    void dispose() override;

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    void setWidth(double width) override;

    /// The texts of the lines that are shown.
    std::vector<std::string> lines() const;

protected:
    void draw() override;

private:
    std::string text_;
    std::string labelStyleName_;
    bool textDirty_ = false;
    std::vector<runtime::Timer> pending_;
};

}  // namespace gui
