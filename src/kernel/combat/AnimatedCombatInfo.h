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
    /// Calls back once every text asked for so far has played out, those still to come after their delay included;
    /// at once when none is due. A view that plays nothing has nothing to wait for.
    virtual void afterTheTexts(const Callback<>& then) { then(); }
};

/// Relays floating texts from the combat rules and the scene to their view. They wait while none is attached.
class AnimatedCombatInfo {
public:
    static AnimatedCombatInfo& instance();

    /// A request without `info` is dropped.
    void addInfo(std::optional<CombatInfoTypeE> info, const std::string& link, double delay = 0,
                 const std::vector<std::string>& params = {}, double specificDuration = numbers::NOT_SET);

    /// Calls back once the attached view has played out the texts due; at once without a view, since the texts that
    /// wait for one come only with the next fight.
    void afterTheTexts(const Callback<>& then);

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
