#pragma once

#include <limits>
#include <optional>

#include "kernel/enums/enums.h"
#include "kernel/vo/common/TextureAtlasPresentation.h"
#include "kernel/vo/common/TitleVO.h"

namespace kernel {

class MonsterVO;

/// What skills, masteries, talents and items have in common: whose they are, when they unlock, and how they are shown.
class MonsterEquipmentVO : public TitleDescriptionVO, public virtual ITextureAtlasPresentation {
public:
    /// The unlock level of equipment that no access list names.
    static constexpr int NO_MIN_LEVEL = std::numeric_limits<int>::min();

    /// The values of `subKind`.
    static constexpr auto LOCKED = "locked";
    static constexpr auto EQUIPPED = "equipped";
    static constexpr auto EQUIPPABLE = "equippable";
    static constexpr auto OCCUPIED = "occupied";

    /// Negative when `a` comes first: by unlock level, then by index, then by the number that ends the sku.
    static int sort(const MonsterEquipmentVO& a, const MonsterEquipmentVO& b);
    /// Puts a list of any kind of equipment into the order of `sort`.
    template <class List>
    static void sortList(List& list) {
        std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return sort(*a, *b) < 0; });
    }

    explicit MonsterEquipmentVO(std::string ownSku = {}, MonsterVO* monster = nullptr);

    /// "skill", "mastery", "talent" or "item".
    virtual std::string kind() const = 0;
    std::string subKind() const;
    /// The monster's level is below `minLevel`.
    bool isLocked() const;
    virtual int minLevel() const { return minLevel_; }
    void setMinLevel(int level) { minLevel_ = level; }
    /// The slot that it occupies on the server.
    virtual int sortIndex() const { return 0; }

    bool equipped() const { return equipped_; }
    void setEquipped(bool equipped);
    /// The "new" badge.
    bool newUnseen() const { return newUnseen_; }
    virtual void setNewUnseen(bool unseen);
    /// Its entry in the stored list of what the player has seen.
    virtual std::string seenId() const;

    /// Grey while it is locked and not equipped.
    std::string atlasName() const override;
    std::string atlasNameDisabled() const;
    std::string textureName() const override { return sku; }
    std::string resourceId() const override { return sku; }

    // The values in a fight. The "core" ones are a skill's own, whatever its mastery changes.

    virtual int damage() const { return coreDamage(); }
    virtual int coreDamage() const { return 0; }
    /// Uses in one fight; 0 or less is unlimited.
    virtual int maxCharges() const { return coreCharges(); }
    virtual int coreCharges() const { return -1; }
    virtual int maxCooldown() const { return coreCooldown(); }
    virtual int coreCooldown() const { return -1; }
    /// Empty for none.
    virtual std::string miniGame() const { return {}; }
    virtual std::optional<ElementE> element() const { return {}; }
    virtual std::optional<RarityE> rarity() const { return {}; }

    std::string sku;
    Weak<MonsterVO> parent;
    /// Its position in the access list.
    int index = 0;
    /// The player's role may use it.
    bool enabled = false;
    /// An access list names it for this monster.
    bool configured = false;
    /// A change of nothing but such equipment waits for another change before it is sent.
    bool hinderEquipRequest = false;

protected:
    /// Whether it could be equipped now, were it unlocked.
    virtual bool hasRoom() const { return true; }

private:
    int minLevel_ = NO_MIN_LEVEL;
    bool equipped_ = false;
    bool newUnseen_ = false;
};

/// The number of equipped records in a map of any kind of equipment.
template <class Map>
int countEquipped(const Map& equipment) {
    return static_cast<int>(
        std::count_if(equipment.begin(), equipment.end(), [](const auto& entry) { return entry.second->equipped(); }));
}

}  // namespace kernel
