// The rules that the built content files must keep besides the configuration: texts, packs, scenes and pictures.

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "support/Fixture.h"
#include "support/folders.h"

namespace {

namespace fs = std::filesystem;

using Properties = std::map<std::string, std::string>;

const std::vector<std::string> LOCALES{"en_US", "de_DE", "fr_FR", "it_IT", "es_ES",
                                       "pl_PL", "tr_TR", "pt_PT", "el_GR", "lt_LT"};
/// Bundles made from the game's tables: names of monsters, places, goods and equipment, which are English only.
const std::regex TABLE_BUNDLES{"monsters/.*|functionalitems|universe|continent_.*|shop/.*"};
/// Names of the languages, each written in its own.
constexpr auto LANGUAGE_NAMES = "languages";

std::string readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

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
    static const std::regex PLACEHOLDER{R"(\{\d+\})"};
    std::set<std::string> found;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), PLACEHOLDER); match != std::sregex_iterator();
         ++match)
        found.insert(match->str());
    return found;
}

class ContentTest : public support::Fixture {
protected:
    /// Every bundle of a locale, by name: "ui", "stories/Intro".
    std::vector<std::string> bundlesOf(const std::string& locale) const {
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

TEST_F(ContentTest, TheInterfaceTextsAreInAllTenLanguagesWithTheirPlaceholders) {
    int checked = 0;
    for (const std::string& bundle : bundlesOf("en_US")) {
        if (std::regex_match(bundle, TABLE_BUNDLES) || bundle == LANGUAGE_NAMES) continue;
        const Properties english = readProperties(root / "locale/en_US" / (bundle + ".properties"));
        for (const std::string& locale : LOCALES) {
            const Properties texts = readProperties(root / "locale" / locale / (bundle + ".properties"));
            for (const auto& [key, text] : english) {
                const auto translated = texts.find(key);
                if (translated == texts.end() || translated->second.empty()) {
                    ADD_FAILURE() << bundle << "/" << key << " has no " << locale << " text";
                    continue;
                }
                EXPECT_EQ(placeholders(translated->second), placeholders(text))
                    << bundle << "/" << key << " " << locale;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 0);
}

TEST_F(ContentTest, EveryTextThatTheCodeNamesOutrightExists) {
    // localized("ui", "key"), texts.getString(GENERIC, "key"), with the bundle written out or a constant of the file.
    static const std::regex CALL{
        R"re((?:localized|getString|findString)\(\s*(?:"([^"]+)"|([A-Z_]+))\s*,\s*"([^"]+)"\s*[,)])re"};
    static const std::regex CONSTANT{R"re(constexpr (?:auto|const char\*) ([A-Z_]+) = "([^"]+)")re"};
    std::map<std::string, Properties> bundles;
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(support::sourceFolder()) / "src")) {
        if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
        const std::string code = readFile(entry.path());
        std::map<std::string, std::string> constants;
        for (auto match = std::sregex_iterator(code.begin(), code.end(), CONSTANT); match != std::sregex_iterator();
             ++match)
            constants[(*match)[1]] = (*match)[2];
        for (auto match = std::sregex_iterator(code.begin(), code.end(), CALL); match != std::sregex_iterator();
             ++match) {
            const std::string bundle = (*match)[1].matched ? (*match)[1].str() : constants[(*match)[2]];
            if (bundle.empty()) continue;
            if (!bundles.contains(bundle))
                bundles[bundle] = readProperties(root / "locale/en_US" / (bundle + ".properties"));
            EXPECT_TRUE(bundles[bundle].contains((*match)[3]))
                << bundle << "/" << (*match)[3] << " in " << entry.path();
            ++checked;
        }
    }
    EXPECT_GT(checked, 100);
}

}  // namespace
