// The rules that the built content files must keep besides the configuration: texts, packs, scenes and pictures.

#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "kernel/utils/Languages.h"
#include "platform/runtime/Json.h"
#include "platform/runtime/Xml.h"
#include "support/Fixture.h"
#include "support/folders.h"

namespace {

namespace fs = std::filesystem;

using Properties = std::map<std::string, std::string>;

/// The locales of the table of languages, which the client is built with.
std::vector<std::string> locales() {
    // Keeps the order of the table, which the test of the offered languages compares as well.
    std::vector<std::string> found;
    for (const kernel::Language& language : kernel::languages()) found.emplace_back(language.locale);
    return found;
}
/// The labels of a monster's animation, each with its "_stop".
const std::vector<std::string> MONSTER_LABELS{"action_0", "action_1", "action_2", "charge_0", "hurt_0", "idle_0",
                                              "idle_1",   "jump_0",   "lose_0",   "stun_0",   "win_0"};
const std::set<std::string> NODE_KINDS{"2D", "3D", "particles", "projectile", "mover", "split", "text", "trigger"};

// Reads in binary, so that archives and pictures arrive byte for byte. A file that can't be opened
// gives an empty text and no error; callers notice it by what they then fail to find.
std::string readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Splits each line at its first "=", so "a=b=c" gives the key "a" and the value "b=c". Nothing is
// trimmed, lines without "=" are dropped, and a repeated key keeps its last value.
Properties readProperties(const fs::path& path) {
    Properties entries;
    std::istringstream lines(readFile(path));
    for (std::string line; std::getline(lines, line);) {
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos) entries[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return entries;
}

/// The placeholders of a text, as in {"{0}", "{1}"}.
std::set<std::string> placeholders(const std::string& text) {
    // Compiled once, as the function runs for each text in each language. The result is a set, so
    // "{1} of {0}" matches "{0}: {1}" and repeating a placeholder makes no difference.
    static const std::regex PLACEHOLDER{R"(\{\d+\})"};
    std::set<std::string> found;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), PLACEHOLDER); match != std::sregex_iterator();
         ++match)
        found.insert(match->str());
    return found;
}

/// The names of the nodes of a scene file: binary glTF, whose first chunk is the JSON.
std::set<std::string> nodesOf(const fs::path& scene) {
    // An unreadable, short or malformed file gives an empty set, so a missing scene shows up in
    // the callers as missing nodes.
    const std::string bytes = readFile(scene);
    constexpr std::size_t HEADER = 12;
    constexpr std::size_t CHUNK_HEADER = 8;
    if (bytes.size() < HEADER + CHUNK_HEADER) return {};
    std::uint32_t length = 0;
    // The length starts the chunk header right after the 12 bytes of the file header. It is stored
    // little-endian and copied as it stands, which needs a machine of the same byte order.
    std::memcpy(&length, bytes.data() + HEADER, sizeof length);
    // The JSON starts at byte 12 + 8 = 20 and ends after the stated length, before any binary
    // chunk that follows.
    const auto json = runtime::Json::parse(std::string_view(bytes).substr(HEADER + CHUNK_HEADER, length));
    std::set<std::string> names;
    if (json) {
        for (const runtime::Json& node : (*json)["nodes"].items()) names.insert(node["name"].text());
    }
    return names;
}

// Searches subfolders too and expects the extension with its dot. The result is sorted because the
// iterator's order is unspecified, so failures come in the same order on each run.
std::vector<fs::path> filesIn(const fs::path& folder, const std::string& extension) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().extension() == extension) files.push_back(entry.path());
    }
    std::ranges::sort(files);
    return files;
}

/// Every node of an animation tree, depth first.
void collectNodes(const runtime::Json& parent, std::vector<runtime::Json>& nodes) {
    // The given parent isn't added itself, so calling this on a file's root yields the nodes below
    // it. A node comes before its own successors.
    for (const runtime::Json& node : parent["next"].items()) {
        nodes.push_back(node);
        collectNodes(node, nodes);
    }
}

