#pragma once

#include "kernel/time/Wait.h"
#include "kernel/vo/world/LocationVO.h"

namespace kernel {

/// A place where the player harvests a resource, which then takes a while to refill.
class SpotVO final : public LocationVO, public virtual IRestrictionHolder {
public:
    static constexpr auto KIND = "spot";

    SpotVO(ContinentVO& continent, std::string id, IRestriction* restriction = nullptr);

    IRestriction* restriction() const override { return restriction_; }

    /// Empty until the server has reported one.
    const std::string& resource() const { return resource_; }
    /// An empty text keeps the previous resource.
    void setResource(const std::string& resource);
    int amount() const { return amount_; }
    void setAmount(int amount);

    /// The seconds until it has refilled.
    int wait() const { return wait_.seconds(); }
    void setWait(int seconds);
    /// Null unless it is refilling.
    TimerVO* waitTimer() const { return wait_.timer(); }

    std::string kind() const override { return KIND; }
    bool locked() const override;
    bool visible() const override { return !resource_.empty(); }
    std::string iconId() const override { return "spot_" + text::split(resource_, "_").back(); }
    std::string atlas() const override { return "map/resources"; }
    std::string resourceId() const override { return {}; }

    /// Fires whenever the wait is set, also by the end of its countdown.
    Signal<SpotVO&> onWaitChanged;

private:
    void endWait() { setWait(0); }

    Ref<IRestriction> restriction_;
    std::string resource_;
    int amount_ = 0;
    Wait wait_;
    WaitNotification notification_;
};

}  // namespace kernel
