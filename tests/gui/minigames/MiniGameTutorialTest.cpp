#include "assets/Asset.h"
#include "assets/AtlasImage.h"
#include "assets/Scale.h"
#include "gui/components/decorators/PrimaryDecorator.h"
#include "gui/components/minigames/DrawingScreen.h"
#include "gui/components/minigames/MiniGameTutorialPopups.h"
#include "gui/components/minigames/TimingScreen.h"
#include "gui/components/minigames/WhackAMoleScreen.h"
#include "gui/components/text/ScrollLabel.h"
#include "gui/minigames/MiniGameFixture.h"
#include "kernel/resources/ResourceBundle.h"
#include "kernel/resources/ResourceManager.h"
#include "platform/controls/Header.h"
#include "platform/controls/Label.h"
#include "platform/core/numbers.h"
#include "platform/display/Image.h"
#include "platform/gpu/Bitmap.h"

namespace gui::testing {
namespace {

using kernel::DifficultyE;

class MiniGameTutorialTest : public MiniGameFixture {
protected:
    explicit MiniGameTutorialTest(double stageWidth = 446) : MiniGameFixture(stageWidth) {
        const std::string folder = "assets/" + std::to_string(assets::Scale::FACTOR()) + "x/";
        for (const auto& pattern : DrawingScreen::patternsOf(DifficultyE::NORMAL)) {
            writePackageFile("data/" + folder + pattern + ".png", support::builtContentFile(folder + pattern + ".png"));
        }
    }

    BaseMiniGamesTutorialPopup& open(const std::string& gameId) {
        request(gameId, DifficultyE::NORMAL, 5, true);
        answerUser();
        answerUser();  // the popup's own request
        settle();
        auto* popup = find<BaseMiniGamesTutorialPopup>();
        if (!popup) throw std::runtime_error("no tutorial popup");
        return *popup;
    }

    void tapTickBox(BaseMiniGamesTutorialPopup& popup) { tapOn(*popup.tickBox()); }

    void close(BaseMiniGamesTutorialPopup& popup) {
        popup.goBack();  // the close button, the back key and the overlay all end here
        settle();
        module->unmediate(*find<BaseMiniGameScreen>());
        messages->clear();
        frames();
    }

    /// How many labels and headers that can be seen show the text.
    int shownCopies(const std::string& text) const { return shownCopiesIn(*stage, text); }

    static int shownCopiesIn(const display::DisplayObject& object, const std::string& text) {
        if (!object.visible() || object.alpha() <= 0) return 0;
        const auto* label = dynamic_cast<const controls::Label*>(&object);
        const auto* header = dynamic_cast<const controls::Header*>(&object);
        int copies = (label && label->text() == text) || (header && header->title() == text) ? 1 : 0;
        if (const auto* container = dynamic_cast<const display::Container*>(&object)) {
            for (const auto& child : container->children()) copies += shownCopiesIn(*child, text);
        }
        return copies;
    }

