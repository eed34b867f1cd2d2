#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kernel/enums/CombatEnums.h"
#include "platform/core/core.h"

namespace kernel {

/// The view that shows a fight's floating texts.
class IAnimatedCombatInfoComponent : public virtual Object {
public:
    /// `link` is the slot of the monster over which the text floats ("player_0" or "player_1"), or empty for the
    /// middle of the screen. `delay` is in seconds, `params` are the arguments of the text, and `specificDuration` is
    /// in milliseconds, or NaN for the view's own.
    virtual void addInfo(CombatInfoTypeE info, const std::string& link, double delay,
                         const std::vector<std::string>& params, double specificDuration) = 0;
};

/// Relays floating texts from the combat rules and the scene to their view. They wait while none is attached.
class AnimatedCombatInfo {
public:
    static AnimatedCombatInfo& instance();

    /// A request without `info` is dropped.
    void addInfo(std::optional<CombatInfoTypeE> info, const std::string& link, double delay = 0,
                 const std::vector<std::string>& params = {}, double specificDuration = numbers::NOT_SET);

    void addComponent(IAnimatedCombatInfoComponent* component);
    void killComponent() { component_.reset(); }

private:
    struct Request {
        CombatInfoTypeE info;
        std::string link;
        double delay;
        std::vector<std::string> params;
        double specificDuration;
    };

    Weak<IAnimatedCombatInfoComponent> component_;
    std::vector<Request> waiting_;
};

}  // namespace kernel
