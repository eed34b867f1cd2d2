/*
 * Builds a text key from the kind and the record's id, then fetches the text from the record's
 * bundle. Subclasses steer this through the virtual resource methods.
 */
#include "kernel/vo/common/TitleVO.h"

#include "kernel/resources/ResourceManager.h"

namespace kernel {

std::string TitleVO::title() const {
    return lookUp("title");
}

std::string TitleVO::lookUp(const std::string& kind) const {
    const std::string id = resourceId();
    // The kind "title" with the id "7" gives "title_7".
    const std::string key = id.empty() ? kind : kind + "_" + id;
    const std::string bundle = bundleName();
    const ResourceManager& texts = ResourceManager::getInstance();
    const std::vector<double> counts = resourceCounts();
    // Only a text without counts is checked for presence first; a counted one goes straight to
    // getCountedString().
    if (counts.empty() && !texts.hasProperty(bundle, key)) return {};
    const std::string found = counts.empty() ? texts.getString(bundle, key, resourceData())
                                             : texts.getCountedString(bundle, key, counts, resourceData());
    // The bundles' break tags become real newlines.
    return text::replaceAll(found, "<br>", "\n");
}

std::string TitleDescriptionVO::description() const {
    return lookUp("description");
}

}  // namespace kernel
