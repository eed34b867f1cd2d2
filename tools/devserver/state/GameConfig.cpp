/*
 * Loads the XML files below a folder into a map and answers lookups from it. The constructor fills
 * the map once, and afterwards it is only read. A missing file comes back as an absent element
 * instead of an error, so callers must test for it where it matters. A location is found by its
 * key alone: a leading letter gives the kind, and the part before the last underscore names the
 * continent's file.
 */
#include "devserver/state/GameConfig.h"

#include <fstream>

#include "devserver/state/Player.h"
#include "platform/core/numbers.h"

namespace devserver {

int intOf(const Xml& element, std::string_view attribute) {
    return numbers::intFromText(element.attribute(attribute));
}

double realOf(const Xml& element, std::string_view attribute) {
    return numbers::fromText(element.attribute(attribute));
}

GameConfig::GameConfig(const std::filesystem::path& xmlFolder) {
    for (const auto& file : std::filesystem::recursive_directory_iterator(xmlFolder)) {
        if (file.path().extension() != ".xml") continue;

        std::ostringstream bytes;
        bytes << std::ifstream(file.path()).rdbuf();
        std::string error;
        const Xml root = Xml::parse(bytes.str(), &error);
        if (!root) throw std::runtime_error(file.path().string() + ": " + error);
        // "monsters/Zapkit.xml" is kept as "monsters/Zapkit", the form in which operator[] expects
        // a name.
        files_[file.path().lexically_relative(xmlFolder).replace_extension()] = root;
    }
    if (!files_.contains("universe")) throw std::runtime_error("No game configuration in " + xmlFolder.string());
}

Xml GameConfig::operator[](const std::string& name) const {
    return valueOf(files_, name);
}

Xml GameConfig::location(const std::string& key) const {
    if (key.starts_with('d')) return onMap("dungeon", key.substr(1));
    if (key.starts_with('b')) return onMap("boss", key.substr(1));
    return onMap("stage", key);
}

Xml GameConfig::spot(const std::string& id) const {
    return onMap("spot", id);
}

Xml GameConfig::onMap(std::string_view kind, const std::string& id) const {
    for (const Xml& element : (*this)["continent_" + continentOf(id)].children(kind)) {
        if (element.attribute("id") == id) return element;
    }
    return {};
}

Xml GameConfig::monsterLevel(int level) const {
    const Xml table = (*this)["level"];
    const Xml entry = table.childWith("id", std::to_string(level));
    // A level missing from the table takes the last entry, so the table must not be empty.
    return entry ? entry : table.children().back();
}

Xml GameConfig::chestEntry(const std::string& table, const std::string& rarity, int level) const {
    // Starts absent, which counts as level 0. With entries of levels 1, 5 and 10, a chest of level
    // 7 gets that of level 10; a rarity without entries gets an absent element.
    Xml highest;
    for (const Xml& entry : (*this)[table].children()) {
        if (entry.attribute("rarity") != rarity) continue;
        if (intOf(entry, "level") == level) return entry;
        if (intOf(entry, "level") > intOf(highest, "level")) highest = entry;
    }
    return highest;
}

std::vector<Xml> GameConfig::accesses(const std::string& sku, std::string_view type) const {
    const Xml monster = (*this)["monsters/" + sku];
    std::map<std::string, Xml> byId;
    for (const std::string& list : {std::string("all"), sku, monster.attribute("element"), monster.attribute("type")}) {
        for (const Xml& access : (*this)["accesses/" + list].children("access")) {
            // An id found in several lists is kept once, and the later list replaces the entry
            // from "all".
            if (access.attribute("type") == type) byId[access.attribute("id")] = access;
        }
    }

    std::vector<Xml> ordered;
    for (const auto& [id, access] : byId) ordered.push_back(access);
    // Entries that tie on both numbers keep the order of their ids, in which the map delivers
    // them. addMonster counts on the latest unlocks standing last.
    std::ranges::stable_sort(
        ordered, {}, [](const Xml& access) { return std::pair(intOf(access, "minLevel"), intOf(access, "index")); });
    return ordered;
}

std::string GameConfig::keyOf(const Xml& location) {
    const std::string kind = location.name();
    // The first letter of "dungeon" or "boss" opens the key, and location relies on it to tell the
    // kinds apart.
    return (kind == "stage" ? "" : kind.substr(0, 1)) + location.attribute("id");
}

std::string GameConfig::continentOf(const std::string& key) {
    const std::string id = key.starts_with('d') || key.starts_with('b') ? key.substr(1) : key;
    return id.substr(0, id.rfind('_'));
}

}  // namespace devserver