    /// The names of the mark and the go, in the order in which they went out.
    std::vector<std::string> markAndGo() const {
        std::vector<std::string> found;
        for (const auto& name : messages->names()) {
            if (name == "MARK_MINI_TUTORIAL" || name == "START_MINI_GAME") found.push_back(name);
        }
        return found;
    }
};

TEST_F(MiniGameTutorialTest, EachGameShowsItsDemonstrationAndStartsOnlyOnceThePopupCloses) {
    for (const std::string id : {"whackamole", "timing", "rapidclicking", "drawing"}) {
        auto& popup = open(id);
        EXPECT_EQ(popup.gameId(), id);
        advance(1500);
        screenshot("minigame-tutorial-" + id);
        EXPECT_TRUE(markAndGo().empty()) << id;
        const std::string title = miniGameTitle(id, user->person().side().pathAbbr(), true);
        EXPECT_EQ(shownCopies(title), 1) << "the popup's title, and no copy of it behind the popup: " << id;
        popup.goBack();  // the close button, the back key and the overlay all end here
        settle();
        EXPECT_EQ(markAndGo(), std::vector<std::string>{"START_MINI_GAME"}) << "no mark without the tick";
        EXPECT_EQ(find<BaseMiniGamesTutorialPopup>(), nullptr);
        module->unmediate(*find<BaseMiniGameScreen>());
        messages->clear();
        frames();
    }
}

TEST_F(MiniGameTutorialTest, ATickedBoxMarksTheTutorialBeforeTheGameStarts) {
    auto& popup = open("timing");
    tapTickBox(popup);
    tapTickBox(popup);
    EXPECT_FALSE(popup.seen()) << "ticking twice unticks";
    tapTickBox(popup);
    EXPECT_TRUE(popup.seen());
    // A finger that slides off the box before lifting changes nothing.
    const Point inside = support::centerOf(*popup.tickBox());
    support::press(inside);
    support::moveFinger({inside.x, inside.y + 60});
    support::lift({inside.x, inside.y + 60});
    frames();
    EXPECT_TRUE(popup.seen());
    tapOn(*findText("OK"));
    settle();
    EXPECT_EQ(markAndGo(), (std::vector<std::string>{"MARK_MINI_TUTORIAL", "START_MINI_GAME"}));
    EXPECT_EQ(messages->last(KernelNotifications::MARK_MINI_TUTORIAL), "timing");
}

/// The whack-a-mole help said only "your own side", which a player is never told, and left the hand to show which of
/// the two symbols to tap: it names the symbol of the player's side, so that the players of the two sides read
/// different words, in every language.
TEST_F(MiniGameTutorialTest, TheWhackAMoleHelpNamesTheSymbolOfThePlayersSide) {
    const auto description = [](const BaseMiniGamesTutorialPopup& popup) {
        const auto* label = dynamic_cast<const ScrollLabel*>(popup.children().at(1).get());
        return label ? label->text() : std::string();
    };
    for (const char* locale : support::LANGUAGES) {
        SCOPED_TRACE(locale);
        support::addBuiltTexts(locale, "miniGames");
        kernel::ResourceManager::getInstance().setLocaleChain({locale, "en_US"});
        std::map<kernel::UserSideE::Member, std::string> read;
        for (const auto side : {kernel::UserSideE::PRIME, kernel::UserSideE::EVOLUTION}) {
            person->setSide(side);
            auto& popup = open("whackamole");
            read[side] = description(popup);
            close(popup);
        }
        const std::string sideless = localized("miniGames", "description_whackamole");
        EXPECT_NE(read[kernel::UserSideE::PRIME], read[kernel::UserSideE::EVOLUTION]);
        EXPECT_NE(read[kernel::UserSideE::PRIME], sideless);
        EXPECT_NE(read[kernel::UserSideE::EVOLUTION], sideless);
    }
}

/// The images of the popup with that texture.
std::vector<const assets::AtlasImage*> imagesOf(const display::DisplayObject& object, const std::string& texture) {
    std::vector<const assets::AtlasImage*> found;
    if (const auto* image = dynamic_cast<const assets::AtlasImage*>(&object); image && image->textureName() == texture)
        found.push_back(image);
    if (const auto* container = dynamic_cast<const display::Container*>(&object)) {
        for (const auto& child : container->children()) {
            for (const auto* inner : imagesOf(*child, texture)) found.push_back(inner);
        }
    }
    return found;
}

// The hand stayed where it had hit the first shield, and the paw popped up right at its fingertip, where it pointed
// for a second while the help said to tap the shields: wherever the hand is seen, the symbol it points at is a good
// one.
TEST_F(MiniGameTutorialTest, TheWhackAMoleHandPointsOnlyAtTheSymbolsOfThePlayersSide) {
    auto& popup = open("whackamole");
    const auto good = imagesOf(popup, "minigames/whackamole/p");
    const auto bad = imagesOf(popup, "minigames/whackamole/e");
    const auto released = imagesOf(popup, "hud/frg/hand1");
    ASSERT_EQ(good.size(), 1u);
    ASSERT_EQ(bad.size(), 1u);
    ASSERT_EQ(released.size(), 1u);
    const display::DisplayObject& hand = *released[0]->parent();
    const auto shown = [](const display::DisplayObject& symbol) { return symbol.alpha() > 0 && symbol.scaleX() > 0.1; };
    const auto distance = [&hand](const display::DisplayObject& symbol) {
        // The hand goes on a symbol 5 right of and 7 below the top left corner of the symbol at its full size.
        const double half = WhackAMoleScreen::IMAGE_HALF_SIZE;
        const double x = hand.x() - 5 + half - (symbol.x() + symbol.width() / 2);
        const double y = hand.y() - 7 + half - (symbol.y() + symbol.height() / 2);
        return std::hypot(x, y);
    };
    int pointed = 0;
    for (double ms = 0; ms < 14'000; ms += 50) {
        advance(50);
        if (hand.alpha() <= 0 || !shown(*bad[0])) continue;
        const bool nearerTheGood = shown(*good[0]) && distance(*good[0]) < distance(*bad[0]);
        EXPECT_TRUE(nearerTheGood) << "at " << ms << " ms the hand points at the paw, " << distance(*bad[0])
                                   << " from it";
        if (!nearerTheGood) break;
        ++pointed;
    }
    EXPECT_GT(pointed, 0) << "the hand is seen beside a paw, on its way to a shield";
}

/// The popups in the window shapes of a 16:9 phone, a 4:3 tablet and a tall 20:9 phone, by the width of a stage 250
/// high.
class MiniGameTutorialOnEveryShapeTest : public MiniGameTutorialTest, public ::testing::WithParamInterface<double> {
protected:
    MiniGameTutorialOnEveryShapeTest() : MiniGameTutorialTest(GetParam()) {}

