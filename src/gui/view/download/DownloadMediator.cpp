/*
 * Decides which packs are needed, has the manager list and fetch them, and feeds the splash and
 * the download screen. A request runs from startRequest through onEnlistComplete and
 * prepareDownload to onNetStatus, which starts the jobs once the network allows it; the view's
 * onComplete then leads to completeRequest. Repairs use the same listing and batch steps, told
 * apart by repairing_, and begin only when the state is IDLE. Jobs that are planned but not
 * started wait in availableLoad_, which late splash and network answers check before acting.
 */
#include "gui/view/download/DownloadMediator.h"

#include "assets/Asset.h"
#include "assets/IAssetProvider.h"
#include "gui/GUINotifications.h"
#include "kernel/analysis/Dudiz.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/messages/appMessages.h"
#include "kernel/resources/ResourceBundleLoader.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/utils/Net.h"
#include "kernel/utils/Push.h"
#include "kernel/vo/common/DialogRecords.h"
#include "kernel/vo/user/UserVO.h"
#include "kernel/vo/world/ContinentMapVO.h"
#include "kernel/vo/world/WorldVO.h"
#include "platform/runtime/KeyValueStore.h"

namespace gui {

using assets::Asset;
using kernel::KernelNotifications;

namespace {

constexpr auto BOOTSTRAP_PACK = "bootstrap";
constexpr auto CORE_PACK = "core";
constexpr auto CONTINENT_PACK_PREFIX = "continent_";
constexpr auto SPLASH_ATLAS = "assets/{X}/splash";
/// A job whose path holds this only brings a pack up to date, which needs no WLAN.
constexpr auto UPDATE_JOB = "update";

const std::vector<std::string> FIRST_ASSETS{
    "assets/particles/rarity/blk.pex",
    "assets/particles/rarity/blu.pex",
    "assets/particles/rarity/gre.pex",
    "assets/particles/rarity/ora.pex",
    "assets/particles/rarity/prp.pex",
    "assets/particles/rarity/yel.pex",
    "assets/particles/element/air.pex",
    "assets/particles/element/earth.pex",
    "assets/particles/element/fire.pex",
    "assets/particles/element/neutral.pex",
    "assets/particles/element/water.pex",
    "assets/particles/resource/premium.pex",
    "assets/particles/resource/premium_harvest.pex",
    "assets/particles/resource/free.pex",
    "assets/particles/resource/free_harvest.pex",
    "assets/xml/animationConfig.xml",
};

/// The bundles after the bootstrap pack, stage by stage.
const std::vector<std::vector<std::string>> FIRST_BUNDLES{
    {"ui"},
    {"callouts"},
    {"functionalitems", "monsters/skills", "monsters/masteries", "monsters/talents", "monsters/items", "notifications"},
};

// Not part of the stages above: it is loaded once the core pack has arrived.
constexpr auto LANGUAGES_BUNDLE = "languages";

}  // namespace

void DownloadMediator::onRegister() {
    addKernelHandler(KernelNotifications::START_DOWN_LOAD, bind(this, &DownloadMediator::startRequest));
    addKernelHandler(KernelNotifications::BLOCK_NEXT_DOWN_LOAD, bind(this, &DownloadMediator::onBlock));
    addKernelHandler(KernelNotifications::REPAIR_CONTENT, bind(this, &DownloadMediator::onRepairContent));
    addKernelHandler(KernelNotifications::REQUEST_DOWN_LOAD_STATE,
                     bind(this, [this] { sendKernel(KernelNotifications::DOWN_LOAD_STATE, state_); }));
    addKernelHandler(KernelNotifications::RESPONSE_USER, bind(this, &DownloadMediator::onUser));
    addKernelHandler(KernelNotifications::RESPONSE_UNIVERSE, bind(this, &DownloadMediator::onUniverse));
    addKernelHandler(KernelNotifications::REDUCE_SPLASH, bind(this, [this](bool reduce) { view().setReduce(reduce); }));
    addKernelHandler(KernelNotifications::COMBAT_VISIBLE, bind(this, [this] { view().setReduce(true); }));
    addHandler(GUINotifications::SHOW_SPLASH_AFTER_COMBAT, bind(this, [this] { view().setReduce(false); }));
    // Decides whether prepareDownload must first bring up a splash, and whether a repair may feed
    // the one it finds.
    addHandler(GUINotifications::SPLASH_ADDED, bind(this, [this] { hasSplash_ = true; }));
    addHandler(GUINotifications::SPLASH_REMOVED, bind(this, [this] { hasSplash_ = false; }));
    view().onComplete.add(bind(this, &DownloadMediator::completeRequest));
}

// A request may be at any step when the mediator goes, so the listeners of listing, batch and
// network are all taken off.
void DownloadMediator::onRemove() {
    view().onComplete.remove(bind(this, &DownloadMediator::completeRequest));
    manager().onProgress.remove(bind(this, &DownloadMediator::onProgress));
    manager().onEnlistComplete.remove(bind(this, &DownloadMediator::onEnlistComplete));
    detachRows();
    if (auto* monitor = kernel::Net::transmitter())
        monitor->onStatus.remove(bind(this, &DownloadMediator::onNetStatus));
}

// Requests

void DownloadMediator::startRequest() {
    // Only the fact is noted, so several requests during a block lead to one start when onBlock
    // lifts it. Requests during a repair are gathered the same way until completeRepair.
    if (blocked_) {
        blockRequested_ = true;
        return;
    }
    if (repairing_) {
        requestAfterRepair_ = true;
        return;
    }
    // The two lists run in step: the ids and deltas at the front belong together and are taken
    // together. A pair still in use is kept until its request ends.
    if (hook_ < 0 && !hookIds_.empty()) {
        hook_ = hookIds_.front();
        hookDelta_ = hookDeltas_.front();
        hookIds_.erase(hookIds_.begin());
        hookDeltas_.erase(hookDeltas_.begin());
    }
    report("start download", 0);
    const auto keys = gatherKeys();
    if (keys.empty()) {
        manager().deleteRemovedFiles();
        report("download complete (not needed)", hookDelta_);
        hook_ = hookDelta_ = -1;
        // Listing and downloading each bring the splash one whole step. Both are skipped here,
        // hence 2; prepareDownload sends 1 when only the download falls away.
        sendKernel(KernelNotifications::HIDE_SPLASH, 2);
        // A request of the download popup that needs nothing ends here too.
        sendKernel(KernelNotifications::RELEASE_LOADER, LOADER_HOLDER);
        return;
    }
    // Gathers every key asked for so far, without duplicates, because a repair lists them all
    // again.
    for (const auto& key : keys) {
        if (!lists::contains(requestedKeys_, key)) requestedKeys_.push_back(key);
    }
    setState(LISTING);
    lastProgress_ = 0;
    // Attached before enlist is called, as the list may be complete before that call returns.
    manager().onProgress.add(bind(this, &DownloadMediator::onProgress));
    manager().onEnlistComplete.add(bind(this, &DownloadMediator::onEnlistComplete));
    manager().enlist(keys);
}

// Until the universe has answered, only the bootstrap pack can be asked for, and after it nothing.
// From then on it is the core pack, while still due, and the continents within reach.
std::vector<std::string> DownloadMediator::gatherKeys() const {
    if (!continentLevels_) {
        if (bootstrapAssets_) return {BOOTSTRAP_PACK};
        return {};
    }
    std::vector<std::string> keys;
    if (coreAssets_) keys.push_back(CORE_PACK);
    for (const auto& [id, level] : *continentLevels_) {
        // At user level 5, a continent of level 3 is included and one of level 8 is not; a
        // negative level excludes it for everyone.
        if (level >= 0 && level <= userLevel_) keys.push_back(CONTINENT_PACK_PREFIX + id);
    }
    return keys;
}

// Does nothing without a hook. With hook 10 and delta 3, the start is reported as 10 and the end
// as 13.
void DownloadMediator::report(const std::string& step, int offset) {
    if (hook_ < 0) return;
    kernel::Dudiz::hook().commit(kernel::Dudiz::AppStart{.id = hook_ + offset, .step = step, .completed = false});
}

// Progress

void DownloadMediator::onProgress(double fraction) {
    // The splash takes increments, so the difference is sent: fractions 0.25 and 0.6 become 0.25
    // and 0.35, and a full pass adds up to 1.
    sendKernel(KernelNotifications::HIDE_SPLASH, fraction - lastProgress_);
    lastProgress_ = fraction;
}

// Closes one pass of progress. Without the reset, a next pass starting at 0.1 after a full one
// would send 0.1 - 1 = -0.9.
void DownloadMediator::straightenProgress() {
    sendKernel(KernelNotifications::ROUND_SPLASH_PROGRESS);
    lastProgress_ = 0;
}

void DownloadMediator::onEnlistComplete(const std::vector<std::string>& jobs) {
    if (feedsSplash()) straightenProgress();
    // The listing's listeners go before the batch is prepared, since prepareDownload may attach
    // onProgress again for the download itself.
    manager().onProgress.remove(bind(this, &DownloadMediator::onProgress));
    manager().onEnlistComplete.remove(bind(this, &DownloadMediator::onEnlistComplete));
    prepareDownload(jobs);
}

// A batch

void DownloadMediator::prepareDownload(const std::vector<std::string>& jobs) {
    availableLoad_.reset();
    if (jobs.empty()) {
        // Read beforehand, because completeRequest ends the repair and clears the flag.
        const bool repair = repairing_;
        completeRequest();
        if (!repair) sendKernel(KernelNotifications::HIDE_SPLASH, 1);
        return;
    }
    availableLoad_ = jobs;
    // The jobs are already stored at this point, so onSplashAtlas can pick them up and call this
    // method again, which then goes past this branch.
    if (!hasSplash_) {
        Asset::atlasInterest(bind(this, &DownloadMediator::onSplashAtlas), {SPLASH_ATLAS});
        return;
    }
    setState(DOWNLOADING);
    view().list(jobs);
    send(GUINotifications::ADD_LOADER_SCREEN, &view());
    attachRows();
    if (feedsSplash()) manager().onProgress.add(bind(this, &DownloadMediator::onProgress));
    // One job without the update mark in its path is enough to make the whole batch subject to the
    // WLAN rule.
    const bool onlyUpdates = std::all_of(jobs.begin(), jobs.end(),
                                         [](const auto& job) { return job.find(UPDATE_JOB) != std::string::npos; });
    auto* monitor = kernel::Net::transmitter();
    if (onlyUpdates || !monitor) {
        // Passes the last known network state and claims WLAN, so a batch of updates is held back
        // only by having no network at all.
        onNetStatus(hasNet_, true);
        return;
    }
    if (!watchingNet_) {
        // From the first batch on, the network is followed for good.
        monitor->onStatus.add(bind(this, &DownloadMediator::onNetStatus));
        watchingNet_ = true;
    }
    // The answer comes through onStatus, so the listener has to be in place by now. It is
    // onNetStatus that starts the jobs.
    monitor->status();
}

void DownloadMediator::onSplashAtlas() {
    if (!availableLoad_) return;
    sendKernel(KernelNotifications::SHOW_SPLASH, kernel::SplashProgress{0, 1});
    sendKernel(KernelNotifications::RELEASE_LOADER, LOADER_HOLDER);
    sendKernel(KernelNotifications::DOWN_LOAD_STATE, state_);
    // Set by hand, because prepareDownload tests it right below and would otherwise ask for the
    // atlas again.
    hasSplash_ = true;
    // A copy: the batch forgets its waiting jobs first thing, which would leave a reference to them dangling.
    const std::vector<std::string> jobs = *availableLoad_;
    prepareDownload(jobs);
}

void DownloadMediator::onNetStatus(bool hasNet, bool hasWlan) {
    hasNet_ = hasNet;
    hasWlan_ = hasWlan;
    // Between downloads the network concerns nobody here.
    if (!availableLoad_ && view().isDownloading() == 0) {
        if (hasPopup_) sendKernel(KernelNotifications::HIDE_NET_STATUS_POPUP);
        hasPopup_ = false;
        return;
    }
    const auto* monitor = kernel::Net::transmitter();
    const bool consented = monitor && monitor->avoidWlan();
    // No network closes the way in every case. Network without WLAN closes it only while no
    // download runs and the player has not consented, so a batch already running goes on when WLAN
    // is lost.
    const bool closed = !hasNet || (!hasWlan && view().isDownloading() == 0 && !consented);
    if (closed) {
        const kernel::NetStatus status{hasNet, hasWlan};
        sendKernel(
            hasPopup_ ? KernelNotifications::UPDATE_NET_STATUS_POPUP : KernelNotifications::SHOW_NET_STATUS_POPUP,
            status);
        hasPopup_ = true;
        return;
    }
    hasPopup_ = false;
    sendKernel(KernelNotifications::HIDE_NET_STATUS_POPUP);
    if (!availableLoad_) return;
    // Taken out and cleared before the first start, so a further network status cannot start the
    // same jobs twice.
    const auto plan = std::move(*availableLoad_);
    availableLoad_.reset();
    manager().prepare(static_cast<int>(plan.size()), hasNet);
    for (const auto& job : plan) manager().start(job);
}

void DownloadMediator::attachRows() {
    auto& downloads = manager();
    auto& screen = view();
    downloads.onLoadStart.add(bind(&screen, &DownloadScreen::onLoadStart));
    downloads.onLoadProgress.add(bind(&screen, &DownloadScreen::onLoadProgress));
    downloads.onInstallProgress.add(bind(&screen, &DownloadScreen::onInstallProgress));
    downloads.onLoadComplete.add(bind(&screen, &DownloadScreen::onLoadComplete));
    downloads.onLoadFail.add(bind(&screen, &DownloadScreen::onLoadFail));
    downloads.onStorageFull.add(bind(this, &DownloadMediator::onStorageFull));
    // detachRows leaves this one callback attached, so a second batch would add it twice without
    // the test.
    if (!downloads.onLoadRetard.hasCallback(bind(&screen, &DownloadScreen::onLoadRetard))) {
        downloads.onLoadRetard.add(bind(&screen, &DownloadScreen::onLoadRetard));
    }
}

void DownloadMediator::detachRows() {
    auto& downloads = manager();
    auto& screen = view();
    downloads.onLoadStart.remove(bind(&screen, &DownloadScreen::onLoadStart));
    downloads.onLoadProgress.remove(bind(&screen, &DownloadScreen::onLoadProgress));
    downloads.onInstallProgress.remove(bind(&screen, &DownloadScreen::onInstallProgress));
    downloads.onLoadComplete.remove(bind(&screen, &DownloadScreen::onLoadComplete));
    downloads.onLoadFail.remove(bind(&screen, &DownloadScreen::onLoadFail));
    downloads.onStorageFull.remove(bind(this, &DownloadMediator::onStorageFull));
    // Not added by attachRows but by prepareDownload, when the batch feeds the splash.
    downloads.onProgress.remove(bind(this, &DownloadMediator::onProgress));
}

// The end of a request

void DownloadMediator::completeRequest() {
    // The order of these checks matters: running downloads are waited for, then full storage is
    // dealt with, even in a repair, and only then does a repair or an ordinary request end.
    if (view().isDownloading() > 0) return;
    if (!storageFull_.empty()) return showStorageFull();
    if (repairing_) return completeRepair();
    Asset::provider().flushCache();
    report("download complete", hookDelta_);
    hook_ = hookDelta_ = -1;
    straightenProgress();
    detachRows();
    if (bootstrapAssets_) {
        bootstrapAssets_ = false;
        // The state is not set to IDLE here but in onFirstContentLoaded, so repairs keep waiting
        // until the first bundles are in.
        loadFirstContent();
    } else {
        if (coreAssets_) {
            // Cleared so that later requests leave out the core pack and do not show the home
            // screen again.
            coreAssets_ = false;
            kernel::ResourceBundleLoader::instance().enqueAndLoad(LANGUAGES_BUNDLE);
            manager().deleteRemovedFiles();
            sendKernel(KernelNotifications::CHECK_CONTINENT_ON_SIDING);
            send(GUINotifications::SHOW_HOME_SCREEN);
        }
        send(GUINotifications::REMOVE_LOADER_SCREEN_AND_KEEP_ALIVE, &view());
        setState(IDLE);
    }
    // A request that showed no fresh splash has its holder released here.
    sendKernel(KernelNotifications::RELEASE_LOADER, LOADER_HOLDER);
    // Sent after the bootstrap pack as well, when the first bundles may still be loading.
    send(GUINotifications::DOWNLOAD_COMPLETE);
}

void DownloadMediator::onStorageFull(const std::string& job) {
    // A job may report full storage more than once but is retried once. The player hears of it in
    // completeRequest, when no download runs any more.
    if (!lists::contains(storageFull_, job)) storageFull_.push_back(job);
}

// The start cannot go on without its packs, so there the player may only try again, once room has been made; the
// batch then runs anew for what did not fit, and the splash's bar goes back to take it in. A later request ends as if
// its packs had failed.
void DownloadMediator::showStorageFull() {
    // Emptying the list also lets completeRequest, when it is the alert's action, get past its
    // storage check instead of showing the alert again.
    const std::vector<std::string> jobs = std::exchange(storageFull_, {});
    const bool starting = bootstrapAssets_ || coreAssets_;
    kernel::AlertVO alert{.title = kernel::localized("generic", "storageFullTitle"),
                          .message = kernel::localized("generic", "storageFullMessage")};
    if (starting) {
        // prepareDownload attaches the rows anew on a retry, so they must be off before it runs.
        detachRows();
        alert.actionLabel = kernel::localized("generic", "buttonLabelRetry");
        alert.action = bind(this, [this, jobs] { prepareDownload(jobs); });
    } else {
        alert.action = bind(this, &DownloadMediator::completeRequest);
    }
    sendKernel(KernelNotifications::SHOW_ALERT, alert);
}

void DownloadMediator::loadFirstContent() {
    for (const auto& path : FIRST_ASSETS) {
        // Paths the provider does not know are skipped. The path also serves as the asset's name.
        if (Asset::provider().hasKey(path)) Asset::enqueueWithName(path, path);
    }
    Asset::loadQueue();
    loadBundles(0);
}

// Each stage starts when the one before has loaded: stages 0, 1 and 2 load their bundles, and
// stage 3 equals the size and ends the chain.
void DownloadMediator::loadBundles(std::size_t stage) {
    if (stage == FIRST_BUNDLES.size()) {
        onFirstContentLoaded();
        return;
    }
    for (const auto& bundle : FIRST_BUNDLES[stage]) kernel::ResourceBundleLoader::enque(bundle);
    kernel::ResourceBundleLoader::instance().load(bind(this, [this, stage] { loadBundles(stage + 1); }));
}

void DownloadMediator::onFirstContentLoaded() {
    // Notifications count as wanted while the player has stored no choice.
    const bool notifications = runtime::KeyValueStore::open(SETTINGS_STORE).get(NOTIFICATIONS_KEY).boolean(true);
    if (auto* push = kernel::Push::notifications()) push->init(notifications);
    setState(IDLE);
}

// Going IDLE may start a waiting repair within this call, so state_ can already be LISTING when it
// returns.
void DownloadMediator::setState(int state) {
    state_ = state;
    sendKernel(KernelNotifications::DOWN_LOAD_STATE, state_);
    if (state_ == IDLE && !repairsWaiting_.empty()) startRepair();
}

// Repairs

// The downloader has forgotten the pack of the damaged file by now, so asking again for every pack of the run plans its
// whole archive, and nothing else that is intact. A repair waits for a request under way to end.
void DownloadMediator::onRepairContent(kernel::ContentRepair* repair) {
    // Tells the sender through its own record that the repair is taken. Only the callback is kept
    // for later.
    repair->accepted = true;
    repairsWaiting_.push_back(repair->onRepaired);
    if (state_ == IDLE && !repairing_) startRepair();
}

void DownloadMediator::startRepair() {
    repairing_ = true;
    // The start's splash has counted every step of the start, and would end early if the repair added to it; a fresh
    // splash, shown when none is up, is the repair's own.
    repairFeedsSplash_ = !hasSplash_;
    lastProgress_ = 0;
    // Repairs reported so far share one round. One that arrives during it lands in the emptied
    // list and gets the next round.
    repairsRunning_ = std::exchange(repairsWaiting_, {});
    setState(LISTING);
    // Unlike startRequest, this does not attach onProgress, so the listing of a repair sends the
    // splash no fractions.
    manager().onEnlistComplete.add(bind(this, &DownloadMediator::onEnlistComplete));
    manager().enlist(requestedKeys_);
}

void DownloadMediator::completeRepair() {
    Asset::provider().flushCache();
    if (repairFeedsSplash_) straightenProgress();
    detachRows();
    // During the start the screen stays until the core pack is in, as it does after the bootstrap pack.
    if (!coreAssets_) send(GUINotifications::REMOVE_LOADER_SCREEN_AND_KEEP_ALIVE, &view());
    repairing_ = false;
    // The flag and the running list are cleared before setState, because going IDLE may start the
    // next repair, which sets both again.
    const std::vector<Callback<>> repaired = std::exchange(repairsRunning_, {});
    setState(IDLE);
    for (const Callback<>& loadAgain : repaired) loadAgain();
    // If a next repair is already running, startRequest sets the flag again and the request waits
    // for that one too. Clearing it first keeps that note from being lost.
    if (std::exchange(requestAfterRepair_, false)) startRequest();
}

// What the rest of the game tells

void DownloadMediator::onBlock(bool blocked) {
    // Repeating the current value changes nothing, so only a real change from blocked to free
    // starts the noted request.
    if (blocked == blocked_) return;
    blocked_ = blocked;
    if (!blocked_ && blockRequested_) {
        blockRequested_ = false;
        startRequest();
    }
}

// An answer without a user keeps the last known level. A new level takes effect with the next
// request, not in one under way.
void DownloadMediator::onUser(kernel::UserVO* user) {
    if (user) userLevel_ = user->level();
}

void DownloadMediator::onUniverse(const kernel::WorldMap& worlds) {
    // Even an empty answer creates the map, which moves gatherKeys on from the bootstrap pack.
    // Later answers are merged in: a known continent gets its new level, and one that is not
    // mentioned keeps its old one.
    if (!continentLevels_) continentLevels_.emplace();
    for (const auto& world : worlds.values()) {
        for (const auto& [id, entry] : world->map) (*continentLevels_)[id] = entry->downloadLevel();
    }
}

}  // namespace gui
