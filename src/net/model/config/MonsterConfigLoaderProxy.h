/*
 * Gives monster screens their files through one loader per folder, so that equal ids in different
 * folders cannot clash. The getters read only what an earlier load has brought in, so a caller
 * loads first and reads in the completion. Two files, the catalogue and the training table, take
 * the stricter path through loadIndispensable(); the others go straight to the loader, which
 * passes over files that are not installed.
 */
#pragma once

#include "net/model/config/BaseConfigLoaderProxy.h"

namespace net {

/// The configuration of monsters, their equipment and their training. The "has" operations tell whether a file is
/// installed.
class MonsterConfigLoaderProxy final : public BaseConfigLoaderProxy {
public:
    /// The catalogue, which the start waits for and every monster screen reads.
    void loadMonsterOverview(const Callback<>& onComplete) { loadIndispensable(*monsters_, "monsters", onComplete); }
    runtime::Xml monsterOverview() const { return monsters_->getConfig("monsters"); }

    bool hasMonster(const std::string& sku) const { return monsters_->isInstalled(sku); }
    void loadMonsters(Ids skus, const Callback<>& onComplete) {
        // add() would skip these files anyway, but it would still queue their locale bundles;
        // dropping the skus here avoids that.
        std::erase_if(skus, [this](const auto& sku) { return !hasMonster(sku); });
        monsters_->add(skus, onComplete);
    }
    runtime::Xml getMonster(const std::string& sku) const { return monsters_->getConfig(sku); }

    void loadAccesses(const Ids& ids, const Callback<>& onComplete) { accesses_->add(ids, onComplete); }
    runtime::Xml getAccess(const std::string& id) const { return accesses_->getConfig(id); }

    bool hasSkill(const std::string& sku) const { return skills_->isInstalled(sku); }
    void loadSkills(const Ids& skus, const Callback<>& onComplete) { skills_->add(skus, onComplete); }
    runtime::Xml getSkill(const std::string& sku) const { return skills_->getConfig(sku); }

    bool hasTalent(const std::string& sku) const { return talents_->isInstalled(sku); }
    void loadTalents(const Ids& skus, const Callback<>& onComplete) { talents_->add(skus, onComplete); }
    runtime::Xml getTalent(const std::string& sku) const { return talents_->getConfig(sku); }

    bool hasItem(const std::string& sku) const { return items_->isInstalled(sku); }
    void loadItems(const Ids& skus, const Callback<>& onComplete) { items_->add(skus, onComplete); }
    runtime::Xml getItem(const std::string& sku) const { return items_->getConfig(sku); }

    /// The training table, which the game cannot do without.
    void loadLevel(const Callback<>& onComplete) { loadIndispensable(*base_, "level", onComplete); }
    runtime::Xml level() const { return base_->getConfig("level"); }

    // A missing file does not hold this up: the completion still comes, and the getter then gives
    // an absent element.
    void loadMiniGames(const Callback<>& onComplete) { base_->add({"miniGames"}, onComplete); }
    runtime::Xml miniGames() const { return base_->getConfig("miniGames"); }
    void loadEffectsListing(const Callback<>& onComplete) { base_->add({"effectsListing"}, onComplete); }
    runtime::Xml effectsListing() const { return base_->getConfig("effectsListing"); }

private:
    Ref<ConfigLoader> monsters_ = createLoader("monsters");
    // Not required, so a damaged file here is neither repaired nor reported.
    Ref<ConfigLoader> accesses_ = createLoader("accesses", OPTIONAL);
    Ref<ConfigLoader> skills_ = createLoader("monsterskills");
    Ref<ConfigLoader> talents_ = createLoader("monstertalents");
    Ref<ConfigLoader> items_ = createLoader("monsteritems");
    // Without a folder the prefix is empty, so "level" is read from "xml/level.xml" and not from a
    // subfolder.
    Ref<ConfigLoader> base_ = createLoader();
};

}  // namespace net
