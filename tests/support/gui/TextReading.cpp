#include "support/gui/TextReading.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>

#include "gui/components/core/Popup.h"
#include "gui/components/core/Screen.h"
#include "gui/components/text/MultiLineLabel.h"
#include "gui/components/text/ScrollLabel.h"
#include "kernel/combat/BattleLog.h"
#include "kernel/resources/ResourceBundle.h"
#include "kernel/utils/StringUtils.h"
#include "platform/controls/Control.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "support/folders.h"
#include "support/gui/LayoutCheck.h"

namespace support {
namespace {

using display::DisplayObject;
using display::Rect;

constexpr std::string_view ELLIPSIS = "\u2026";
/// The fewest letters that a bundle text found inside a longer one must have: a mark or a letter alone would be found
/// inside almost anything.
constexpr int FEWEST_LETTERS_INSIDE = 2;
/// The fewest letters of a text shown that is taken for a part of a longer bundle text (as the message under a
/// dialog's title that one text gives both of), and that a text which code fills must write besides its placeholders.
constexpr int FEWEST_LETTERS_OF_A_PART = 8;

bool isBlank(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

/// Digits and what a language writes between them; a text of only these, with at least one digit, is a number.
bool isNumber(std::string_view text) {
    if (std::ranges::none_of(text, [](char c) { return c >= '0' && c <= '9'; })) return false;
    for (const char32_t c : text::toCodePoints(text)) {
        const bool digit = c >= U'0' && c <= U'9';
        const bool mark = c == U'.' || c == U',' || c == U' ' || c == U'\u00a0' || c == U'\u202f' || c == U'\'' ||
                          c == U'-' || c == U'+' || c == U'\u2212';
        if (!digit && !mark) return false;
    }
    return true;
}

/// The values that fill the placeholders of `pattern` so that it reads `shown`, {0} first, if any do.
std::optional<std::vector<std::string>> filledIn(const std::string& pattern, const std::string& shown) {
    static const std::regex anyPlaceholder(R"(\{[0-9]\})");
    if (text::length(std::regex_replace(pattern, anyPlaceholder, "")) < FEWEST_LETTERS_OF_A_PART) return std::nullopt;
    static const std::regex placeholder(R"(\\\{([0-9])\\\})");
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    const std::string escaped = std::regex_replace(pattern, special, R"(\$&)");
    std::vector<int> order;
    for (auto each = std::sregex_iterator(escaped.begin(), escaped.end(), placeholder); each != std::sregex_iterator();
         ++each)
        order.push_back((*each)[1].str()[0] - '0');
    if (order.empty()) return std::nullopt;
    std::smatch match;
    if (!std::regex_match(shown, match, std::regex(std::regex_replace(escaped, placeholder, "(.+?)"))))
        return std::nullopt;
    std::vector<std::string> values(static_cast<std::size_t>(*std::ranges::max_element(order)) + 1);
    for (std::size_t i = 0; i < order.size(); ++i) values[static_cast<std::size_t>(order[i])] = match[i + 1].str();
    return values;
}

std::string makingOf(const kernel::MadeText& text) {
    std::string making = text.bundle + '\n' + text.key;
    for (const std::string& parameter : text.parameters) making += '\n' + parameter;
    return making;
}

std::optional<Rect> intersection(const Rect& a, const Rect& b) {
    const double left = std::max(a.x, b.x);
    const double top = std::max(a.y, b.y);
    const double right = std::min(a.right(), b.right());
    const double bottom = std::min(a.bottom(), b.bottom());
    if (right <= left || bottom <= top) return std::nullopt;
    return Rect{left, top, right - left, bottom - top};
}

/// A unit of text that the player reads: a text field, or a block of lines that one text was broken into; and the
/// screen or popup that holds it.
struct Shown {
    const DisplayObject* control;
    std::string text;
    Rect box;
    const DisplayObject* holder;
};

/// The lines of a block that breaks one text into a label a line, if the object is one.
std::optional<std::vector<std::string>> linesOf(const DisplayObject& object) {
    if (const auto* block = dynamic_cast<const gui::MultiLineLabel*>(&object)) return block->lines();
    if (const auto* block = dynamic_cast<const gui::ScrollLabel*>(&object)) return block->lines();
    return std::nullopt;
}

/// What the screen's layers and the shell hold: a screen, a popup, a tip, a callout.
bool isHolder(const DisplayObject& object) {
    const std::string name = object.className();
    if (name.ends_with("Layer") || name == "DisplayLayers" || name == "ScreenLayer" || name == "Shell") return false;
    return !(object.name().empty() && (name == "Container" || name == "LayoutGroup" || name == "Control"));
}

/// Walks the visible display list within the clips of what holds each object and the stage's edges.
void collect(const DisplayObject& object, std::optional<Rect> clip, const DisplayObject* holder,
             std::vector<Shown>& found) {
    if (!object.visible() || object.alpha() <= 0) return;
    if (!holder && !dynamic_cast<const display::Stage*>(&object) && isHolder(object)) holder = &object;
    if (object.clipRect()) {
        const Rect by = object.matrixTo(nullptr).map(*object.clipRect());
        clip = clip ? intersection(*clip, by).value_or(Rect{by.x, by.y, 0, 0}) : by;
    }
    if (object.mask()) {
        const Rect by = object.mask()->boundsIn(nullptr);
        clip = clip ? intersection(*clip, by).value_or(Rect{by.x, by.y, 0, 0}) : by;
    }
    const std::optional<std::vector<std::string>> lines = linesOf(object);
    const auto* field = dynamic_cast<const display::TextField*>(&object);
    if (lines || field) {
        const std::string text = lines ? text::join(*lines, "\n") : field->text();
        const std::optional<Rect> ink = inkOf(object);
        const std::optional<Rect> box = ink && clip ? intersection(*ink, *clip) : ink;
        if (!text::trim(text).empty() && box) found.push_back({&object, text, *box, holder ? holder : &object});
        return;
    }
    // A control's background lies beneath its children without being one of them, and may hold texts of its own, as
    // a bubble's hint to tap on.
    if (const auto* control = dynamic_cast<const controls::Control*>(&object)) {
        const DisplayObject* skin = control->backgroundSkin();
        if (skin && skin->parent() == control) collect(*skin, clip, holder, found);
    }
    if (const auto* container = dynamic_cast<const display::Container*>(&object)) {
        for (const auto& child : container->children()) collect(*child, clip, holder, found);
    }
}

/// A screen or a popup hides what lies under its frame; a tip, a callout or a banner lets it show around itself.
std::optional<Rect> coverOf(const DisplayObject& holder) {
    if (!dynamic_cast<const gui::Popup*>(&holder) && !dynamic_cast<const gui::Screen*>(&holder)) return std::nullopt;
    return holder.boundsIn(nullptr);
}

bool within(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() &&
           inner.bottom() <= outer.bottom();
}

}  // namespace

std::string_view nameOf(TextSource source) {
    switch (source) {
        case TextSource::Key: return "key";
        case TextSource::Cut: return "cut";
        case TextSource::Joined: return "joined in code";
        case TextSource::Part: return "part";
        case TextSource::FilledInCode: return "filled in code";
        case TextSource::Code: return "made in code";
        case TextSource::Number: return "number";
    }
    return "?";
}

std::string normalizedText(const std::string& text) {
    const std::string broken = text::replaceAll(text, "<br>", "\n");
    std::string normal;
    for (const char c : broken) {
        if (!isBlank(c)) {
            normal += c;
        } else if (!normal.empty() && normal.back() != ' ') {
            normal += ' ';
        }
    }
    if (!normal.empty() && normal.back() == ' ') normal.pop_back();
    return normal;
}

TextRecorder::TextRecorder() {
    onMade_ = unowned([this](const kernel::MadeText& text) { add(text); });
    kernel::ResourceManager::onTextMade.add(onMade_);
}

TextRecorder::~TextRecorder() {
    kernel::ResourceManager::onTextMade.remove(onMade_);
}

void TextRecorder::add(const kernel::MadeText& text) {
    const auto [making, isNew] = byMaking_.try_emplace(makingOf(text), made_.size());
    if (isNew) made_.push_back(text);
    std::vector<std::size_t>& alike = byText_[normalizedText(text.text)];
    std::erase(alike, making->second);
    alike.push_back(making->second);
}

const kernel::MadeText* TextRecorder::madeAs(const std::string& normalized, const kernel::MadeText* besides) const {
    const auto found = byText_.find(normalized);
    if (found == byText_.end()) return nullptr;
    for (auto index = found->second.rbegin(); index != found->second.rend(); ++index) {
        if (&made_[*index] != besides) return &made_[*index];
    }
    return nullptr;
}

std::vector<Filler> TextRecorder::fillersOf(const kernel::MadeText& text) const {
    std::vector<Filler> fillers;
    for (const std::string& parameter : text.parameters) {
        Filler& filler = fillers.emplace_back(Filler{parameter, {}, {}});
        // A text that only passes its filler on ("{0}") reads as the filler: the filler's own key made those words.
        const kernel::MadeText* from = isNumber(parameter) ? nullptr : madeAs(normalizedText(parameter), &text);
        if (from) {
            filler.bundle = from->bundle;
            filler.key = from->key;
        }
    }
    return fillers;
}

ReadText TextRecorder::traced(const std::string& shown) const {
    ReadText read{.shown = shown};
    const std::string normal = normalizedText(shown);
    const auto take = [this, &read](const kernel::MadeText& made, TextSource source) {
        read.source = source;
        read.bundle = made.bundle;
        read.key = made.key;
        read.stem = made.stem;
        read.counts = made.counts;
        read.fillers = fillersOf(made);
    };
    if (const kernel::MadeText* made = madeAs(normal)) {
        take(*made, TextSource::Key);
        std::set<std::pair<std::string, std::string>> named{{made->bundle, made->key}};
        for (const std::size_t index : byText_.at(normal)) {
            const kernel::MadeText& other = made_[index];
            if (named.insert({other.bundle, other.key}).second)
                read.alike.push_back({other.text, other.bundle, other.key});
        }
        return read;
    }
    if (normal.ends_with(ELLIPSIS)) {
        const std::string start = text::trim(normal.substr(0, normal.size() - ELLIPSIS.size()));
        for (auto made = made_.rbegin(); !start.empty() && made != made_.rend(); ++made) {
            if (normalizedText(made->text).starts_with(start)) {
                take(*made, TextSource::Cut);
                return read;
            }
        }
    }
    // A text that code fills itself comes from the service with its placeholders still in it.
    for (auto made = made_.rbegin(); made != made_.rend(); ++made) {
        if (made->text.find('{') == std::string::npos) continue;
        if (auto values = filledIn(normalizedText(made->text), normal)) {
            take(*made, TextSource::FilledInCode);
            read.fillers.clear();
            for (std::string& value : *values) {
                const kernel::MadeText* from = isNumber(value) ? nullptr : madeAs(value);
                read.fillers.push_back({std::move(value), from ? from->bundle : "", from ? from->key : ""});
            }
            return read;
        }
    }
    // The bundle texts that stand inside it, the longest first, each where no longer one stands already.
    std::vector<std::pair<std::size_t, const kernel::MadeText*>> inside;
    std::vector<std::pair<std::size_t, std::size_t>> taken;
    std::vector<const kernel::MadeText*> candidates;
    for (const kernel::MadeText& made : made_) {
        const std::string part = normalizedText(made.text);
        if (text::length(part) >= FEWEST_LETTERS_INSIDE && !isNumber(part) && normal.find(part) != std::string::npos)
            candidates.push_back(&made);
    }
    std::ranges::stable_sort(candidates, std::ranges::greater{},
                             [](const kernel::MadeText* made) { return normalizedText(made->text).size(); });
    for (const kernel::MadeText* made : candidates) {
        const std::string part = normalizedText(made->text);
        for (std::size_t at = normal.find(part); at != std::string::npos; at = normal.find(part, at + 1)) {
            const bool free = std::ranges::none_of(taken, [&](const auto& span) {
                return at < span.first + span.second && span.first < at + part.size();
            });
            if (!free) continue;
            taken.emplace_back(at, part.size());
            inside.emplace_back(at, made);
            break;
        }
    }
    if (!inside.empty()) {
        take(*inside.front().second, TextSource::Joined);
        std::ranges::sort(inside, {}, [](const auto& piece) { return piece.first; });
        for (const auto& [at, made] : inside) read.pieces.push_back({made->text, made->bundle, made->key});
        return read;
    }
    if (text::length(normal) >= FEWEST_LETTERS_OF_A_PART && !isNumber(normal)) {
        for (auto made = made_.rbegin(); made != made_.rend(); ++made) {
            if (normalizedText(made->text).find(normal) != std::string::npos) {
                take(*made, TextSource::Part);
                return read;
            }
        }
    }
    read.source = isNumber(normal) ? TextSource::Number : TextSource::Code;
    return read;
}

std::vector<ReadText> TextRecorder::read(display::Stage& stage) const {
    std::vector<Shown> shown;
    collect(stage, Rect{0, 0, stage.stageWidth(), stage.stageHeight()}, nullptr, shown);
    // The holders as they are drawn, the last on top.
    std::vector<const DisplayObject*> holders;
    for (const Shown& each : shown) {
        if (!lists::contains(holders, each.holder)) holders.push_back(each.holder);
    }
    std::vector<ReadText> texts;
    for (auto holder = holders.rbegin(); holder != holders.rend(); ++holder) {
        std::vector<ReadText> held;
        for (const Shown& each : shown) {
            if (each.holder != *holder) continue;
            // Under the frame of a screen or popup drawn above it, a text is not to be seen.
            const auto above = std::find(holders.begin(), holders.end(), *holder) + 1;
            const bool covered = std::any_of(above, holders.end(), [&each](const DisplayObject* over) {
                const std::optional<Rect> cover = coverOf(*over);
                return cover && within(*cover, each.box);
            });
            if (covered) continue;
            ReadText& read = held.emplace_back(traced(each.text));
            read.path = controlPath(*each.control);
            read.holder = (*holder)->className();
            read.box = each.box;
        }
        inReadingOrder(held);
        std::ranges::move(held, std::back_inserter(texts));
    }
    return texts;
}

BattleLogReader::BattleLogReader(const TextRecorder& recorder) : recorder_(recorder) {
    onLine_ = unowned([this](const std::string& line, int side, int level) {
        if (level != kernel::BattleLog::READABLE) return;
        ReadText& read = lines_.emplace_back(recorder_.traced(line));
        const std::string_view about = side == kernel::BattleLog::PLAYER     ? "player"
                                       : side == kernel::BattleLog::OPPONENT ? "opponent"
                                                                             : "neutral";
        read.path = fmt::format("BattleLog > {}", about);
        read.holder = "BattleLog";
    });
    listen();
}

void BattleLogReader::listen() {
    kernel::BattleLog::instance().addCallback(onLine_);
}

void inReadingOrder(std::vector<ReadText>& texts) {
    const auto middle = [](const ReadText& text) { return text.box.y + text.box.height / 2; };
    std::ranges::stable_sort(texts, {}, middle);
    std::vector<ReadText> ordered;
    for (std::size_t first = 0; first < texts.size();) {
        const double reach = texts[first].box.height / 2;
        std::size_t end = first + 1;
        while (end < texts.size() && middle(texts[end]) - middle(texts[first]) <= reach) ++end;
        std::stable_sort(texts.begin() + static_cast<std::ptrdiff_t>(first),
                         texts.begin() + static_cast<std::ptrdiff_t>(end),
                         [](const ReadText& a, const ReadText& b) { return a.box.x < b.box.x; });
        first = end;
    }
}

namespace {

runtime::Json toJson(const std::vector<Filler>& fillers) {
    runtime::Json list = runtime::Json::array();
    for (const Filler& filler : fillers)
        list.push(runtime::Json::object({{"value", filler.value}, {"bundle", filler.bundle}, {"key", filler.key}}));
    return list;
}

runtime::Json toJson(const std::vector<double>& counts) {
    runtime::Json list = runtime::Json::array();
    for (const double count : counts) list.push(count);
    return list;
}

}  // namespace

runtime::Json toJson(const ReadText& text) {
    return runtime::Json::object({{"shown", text.shown},
                                  {"source", std::string(nameOf(text.source))},
                                  {"bundle", text.bundle},
                                  {"key", text.key},
                                  {"stem", text.stem},
                                  {"counts", toJson(text.counts)},
                                  {"fillers", toJson(text.fillers)},
                                  {"pieces", toJson(text.pieces)},
                                  {"alike", toJson(text.alike)},
                                  {"path", text.path},
                                  {"holder", text.holder}});
}

namespace {

/// The forms that end a counted text's key, one for each count, as the game picks them ("turns_1", "ready_X_few"):
/// "1" for exactly one, a plural category of the language other than "other", and "X" for any count.
bool isForm(std::string_view part) {
    static const std::set<std::string_view> forms = {"1", "X", "zero", "one", "two", "few", "many"};
    return forms.contains(part);
}

struct CountedStem {
    std::string bundle;
    std::string stem;
    std::size_t counts = 0;
};

struct BuiltBundle {
    std::string id;
    std::string bytes;
    kernel::Properties texts;
};

/// The built bundles of a locale, by the id that the game gives them ("monsters_skills").
std::vector<BuiltBundle> builtBundles(const std::string& locale) {
    namespace fs = std::filesystem;
    const fs::path folder = buildFolder() + "/content/all/data/locale/" + locale;
    std::vector<BuiltBundle> bundles;
    if (!fs::is_directory(folder)) return bundles;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().extension() == ".properties") files.push_back(entry.path());
    }
    std::ranges::sort(files);
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string name = fs::relative(file, folder).replace_extension().generic_string();
        kernel::Properties texts = kernel::PropertiesResourceParser().parse(bytes);
        bundles.push_back({text::replaceFirst(name, "/", "_"), std::move(bytes), std::move(texts)});
    }
    return bundles;
}

