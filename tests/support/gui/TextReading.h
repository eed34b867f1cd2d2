#pragma once

// Reads the stage as a player reads it: each text that it shows, in reading order, with the bundle text that made it
// and the values that filled that text, so that a reader who checks the texts of a language sees them where they
// stand. The layout sweeps write what they read at each stop when QUORBITS_READ_TEXTS names a folder;
// scripts/read-texts turns that into one page a language and shape.

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kernel/resources/ResourceManager.h"
#include "platform/display/Geometry.h"
#include "platform/runtime/Json.h"

namespace display {
class DisplayObject;
class Stage;
}  // namespace display

namespace support {

/// A value that filled a placeholder, or a text found inside one joined in code, with the key of the text that made
/// it where a bundle did.
struct Filler {
    std::string value;
    std::string bundle;
    std::string key;

    bool operator==(const Filler&) const = default;
};

/// How a text on the stage came to be.
enum class TextSource {
    /// A bundle's text, whole.
    Key,
    /// A bundle's text, cut short with an ellipsis to fit.
    Cut,
    /// Put together in code around one or more bundle texts, as a label and its value joined by punctuation.
    Joined,
    /// A bundle text whose placeholders code filled itself, which the values then name.
    FilledInCode,
    /// A part of a longer bundle text, which the control shows apart from the rest, as a message below its title.
    Part,
    /// Made in code without any bundle text, as a unit glued to a number.
    Code,
    /// A number alone.
    Number,
};

std::string_view nameOf(TextSource source);

/// A text as the stage shows it and where it came from.
struct ReadText {
    std::string shown;
    TextSource source = TextSource::Code;
    /// The bundle text that made it: for `Joined`, the longest of those found inside it.
    std::string bundle;
    std::string key;
    /// For a counted text, its stem and counts.
    std::string stem;
    std::vector<double> counts;
    /// What filled each placeholder of the bundle text, {0} first.
    std::vector<Filler> fillers;
    /// For `Joined`, every bundle text found inside it, in the order in which they stand.
    std::vector<Filler> pieces;
    /// For `Key`, the other keys that made the very same words, the first made first: the control may show any of
    /// them, so each counts as shown.
    std::vector<Filler> alike;
    /// The control, as a layout fault names it.
    std::string path;
    /// The class of the screen, popup, tip or callout that holds it.
    std::string holder;
    /// Where its letters stand, in stage coordinates.
    display::Rect box;
};

/// Keeps each distinct text that the locale service makes while it lives, to tell where a text on the stage came
/// from. The latest of several bundle texts that read alike is taken for them, and the others are named beside it.
class TextRecorder {
public:
    TextRecorder();
    ~TextRecorder();
    TextRecorder(const TextRecorder&) = delete;
    TextRecorder& operator=(const TextRecorder&) = delete;

    /// Every text that the stage shows to a player: those of the screen, popup or tip on top first, then those of each
    /// below it that its frame leaves in sight; each one's in reading order, top to bottom and left to right along a
    /// line. A block of lines that one text was broken into reads as one text.
    std::vector<ReadText> read(display::Stage& stage) const;
    /// Where a text that reads so came from.
    ReadText traced(const std::string& shown) const;

    /// Each text made, once for each key and filler, in the order first made.
    const std::vector<kernel::MadeText>& made() const { return made_; }

private:
    void add(const kernel::MadeText& text);
    const kernel::MadeText* madeAs(const std::string& normalized, const kernel::MadeText* besides = nullptr) const;
    std::vector<Filler> fillersOf(const kernel::MadeText& text) const;

    std::vector<kernel::MadeText> made_;
    /// By the bundle, key and filler, the index in `made_`; by the text as compared (`normalizedText`), the index of
    /// each text made so, the latest last.
    std::unordered_map<std::string, std::size_t> byMaking_;
    std::unordered_map<std::string, std::vector<std::size_t>> byText_;
    Callback<kernel::MadeText> onMade_;
};

/// Keeps the lines that the battle log writes for the player, each traced as the recorder traces a text on the stage,
/// until they are taken. The game shows the log to nobody, but a reader reads its lines as its players' support does.
class BattleLogReader {
public:
    explicit BattleLogReader(const TextRecorder& recorder);
    BattleLogReader(const BattleLogReader&) = delete;
    BattleLogReader& operator=(const BattleLogReader&) = delete;

    /// Listens to the log, again after the game was started anew, which makes the log forget its listener.
    void listen();
    /// The lines written since the last take, in order; the side that a line is about in place of its control.
    std::vector<ReadText> take() { return std::exchange(lines_, {}); }

private:
    const TextRecorder& recorder_;
    std::vector<ReadText> lines_;
    Callback<std::string, int, int> onLine_;
};

/// A text as it is compared with what the stage shows: a "<br>", a line break and every run of blanks read as one
/// blank, without blanks at either end, since a block of text breaks its lines where it must.
std::string normalizedText(const std::string& text);

/// Puts the texts in reading order: the lines from the top, where texts whose middles stand within half the height of
/// the line's first one share a line, and each line from the left.
void inReadingOrder(std::vector<ReadText>& texts);

runtime::Json toJson(const ReadText& text);

/// Every counted text of the locale's built bundles, made at the counts of `COUNTS`, each count in turn while the
/// others keep theirs; filled as the latest of `shown` filled it, with the count in place of each value that was the
/// count, or else with the counts alone. Each row names the form that the counts chose.
inline constexpr double COUNTS[] = {0, 1, 2, 5, 12, 21, 22};
runtime::Json countedTexts(const std::string& locale, const std::vector<kernel::MadeText>& shown);

}  // namespace support
