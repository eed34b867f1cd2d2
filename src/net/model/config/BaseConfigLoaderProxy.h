#pragma once

#include "net/model/config/ConfigLoader.h"
#include "platform/mvc/Proxy.h"

namespace kernel {
struct ContentRepair;
}

namespace net {

/// Base of the proxies that hand out configuration files. Each "load" operation completes once, possibly within the
/// call; each getter gives an absent element until its file has been loaded, and when the file is not installed.
///
/// A damaged file of a required loader has its pack fetched again, once, and is loaded again; one still damaged then,
/// or a missing one that the game cannot start without, logs the player out.
class BaseConfigLoaderProxy : public mvc::Proxy {
public:
    using Ids = ConfigLoader::Ids;

protected:
    static constexpr bool OPTIONAL = false;

    Ref<ConfigLoader> createLoader(const std::string& folder = {}, bool required = true);
    /// Loads a file that the game cannot do without: one that is not installed, too, logs the player out. The
    /// completion follows in either case.
    void loadIndispensable(ConfigLoader& loader, const std::string& id, const Callback<>& onComplete);
    /// A failure has been reported, so the player is logged out.
    bool failed() const { return failed_; }

private:
    void reportFailure(const std::string& path);
    void requestRepair(kernel::ContentRepair& repair);

    bool failed_ = false;
};

}  // namespace net
