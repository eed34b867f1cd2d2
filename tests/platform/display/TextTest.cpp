#include <chrono>

#include "platform/display/Font.h"
#include "platform/display/TextEditor.h"
#include "platform/display/TextLayout.h"
#include "platform/gpu/Context.h"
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

/// FNV-1a over the pixels: enough to tell whether a frame is the one drawn before.
std::uint64_t fingerprintOf(const gpu::Bitmap& frame) {
    std::uint64_t hash = 0xCBF29CE484222325;
    const std::span bytes(frame.data(),
                          static_cast<std::size_t>(frame.width()) * frame.height() * gpu::Bitmap::CHANNELS);
    for (const std::uint8_t byte : bytes) hash = (hash ^ byte) * 0x100000001B3;
    return hash;
}

/// Words of every length, cut to `bytes` at the end of a word.
std::string wordsOf(std::size_t bytes) {
    constexpr std::string_view WORDS[] = {"Quorbits ", "of ", "fire, ", "water ", "and ", "air ", "wander ", "far. "};
    std::string text;
    for (std::size_t i = 0; text.size() < bytes; ++i) text += WORDS[i % std::size(WORDS)];
    return text.substr(0, text.rfind(' ', bytes));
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

/// French groups digits and sets off "%" with a narrow no-break space, which the fonts have no glyph for: the shaper
/// draws it as the font's own space at half its width, never as the box of a missing glyph.
TEST_F(Text, ANarrowNoBreakSpaceIsDrawnAsANarrowerSpace) {
    for (const auto* font : {support::ITALIC_FONT, support::BOLD_ITALIC_FONT}) {
        const std::vector<Glyph> glyphs = Font::find(font)->shape(U"12\u202F345 12 345");
        ASSERT_EQ(glyphs.size(), 13U);
        const Glyph& narrow = glyphs[2];
        const Glyph& space = glyphs[6];
        EXPECT_EQ(narrow.index, space.index) << font;
        EXPECT_GT(narrow.advance, 0.3 * space.advance) << font;
        EXPECT_LT(narrow.advance, 0.7 * space.advance) << font;
    }
    EXPECT_LT(widthOf("12\u202F345"), widthOf("12 345"));
}

/// A name typed with a sign that the fonts lack is refused where it is typed; one that comes from elsewhere, as a
/// rival's, still shows where each such sign stands.
TEST_F(Text, ACharacterWithoutAGlyphIsToldApartAndStillDrawnAsAVisibleBox) {
    const std::pair<std::u32string, bool> cases[] = {
        {U"Kira", true},          {U"Παίκτης", true},    {U"Łódź Şükrü Ąžuolas", true},
        {U"12\u202F345 %", true}, {U"Παίκτης 😀", false}, {U"\u4E2D\u6587", false},
    };
    for (const auto* font : {support::ITALIC_FONT, support::BOLD_ITALIC_FONT}) {
        for (const auto& [text, drawn] : cases) EXPECT_EQ(Font::find(font)->draws(text), drawn) << font;
    }
    const auto name = stage->add<TextField>("\xF0\x9F\x98\x80", format);
    EXPECT_GT(inkOf(stage.render()).width, 4) << "the missing glyph's box shows";
    EXPECT_GT(name->width(), widthOf("i"));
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

TEST_F(Text, ThatFitsItsPictureDrawsThePixelsItAlwaysHas) {
    // Fingerprints of the frames as drawn before a picture could hold a part of its text.
    struct Case {
        const char* name;
        std::function<void(TextField&)> setUp;
        std::uint64_t fingerprint;
    };
    const Case cases[] = {
        {"plain", [](TextField&) {}, 15631922363251008448u},
        {"wrapped, centred, glowing",
         [&](TextField& field) {
             field.setText("one two one two");
             field.setFormat({.font = format.font, .size = 20, .color = 0xFFFFFF, .align = TextAlign::Center});
             field.setWordWrap(true);
             field.setWidth(widthOf("one two"));
             field.setEffect(TextEffect::glow(0xFF0000, 1, 6, 2));
         },
         16001226383794985229u},
        {"right-aligned with a shadow, half outside",
         [&](TextField& field) {
             field.setFormat({.font = format.font, .size = 30, .color = 0x80C0FF, .align = TextAlign::Right});
             field.setWidth(140);
             field.setX(-40);
             field.setEffect(TextEffect::dropShadow(4, 45, 0x000000, 0.8, 3));
         },
         500812206357775279u},
        {"turned and grown",
         [](TextField& field) {
             field.setRotation(0.3);
             field.setScale(1.7);
             field.setPosition(10, -5);
         },
         6507031196579687332u},
    };
    for (const Case& c : cases) {
        const auto field = stage->add<TextField>("Quorbits", format);
        c.setUp(*field);
        EXPECT_EQ(fingerprintOf(stage.render(0x203040)), c.fingerprint) << c.name;
        field->removeFromParent();
    }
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

/// On a phone's stage.
class LongText : public support::Fixture {
protected:
    Ref<TextField> add(const std::string& text, bool wrapped) {
        const auto field = stage->add<TextField>(text, format);
        field->setWordWrap(wrapped);
        return field;
    }

    /// How long the stage takes to lay out and draw a frame, the driver's work included, in milliseconds.
    double drawingTime() {
        const auto start = std::chrono::steady_clock::now();
        stage->onValidate.emit();
        stage->draw(stage.context());
        stage.context().finish();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }

    support::OffscreenStage stage;
    TextFormat format{.font = support::BOLD_ITALIC_FONT, .size = 20, .color = 0xFFFFFF, .rightMargin = 2};
};

TEST_F(LongText, OfAMegabyteDrawsWithinAFrameAndShowsWhatItsStartWouldShow) {
    // Far from the frame's 100 ms, which it keeps on this machine, so that a busy machine does not fail it.
    constexpr double GENEROUS_MS = 1000;
    const std::string megabyte = wordsOf(1 << 20);
    struct Case {
        const char* name;
        bool wrapped;
        double width;            // NaN: the text's own
        std::size_t startBytes;  // of a text that ends off the stage and fits one picture, or is all that is laid out
    };
    const Case cases[] = {
        {"wrapped", true, 300, 600},
        {"on one line", false, numbers::NOT_SET, 110},
        {"on one line, shrunk to a label's width", false, 400, TextLayout::MAX_CODE_POINTS},
    };
    for (const Case& c : cases) {
        stage.render();
        const auto fit = [&c](TextField& field) {
            if (c.wrapped) return field.setWidth(c.width);
            if (!std::isnan(c.width)) field.setScale(c.width / field.width());
        };
        const auto start = add(megabyte.substr(0, c.startBytes), c.wrapped);
        fit(*start);
        const gpu::Bitmap expected = stage.render();
        ASSERT_FALSE(inkOf(expected).isEmpty()) << c.name;
        start->removeFromParent();

        fit(*add(megabyte, c.wrapped));
        const double ms = drawingTime();
        EXPECT_LT(ms, GENEROUS_MS) << c.name;
        EXPECT_TRUE(stage.render() == expected) << c.name;
        std::printf("%s: a frame with a text of a megabyte took %.1f ms\n", c.name, ms);
        stage->removeChildren();
    }
}

TEST_F(LongText, ScrolledAlongShowsWhatItShowsWhenDrawnAfreshThere) {
    const std::string text = wordsOf(1 << 20);
    const auto place = [&](double y) {
        const auto field = add(text, true);
        field->setWidth(300);
        field->setEffect(TextEffect::dropShadow(3, 60, 0xFF0000, 1, 5));
        field->setY(y);
        return field;
    };
    // Steps within the margin of the picture made before, and past it.
    const auto scrolled = place(0);
    for (const double y : {0, -50, -600, -1150, -1200}) {
        scrolled->setY(y);
        stage.render();
    }
    const gpu::Bitmap frame = stage.render();
    ASSERT_FALSE(inkOf(frame).isEmpty());
    scrolled->removeFromParent();

    place(-1200);
    EXPECT_TRUE(stage.render() == frame);
}

}  // namespace
}  // namespace display