// Works on the build's output folders, so the content has to be built before these tests run.
class ContentTest : public support::Fixture {
protected:
    /// The paths of a pack and its variants for devices and scales ("bootstrap", "bootstrap_android_2x"), or of the
    /// app package.
    std::set<std::string> packed(const std::string& pack) const {
        std::set<std::string> paths;
        // Two levels up from "content/all/data" is "content", where the package and the server's
        // packs lie.
        const fs::path content = root.parent_path().parent_path();
        if (pack == "package") {
            const fs::path data = content / "package" / "data";
            for (const auto& entry : fs::recursive_directory_iterator(data))
                paths.insert(fs::relative(entry.path(), data).string());
            return paths;
        }
        // The index is a row of pairs, a pack's key and its version, separated by white space. The
        // version names the folder that holds the pack's list of files.
        std::istringstream index(readFile(content / "server/latest/latest.txt"));
        for (std::string key, version; index >> key >> version;) {
            // Requiring "_android_" after the name takes in "bootstrap_android_2x" but not another
            // pack whose name merely begins alike.
            if (key != pack && !key.starts_with(pack + "_android_")) continue;
            std::istringstream list(readFile(content / "server/versions" / version / (key + ".zip.csv")));
            // The path is what stands before the first semicolon. The variants' paths go into one
            // set, so a path counts as packed if any one variant holds it.
            for (std::string line; std::getline(list, line);) paths.insert(line.substr(0, line.find(';')));
        }
        return paths;
    }

    /// Every bundle of a locale, by name: "ui", "stories/Intro".
    std::vector<std::string> bundlesOf(const std::string& locale) const {
        // Names are relative to the locale's folder and lose their extension, so that they fit any
        // other locale's folder as well.
        std::vector<std::string> names;
        const fs::path folder = root / "locale" / locale;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (entry.path().extension() == ".properties")
                names.push_back(fs::relative(entry.path(), folder).replace_extension().string());
        }
        return names;
    }

    const fs::path root = fs::path(support::buildFolder()) / "content" / "all" / "data";
};

// The texts made from the game's tables (places, goods, equipment) are included, and so are the names that every
// language writes the same (the monsters', the languages' own).
TEST_F(ContentTest, EveryTextIsInEveryLanguageWithItsPlaceholders) {
    int checked = 0;
    // English is the yardstick: a bundle or key that exists in another language alone isn't
    // noticed.
    for (const std::string& bundle : bundlesOf("en_US")) {
        const Properties english = readProperties(root / "locale/en_US" / (bundle + ".properties"));
        for (const std::string& locale : locales()) {
            // If a language lacks the whole bundle, this is empty and each English key is reported
            // on its own.
            const Properties texts = readProperties(root / "locale" / locale / (bundle + ".properties"));
            for (const auto& [key, text] : english) {
                const auto translated = texts.find(key);
                if (translated == texts.end() || translated->second.empty()) {
                    ADD_FAILURE() << bundle << "/" << key << " has no " << locale << " text";
                    // Without a text there are no placeholders to compare, and an end iterator
                    // must not be dereferenced.
                    continue;
                }
                EXPECT_EQ(placeholders(translated->second), placeholders(text))
                    << bundle << "/" << key << " " << locale;
                ++checked;
            }
        }
    }
    // Without this, an empty or misplaced locale folder would pass.
    EXPECT_GT(checked, 0);
}

// The client's languages and the content's come from one table: the settings offer each of them by its name and flag.
TEST_F(ContentTest, TheLanguagesOfferedAreThoseThatTheClientKnowsWithTheirNamesAndFlags) {
    std::vector<std::string> offered;
    for (const runtime::Xml& language : runtime::Xml::parse(readFile(root / "xml/languages.xml")).children("language"))
        offered.push_back(language.text());
    // Compares two vectors, so the order must agree as well as the locales.
    EXPECT_EQ(offered, locales());

    const Properties names = readProperties(root / "locale/en_US/languages.properties");
    // Collected from the region lists of the 2x atlases, which stand in for the other scales.
    std::set<std::string> flags;
    for (const fs::path& list : filesIn(root / "assets/android/2x", ".xml")) {
        for (const runtime::Xml& region : runtime::Xml::parse(readFile(list)).children("SubTexture"))
            flags.insert(region.attribute("name"));
    }
    for (const std::string& locale : locales()) {
        EXPECT_TRUE(names.contains("title_" + locale)) << locale;
        // The flag goes by the part after the underscore: "en_US" needs "hud/flags/us". Without an
        // underscore, npos + 1 wraps to 0 and the whole locale is used.
        EXPECT_TRUE(flags.contains("hud/flags/" + text::toLower(locale.substr(locale.find('_') + 1)))) << locale;
    }
}

