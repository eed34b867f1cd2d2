#pragma once

#include "gui/components/core/LayoutGroupLocaled.h"

namespace gui {

class MultiLineLabel;

/// The speech bubble in which tutorials and stories talk to the player: an optional title, the text, an optional icon
/// beside it and a story flag, an arrow on one edge that points at what is explained, and a hint at the bottom.
class TellBubbleComponent : public LayoutGroupLocaled {
public:
    static constexpr double ARROW_MARGIN_START = 15;
    static constexpr double ARROW_MARGIN_END = 25;

    TellBubbleComponent();
    void dispose() override;

    const std::optional<std::string>& title() const { return title_; }
    void setTitle(std::optional<std::string> title);
    const std::string& description() const { return description_; }
    void setDescription(std::string description);
    const std::string& flag() const { return flag_; }
    void setFlag(std::string flag);
    /// "up", "down", "left", "right", or empty for none.
    const std::string& arrowDirection() const { return arrowDirection_; }
    void setArrowDirection(std::string direction);
    Control* icon() const { return icon_; }
    /// The bubble owns its icon: the previous one is disposed.
    void setIcon(Control* icon);
    bool showTouchHint() const { return showTouchHint_; }
    void setShowTouchHint(bool show);
    bool showWaitHint() const { return showWaitHint_; }
    void setShowWaitHint(bool show);
    void validate() override;

    /// Where the arrow stands along its edge.
    double arrowOffset = 0;

    Point arrowPosition() const;
    bool hasIconShown() const;
    Point flagPosition() const;

protected:
    void initialize() override;
    void draw() override;

private:
    void refresh();
    void showHints();

    std::optional<std::string> title_;
    std::string description_;
    std::string flag_;
    std::string arrowDirection_;
    Ref<Control> icon_;
    bool showTouchHint_ = false;
    bool showWaitHint_ = false;
    Ref<LayoutGroup> inner_;
    Ref<AtlasImageLoader> arrow_;
    Ref<LayoutGroup> column_;
    Ref<Label> titleLabel_;
    Ref<MultiLineLabel> descriptionText_;
    Ref<Label> flagLabel_;
    Ref<Label> touchHint_;
    Ref<Label> waitHint_;
};

}  // namespace gui