    /// A texture drawn alone, as large as the stage shows it whole, over each background in turn: the pictures, and
    /// the size in pixels of the texture's box, which starts at their top left.
    struct DrawnAlone {
        std::vector<gpu::Bitmap> pictures;
        int width = 0;
        int height = 0;
    };

    DrawnAlone drawAlone(display::Texture& texture, std::initializer_list<std::uint32_t> backgrounds) {
        std::vector<std::pair<display::DisplayObject*, bool>> shown;
        for (const auto& child : stage->children()) {
            shown.emplace_back(child.get(), child->visible());
            child->setVisible(false);
        }
        auto image = make<display::Image>(&texture);
        image->setScale(std::min(stage->stageWidth() / texture.width(), stage->stageHeight() / texture.height()));
        stage->addChild(*image);
        DrawnAlone drawn;
        for (const std::uint32_t background : backgrounds) drawn.pictures.push_back(stage.render(background));
        image->removeFromParent();
        for (const auto& [child, visible] : shown) child->setVisible(visible);
        const double pixels = drawn.pictures.front().width() / stage->stageWidth();
        drawn.width = numbers::toInt32(image->width() * pixels);
        drawn.height = numbers::toInt32(image->height() * pixels);
        return drawn;
    }

    /// Where a texture has pixels, as shares of its box (0 to 1 each way): found once by drawing it alone, large,
    /// over a colour that no art of the demonstrations uses.
    Rect inkOf(display::Texture& texture) {
        if (const auto found = inks_.find(&texture); found != inks_.end()) return found->second;
        constexpr std::uint32_t BACKGROUND = 0xFF00FF;
        const DrawnAlone drawn = drawAlone(texture, {BACKGROUND});
        const gpu::Bitmap& picture = drawn.pictures.front();
        const int width = drawn.width, height = drawn.height;
        int left = width, top = height, right = -1, bottom = -1;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if ((picture.pixel(x, y) & 0xFFFFFF) == BACKGROUND) continue;
                left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
                bottom = std::max(bottom, y);
            }
        }
        const Rect ink = right < 0 ? Rect{}
                                   : Rect{static_cast<double>(left) / width, static_cast<double>(top) / height,
                                          static_cast<double>(right + 1 - left) / width,
                                          static_cast<double>(bottom + 1 - top) / height};
        return inks_[&texture] = ink;
    }