/// The counted texts of the bundles. A key whose last parts are forms belongs to one where the bundle also has the
/// text that the game falls back to for those counts: the stem with "X" for each count, or the stem alone. Of the
/// stems that a key could have, the one with the most counts is taken: so "ready_X_few" is "ready" at two counts,
/// while "currency_1_few" is "currency_1" at one, the currency with id 1, where no "currency" text stands.
std::vector<CountedStem> countedStems(const std::vector<BuiltBundle>& bundles) {
    std::vector<CountedStem> stems;
    std::set<std::pair<std::string, std::string>> seen;
    for (const BuiltBundle& bundle : bundles) {
        for (const auto& [key, text] : bundle.texts) {
            const std::vector<std::string> parts = text::split(key, "_");
            std::size_t most = 0;
            while (parts.size() > most + 1 && isForm(parts[parts.size() - 1 - most])) ++most;
            for (std::size_t forms = most; forms > 0; --forms) {
                const std::string stem =
                    text::join(std::vector(parts.begin(), parts.end() - static_cast<std::ptrdiff_t>(forms)), "_");
                std::string anyCount = stem;
                for (std::size_t i = 0; i < forms; ++i) anyCount += "_X";
                if (!bundle.texts.contains(anyCount) && !bundle.texts.contains(stem)) continue;
                if (seen.insert({bundle.id, stem}).second) stems.push_back({bundle.id, stem, forms});
                break;
            }
        }
    }
    return stems;
}