TEST_F(ContentTest, EveryTextThatTheCodeNamesOutrightExists) {
    // localized("ui", "key"), texts.getString(GENERIC, "key"), with the bundle written out or a constant of the file;
    // localizedCount("ui", "stem", ...) names a text for any count, "stem_X" or "stem" alone.
    static const std::regex CALL{
        R"re((localized|getString|findString|localizedCount)\(\s*(?:"([^"]+)"|([A-Z_]+))\s*,\s*"([^"]+)"\s*[,)])re"};
    static const std::regex CONSTANT{R"re(constexpr (?:auto|const char\*) ([A-Z_]+) = "([^"]+)")re"};
    std::map<std::string, Properties> bundles;
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(support::sourceFolder()) / "src")) {
        if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
        const std::string code = readFile(entry.path());
        // Kept for each file separately, because two files may give the same constant name to
        // different bundles.
        std::map<std::string, std::string> constants;
        for (auto match = std::sregex_iterator(code.begin(), code.end(), CONSTANT); match != std::sregex_iterator();
             ++match)
            constants[(*match)[1]] = (*match)[2];
        for (auto match = std::sregex_iterator(code.begin(), code.end(), CALL); match != std::sregex_iterator();
             ++match) {
            // An unknown constant yields an empty bundle name here, and the call is skipped
            // instead of being looked up in a wrong place.
            const std::string bundle = (*match)[2].matched ? (*match)[2].str() : constants[(*match)[3]];
            if (bundle.empty()) continue;
            // Each bundle is read once, however many calls name it.
            if (!bundles.contains(bundle))
                bundles[bundle] = readProperties(root / "locale/en_US" / (bundle + ".properties"));
            const std::string key = (*match)[4];
            const bool counted = (*match)[1] == "localizedCount";
            // For a count, either the key itself or the key with "_X" is enough; other functions
            // need the key itself.
            EXPECT_TRUE(bundles[bundle].contains(key) || (counted && bundles[bundle].contains(key + "_X")))
                << bundle << "/" << key << " in " << entry.path();
            ++checked;
        }
    }
    // Catches a pattern that has stopped matching the code, which would otherwise pass with
    // nothing checked.
    EXPECT_GT(checked, 100);
}

TEST_F(ContentTest, AnimationsPlayOnlyKnownNodesAndNameWhatExists) {
    const auto library = runtime::Json::parse(readFile(root / "mk/library/emitter_library.json"));
    // A fatal check, since the library is dereferenced for the nodes below.
    ASSERT_TRUE(library);
    const std::set<std::string> projectiles = nodesOf(root / "mk/library/projectiles.mk");
    // Searched as plain text further down, without being parsed.
    const std::string sheets = readFile(root / "assets/android/x/3d-particles-1.xml");
    const std::set<std::string> labels(MONSTER_LABELS.begin(), MONSTER_LABELS.end());
    for (const fs::path& file : filesIn(root / "assets/animations", ".json")) {
        SCOPED_TRACE(file.filename().string());
        const auto tree = runtime::Json::parse(readFile(file));
        ASSERT_TRUE(tree);
        std::vector<runtime::Json> nodes;
        collectNodes(*tree, nodes);
        for (const runtime::Json& node : nodes) {
            const std::string kind = node["type"].text();
            // The set of kinds is closed: a new type of node has to be added to NODE_KINDS before
            // an animation may use it.
            EXPECT_TRUE(NODE_KINDS.contains(kind)) << "a plain node: " << node.dump();
            for (const char* label : {"animationSet", "peak"}) {
                // These keys are optional, but a label that is given must be one of
                // MONSTER_LABELS, because any monster may have to play it.
                if (node.has(label)) EXPECT_TRUE(labels.contains(node[label].text())) << node.dump();
            }
            if (node.has("sync")) EXPECT_TRUE(labels.contains(node["sync"]["animationSet"].text())) << node.dump();
            for (const char* emitter : {"libraryID", "particle"}) {
                // Both keys refer to the same table of emitters in the library.
                if (node.has(emitter)) EXPECT_TRUE((*library)["emitter"].has(node[emitter].text())) << node.dump();
            }
            if (node.has("mesh")) EXPECT_TRUE(projectiles.contains(node["mesh"].text())) << node.dump();
            // The opening quote and the closing slash make the name match whole: "fire" finds
            // "3d-particles/fire/" but not "3d-particles/fireball/".
            if (kind == "2D")
                EXPECT_NE(sheets.find("\"3d-particles/" + node["animation"].text() + "/"), std::string::npos);
        }
    }

    // An action without an animation of its own plays this one: a tree without roots would end within the step that
    // starts it, and a text node ends at once.
    const auto empty = runtime::Json::parse(readFile(root / "assets/animations/empty.json"));
    ASSERT_TRUE(empty);
    ASSERT_EQ((*empty)["next"].size(), 1u);
    EXPECT_NE((*empty)["next"][0]["type"].text(), "text");
    EXPECT_GT((*empty)["next"][0]["delay"].number(), 0);
}

