#pragma once

#include <optional>

#include "kernel/enums/enums.h"
#include "kernel/vo/common/TextureAtlasPresentation.h"
#include "kernel/vo/common/TitleVO.h"
#include "kernel/vo/monster/MonsterAttributeVO.h"
#include "kernel/vo/monster/RegenerationVO.h"
#include "kernel/vo/monster/TextureVO.h"

namespace kernel {

class MonsterItemVO;
class MonsterSkillVO;
class MonsterTalentVO;

// A monster's record keeps its values in three groups, by what `MonsterVO::copyAtLevel` and `MonsterVO::reduce` do
// with them, which copy or reset a group whole: a member added to a group is copied or reset with it.
namespace monsterRecord {

/// An attribute that its record owns: a copy of the record holds a copy of it, so that the copy's level moves only
/// its own. The value in a running fight is not copied.
class OwnedAttribute {
public:
    OwnedAttribute() = default;
    OwnedAttribute(MonsterAttributeVO* attribute) : attribute_(attribute) {}
    OwnedAttribute(const OwnedAttribute& other);
    OwnedAttribute& operator=(const OwnedAttribute& other);
    OwnedAttribute(OwnedAttribute&&) = default;
    OwnedAttribute& operator=(OwnedAttribute&&) = default;
    ~OwnedAttribute() = default;

    MonsterAttributeVO* get() const { return attribute_.get(); }
    MonsterAttributeVO* operator->() const { return attribute_.get(); }
    explicit operator bool() const { return attribute_ != nullptr; }

private:
    Ref<MonsterAttributeVO> attribute_;
};

/// The kind as the overview and the configuration describe it, and the training towards the next level: a copy at
/// another level takes all of it, and `reduce` sets it back to where a new record starts.
struct Kind {
    std::optional<RarityE> rarity_;
    MonsterTypeE type_ = MonsterTypeE::UNTYPED;
    ElementE element_ = ElementE::NEUTRAL;
    ComplexityE complexity_ = ComplexityE::LOW;
    std::optional<UserSideE> side_;
    OwnedAttribute health_;
    OwnedAttribute regenerationRate_;
    OwnedAttribute damage_;
    OwnedAttribute luck_;
    double trainingProgress_ = numbers::NOT_SET;
    int continent = -1;
    int sorting = -1;
    /// The server's maximum health; NaN leaves it to the health attribute.
    double defaultMAXHP = numbers::NOT_SET;
};

/// The paths that the side derived and the power's fallback: a copy at another level takes them, and `reduce` keeps
/// them.
struct Look {
    struct Paths {
        std::string preBoneSound;
        std::string textureName;
        std::string model;
        std::string texture;
        std::string oppositeTexture;
        std::string alphaTexture;
        std::string oppositeAlphaTexture;
        std::string properties;
    };

