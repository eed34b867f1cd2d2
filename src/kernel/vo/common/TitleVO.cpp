#include "kernel/vo/common/TitleVO.h"

#include "kernel/resources/ResourceManager.h"

namespace kernel {

std::string TitleVO::title() const {
    return lookUp("title");
}

std::string TitleVO::lookUp(const std::string& kind) const {
    const std::string id = resourceId();
    const std::string key = id.empty() ? kind : kind + "_" + id;
    if (!ResourceManager::getInstance().hasProperty(bundleName(), key)) return {};
    return text::replaceAll(localized(bundleName(), key, resourceData()), "<br>", "\n");
}

std::string TitleDescriptionVO::description() const {
    return lookUp("description");
}

}  // namespace kernel
