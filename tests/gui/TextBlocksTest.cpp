/*
 * Checks how text controls turn a string into visible lines or a fitting font size, and how two
 * small components, a button that copies the battle log and a rarity frame, respond to taps and to
 * being disabled. Controls are added to the interaction layer and validated before their results
 * are read. Two behaviours are spread over time or input: the scroll label needs the clock
 * advanced, and the copy button needs a second tap.
 */
#include "gui/components/common/LevelComponent.h"
#include "gui/components/popups/AutoLogoutPopup.h"
#include "gui/components/text/FittingLabel.h"
#include "gui/components/text/MultiLineLabel.h"
#include "gui/components/text/ScrollLabel.h"
#include "kernel/combat/BattleLog.h"
#include "platform/display/TextField.h"
#include "platform/native/services.h"
#include "platform/native/system.h"
#include "support/display.h"
#include "support/gui/GuiFixture.h"

namespace gui {
namespace {

using testing::ElementsAre;

class TextBlocksTest : public support::GuiFixture {
protected:
    // A width of 0 leaves the label's width unset, which is how the test gets a block that cannot
    // break its text yet.
    Ref<MultiLineLabel> block(double width, const std::string& text) {
        auto label = layers->interactionLayer().add<MultiLineLabel>(controls::LayoutData{}, "small");
        label->setText(text);
        if (width > 0) label->setWidth(width);
        label->validate();
        return label;
    }
};

TEST_F(TextBlocksTest, ParagraphsBreakAtLineFeedsAndLinesAtTheWidth) {
    EXPECT_THAT(block(300, "one<br>two")->lines(), ElementsAre("one", "two"));
    // Carriage return and line feed each end a paragraph, so the pair leaves an empty line between
    // the two words, unlike the single "<br>" above.
    EXPECT_THAT(block(300, "one\r\ntwo")->lines(), ElementsAre("one", "", "two"));
    EXPECT_TRUE(block(300, "")->lines().empty());
    EXPECT_TRUE(block(0, "a few words")->lines().empty()) << "no lines before a width is known";

    const auto narrow = block(60, "Tap the glowing button to begin");
    EXPECT_GT(narrow->lines().size(), 2U);
    for (const auto& line : narrow->lines()) EXPECT_FALSE(line.empty());
    // A width of 10 is too narrow for the word, yet it is neither split nor preceded by an empty
    // line.
    EXPECT_THAT(block(10, "Extraordinarily")->lines(), ElementsAre("Extraordinarily")) << "a long word stands alone";
}

TEST_F(TextBlocksTest, AScrollLabelShowsItsLinesATenthOfASecondLater) {
    auto label = layers->interactionLayer().add<ScrollLabel>(controls::LayoutData{}, "small");
    label->setSize(200, 60);
    label->setText("Lines come a little later.");
    label->validate();
    EXPECT_TRUE(label->lines().empty());
    // The lines are still empty after validate(), so the clock has to pass the delay; the extra 10
    // ms keep the check off the exact boundary.
    advance(ScrollLabel::APPLY_DELAY_MS + 10);
    EXPECT_THAT(label->lines(), ElementsAre("Lines come a little later."));
}

/// A name on a plate or a level on a badge: a text wider than its box is set smaller until it fits, and a short text
/// that follows takes the style's size again.
TEST_F(TextBlocksTest, AFittingLabelShrinksAWideTextToItsBoxAndNoOther) {
    auto label = layers->interactionLayer().add<FittingLabel>(controls::LayoutData{}, "small");
    label->setText("1");
    label->validate();
    // The style's size and the width of one digit are taken before a width is set, while nothing
    // forces the text to shrink.
    const double styleSize = label->textFormat().size;
    const double oneDigit = label->width();
    // One digit fits with 1 to spare, but "12" does not, so the smallest possible change of text
    // already tells the two cases apart.
    label->setWidth(oneDigit + 1);
    // Wide and short texts alternate on the same label, so a size left over from the previous text
    // would fail the next short one.
    for (const auto& [text, shrinks] : {std::pair{"12", true}, {"1", false}, {"Mossgolem", true}, {"7", false}}) {
        SCOPED_TRACE(text);
        label->setText(text);
        label->validate();
        // A second pass over an unchanged text must keep the size that the first one settled on.
        label->validate();
        // The text is measured again in a separate field with the label's final format, and the
        // padding is added because the label's width includes it. The 0.01 below allows for
        // rounding.
        const double needed = make<display::TextField>(std::string(text), label->textFormat())->measure().x +
                              label->padding().horizontal();
        EXPECT_LE(needed, label->width() + 0.01);
        EXPECT_EQ(label->textFormat().size < styleSize, shrinks) << label->textFormat().size;
    }
}

TEST_F(TextBlocksTest, ACopyButtonCopiesOnTheNextTapOnly) {
    kernel::BattleLog::instance().addToLog("round 1", 0);
    auto button = layers->interactionLayer().add<CopyBattleLogButton>(controls::centered());
    button->validate();
    tapOn(*button);
    auto* clipboard = native::services().clipboard.get();
    ASSERT_TRUE(clipboard);
    clipboard->setText("before");
    EXPECT_EQ(clipboard->text(), "before") << "the triggering tap copies nothing";
    // This tap is not aimed at the button: once triggered, the copy happens on the next tap at
    // (20, 20).
    support::tap({20, 20});
    EXPECT_THAT(clipboard->text(), testing::HasSubstr("round 1"));
    clipboard->setText("after");
    support::tap({20, 20});
    EXPECT_EQ(clipboard->text(), "after") << "one trigger, one copy";
}

TEST_F(TextBlocksTest, ARarityFrameGreysWithItsControl) {
    auto frame = layers->interactionLayer().add<RarityFrameComponent>(controls::LayoutData{});
    frame->setSize(40, 40);
    frame->setRarity(kernel::RarityE::EPIC);
    frame->setIsEnabled(false);
    frame->validate();
    std::vector<std::string> pieces;
    for (const auto& child : frame->children()) {
        // Children that are not image loaders are skipped. The matcher then checks both the grey
        // folder and the order of the four pieces.
        if (const auto* image = dynamic_cast<AtlasImageLoader*>(child.get())) pieces.push_back(image->textureName());
    }
    EXPECT_THAT(pieces, ElementsAre("hud/frg_grey/frame_prp_1", "hud/frg_grey/frame_prp_2", "hud/frg_grey/frame_prp_3",
                                    "hud/frg_grey/frame_prp_4"));
}

}  // namespace
}  // namespace gui
