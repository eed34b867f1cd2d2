/*
 * Builds and updates a speech bubble from values that may be set before its controls exist. The
 * setters store a value and call refresh() or showHints(), which do nothing until initialize() has
 * made the controls and then calls both to catch up. The frame, arrow, flag and hints sit in a
 * background group, while the icon and the text column are laid out in front of it. draw() places
 * the arrow and flag by hand once the size is known, and gives the text its width.
 */
#include "gui/components/tutorial/TellBubbleComponent.h"

#include "gui/components/text/MultiLineLabel.h"

namespace gui {

namespace {

constexpr double HINT_SCALE = 0.75;
constexpr double FLAG_TOP = 5.5;
constexpr double FLAG_SIDE = 15;

}  // namespace

TellBubbleComponent::TellBubbleComponent()
    : LayoutGroupLocaled(HorizontalLayout{.gap = 10, .padding = {20, 15, 20, 15}, .verticalAlign = VAlign::Middle}) {}

void TellBubbleComponent::dispose() {
    // An icon that draw() or validate() took out has no parent that would dispose of it, so it is
    // released here through the setter, while the bubble's own controls are still there for
    // refresh().
    setIcon(nullptr);
    inner_ = nullptr;
    LayoutGroupLocaled::dispose();
}

void TellBubbleComponent::initialize() {
    LayoutGroupLocaled::initialize();
    inner_ = make<LayoutGroup>(AnchorLayout{});
    inner_->add<AtlasImageLoader>({.top = 7.5, .right = 6.5, .bottom = 7, .left = 7}, "hud/callouts/callout_frame",
                                  SCALED);
    arrow_ = make<AtlasImageLoader>();
    // The arrow and the flag stay out of the layout because draw() sets their positions from the
    // bubble's size.
    arrow_->setIncludeInLayout(false);
    inner_->addChild(*arrow_);
    flagLabel_ = make<Label>("small_bold");
    flagLabel_->setPadding({.top = 3, .right = 5, .left = 5});
    flagLabel_->setBackgroundSkin(make<AtlasImageLoader>("hud/bkg/mf_label_new", SCALED));
    flagLabel_->setIncludeInLayout(false);
    inner_->addChild(*flagLabel_);
    // Both hints use the same corner, so they overlap if both are switched on.
    const LayoutData hintPlace{.right = 12, .bottom = 10};
    touchHint_ = inner_->add<Label>(hintPlace, "callout_bold", localized("generic", "tutorialBubbleTabToContinue"));
    waitHint_ = inner_->add<Label>(hintPlace, "callout_bold", localized("generic", "tutorialBubbleWaitForContinue"));
    for (const auto& hint : {touchHint_, waitHint_}) hint->setScale(HINT_SCALE);
    setBackgroundSkin(inner_);

    column_ = make<LayoutGroup>(VerticalLayout{.gap = 5, .horizontalAlign = HAlign::Center});
    titleLabel_ = column_->add<Label>("callout_bold");
    descriptionText_ = make<MultiLineLabel>("callout", HAlign::Center);
    column_->addChild(*descriptionText_);
    place(*column_, percent(100));
    showHints();
    refresh();
}

void TellBubbleComponent::setTitle(std::optional<std::string> title) {
    title_ = std::move(title);
    refresh();
}

void TellBubbleComponent::setDescription(std::string description) {
    description_ = std::move(description);
    refresh();
}

void TellBubbleComponent::setFlag(std::string flag) {
    flag_ = std::move(flag);
    refresh();
}

void TellBubbleComponent::setArrowDirection(std::string direction) {
    arrowDirection_ = std::move(direction);
    refresh();
}

void TellBubbleComponent::setIcon(Control* icon) {
    // Setting the current icon again must not dispose of it. Another icon replaces it, and the old
    // one is disposed of through its parent if it has one, or else directly.
    if (icon_ && icon_.get() != icon) {
        if (icon_->parent()) {
            icon_->removeFromParent(true);
        } else {
            icon_->dispose();
        }
    }
    icon_ = icon;
    refresh();
}

void TellBubbleComponent::setShowTouchHint(bool show) {
    showTouchHint_ = show;
    showHints();
}

void TellBubbleComponent::setShowWaitHint(bool show) {
    showWaitHint_ = show;
    showHints();
}

void TellBubbleComponent::showHints() {
    if (!touchHint_) return;
    touchHint_->setVisible(showTouchHint_);
    // Visibility and layout are switched together, so that a hidden hint takes up no room.
    touchHint_->setIncludeInLayout(showTouchHint_);
    waitHint_->setVisible(showWaitHint_);
    waitHint_->setIncludeInLayout(showWaitHint_);
}

void TellBubbleComponent::refresh() {
    if (!column_) return;
    titleLabel_->setVisible(title_.has_value());
    titleLabel_->setIncludeInLayout(title_.has_value());
    titleLabel_->setText(title_.value_or(""));
    flagLabel_->setVisible(!flag_.empty());
    if (!flag_.empty()) flagLabel_->setText(localized("ui", "storyFlag_" + flag_));
    descriptionText_->setText(description_);
    // Index 0 puts the icon before the text column in the horizontal layout. An icon that was
    // taken out for lack of room is put back here, so each refresh gives it another try.
    if (icon_ && icon_->parent() != this) addChildAt(*icon_, 0);
    arrow_->setVisible(!arrowDirection_.empty());
    if (!arrowDirection_.empty()) arrow_->setTextureName("hud/callouts/callout_arrow_" + arrowDirection_);
}

void TellBubbleComponent::draw() {
    LayoutGroupLocaled::draw();
    const double width = actualWidth();
    const double height = actualHeight();
    if (!(width > 0) || !(height > 0) || !arrow_) return;
    // The arrow's own width and height are needed below for the right and bottom edges, so it is
    // brought up to date first.
    arrow_->validate();
    const bool horizontalEdge = arrowDirection_ == "up" || arrowDirection_ == "down";
    const double edge = horizontalEdge ? width : height;
    // Keeps the arrow off the corners. On an edge of 200 an offset of 0 becomes 15 and one of 190
    // becomes 175. The end margin is applied last and wins on a short edge: an edge of 30 gives 5.
    const double offset = std::min(std::max(arrowOffset, ARROW_MARGIN_START), edge - ARROW_MARGIN_END);
    if (arrowDirection_ == "up") arrow_->setPosition(offset, 0);
    if (arrowDirection_ == "down") arrow_->setPosition(offset, height - arrow_->height());
    if (arrowDirection_ == "left") arrow_->setPosition(0, offset);
    if (arrowDirection_ == "right") arrow_->setPosition(width - arrow_->width(), offset);
    if (arrowDirection_ == "up") {
        flagLabel_->validate();
        // The flag shares the top edge with an arrow that points up, so it goes to the other side.
        // In a bubble 200 wide, an arrow at 15 puts a flag of width 60 at 125, and an arrow at 150
        // puts it at 15.
        const bool arrowLeft = arrow_->x() < width / 2;
        flagLabel_->setPosition(arrowLeft ? width - FLAG_SIDE - flagLabel_->width() : FLAG_SIDE, FLAG_TOP);
    }
    // The label ignores a width that it already has, so drawing again at the same size does not
    // pack the text again.
    descriptionText_->setWidth(column_->width());
    // Without room for the text the icon has to go; it comes back with the next change.
    if (icon_ && icon_->parent() == this && column_->width() <= 0) removeChild(*icon_);
}

void TellBubbleComponent::validate() {
    LayoutGroupLocaled::validate();
    // A bubble that reaches above its parent's top edge gives up its icon. `icon_` still holds it,
    // so it can return.
    if (icon_ && icon_->parent() == this && y() < 0) removeChild(*icon_);
}

Point TellBubbleComponent::arrowPosition() const {
    return arrow_ ? arrow_->position() : Point{};
}

bool TellBubbleComponent::hasIconShown() const {
    return icon_ && icon_->parent() == this;
}

Point TellBubbleComponent::flagPosition() const {
    return flagLabel_ ? flagLabel_->position() : Point{};
}

}  // namespace gui