TEST_F(ContentTest, ScenesHaveTheNodesAndLabelsThatTheFightLooksFor) {
    for (const fs::path& arena : filesIn(root / "mk/worlds", ".mk")) {
        const std::set<std::string> nodes = nodesOf(arena);
        for (const char* name :
             {"player_0", "player_1", "Camera_START", "Camera_DEFAULT", "Camera_player_0", "Camera_player_1"})
            EXPECT_TRUE(nodes.contains(name)) << arena.filename() << " lacks " << name;
    }

    // Gathered from the animations first, so that a monster needs a "_peak" entry just for the
    // labels whose peak some animation waits on.
    std::set<std::string> peaks;
    for (const fs::path& file : filesIn(root / "assets/animations", ".json")) {
        std::vector<runtime::Json> nodes;
        // A file that doesn't parse adds no nodes here; the test of the animations reports it.
        collectNodes(runtime::Json::parse(readFile(file)).value_or(runtime::Json()), nodes);
        for (const runtime::Json& node : nodes) {
            if (node.has("peak")) peaks.insert(node["peak"].text());
        }
    }
    const std::vector<fs::path> monsters = filesIn(root / "xml/monsters", ".xml");
    // This count includes "monsters.xml", the list that the loop below skips.
    EXPECT_GE(monsters.size(), 12u);
    for (const fs::path& monster : monsters) {
        const std::string sku = monster.stem().string();
        if (sku == "monsters") continue;
        EXPECT_TRUE(nodesOf(root / "mk/monsters_new" / (sku + ".mk")).contains("geom-body-skin1")) << sku;
        // Despite the extension these files are JSON, so readProperties would not do.
        const auto timeline =
            runtime::Json::parse(readFile(root / "assets/properties/monsters" / (sku + ".properties")));
        // Stops the whole test at the first monster without a readable timeline, as the labels are
        // read through it.
        ASSERT_TRUE(timeline) << sku;
        for (const std::string& label : MONSTER_LABELS) {
            // For "hurt_0" the timeline needs "hurt_0" and "hurt_0_stop", and "hurt_0_peak" as
            // well if an animation uses that peak.
            EXPECT_TRUE(timeline->has(label) && timeline->has(label + "_stop")) << sku << " " << label;
            if (peaks.contains(label)) EXPECT_TRUE(timeline->has(label + "_peak")) << sku << " " << label;
        }
    }
}

TEST_F(ContentTest, ThreeDAtlasesAreNeitherTrimmedNorRotated) {
    const std::vector<fs::path> lists = filesIn(root / "assets/android/x", ".xml");
    // An empty list would pass the loop below without checking anything.
    EXPECT_FALSE(lists.empty());
    for (const fs::path& list : lists) {
        for (const runtime::Xml& region : runtime::Xml::parse(readFile(list)).children("SubTexture")) {
            // The mere presence of an attribute fails, so even rotated="false" has to be left out.
            for (const char* trimmed : {"rotated", "frameX", "frameY", "frameWidth", "frameHeight"})
                EXPECT_FALSE(region.hasAttribute(trimmed)) << list.filename() << " " << region.attribute("name");
        }
    }
}

