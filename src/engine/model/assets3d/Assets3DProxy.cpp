#include "engine/model/assets3d/Assets3DProxy.h"

#include <stdexcept>

#include "engine/utils/Asset3D.h"
#include "engine/utils/Asset3DManager.h"
#include "kernel/log/DebugUtils.h"
#include "kernel/messages/KernelNotifications.h"
#include "platform/scene3d/graph/Node.h"

namespace engine {

using kernel::KernelNotifications;

void Assets3DProxy::onRegister() {
    kernel::DebugUtils::addTimeLogRegister(this);
}

AssetOptions Assets3DProxy::generateParserOptions(const std::string&) {
    throw std::logic_error("override me!");
}

bool Assets3DProxy::addToLoad(const std::string& url) {
    requested_.push_back(url);
    // Looking a cached scene up makes it the one used last, so that what this load brings in cannot push it out of
    // the cache before it is shown: a reserve monster, say, which is looked up only when it is swapped in.
    const bool missing = !Asset3D::manager().getScene(url);
    if (missing) {
        const AssetOptions options = generateParserOptions(url);
        Asset3D::enqueueWithName(url, url, &options);
    }
    ready_ = false;
    return missing;
}

void Assets3DProxy::loadQueue() {
    lastProgress_ = 0;
    Asset3D::manager().loadQueue(bind(this, &Assets3DProxy::onProgress));
}

void Assets3DProxy::onProgress(double progress) {
    sendKernel(KernelNotifications::COMBAT_PROGRESS, progress - lastProgress_);
    lastProgress_ = progress;
    if (progress != 1) return;
    ready_ = true;
    handleResourceComplete(requested_);
    sendKernel(KernelNotifications::COMBAT_ASSETS_LOADED);
    requested_.clear();
}

void Assets3DProxy::handleResourceComplete(const std::vector<std::string>& elements) {
    sendKernel(KernelNotifications::PRELOADED_3D_ASSET_AVAILABLE, elements);
}

bool Assets3DProxy::hasObjectByPath(const std::string& url) const {
    return Asset3D::manager().hasScene(url);
}

Ref<scene3d::Group> Assets3DProxy::copyOf(const scene3d::Group& scene) {
    return scene.clone();
}

Ref<scene3d::Group> Assets3DProxy::getObjectByPath(const std::string& url, bool clone) {
    scene3d::Group* scene = Asset3D::manager().getScene(url);
    if (!scene || !clone) return scene;
    const Ref<scene3d::Group> copy = copyOf(*scene);
    copy->userData().set("cloned", true);
    return copy;
}

}  // namespace engine
