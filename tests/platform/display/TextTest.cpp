#include "platform/display/TextEditor.h"
#include "platform/gpu/Surface.h"
#include "platform/runtime/input.h"
#include "support/Fixture.h"
#include "support/OffscreenStage.h"

namespace display {
namespace {

using runtime::Key;

/// The rectangle, in pixels, around all that is not black.
Rect inkOf(const gpu::Bitmap& frame) {
    std::optional<Rect> ink;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            const Rect pixel{1.0 * x, 1.0 * y, 1, 1};
            if (frame.pixel(x, y) != 0xFF000000) ink = ink.value_or(pixel).united(pixel);
        }
    }
    return ink.value_or(Rect{});
}

class Text : public support::Fixture {
protected:
    double widthOf(const std::string& text) const { return make<TextField>(text, format)->width(); }

    support::OffscreenStage stage{120, 60, 2};
    TextFormat format{.font = support::BOLD_ITALIC_FONT, .size = 20, .color = 0xFFFFFF, .rightMargin = 2};
};

TEST_F(Text, LinesBreakAtFeedsBetweenWordsAndInsideOverlongWords) {
    const std::tuple<std::string, std::string, int> cases[] = {
        {"", "x", 1},          {"one two", "one two", 1}, {"one two one", "one two", 2}, {"one\r\n\ntwo", "one two", 3},
        {"οοοοοοο", "οοο", 3},
    };
    for (const auto& [text, widestLine, lines] : cases) {
        const auto field = make<TextField>(text, format);
        field->setWordWrap(true);
        field->setWidth(widthOf(widestLine));
        EXPECT_EQ(field->numLines(), lines) << text;
        EXPECT_DOUBLE_EQ(field->height(), lines * 24) << text;
        EXPECT_LE(field->measure(field->width()).x, field->width() + 0.01) << text;
    }
}

TEST_F(Text, IsMeasuredOffTheStageBeforeThereIsAnyGpuContext) {
    const auto field = make<TextField>("Measured", format);
    field->setEffect(TextEffect::glow(0xFF0000, 1, 6, 2));
    EXPECT_GT(field->width(), widthOf("M"));
    EXPECT_EQ(gpu::Surface::instance().context(), nullptr);
}

TEST_F(Text, IsCentredInItsBoxAndItsEffectStaysOutOfItsSize) {
    format.align = TextAlign::Center;
    const auto field = stage->add<TextField>("HOH", format);
    field->setWidth(120);
    field->setY(15);
    const Point size = field->measure();
    const Rect plain = inkOf(stage.render());
    EXPECT_NEAR(plain.center().x, 120 - format.rightMargin, 2);
    EXPECT_NEAR(plain.center().y, (15 + 12) * 2, 2);

    field->setEffect(TextEffect::glow(0xFF0000, 1, 6, 2));
    EXPECT_GT(inkOf(stage.render()).height, plain.height + 8);
    EXPECT_EQ(field->measure(), size);
}

TEST_F(Text, IsAsSharpAfterAResizeAsIfMadeAtThatSize) {
    const auto field = stage->add<TextField>("Sharp", format);
    stage.render();
    stage->setStageSize(100, 50);
    stage.render();
    const gpu::Bitmap resized = stage.render();

    field->removeFromParent();
    stage->add<TextField>("Sharp", format);
    EXPECT_EQ(stage.render(), resized);
}

TEST_F(Text, TheEditorTakesKeysOnlyWithTheFocusAndUpToItsLimit) {
    const auto editor = stage->add<TextEditor>("old", format);
    const auto type = [](const std::string& text) { runtime::input().text.emit(text); };
    const auto press = [](Key key) { runtime::input().pressKey({.key = key}); };
    int changes = 0;
    int enters = 0;
    editor->onChange.add(unowned([&] { ++changes; }));
    editor->onEnter.add(unowned([&] { ++enters; }));
    editor->setMaxChars(4);

    type("x");
    editor->setFocus();
    editor->selectAll();
    type("żółwik");
    EXPECT_EQ(editor->text(), "żółw");

    press(Key::Delete);
    press(Key::Left);
    press(Key::Backspace);
    type("!");
    press(Key::Enter);
    editor->removeFromParent();
    press(Key::Backspace);
    EXPECT_EQ(editor->text(), "żó!w");
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(enters, 1);
}

}  // namespace
}  // namespace display
