#pragma once

#include <cstdint>

#include "kernel/RadioSignalVO.h"
#include "kernel/enums/PlayerEnums.h"
#include "platform/runtime/Xml.h"

namespace kernel {

/// One person of the game (the player, an opponent, a row of the leaderboard) with their level and experience.
///
/// Level, experience and rating come unsigned from the server and keep that type up to where they are shown or
/// compared; sums and differences of them are counted in 64 bits.
class PersonVO final : public RadioSignalVO {
public:
    /// `levelTable` is the configuration "userlevel".
    PersonVO(std::string id, std::string name, runtime::Xml levelTable, bool isUser = false);

    const std::string& id() const { return id_; }
    /// Whether this is the signed-in player.
    bool isUser() const { return isUser_; }
    const std::string& name() const { return name_; }
    void setName(std::string name);
    std::uint32_t level() const { return profile_.level; }
    void setLevel(std::uint32_t level) { change(profile_.level, level); }
    /// The experience collected inside the current level.
    std::uint32_t xp() const { return profile_.xp; }
    void setXp(std::uint32_t xp) { change(profile_.xp, xp); }
    UserSideE side() const { return profile_.side; }
    void setSide(UserSideE side) { change(profile_.side, side); }
    const std::string& avatarId() const { return profile_.avatarId; }
    void setAvatarId(const std::string& id) { change(profile_.avatarId, id); }
    std::uint32_t rating() const { return profile_.rating; }
    void setRating(std::uint32_t rating) { change(profile_.rating, rating); }
    const std::string& profilePicUrl() const { return profile_.profilePicUrl; }
    void setProfilePicUrl(const std::string& url) { change(profile_.profilePicUrl, url); }

    int maxLevel() const { return maxLevel_; }
    /// The length of the current level's bar.
    int maxXP() const { return calculateMaxXP(level()); }
    /// For a level that the table lacks, the longest bar.
    int calculateMaxXP(std::int64_t level) const;
    /// The experience still to collect to reach `targetLevel`.
    std::int64_t calculateNeededXP(std::int64_t targetLevel) const;
    /// `xp` plus the bars of every level up to and including the current one; the leaderboard shows it.
    std::int64_t absoluteXp() const;
    /// By how much `other` is ahead; negative when this person is.
    std::int64_t calculateXpDiff(const PersonVO& other) const;

    /// A snapshot, without the last location.
    Ref<PersonVO> clone() const;

    /// Where the world map starts, as in "s_1_1_1".
    std::string lastLocation;

private:
    struct Profile {
        std::uint32_t level = 0;
        std::uint32_t xp = 0;
        std::uint32_t rating = 0;
        UserSideE side = UserSideE::UNDECIDED;
        std::string avatarId;
        std::string profilePicUrl;
    };

    std::int64_t sumOfBars(std::int64_t firstLevel, std::int64_t lastLevel) const;

    std::string id_;
    std::string name_;
    runtime::Xml levelTable_;
    bool isUser_;
    int maxLevel_;
    Profile profile_;
};

}  // namespace kernel