/// The values of a text made at `before`, for the same text at `counts`: a value that was a count becomes the count.
std::vector<std::string> refilled(const kernel::MadeText* made, const std::vector<double>& counts) {
    std::vector<std::string> values;
    if (!made) {
        for (const double count : counts) values.push_back(numbers::toText(count));
        return values;
    }
    for (const std::string& value : made->parameters) {
        std::string& now = values.emplace_back(value);
        for (std::size_t i = 0; i < made->counts.size() && i < counts.size(); ++i) {
            if (value == numbers::toText(made->counts[i])) {
                now = numbers::toText(counts[i]);
                break;
            }
        }
    }
    return values;
}

/// A title of the built bundles that fills a placeholder, named for the page.
struct Title {
    int placeholder;
    const char* bundle;
    const char* key;
};

/// How the game fills a counted text that no stop made: its callers' values, from the counts and from real content
/// of the language. The numbers are written as the caller writes them.
struct KnownFilling {
    const char* bundle;
    const char* stem;
    /// Where the content comes from, for the page.
    const char* as;
    std::vector<Title> titles;
    /// Every placeholder's value, with the titles' placeholders left empty.
    std::function<std::vector<std::string>(const std::vector<double>&)> values;
};

std::string grouped(double value) {
    return kernel::StringUtils::formatNumber(value);
}