/// The first byte of each row of a texture page's pixels names the filter that the row was stored with.
std::vector<int> pageRowFilters(const std::string& page) {
    // The picture is a PNG inside the page, so whatever precedes its signature is cut off and all
    // later offsets count from there. A page without the signature throws std::out_of_range.
    const std::string_view png = std::string_view(page).substr(page.find("\x89PNG"));
    const auto word = [&](std::size_t at) {
        std::uint32_t value = 0;
        // PNG numbers are big-endian. The cast keeps bytes from 0x80 upwards from turning negative
        // and filling the higher bits.
        for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(png[at + i]);
        return value;
    };
    std::string compressed;
    // Chunks start after the 8 bytes of the signature. Each has a length, a type, its data and a
    // checksum, so the next one lies 4 + 4 + 4 = 12 bytes plus the data further on.
    for (std::size_t at = 8; at + 8 <= png.size(); at += 12 + word(at)) {
        // The pixels may be spread over several IDAT chunks, which make one zlib stream only when
        // joined in order.
        if (png.substr(at + 4, 4) == "IDAT") compressed += png.substr(at + 8, word(at));
    }
    // Width and height stand at 16 and 20, the start of the first chunk's data. A row is its
    // filter byte and four bytes a pixel, so a width of 512 gives 1 + 2048 = 2049. This holds for
    // 8-bit RGBA without interlacing.
    const std::size_t rowSize = 1 + word(16) * 4;
    std::string rows(rowSize * word(20), '\0');
    // Goes in as the room in the buffer and comes back as the number of bytes unpacked, which then
    // bounds the loop over the rows.
    uLongf size = rows.size();
    if (uncompress(reinterpret_cast<Bytef*>(rows.data()), &size, reinterpret_cast<const Bytef*>(compressed.data()),
                   compressed.size()) != Z_OK) {
        // No filter has the number -1, so a page that can't be unpacked fails the caller's
        // comparison: no zeros against one entry.
        return {-1};
    }
    std::vector<int> filters;
    for (std::size_t row = 0; row < size; row += rowSize) filters.push_back(rows[row]);
    return filters;
}

TEST_F(ContentTest, TexturePagesStoreTheirRowsUnfilteredWhichTheGameReadsFastest) {
    const std::vector<fs::path> pages = filesIn(root / "assets/android", ".atf");
    EXPECT_FALSE(pages.empty());
    for (const fs::path& page : pages) {
        const std::vector<int> filters = pageRowFilters(readFile(page));
        // Filter 0 leaves a row as it is. Comparing counts instead of stopping at the first other
        // row shows how many rows of the page are filtered.
        EXPECT_EQ(std::ranges::count(filters, 0), lists::count(filters)) << page.filename();
    }
}

