#pragma once

#include "kernel/RadioSignalVO.h"
#include "kernel/enums/PlayerEnums.h"
#include "platform/runtime/Xml.h"

namespace kernel {

/// One person of the game (the player, an opponent, a row of the leaderboard) with their level and experience.
class PersonVO final : public RadioSignalVO {
public:
    /// `levelTable` is the configuration "userlevel".
    PersonVO(std::string id, std::string name, runtime::Xml levelTable, bool isUser = false);

    const std::string& id() const { return id_; }
    /// Whether this is the signed-in player.
    bool isUser() const { return isUser_; }
    const std::string& name() const { return name_; }
    void setName(std::string name);
    int level() const { return profile_.level; }
    void setLevel(int level) { change(profile_.level, level); }
    /// The experience collected inside the current level.
    int xp() const { return profile_.xp; }
    void setXp(int xp) { change(profile_.xp, xp); }
    UserSideE side() const { return profile_.side; }
    void setSide(UserSideE side) { change(profile_.side, side); }
    const std::string& avatarId() const { return profile_.avatarId; }
    void setAvatarId(const std::string& id) { change(profile_.avatarId, id); }
    int rating() const { return profile_.rating; }
    void setRating(int rating) { change(profile_.rating, rating); }
    const std::string& profilePicUrl() const { return profile_.profilePicUrl; }
    void setProfilePicUrl(const std::string& url) { change(profile_.profilePicUrl, url); }

    int maxLevel() const { return maxLevel_; }
    /// The length of the current level's bar.
    int maxXP() const { return calculateMaxXP(level()); }
    /// For a level that the table lacks, the longest bar.
    int calculateMaxXP(int level) const;
    /// The experience still to collect to reach `targetLevel`.
    int calculateNeededXP(int targetLevel) const;
    /// `xp` plus the bars of all levels up to and including the current one.
    int absoluteXp() const;
    /// By how much `other` is ahead; negative when this person is.
    int calculateXpDiff(const PersonVO& other) const;

    /// A snapshot, without the last location.
    Ref<PersonVO> clone() const;

    /// Where the world map starts, as in "s_1_1_1".
    std::string lastLocation;

private:
    struct Profile {
        int level = 0;
        int xp = 0;
        int rating = 0;
        UserSideE side = UserSideE::UNDECIDED;
        std::string avatarId;
        std::string profilePicUrl;
    };

    int sumOfBars(int firstLevel, int lastLevel) const;

    std::string id_;
    std::string name_;
    runtime::Xml levelTable_;
    bool isUser_;
    int maxLevel_;
    Profile profile_;
};

}  // namespace kernel
