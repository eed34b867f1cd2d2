/*
 * Gives kernel tests their English texts, and frame ticks for timers that would otherwise stand
 * still.
 */
#include "support/kernel/KernelFixture.h"

#include "kernel/resources/ResourceManager.h"
#include "platform/display/FrameScheduler.h"
#include "platform/display/Stage.h"
#include "platform/runtime/EventLoop.h"

namespace support {

void KernelFixture::addTexts(const std::string& bundleId, const std::string& properties) {
    constexpr auto ENGLISH = "en_US";
    auto& resources = kernel::ResourceManager::getInstance();
    // A list of locales that is already set stays; the chain is replaced on each call.
    if (resources.locales().empty()) resources.setLocales({ENGLISH});
    resources.setLocaleChain({ENGLISH});
    resources.addBundle(*make<kernel::ResourceBundle>(ENGLISH, bundleId, properties));
}

void KernelFixture::driveFrameScheduler() {
    runtime::events().frame.add(unowned([](double seconds) {
        // Asked at each frame, not once, so a stage that comes later takes over without a second
        // advance.
        if (!display::Stage::current()) display::FrameScheduler::instance().advance(seconds);
    }));
}

}  // namespace support