TEST_F(ContentTest, ThePackageAndTheBootstrapPackHoldWhatIsNeededBeforeTheRestArrives) {
    const std::set<std::string> package = packed("package");
    const std::set<std::string> bootstrap = packed("bootstrap");
    const auto holds = [](const std::set<std::string>& pack, const std::string& path) { return pack.contains(path); };
    // Checks the first page of each atlas at each scale. Since packed() joins a pack's variants,
    // each scale may come from a variant of its own.
    for (const char* scale : {"1x", "2x", "3x"}) {
        const std::string folder = std::string("assets/android/") + scale + "/";
        for (const char* atlas : {"splash", "hud", "story_Intro"})
            EXPECT_TRUE(holds(package, folder + atlas + "-1.atf")) << folder << atlas;
        for (const char* atlas : {"map_1_1", "locations_1_1"})
            EXPECT_TRUE(holds(bootstrap, folder + atlas + "-1.atf")) << folder << atlas;
    }
    for (const std::string path : {"xml/stories/Intro.xml", "sounds/story_Intro.mp3"})
        EXPECT_TRUE(holds(package, path)) << path;
    for (const std::string& locale : locales())
        EXPECT_TRUE(holds(package, "locale/" + locale + "/stories/Intro.properties")) << locale;

    // The start-up configuration: all but the later continents.
    for (const fs::path& file : filesIn(root / "xml", ".xml")) {
        // Relative to the data folder, the same form that the packs' lists use; an absolute path
        // would never be found in them.
        const std::string path = fs::relative(file, root).string();
        if (path.starts_with("xml/continent_") && path != "xml/continent_1_1.xml") continue;
        // Either place will do, so a file may move between the package and the bootstrap pack.
        EXPECT_TRUE(holds(package, path) || holds(bootstrap, path)) << path;
    }
    // The first fight: its arena, every model, the projectiles, the animations and their sounds.
    for (const char* folder : {"mk/monsters_new", "mk/library", "assets/animations", "sounds/animations"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string path = fs::relative(entry.path(), root).string();
            // The recursive iterator yields folders as well, and those aren't looked for in the
            // pack.
            if (entry.is_regular_file()) EXPECT_TRUE(holds(bootstrap, path)) << path;
        }
    }
    EXPECT_TRUE(holds(bootstrap, "mk/worlds/stage_1_1_1.mk"));
}

TEST_F(ContentTest, TutorialsLeadThroughTheFirstFightAndPointOnlyAtControlsThatRegister) {
    // Controls register under a name of the code, or a prefix of the code followed by an id.
    static const std::regex NAME{R"re("([A-Z][A-Z0-9]*_[A-Za-z0-9_]{3,})")re"};
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(support::sourceFolder()) / "src/gui")) {
        const std::string code = readFile(entry.path());
        for (auto match = std::sregex_iterator(code.begin(), code.end(), NAME); match != std::sregex_iterator();
             ++match)
            names.insert((*match)[1]);
    }
    // A control matches a name outright or continues it at an underscore. If the code has
    // "MAP_SPOT", then "MAP_SPOT_3" is accepted and "MAP_SPOTS" isn't. The index is in range
    // because a control of the same length has already matched by equality.
    const auto registers = [&names](const std::string& control) {
        return std::ranges::any_of(names, [&control](const std::string& name) {
            return control == name ||
                   (control.starts_with(name) && (name.ends_with('_') || control[name.size()] == '_'));
        });
    };

    for (const fs::path& file : filesIn(root / "xml/tutorials", ".xml")) {
        for (const runtime::Xml& elements : runtime::Xml::parse(readFile(file)).descendants("elements")) {
            for (const char* role : {"highlight", "forceClick"}) {
                const std::string control = elements.attribute(role);
                // Both roles are optional, so an element may highlight a control without forcing a
                // click on it, or the other way round.
                if (control.empty()) continue;
                EXPECT_TRUE(registers(control)) << file.filename() << " names " << control;
                // The grouping screen shows the slide before the rest of its controls have registered.
                if (control.starts_with("GROUPING_")) EXPECT_EQ(control, "GROUPING_FIGHT_BUTTON") << file.filename();
            }
        }
    }

    const runtime::Xml list = runtime::Xml::parse(readFile(root / "xml/tutorials/tutorials.xml"));
    // The chain starts at the entry that waits for the end of a story. Its id names the file that
    // holds the tutorial's steps.
    const runtime::Xml start = list.childWith("trigger", "STORY_DONE_VALUE");
    // Fatal, because the checks below make sense just for the tutorial that follows the Intro
    // story.
    ASSERT_EQ(start.attribute("value"), "Intro");
    // Takes the first "actions" element in the file, so an action placed before it would change
    // what is checked.
    const runtime::Xml fight = runtime::Xml::parse(readFile(root / "xml/tutorials" / (start.attribute("id") + ".xml")))
                                   .descendants("actions")
                                   .at(0);
    EXPECT_EQ(fight.attribute("ahead"), "STAGE_START_COMBAT");
    // The same stage whose arena the bootstrap pack must hold, "stage_1_1_1.mk". If the first
    // fight moves elsewhere, both checks have to change together.
    EXPECT_EQ(fight.attribute("aheadParam"), "1_1_1");
}

}  // namespace
