#pragma once

#include <memory>
#include <string>

#include "domain/fwd.h"
#include "kernel/vo/fwd.h"
#include "net/model/base/BaseVoProxy.h"

namespace runtime {
class Xml;
}

namespace net {

class UserConfigLoaderProxy;

/// Holds the signed-in player for the whole run, with the daily bonus and its reminder, and announces every change of
/// the player as `RESPONSE_USER`.
class UserProxy final : public BaseVoProxy<kernel::UserVO> {
public:
    /// The local hour at which the daily bonus reminder is placed.
    static constexpr int BONUS_NOTIFICATION_HOUR = 9;
    static constexpr auto BONUS_CATEGORY = "bonus";

    UserProxy(std::string environment, std::string affiliate);

    kernel::UserVO* userVO() const { return vo(); }
    const std::string& affiliate() const { return affiliate_; }
    /// Null until the first `updateBonus`, then the same for the rest of the run.
    kernel::DailyBonusVO* bonus() const { return bonus_; }
    UserConfigLoaderProxy& config() const;

    /// A level and experience from the server.
    void updateProgress(std::uint32_t level, std::uint32_t xp);
    void updateRating(std::uint32_t rating);
    void updateBonus(const domain::DailyBonus& bonus);

    /// The seconds from now until the first moment, `delay` seconds or later from now, at `hour` o'clock local time.
    static int getDelayToNextHourOfDay(int delay, int hour);

    /// Kept while the start-up evaluates it.
    /// The bootstrap reply (a `domain::BootstrapResponse`) until the start-up has evaluated it.
    Ref<const domain::DecodedMessage> bootstrap;
    /// The kept bootstrap reply; null before it has come and after its evaluation.
    const domain::BootstrapResponse* bootstrapReply() const;

private:
    static constexpr int DAY_SECONDS = 86400;

    void onRegister() override;
    void onRemove() override;
    void onVoInitialized() override;

    void createBonus(const runtime::Xml& config);
    void onNextBonusDay();
    void scheduleBonusReminder(int delay);
    std::string progressTexture() const;

    std::string environment_;
    std::string affiliate_;
    Ref<kernel::DailyBonusVO> bonus_;
};

}  // namespace net
