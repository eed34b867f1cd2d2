#pragma once

#include <map>

#include "kernel/enums/MonsterEnums.h"
#include "kernel/time/Wait.h"
#include "kernel/vo/world/LocationVO.h"
#include "platform/runtime/Xml.h"

namespace kernel {

class MonsterTeamVO;

/// What the continent's configuration says about a stage, dungeon or boss.
struct CombatLocationConfig {
    std::string skyBox{};
    Ref<RestrictionByLevel> levelRestriction{};
    /// The `rewards` element.
    runtime::Xml possibleRewards{};
    bool waitSkipable = false;
    int waitTotal = 0;
    bool blocked = false;
};

/// A place on the map where the player fights: the base of stages, dungeons and bosses.
class CombatLocationVO : public LocationVO, public virtual ILocationLevelVO {
public:
    using TeamList = std::vector<Ref<MonsterTeamVO>>;

    /// Splits "1_1_3", "s_1_1_3" or "b1_1_3" into the kind's letter ("s" without one) and the id's segments.
    static std::vector<std::string> splitId(const std::string& id);

    CombatLocationVO(ContinentVO& continent, std::string id, CombatLocationConfig config = {});

    /// The id behind the kind's letter, as in "s_1_1_3": unique among all locations.
    std::string kindId() const { return kindLetter() + "_" + id(); }
    /// The id that requests to the server carry.
    virtual std::string serviceId() const { return kindLetter() + id(); }

    const std::string& skyBox() const { return config_.skyBox; }
    /// The fight's 3D scene.
    std::string presentation3d() const { return "mk/worlds/" + resourceId() + ".mk"; }
    virtual std::string unlockedTextureName() const { return "dungeon_icon_circle"; }
    std::string lockedTextureName() const { return unlockedTextureName() + "_locked"; }
    LocationIconPropertiesVO& properties() const override { return propertiesOfClass<LocationIconPropertiesVO>(); }

    const runtime::Xml& possibleRewards() const { return config_.possibleRewards; }
    /// The experience that one fight gives.
    virtual int xp() const { return possibleRewards().intAttribute("xp"); }
    RarityE chestRarity() const { return RarityE::configToEnum(possibleRewards().attribute("chest")); }

    /// A restriction is in force, or the cooldown runs.
    bool locked() const override { return isRestricted() || wait() > 0; }
    /// It cannot be fought at all, and is no link of the unlock chain.
    bool blocked() const { return config_.blocked; }
    RestrictionByLevel* levelRestriction() const override { return config_.levelRestriction; }
    RestrictionByLocation* locationRestriction() const { return locationRestriction_; }
    void setLocationRestriction(RestrictionByLocation* restriction);

    bool defeated() const { return defeated_; }
    void setDefeated(bool defeated);
    bool displaysNew() const { return isNew && !defeated_ && !isRestricted(); }

    /// The seconds of cooldown left before the next fight.
    int wait() const { return wait_.seconds(); }
    void setWait(int seconds);
    /// Null unless the cooldown runs.
    TimerVO* waitTimer() const { return wait_.timer(); }
    bool waitSkipable() const { return config_.waitSkipable; }
    int waitTotal() const { return config_.waitTotal; }

    /// All of `teams`, in ascending order of their keys.
    TeamList allTeams() const;

    /// A snapshot with countdowns of its own.
    virtual Ref<CombatLocationVO> clone() const = 0;

    /// The teams that may be met: a stage's by star, those of a dungeon or boss singly by position.
    std::map<int, TeamList> teams;
    /// The player has not seen it yet.
    bool isNew = false;
    /// The player has asked for a rematch.
    bool replay = false;
    /// Fires whenever the wait is set, also by the end of its countdown.
    Signal<CombatLocationVO&> onWaitChange;

protected:
    /// A location of the class `Kind` with this one's configuration and state.
    template <class Kind, class... Arguments>
    Ref<Kind> cloneAs(const Arguments&... arguments) const {
        auto target = make<Kind>(*continent(), id(), config_, arguments...);
        copyState(*target);
        return target;
    }

private:
    std::string kindLetter() const { return kind().substr(0, 1); }
    bool isRestricted() const;
    void endWait() { setWait(0); }
    void copyState(CombatLocationVO& target) const;

    CombatLocationConfig config_;
    Ref<RestrictionByLocation> locationRestriction_;
    bool defeated_ = false;
    Wait wait_;
};

}  // namespace kernel
