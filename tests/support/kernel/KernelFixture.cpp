#include "support/kernel/KernelFixture.h"

#include "kernel/resources/ResourceManager.h"

namespace support {

void KernelFixture::addTexts(const std::string& bundleId, const std::string& properties) {
    constexpr auto ENGLISH = "en_US";
    auto& resources = kernel::ResourceManager::getInstance();
    if (resources.locales().empty()) resources.setLocales({ENGLISH});
    resources.setLocaleChain({ENGLISH});
    resources.addBundle(*make<kernel::ResourceBundle>(ENGLISH, bundleId, properties));
}

}  // namespace support
