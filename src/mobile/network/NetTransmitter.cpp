/*
 * Tells listeners whether there is a network, and shows an icon or a dialog when something is
 * waiting for it. Readings come from the native network info or, if that lists no interfaces, from
 * a probe download, and both end in transmit(). Callers name what they wait for with
 * addInteraction() and removeInteraction(). One that lasts four seconds brings up the icon;
 * without a network, timers bring first the icon and then the dialog. addDialog() pauses the
 * services queue, and removeDialog() resumes it unless the icon is hidden.
 */
#include "mobile/network/NetTransmitter.h"

#include "kernel/resources/ResourceManager.h"
#include "kernel/utils/DeviceBack.h"
#include "kernel/utils/Net.h"
#include "mobile/DynamicConfigProvider.h"
#include "mobile/downloading/packs.h"
#include "mobile/network/NetStatusIcon.h"
#include "platform/native/Dialogs.h"
#include "platform/native/system.h"
#include "platform/runtime/LoadQueue.h"

namespace mobile {
namespace {

constexpr double LONG_INTERACTION_DURATION = 4000;
constexpr double MISSING_NET_DIALOG_DURATION = 9000;

native::NetworkInfo& networkInfo() {
    return *native::services().networkInfo;
}

}  // namespace

NetTransmitter::NetTransmitter() : icon_(make<NetStatusIcon>()) {
    networkInfo().init(DynamicConfigProvider::getInstance().appId());
}

void NetTransmitter::initialize(display::Container& uiRoot) {
    if (uiRoot_) throw std::logic_error("You can't initialize a NetTransmitter twice!");
    uiRoot_ = uiRoot;
    networkInfo().onChange.add(bind(this, &NetTransmitter::readNetworkInfo));
    if (native::services().dialogs->isSupported()) buildDialog();
    // The timer may have run out before there was a dialog to show. One that is still pending will
    // show it by itself.
    if (!hasNet_ && !interactions_.empty() && !dialogTimeout_.pending()) addDialog();
    status();
}

void NetTransmitter::buildDialog() {
    dialog_ = make<native::Alert>();
    dialog_->title = kernel::localized("generic", "netPopupTitle");
    dialog_->message = kernel::localized("generic", "netNeeded");
    dialog_->options = {{kernel::localized("generic", "buttonLabelRetry")}};
    dialog_->cancelable = false;
    dialog_->onClosed.add(bind(this, &NetTransmitter::onDialogClosed));
}

void NetTransmitter::status() {
    if (networkInfo().isSupported() && !networkInfo().interfaces().empty()) return readNetworkInfo();
    hasWlan_ = false;
    // Counts as offline until the probe has answered.
    transmit(false);
    testConnection();
}

void NetTransmitter::readNetworkInfo() {
    // Set before transmit(), which passes it on to the listeners.
    hasWlan_ = !networkInfo().isWwan();
    transmit(networkInfo().isReachable());
}

void NetTransmitter::transmit(bool hasNet) {
    // Listeners hear each reading, but the timers and the dialog react only to a change.
    const bool changed = std::exchange(hasNet_, hasNet) != hasNet;
    onStatus.execute(hasNet_, hasWlan_);
    if (!changed) return;
    if (hasNet_) {
        removeDialog();
    } else if (!interactions_.empty()) {
        startMissingNetTimers();
    }
}

void NetTransmitter::testConnection() {
    // Drops a scheduled retry and the probe before, so that a new test does not run beside an old
    // one.
    probeRetries_.cancel();
    if (probe_) probe_->cancel();
    probe_ = make<runtime::Load>(
        runtime::HttpRequest{.url = DynamicConfigProvider::getInstance().contentUrl("assetsPackage.txt")});
    // An empty file completes without any progress, and proves the network just as well.
    probe_->onProgress = probe_->onComplete = bind(this, &NetTransmitter::onProbeAnswered);
    probe_->onFail = bind(this, &NetTransmitter::onProbeFailed);
    probe_->start();
}

void NetTransmitter::onProbeAnswered(runtime::Load& probe) {
    // The first progress is proof enough, so the rest of the file is not fetched.
    probe.cancel();
    probeRetries_.succeeded();
    transmit(true);
}

void NetTransmitter::onProbeFailed() {
    probeRetries_.scheduleAgain(bind(this, &NetTransmitter::testConnection));
    transmit(false);
}

void NetTransmitter::addInteraction(const std::string& key) {
    // Adding a key again does not restart its four seconds.
    if (interactions_.contains(key)) return;
    interactions_[key] = runtime::setTimeout(bind(this, [this, key] { markSlow(key); }), LONG_INTERACTION_DURATION);
    if (!hasNet_) startMissingNetTimers();
}

void NetTransmitter::removeInteraction(const std::string& key) {
    // The key may be in both collections, since markSlow() leaves it in interactions_. The icon
    // goes only with the last slow key.
    if (const auto interaction = interactions_.extract(key)) interaction.mapped().cancel();
    if (badInteractions_.erase(key) > 0 && badInteractions_.empty()) stopBadInteraction();
}

void NetTransmitter::markSlow(const std::string& key) {
    badInteractions_.insert(key);
    // Only the first slow key starts the icon; later ones find it started.
    if (badInteractions_.size() == 1) startBadInteraction();
}

void NetTransmitter::startMissingNetTimers() {
    // Both timers start together, so a further interaction does not put off the dialog that is
    // already due.
    if (dialogTimeout_.pending()) return;
    dialogTimeout_ = runtime::setTimeout(bind(this, &NetTransmitter::addDialog), MISSING_NET_DIALOG_DURATION);
    iconTimeout_ = runtime::setTimeout(bind(this, &NetTransmitter::startBadInteraction), LONG_INTERACTION_DURATION);
}

void NetTransmitter::cancelMissingNetTimers() {
    dialogTimeout_.cancel();
    iconTimeout_.cancel();
}

void NetTransmitter::startBadInteraction() {
    iconTimeout_.cancel();
    // The icon stays away while the dialog is up; removeDialog() brings it back if it is still
    // needed.
    if (uiRoot_ && !dialogOnStage_) icon_->fadeIn(*uiRoot_);
}

void NetTransmitter::stopBadInteraction() {
    iconTimeout_.cancel();
    icon_->fadeOut();
}

void NetTransmitter::addDialog() {
    cancelMissingNetTimers();
    // Comes before the check below, so requests stop even where dialogs are not supported.
    kernel::Net::servicesQueue().setAutoLoad(false);
    kernel::Net::servicesQueue().pause();
    stopBadInteraction();
    if (hidden() || !dialog_ || dialogOnStage_) return;
    dialogOnStage_ = true;
    kernel::DeviceBack::addBlocker(*uiRoot_);
    native::services().dialogs->show(*dialog_);
}

void NetTransmitter::removeDialog() {
    cancelMissingNetTimers();
    if (!hidden()) {
        onRetry.execute();
        kernel::Net::servicesQueue().setAutoLoad(true);
        kernel::Net::servicesQueue().resume();
    }
    // Cleared before the icon is decided on below, because startBadInteraction() shows nothing
    // while the flag is set.
    if (std::exchange(dialogOnStage_, false)) {
        native::services().dialogs->dismiss(*dialog_);
        kernel::DeviceBack::removeBlocker(*uiRoot_);
    }
    // Interactions that are still slow get their icon back.
    badInteractions_.empty() ? stopBadInteraction() : startBadInteraction();
}

void NetTransmitter::onDialogClosed(int option) {
    // Only a pressed button counts as a retry; a dialog closed without an option changes nothing
    // here.
    if (option != native::Alert::NO_OPTION) removeDialog();
}

// The icon's visibility is itself the flag. Fading changes only the opacity, so a faded icon does
// not count as hidden.
bool NetTransmitter::hidden() const {
    return !icon_->visible();
}

void NetTransmitter::setHidden(bool hidden) {
    icon_->setVisible(!hidden);
    if (hidden) removeDialog();
}

bool NetTransmitter::hasCSV(const std::string& id) const {
    return packs::installedList(id).exists();
}

void NetTransmitter::setBackground(bool background) {
    networkInfo().setPolling(!background);
}

}  // namespace mobile
