#include "kernel/vo/common/TitleVO.h"

#include "kernel/resources/ResourceManager.h"

namespace kernel {

std::string TitleVO::title() const {
    return lookUp("title");
}

std::string TitleVO::lookUp(const std::string& kind) const {
    const std::string id = resourceId();
    const std::string key = id.empty() ? kind : kind + "_" + id;
    const std::string bundle = bundleName();
    const ResourceManager& texts = ResourceManager::getInstance();
    if (!texts.hasProperty(bundle, key)) return {};
    return text::replaceAll(texts.getString(bundle, key, resourceData()), "<br>", "\n");
}

std::string TitleDescriptionVO::description() const {
    return lookUp("description");
}

}  // namespace kernel
