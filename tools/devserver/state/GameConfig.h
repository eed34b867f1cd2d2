#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/runtime/Xml.h"

namespace devserver {

using runtime::Xml;

/// Attributes as numbers; an absent one is 0.
int intOf(const Xml& element, std::string_view attribute);
double realOf(const Xml& element, std::string_view attribute);

/// The game's configuration: the same XML files that the client reads.
class GameConfig {
public:
    /// Reads every file below the folder. Throws when one is malformed or the universe is missing.
    explicit GameConfig(const std::filesystem::path& xmlFolder);

    /// The root of "<name>.xml", as in "monsters/Zapkit"; absent when there is no such file.
    Xml operator[](const std::string& name) const;

    /// A stage ("1_1_3"), dungeon ("d1_1_1") or boss ("b1_1_1"); absent when there is none.
    Xml location(const std::string& key) const;
    Xml spot(const std::string& id) const;
    /// The entry of the training table for a monster of that level.
    Xml monsterLevel(int level) const;
    /// The entry of "chests" or "trainingBooks" for a chest: that of its level, else the highest of its rarity.
    Xml chestEntry(const std::string& table, const std::string& rarity, int level) const;
    /// What a kind of monster may carry of one type ("monsterskill"), in the order of unlocking.
    std::vector<Xml> accesses(const std::string& sku, std::string_view type) const;

    /// A location's key, from its element.
    static std::string keyOf(const Xml& location);
    /// "1_2" for "1_2_7" or "d1_2_7".
    static std::string continentOf(const std::string& key);

private:
    Xml onMap(std::string_view kind, const std::string& id) const;

    std::map<std::string, Xml> files_;
};

}  // namespace devserver
