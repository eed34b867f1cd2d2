#pragma once

#include <string>
#include <vector>

#include "engine/utils/Texture3D.h"
#include "platform/mvc/Proxy.h"

namespace scene3d {
class Group;
}

namespace engine {

/// Loads the 3D files of a fight through the one shared queue, reports the progress on the kernel scope and hands
/// out the cached scenes, also as copies.
class Assets3DProxy : public mvc::Proxy {
public:
    /// Queues a scene that is not cached yet, and makes a cached one the one used last. Returns whether none was
    /// cached; the proxy is not ready until its next run.
    bool addToLoad(const std::string& url);
    /// Runs the shared queue, with everything that anybody queued so far.
    void loadQueue();
    bool assetsReady() const { return ready_; }
    virtual bool hasObjectByPath(const std::string& url) const;
    /// The cached scene itself or, with `clone`, a copy marked "cloned".
    Ref<scene3d::Group> getObjectByPath(const std::string& url, bool clone = false);

protected:
    void onRegister() override;
    virtual AssetOptions generateParserOptions(const std::string& url);
    /// Prepares what has been loaded; the base announces the paths.
    virtual void handleResourceComplete(const std::vector<std::string>& elements);
    /// A copy whose controllers each decide for themselves what the copy gets.
    static Ref<scene3d::Group> copyOf(const scene3d::Group& scene);

private:
    void onProgress(double progress);

    bool ready_ = true;
    std::vector<std::string> requested_;
    double lastProgress_ = 0;
};

}  // namespace engine