    /// The widest row of what a texture draws solid, as a share of its width: found once by drawing it alone, large,
    /// over black and over white; a pixel that shows the same over both is solid.
    double solidWidthOf(display::Texture& texture) {
        if (const auto found = solids_.find(&texture); found != solids_.end()) return found->second;
        const DrawnAlone drawn = drawAlone(texture, {0x000000, 0xFFFFFF});
        constexpr int SOLID_TOLERANCE = 8;
        const auto solid = [&drawn](int x, int y) {
            const std::uint32_t overBlack = drawn.pictures[0].pixel(x, y), overWhite = drawn.pictures[1].pixel(x, y);
            for (int shift = 0; shift < 24; shift += 8) {
                const int dark = static_cast<int>((overBlack >> shift) & 0xFF);
                const int light = static_cast<int>((overWhite >> shift) & 0xFF);
                if (std::abs(dark - light) > SOLID_TOLERANCE) return false;
            }
            return true;
        };
        int widest = 0;
        for (int y = 0; y < drawn.height; ++y) {
            int left = drawn.width, right = -1;
            for (int x = 0; x < drawn.width; ++x) {
                if (!solid(x, y)) continue;
                left = std::min(left, x), right = std::max(right, x);
            }
            widest = std::max(widest, right + 1 - left);
        }
        return solids_[&texture] = static_cast<double>(widest) / drawn.width;
    }

    /// A whack-a-mole symbol that pops in, and the tick of a hit, swell a little past a symbol's size for a tenth of
    /// a second, as the elastic and the back ease that they grow by do; they count once they have that size.
    static bool swelling(const display::Image& image) {
        constexpr double MOST_SWELL = 1.5;
        const auto* part = dynamic_cast<const assets::AtlasImage*>(&image);
        if (!part || !part->textureName().starts_with("minigames/whackamole/")) return false;
        const double size =
            assets::Asset::getTexture("minigames/whackamole/p")->width() * WhackAMoleScreen::IMAGE_SCALING;
        return part->width() > size + 1e-9 && part->width() <= MOST_SWELL * size;
    }

    /// Where an object and its children show pixels, in stage coordinates.
    void collectInk(display::DisplayObject& object, std::vector<Rect>& found) {
        if (!object.visible() || object.alpha() <= 0) return;
        if (auto* image = dynamic_cast<display::Image*>(&object); image && image->texture() && !swelling(*image)) {
            const Rect ink = inkOf(*image->texture());
            const Rect box = image->localBounds();
            const Rect local{box.x + ink.x * box.width, box.y + ink.y * box.height, ink.width * box.width,
                             ink.height * box.height};
            if (local.width > 0 && local.height > 0) found.push_back(image->matrixTo(nullptr).map(local));
        }
        if (auto* container = dynamic_cast<display::Container*>(&object)) {
            for (const auto& child : container->children()) collectInk(*child, found);
        }
    }

    std::map<const display::Texture*, Rect> inks_;
    std::map<const display::Texture*, double> solids_;
};

/// The symbols, the hand and the bubble once reached down into the description below the demonstration, and the tick
/// of a hit once grew far beyond its symbol.
TEST_P(MiniGameTutorialOnEveryShapeTest, TheDemonstrationStaysAboveTheDescription) {
    constexpr double LOOP_MS = 12'000;
    constexpr double STEP_MS = 25;
    for (const std::string id : {"whackamole", "timing", "rapidclicking", "drawing"}) {
        SCOPED_TRACE(id);
        auto& popup = open(id);
        auto& demo = *popup.children().at(0);
        const auto* description = dynamic_cast<const ScrollLabel*>(popup.children().at(1).get());
        ASSERT_TRUE(description);
        advance(ScrollLabel::APPLY_DELAY_MS);
        double textTop = description->boundsIn(nullptr).bottom();
        for (const auto& line : description->content().children())
            textTop = std::min(textTop, line->boundsIn(nullptr).y);
        const Rect group = demo.boundsIn(nullptr);
        // The farthest that the demonstration reaches to each side and down, over a loop and more.
        double left = group.x, right = group.right(), bottom = group.y;
        double lowestAt = 0;
        for (double ms = 0; ms < LOOP_MS; ms += STEP_MS) {
            advance(STEP_MS);
            std::vector<Rect> drawn;
            collectInk(demo, drawn);
            for (const Rect& part : drawn) {
                left = std::min(left, part.x);
                right = std::max(right, part.right());
                if (part.bottom() > bottom) bottom = part.bottom(), lowestAt = ms;
            }
        }
        EXPECT_GE(left, group.x);
        EXPECT_LE(right, group.right());
        EXPECT_LE(bottom, textTop) << "at " << lowestAt << " ms; the group ends at " << group.bottom();
        screenshot(fmt::format("minigame-tutorial-{}-{}", id, GetParam()));
        close(popup);
    }
}