/// The counted texts whose placeholders are more than their counts. Each is filled as its caller fills it, for a real
/// monster and place of the content: Thornback is the discovery of the third star at Clover Hills.
const std::vector<KnownFilling>& knownFillings() {
    static const std::vector<KnownFilling> fillings = {
        {"callouts",
         "combatMonsterLockedByStars_x_x",
         "a hidden opponent of a stage where no star is won yet",
         {{2, "continent_1_1", "title_stage_1_1_2"}, {3, "monsters_monsters", "title_Thornback"}},
         [](const std::vector<double>& counts) {
             const std::string stars = numbers::toText(counts.at(0));
             return std::vector<std::string>{stars, stars, "", ""};
         }},
        {"callouts",
         "enoughTrainingPoints",
         "the training points of a monster that has all it needs",
         {{0, "monsters_monsters", "title_Sproutle"}},
         [](const std::vector<double>& counts) {
             const std::string needed = grouped(counts.at(0));
             return std::vector<std::string>{"", grouped(0), needed, needed, needed};
         }},
        {"callouts",
         "needTrainingPoints",
         "the training points of a monster that has none of those it needs",
         {{0, "monsters_monsters", "title_Sproutle"}},
         [](const std::vector<double>& counts) {
             return std::vector<std::string>{"", grouped(counts.at(0)), grouped(0), grouped(counts.at(0)), grouped(0)};
         }},
        {"ui",
         "combatReward_trainingpoints",
         "the result of a fight that trained a monster",
         {{1, "monsters_monsters", "title_Sproutle"}},
         [](const std::vector<double>& counts) {
             return std::vector<std::string>{numbers::toText(counts.at(0)), ""};
         }},
    };
    return fillings;
}

