#pragma once

#include "kernel/enums/PlayerEnums.h"
#include "kernel/vo/common/TitleVO.h"
#include "kernel/vo/fwd.h"

// The entries of the player's inbox.

namespace kernel {

/// A past fight against another player.
class CombatMessageVO final : public virtual IDestructible {
public:
    static constexpr std::uint32_t UNKNOWN_AGE = 0xFFFFFFFF;

    struct Fight {
        MessageTypeE messageType;
        bool won = false;
        Ref<PvpOpponentVO> opponent;
        int opponentDeltaRating = 0;
        std::string opponentLeagueId;
        Ref<PersonVO> own;
        int ownDeltaRating = 0;
        std::string ownLeagueId;
        /// "offense" or "defense".
        std::string ownTeamType;
        MonsterList ownMonster;
        Ref<PvpConfigVO> pvpConfig;
    };

    explicit CombatMessageVO(Fight fight) : fight_(std::move(fight)) {}

    const Fight& fight() const { return fight_; }

    /// The seconds since the fight, which count up by themselves once they have been set.
    std::uint32_t age() const;
    void setAge(int seconds);

    void destructor() override;

private:
    Fight fight_;
    Ref<TimerVO> ageTimer_;
};

class NewsMessageVO final : public TitleDescriptionVO {
public:
    NewsMessageVO(std::string id, std::string presentation)
        : id_(std::move(id)), presentation_(std::move(presentation)) {}

    const std::string& id() const { return id_; }
    /// The picture.
    const std::string& presentation() const { return presentation_; }

    std::string bundleName() const override { return "news"; }
    std::string resourceId() const override { return id_; }

private:
    std::string id_;
    std::string presentation_;
};

}  // namespace kernel