/// A symbol's box, which takes its tap, is as wide as a finger print (0.3 in) on the phone, but the symbols drew their
/// disc four fifths as wide inside a faint glow: about 6 mm where the box is 7.5. What they draw solid fills the box
/// nearly, in the help and in the game, at every shape.
TEST_P(MiniGameTutorialOnEveryShapeTest, TheWhackAMoleSymbolsLookAsWideAsAFingerInTheHelpAndInTheGame) {
    const double finger = assets::Scale::FINGER_PRINT_SIZE_INCHES * stage->pointsPerInch();
    // The widest that each side's symbol has been seen whole, at its scale, in stage points.
    std::map<std::string, double> seen;
    const auto look = [&](display::DisplayObject& object, const auto& self) -> void {
        if (!object.visible() || object.alpha() <= 0) return;
        auto* symbol = dynamic_cast<assets::AtlasImage*>(&object);
        if (symbol && symbol->texture() && std::abs(symbol->scaleX() - WhackAMoleScreen::IMAGE_SCALING) < 1e-9 &&
            (symbol->textureName().ends_with("/e") || symbol->textureName().ends_with("/p"))) {
            const double solid = solidWidthOf(*symbol->texture()) * symbol->boundsIn(nullptr).width;
            seen[symbol->textureName()] = std::max(seen[symbol->textureName()], solid);
        }
        if (auto* container = dynamic_cast<display::Container*>(&object)) {
            for (const auto& child : container->children()) self(*child, self);
        }
    };
    const auto expectFingerWide = [&](const std::string& where) {
        EXPECT_EQ(seen.size(), 2u) << where << ": both sides' symbols";
        for (const auto& [name, width] : seen)
            EXPECT_GE(width, 0.9 * finger)
                << where << ": " << name << " draws " << width / stage->pointsPerInch() * 25.4 << " mm solid";
        seen.clear();
    };

    auto& popup = open("whackamole");
    for (double ms = 0; ms < 4000; ms += 50) {
        advance(50);
        look(*stage, look);
    }
    expectFingerWide("the help");
    close(popup);

    // Prime symbols for the player's side, the other side's in the game too.
    auto& game = play<WhackAMoleScreen>("whackamole", DifficultyE::EXTREME, 10);
    for (double ms = 0; ms < 9000 && seen.size() < 2; ms += 50) {
        advance(50);
        look(*game.playArea(), look);
    }
    expectFingerWide("the game");
    module->unmediate(game);
    frames();
}

/// In Greek and Polish the box's label once ran under the OK button, and on a 4:3 screen in six of the ten languages.
TEST_P(MiniGameTutorialOnEveryShapeTest, TheTickBoxsLabelEndsBeforeTheButtonInEveryLanguage) {
    for (const char* locale : support::LANGUAGES) {
        SCOPED_TRACE(locale);
        support::addBuiltTexts(locale);
        kernel::ResourceManager::getInstance().setLocaleChain({locale, "en_US"});
        auto& popup = open("timing");
        ASSERT_TRUE(popup.actionButton());
        // The button pulses about its middle.
        const Rect button = popup.actionButton()->boundsIn(nullptr);
        const double buttonLeft =
            button.x + button.width / 2 - popup.actionButton()->actualWidth() * PrimaryDecorator::PULSE_SCALE / 2;
        const Rect tick = popup.tickBox()->boundsIn(nullptr);
        EXPECT_LT(tick.right(), buttonLeft);
        EXPECT_GT(tick.width, 0.6 * popup.actionButton()->actualWidth()) << "still readable";
        if (std::string_view(locale) == "el_GR") screenshot(fmt::format("minigame-tutorial-el_GR-{}", GetParam()));
        close(popup);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, MiniGameTutorialOnEveryShapeTest, ::testing::Values(446.0, 334.0, 555.0));

}  // namespace
}  // namespace gui::testing