    Paths paths_;
    /// Base and growth per level of the power that is shown while the attributes give none.
    std::vector<std::string> powerFallback;
};

/// The monster's own health, level and equipment: a copy at another level has its own, and `reduce` empties them.
struct Progress {
    double storedHealth_ = 0;
    std::uint32_t level_ = 0;
    OrderedMap<std::string, Ref<MonsterSkillVO>> skills_;
    OrderedMap<std::string, Ref<MonsterTalentVO>> talents_;
    OrderedMap<std::string, Ref<MonsterItemVO>> items_;
};

}  // namespace monsterRecord

/// A monster, whether the player's, another player's or a wild one. Its power, its attributes' levels and its
/// regeneration follow the setters only at the next validation: call `validateNowIfNeeded()` to have them at once.
class MonsterVO final : public TitleDescriptionVO,
                        public virtual ITextureAtlasPresentation,
                        private monsterRecord::Kind,
                        private monsterRecord::Look,
                        private monsterRecord::Progress {
public:
    using Skills = decltype(skills_);
    using Talents = decltype(talents_);
    using Items = decltype(items_);

    static constexpr auto BUNDLE = "monsters_monsters";
    /// The kind of thing that a text said of a monster is written for, as a stage's or a skill's `kind()` names theirs.
    static constexpr auto KIND = "monster";
    static constexpr auto ATLAS = "monstercards/default";

    static std::string createTextureName(const std::string& sku, UserSideE side);
    /// Both sides share one model.
    static std::string create3dPath(const std::string& sku);

    MonsterVO(std::string id = {}, std::string sku = {}, OwnershipE owner = OwnershipE::FREE);

    // Identity and kind. Until the overview or the configuration has been applied, the monster has no rarity and
    // reads as common, untyped and neutral.

    /// The server's id; for a wild monster, its sku.
    const std::string& id() const { return id_; }
    void setId(std::string id);
    const std::string& sku() const { return sku_; }
    void setSku(std::string sku);
    bool hasRarity() const { return rarity_.has_value(); }
    RarityE rarity() const { return rarity_.value_or(RarityE::COMMON); }
    void setRarity(RarityE rarity);
    MonsterTypeE type() const { return type_; }
    void setType(MonsterTypeE type);
    /// The element.
    ElementE EL() const { return element_; }
    void setEL(ElementE element);
    ComplexityE complexity() const { return complexity_; }
    void setComplexity(ComplexityE complexity);

    // Health, attributes and level.

    /// The health last set plus what has been regenerated since.
    double HP() const;
    void setHP(double health);
    double MAXHP() const;
    /// Brings `MAXHP` up to date and sets the health to it.
    void fillHealth();
    RegenerationVO& healthRegeneration() const { return *regeneration_; }

    MonsterAttributeVO* healthAttribute() const { return health_.get(); }
    void setHealthAttribute(MonsterAttributeVO* attribute);
    MonsterAttributeVO* regenerationRateAttribute() const { return regenerationRate_.get(); }
    void setRegenerationRateAttribute(MonsterAttributeVO* attribute);
    MonsterAttributeVO* damageAttribute() const { return damage_.get(); }
    void setDamageAttribute(MonsterAttributeVO* attribute);
    MonsterAttributeVO* luckAttribute() const { return luck_.get(); }
    void setLuckAttribute(MonsterAttributeVO* attribute);

    /// NaN before the first validation.
    double power() const { return power_; }
    /// The level as the fight counts it: a signed 32-bit number, as it always has been, since the server replays
    /// fights. What the player reads and what unlocks by level take `shownLevel`.
    int level() const { return static_cast<std::int32_t>(level_); }
    /// The level as the server sends it.
    std::uint32_t shownLevel() const { return level_; }
    void setLevel(std::uint32_t level);
    /// From 1 upwards the next level can be bought; NaN while unknown.
    double trainingProgress() const { return trainingProgress_; }
    void setTrainingProgress(double progress);
    bool tutorialLowHp() const { return tutorialLowHp_; }
    void setTutorialLowHp(bool low);

    // Equipment by sku, which is complete at the complexity HIGH.

    Skills& skills() { return skills_; }
    const Skills& skills() const { return skills_; }
    Talents& talents() { return talents_; }
    const Talents& talents() const { return talents_; }
    Items& items() { return items_; }
    const Items& items() const { return items_; }
    void clearEquipment();
    /// An equipment change is on its way to the server.
    bool equipInProgress() const { return equipInProgress_; }
    void setEquipInProgress(bool inProgress);
    /// Newly unlocked equipment waits to be equipped; `equipmentHintData` names it.
    bool equipmentHint() const { return equipmentHint_; }
    void setEquipmentHint(bool hint);

    // Teams, by team type.

    bool hasTeam() const { return !teams_.empty(); }
    bool isInTeam(const std::string& team) const { return lists::contains(teams_, team); }
    void addToTeam(const std::string& team);
    void removeFromTeam(const std::string& team);

    // Presentation. Setting the side derives the paths from the sku; before that they are empty.

    bool hasSide() const { return side_.has_value(); }
    UserSideE side() const { return side_.value_or(UserSideE::UNDECIDED); }
    void setSide(UserSideE side);

    std::string atlasName() const override { return ATLAS; }
    std::string lockedAtlasName() const { return "monstercards/grey"; }
    std::string unavailableAtlasName() const { return "monstercards/black"; }
    std::string textureName() const override { return paths_.textureName; }
    /// What the ids of the monster's animation sounds begin with.
    const std::string& preBoneSound() const { return paths_.preBoneSound; }
    const std::string& path3D() const { return paths_.model; }
    const std::string& pathTexture() const { return paths_.texture; }
    const std::string& oppositeTexture() const { return paths_.oppositeTexture; }
    const std::string& pathAlphaTexture() const { return paths_.alphaTexture; }
    const std::string& oppositeAlphaTexture() const { return paths_.oppositeAlphaTexture; }
    const std::string& pathProperties() const { return paths_.properties; }
    /// The skin, then one layer for each item.
    std::vector<TextureVO> texturePathList() const;

    std::string bundleName() const override { return BUNDLE; }
    std::string resourceId() const override { return sku_; }
    std::string logTitle() const;
    std::string logDebugTitle() const;

    bool isCatchable() const { return uncatchableReason().empty(); }
    /// "otherMonster", "bossMonster", or empty for a monster that may be caught.
    std::string uncatchableReason() const;

    /// Silently forgets all that was loaded, so that a wild monster's record can go on as one of the player's.
    void reduce();
    /// A new record of the same monster at another level, as a card shows it: its kind, look, attributes and full
    /// health, without equipment or teams. A wild monster has one record for every team that brings it, at the level
    /// of the last team, so a screen that shows each team's monsters shows such copies.
    Ref<MonsterVO> copyAtLevel(int level) const;

    OwnershipE ownership;
    using Kind::continent;
    using Kind::defaultMAXHP;
    using Kind::sorting;
    using Look::powerFallback;
    /// The hinted skus, joined by "|".
    std::string equipmentHintData;
    /// The regeneration has reached full health.
    Signal<> onComplete;

protected:
    void validate() override;

private:
    void renewRegeneration();
    void onRegenerated();
    void updatePower();
    void invalidateEquipment();

    // Outside the three groups, and so neither copied at another level nor reset by `reduce`, which keeps all of it
    // (but for a fresh regeneration). A copy is made with the id, the sku and the ownership; its regeneration and power
    // are its own, and it has no teams, hint or change under way.
    std::string id_;
    std::string sku_;
    Ref<RegenerationVO> regeneration_;
    double power_ = numbers::NOT_SET;
    bool tutorialLowHp_ = false;
    bool equipInProgress_ = false;
    bool equipmentHint_ = false;
    std::vector<std::string> teams_;

    bool regenerationOutdated_ = false;
    bool equipmentOutdated_ = false;
};

}  // namespace kernel