const KnownFilling* knownFilling(const std::string& bundle, const std::string& stem) {
    const auto& fillings = knownFillings();
    const auto found = std::ranges::find_if(
        fillings, [&](const KnownFilling& filling) { return filling.bundle == bundle && filling.stem == stem; });
    return found == fillings.end() ? nullptr : &*found;
}

/// Whether a form of the counted text, in the locale's own bundle, has a placeholder beyond its counts.
bool fillsMoreThanItsCounts(const std::vector<BuiltBundle>& bundles, const CountedStem& stem) {
    static const std::regex placeholder(R"(\{(\d+)\})");
    for (const BuiltBundle& bundle : bundles) {
        if (bundle.id != stem.bundle) continue;
        for (const auto& [key, text] : bundle.texts) {
            if (key != stem.stem && !key.starts_with(stem.stem + "_")) continue;
            for (std::sregex_iterator at(text.begin(), text.end(), placeholder), end; at != end; ++at) {
                if (std::stoul((*at)[1].str()) >= stem.counts) return true;
            }
        }
    }
    return false;
}

}  // namespace

runtime::Json countedTexts(const std::string& locale, const std::vector<kernel::MadeText>& shown) {
    // A recorder that still listens adds to its list with each text made below, so the list is read from a copy.
    const std::vector<kernel::MadeText> made(shown.begin(), shown.end());
    kernel::ResourceManager& resources = kernel::ResourceManager::getInstance();
    std::vector<BuiltBundle> english = builtBundles("en_US");
    std::vector<BuiltBundle> own = builtBundles(locale);
    // The game holds only the bundles that its screens have needed so far.
    for (const auto& [each, bundles] : {std::pair{"en_US", &english}, std::pair{locale.c_str(), &own}}) {
        for (const BuiltBundle& bundle : *bundles) {
            if (!resources.getBundle(bundle.id, each))
                resources.addBundle(*make<kernel::ResourceBundle>(each, bundle.id, bundle.bytes), false);
        }
    }
    // A form that one language writes makes a counted text of it in every language, as does a count that a screen
    // picked it by.
    std::vector<BuiltBundle> every;
    for (const auto& entry : std::filesystem::directory_iterator(buildFolder() + "/content/all/data/locale")) {
        for (BuiltBundle& bundle : builtBundles(entry.path().filename().string())) every.push_back(std::move(bundle));
    }
    std::vector<CountedStem> stems = countedStems(every);
    for (const kernel::MadeText& text : made) {
        const auto same = [&text](const CountedStem& stem) {
            return stem.bundle == text.bundle && stem.stem == text.stem;
        };
        if (!text.stem.empty() && std::ranges::none_of(stems, same))
            stems.push_back({text.bundle, text.stem, text.counts.size()});
    }
    std::string chosen;
    const auto listener = unowned([&chosen](const kernel::MadeText& text) { chosen = text.key; });
    kernel::ResourceManager::onTextMade.add(listener);
    runtime::Json table = runtime::Json::array();
    for (const CountedStem& stem : stems) {
        const auto latest = std::ranges::find_if(made.rbegin(), made.rend(), [&stem](const kernel::MadeText& text) {
            return text.bundle == stem.bundle && text.stem == stem.stem;
        });
        const kernel::MadeText* filler = latest == made.rend() ? nullptr : &*latest;
        const std::vector<double> base = filler ? filler->counts : std::vector<double>(stem.counts, 2);
        const KnownFilling* known = filler ? nullptr : knownFilling(stem.bundle, stem.stem);
        // A title's text, and its key for the page.
        std::vector<std::pair<int, std::string>> titles;
        runtime::Json content = runtime::Json::array();
        if (known) {
            for (const Title& title : known->titles) {
                const std::string text = resources.getString(title.bundle, title.key);
                titles.emplace_back(title.placeholder, text);
                content.push(runtime::Json::object({{"placeholder", title.placeholder},
                                                    {"text", text},
                                                    {"bundle", std::string(title.bundle)},
                                                    {"key", std::string(title.key)}}));
            }
        }
        const auto valuesAt = [&](const std::vector<double>& counts) {
            if (!known) return refilled(filler, counts);
            std::vector<std::string> values = known->values(counts);
            for (const auto& [placeholder, text] : titles) values.at(static_cast<std::size_t>(placeholder)) = text;
            return values;
        };
        runtime::Json rows = runtime::Json::array();
        std::set<std::vector<double>> done;
        for (std::size_t position = 0; position < base.size(); ++position) {
            for (const double count : COUNTS) {
                std::vector<double> counts = base;
                counts[position] = count;
                if (!done.insert(counts).second) continue;
                chosen.clear();
                const std::string text = resources.getCountedString(stem.bundle, stem.stem, counts,
                                                                    kernel::TextParameters(valuesAt(counts)));
                rows.push(runtime::Json::object({{"counts", toJson(counts)}, {"key", chosen}, {"text", text}}));
            }
        }
        std::string filled = filler ? "as shown" : known ? "as the game fills it" : "with the counts alone";
        if (!filler && !known && fillsMoreThanItsCounts(own, stem))
            filled += "; its other placeholders cannot be known";
        runtime::Json entry =
            runtime::Json::object({{"bundle", stem.bundle}, {"stem", stem.stem}, {"filled", filled}, {"rows", rows}});
        if (known) {
            entry.set("as", std::string(known->as));
            entry.set("content", content);
        }
        table.push(entry);
    }
    kernel::ResourceManager::onTextMade.remove(listener);
    return table;
}

}  // namespace support
