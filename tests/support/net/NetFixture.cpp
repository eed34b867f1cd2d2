/*
 * Runs the complete net module against a local dev server while the test stands in for its
 * neighbours. The constructor installs the content and builds the module; `startUp` signs in and
 * opens the start-up phase, and `startUpCompletely` adds the finished download and waits until the
 * phase reports that it is done.
 */
#include "support/net/NetFixture.h"

#include <filesystem>

#include "kernel/messages/KernelNotifications.h"
#include "kernel/phases/PhaseCommands.h"
#include "kernel/trellisk.h"
#include "kernel/utils/Net.h"
#include "kernel/vo/common/StartupVO.h"
#include "net/model/user/UserProxy.h"
#include "support/folders.h"
#include "support/kernel/assetService.h"

namespace support {
namespace {

using kernel::KernelNotifications;

class CloseStartupPhase final : public kernel::DisposePhaseCommand {};

class OpenStartupPhase final : public kernel::BuildPhaseCommand<CloseStartupPhase, kernel::StartupVO*> {
protected:
    kernel::NoteVO createExecutionNote(kernel::StartupVO* startup) override {
        return kernel::NoteVO::kernel(KernelNotifications::PHASE_STARTUP, startup);
    }
};

}  // namespace

NetFixture::NetFixture() {
    namespace fs = std::filesystem;
    fs::copy(buildFolder() + "/content/all", tempFolder() / "package",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    startAssetService();
    // The monitor is installed before the module is made, so it is in place from the module's
    // construction on.
    kernel::Net::setTransmitterInstance(trellisk::ACCESS, monitor.get());
    net = make<net::NetModule>(server.apiUrl(), "quorbits");
}

// The body runs before the members are destroyed, so the server still stands while the net module
// and the recorder are disposed.
NetFixture::~NetFixture() {
    net->dispose();
    messages->dispose();
}

void NetFixture::startUp(const std::string& affiliate) {
    server.signInClient(*this);
    const auto startup = make<kernel::StartupVO>(
        nullptr, kernel::StartParameters{.affiliate = affiliate, .apiUrl = server.apiUrl(), .environment = "quorbits"},
        nullptr, nullptr);
    messages->run<OpenStartupPhase>(startup.get());
}

void NetFixture::finishDownload() {
    messages->sendKernel(KernelNotifications::DOWN_LOAD_STATE, -1);
}

void NetFixture::startUpCompletely(const std::string& affiliate) {
    // Watched before the phase opens, so that a PHASE_DONE sent early in the start-up is counted
    // too.
    messages->watch(KernelNotifications::PHASE_DONE);
    startUp(affiliate);
    if (!runUntil([this] { return proxy<net::UserProxy>().bootstrap != nullptr; }))
        throw std::runtime_error("The player's state did not arrive");
    finishDownload();
    if (!runUntil([this] { return messages->count(KernelNotifications::PHASE_DONE) > 0; }))
        throw std::runtime_error("The net module did not complete its start-up");
}

}  // namespace support
