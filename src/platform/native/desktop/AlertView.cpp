/*
 * Draws an alert as a shade over the whole stage with a centred panel of title, message and one
 * row of buttons. Everything is built when the view joins the stage and built again on each
 * resize. Taps on the shade or a button are passed to the answer callback as an index; the view
 * does not close itself.
 */
#include "platform/native/desktop/AlertView.h"

#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace native {
namespace {

using display::Container;
using display::Quad;

constexpr double PANEL_WIDTH = 250;
constexpr double PADDING = 12;
constexpr double GAP = 8;
constexpr double ACCENT_HEIGHT = 2;
constexpr double BUTTON_HEIGHT = 26;
constexpr double TITLE_SIZE = 14;
constexpr double TEXT_SIZE = 10.5;
constexpr double SHADE_ALPHA = 0.6;
constexpr double PRESSED_ALPHA = 0.7;

constexpr std::uint32_t SHADE_COLOR = 0x000000;
constexpr std::uint32_t PANEL_COLOR = 0x1B2433;
constexpr std::uint32_t MESSAGE_COLOR = 0xC9D4E5;
constexpr std::uint32_t ACCENT_COLOR = 0x1E88E5;
constexpr std::uint32_t PLAIN_BUTTON_COLOR = 0x3A4659;

Ref<display::TextField> addText(Container& parent, const std::string& text, double size, std::uint32_t color,
                                double width) {
    const auto field = parent.add<display::TextField>(
        text, display::TextFormat{.size = size, .color = color, .align = display::TextAlign::Center});
    field->setWordWrap(true);
    field->setWidth(width);
    return field;
}

}  // namespace

AlertView::AlertView(Alert& alert, const Callback<int>& onAnswer) : alert_(alert), onAnswer_(onAnswer.weak()) {
    // Keeps touches on the alert from travelling on to the handlers of its ancestors.
    onTouch.add(bind(this, [](display::TouchEvent& event) { event.stopPropagation(); }));
}

void AlertView::addedToStage() {
    stage()->onResize.add(bind(this, &AlertView::build));
    build();
}

void AlertView::removedFromStage() {
    // Building reads the stage, so resizes must stop calling it once the view leaves.
    stage()->onResize.remove(bind(this, &AlertView::build));
}

void AlertView::build() {
    // Positions depend on the stage's size, so a resize starts over instead of adding a second
    // panel above the first.
    removeChildren(true);
    const display::Rect screen = stage()->localBounds();
    const auto shade = add<Quad>(screen.width, screen.height, SHADE_COLOR);
    shade->setAlpha(SHADE_ALPHA);
    answerOnTap(*shade, Alert::NO_OPTION);

    // Narrow screens shrink the panel to keep a margin: a width of 200 gives 176 instead of 250.
    const auto panel = makePanel(std::min(PANEL_WIDTH, screen.width - 2 * PADDING));
    panel->setPosition((screen.width - panel->width()) / 2, (screen.height - panel->height()) / 2);
    addChild(*panel);
}

Ref<Container> AlertView::makePanel(double width) {
    const double innerWidth = width - 2 * PADDING;
    const auto panel = make<Container>();
    // Added first so that it lies behind the rest; its height stays 0 until the texts have been
    // measured.
    const auto background = panel->add<Quad>(width, 0, PANEL_COLOR);
    panel->add<Quad>(width, ACCENT_HEIGHT, ACCENT_COLOR);

    const auto title = addText(*panel, alert_->title, TITLE_SIZE, display::WHITE, innerWidth);
    title->setPosition(PADDING, PADDING);
    const auto message = addText(*panel, alert_->message, TEXT_SIZE, MESSAGE_COLOR, innerWidth);
    message->setPosition(PADDING, title->y() + title->height() + GAP);

    const int count = lists::count(alert_->options);
    const double buttonsY = message->y() + message->height() + PADDING;
    for (int index = 0; index < count; ++index) {
        // Counting one extra gap makes the last button end at the padding. With a width of 250 and
        // two options, the pitch is (226 + 8) / 2 = 117, so buttons 109 wide start at 12 and 129,
        // and the second ends at 238.
        const double pitch = (innerWidth + GAP) / count;
        const auto button = makeButton(index, pitch - GAP);
        button->setPosition(PADDING + index * pitch, buttonsY);
        panel->addChild(*button);
    }
    background->setUnscaledSize(width, buttonsY + BUTTON_HEIGHT + PADDING);
    return panel;
}

Ref<Container> AlertView::makeButton(int index, double width) {
    const Alert::Option& option = alert_->options[index];
    const auto button = make<Container>();
    button->setName(fmt::format("option{}", index));
    button->add<Quad>(width, BUTTON_HEIGHT,
                      option.style == Alert::OptionStyle::Positive ? ACCENT_COLOR : PLAIN_BUTTON_COLOR);
    const auto label = addText(*button, option.label, TEXT_SIZE, display::WHITE, width);
    label->setY((BUTTON_HEIGHT - label->height()) / 2);

    // The button is captured by plain reference, because its own handler must not keep it alive.
    button->onTouch.add(bind(button.get(), [&button = *button](const display::TouchEvent& event) {
        button.setAlpha(event.touch(button, display::TouchPhase::Ended) ? 1 : PRESSED_ALPHA);
    }));
    answerOnTap(*button, index);
    return button;
}

void AlertView::answerOnTap(display::DisplayObject& target, int answer) {
    target.onTouch.add(bind(this, [this, &target, answer](const display::TouchEvent& event) {
        const display::Touch* lifted = event.touch(target, display::TouchPhase::Ended);
        // A touch counts only if it is lifted over the target and was not cancelled, so sliding
        // off a button before letting go gives no answer.
        if (lifted && !lifted->cancelled && target.hitTest(lifted->location(target))) onAnswer_(answer);
    }));
}

}  // namespace native
