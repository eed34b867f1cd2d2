#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "gui/components/download/DownloadScreen.h"
#include "kernel/vo/fwd.h"
#include "platform/core/core.h"
#include "platform/mvc/Mediator.h"

namespace kernel {
struct ContentRepair;
}

namespace gui {

/// Decides which content packs are fetched and when: the bootstrap pack first, then the core pack with the continents
/// up to the player's level, and later whatever the download popup asks for. It feeds the splash with the progress,
/// holds a batch back until the network (and WLAN, or the player's consent) allows it, and finishes each download with
/// what depends on its content. A content file found damaged has its pack fetched again at once, behind the same
/// screen, and whoever asked loads it again.
class DownloadMediator final : public mvc::Mediator<DownloadScreen> {
public:
    /// The download states: nothing requested or the last request finished, the plan being made, a batch running.
    static constexpr int IDLE = -1;
    static constexpr int LISTING = 0;
    static constexpr int DOWNLOADING = 1;

protected:
    void onRegister() override;
    void onRemove() override;

private:
    static constexpr auto LOADER_HOLDER = "download";
    static constexpr auto SETTINGS_STORE = "quorbits";
    static constexpr auto NOTIFICATIONS_KEY = "settings_notifications";

    kernel::IDownloadManager& manager() const { return view().manager(); }

    void startRequest();
    std::vector<std::string> gatherKeys() const;
    void onProgress(double fraction);
    void straightenProgress();
    void onEnlistComplete(const std::vector<std::string>& jobs);
    void prepareDownload(const std::vector<std::string>& jobs);
    void onSplashAtlas();
    void onNetStatus(bool hasNet, bool hasWlan);
    void completeRequest();
    void onStorageFull(const std::string& job);
    void showStorageFull();
    void loadFirstContent();
    void loadBundles(std::size_t stage);
    void onFirstContentLoaded();
    void setState(int state);
    void report(const std::string& step, int offset);

    void onRepairContent(kernel::ContentRepair* repair);
    void startRepair();
    void completeRepair();
    /// Whether the download under way reports its progress to the splash.
    bool feedsSplash() const { return !repairing_ || repairFeedsSplash_; }

    void onBlock(bool blocked);
    void onUser(kernel::UserVO* user);
    void onUniverse(const kernel::WorldMap& worlds);
    void attachRows();
    void detachRows();

    /// Every pack asked for in this run: a repair asks for them again, and gets what is missing or damaged.
    std::vector<std::string> requestedKeys_;
    /// Those who wait for the next repair, and for the one under way.
    std::vector<Callback<>> repairsWaiting_;
    std::vector<Callback<>> repairsRunning_;
    bool repairing_ = false;
    bool repairFeedsSplash_ = false;
    bool requestAfterRepair_ = false;

    /// -1 until the player is known.
    std::int64_t userLevel_ = -1;
    std::optional<std::map<std::string, int>> continentLevels_;
    std::optional<std::vector<std::string>> availableLoad_;
    /// The jobs of the batch whose packs did not fit in the storage.
    std::vector<std::string> storageFull_;
    bool hasNet_ = true;
    bool hasWlan_ = false;
    bool hasPopup_ = false;
    bool watchingNet_ = false;
    int state_ = IDLE;
    bool hasSplash_ = true;
    bool blocked_ = false;
    bool blockRequested_ = false;
    int hook_ = -1;
    int hookDelta_ = -1;
    double lastProgress_ = 0;
    bool bootstrapAssets_ = true;
    bool coreAssets_ = true;
    /// The start-up steps still to hand out to requests, and how far from each its completion is reported.
    std::vector<int> hookIds_{19, 24};
    std::vector<int> hookDeltas_{2, 1};
};

}  // namespace gui
