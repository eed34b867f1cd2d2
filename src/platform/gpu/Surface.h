#pragma once

#include <string>
#include <vector>

#include "platform/core/core.h"

namespace gpu {

class Context;

/// The application's one source of GPU contexts. They draw into the runtime's window.
class Surface final : public virtual Object {
public:
    static constexpr auto BASELINE_EXTENDED = "baselineExtended";
    static constexpr auto BASELINE = "baseline";
    static constexpr auto BASELINE_CONSTRAINED = "baselineConstrained";

    static Surface& instance();

    /// Raises `onContextCreated` or `onError` in a later turn. Every profile needs OpenGL ES 3; a name that is no
    /// profile throws.
    void requestContext(const std::string& profile);
    /// Null until one has been created, and after it has been disposed or lost.
    Context* context() const { return context_; }

    /// Does what a driver's reset does: every resource is lost, and a new context arrives in a later turn.
    void loseContext();
    /// Makes requests for these profiles fail, as they would on a weaker device.
    void setUnsupportedProfiles(std::vector<std::string> profiles) { unsupported_ = std::move(profiles); }

    Event<> onContextCreated;
    Event<std::string> onError;

private:
    void createContext();
    void onContextDisposed(bool recreate);

    std::string profile_;
    std::vector<std::string> unsupported_;
    Ref<Context> context_;
};

}  // namespace gpu
