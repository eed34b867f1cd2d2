#pragma once

#include <optional>

#include "gui/components/core/LayoutGroupLocaled.h"
#include "kernel/vo/user/AccountRecords.h"
#include "platform/runtime/Load.h"

namespace gui {
class ProgressBarComponent;
}
namespace kernel {
class SimplePackedSound;
}
namespace native {
struct Alert;
struct Player;
}  // namespace native
namespace runtime {
class KeyValueStore;
}

namespace shell {

class Shell;

/// What the player sees between the logo and the GUI's own splash: the splash picture and a progress bar. Behind it
/// the view sets up the device's services, checks that this version may still be used, signs the player in, and hands
/// the start parameters to the shell. It removes itself once the GUI's splash has taken over.
class GameServicesInit : public gui::LayoutGroupLocaled {
public:
    GameServicesInit(std::string appId, std::string affiliate);
    void dispose() override;

    /// Shows the percentage under the bar.
    void addLabel();
    /// Starts the flow, once the start-up texts are there.
    void setup();

    /// Installs the analytics hook: the device's service if it works, otherwise one that drops everything.
    static void initFirebase(int step, const std::string& appId);

    /// What the platform's game service tells of its player; empty when the device signs in.
    struct PlayerDetails {
        std::string name;
        std::string iconUrl;
        std::string imageUrl;
    };
    /// The sign-in address for the identifier, from the template "authUrl", with the player's details where known
    /// and the local time's offset from UTC.
    static std::string signInAddress(const std::string& identifier, const PlayerDetails& player = {});
    /// The address of the running build of the sign-in, for the time log: the identifier in it is a credential.
    static std::string loggableAddress(const std::string& url);
    /// The version file's lines against the application's version.
    static bool isUpdateNeeded(const std::string& versionFile, const std::string& affiliate,
                               const std::string& appVersion);

protected:
    void initialize() override;

    virtual void initANEs();
    virtual std::string getMarketUrl(const std::string& appId) const = 0;
    /// The kind of game service that the platform offers; empty if none.
    virtual std::string service() const { return {}; }
    virtual std::string serviceId() const { return {}; }
    virtual std::string getPlayerName(const native::Player&) const { return {}; }
    virtual void tryDeviceAuthentication();

    void sendSignInRequest(const std::string& identifier, const native::Player* player = nullptr);

    const std::string appId_;

private:
    void log(const std::string& line) const;
    void analytics(int step, const std::string& text, bool completed = false) const;
    Shell* shell() const;

    void addToBar(double amount);
    void roundBar();
    void updateLabel();
    void createLabel();
    void followProgress(runtime::Load& load);

    void requestVersion();
    void versionLoaded(runtime::Load& load);
    void versionFailed(runtime::Load& load);
    void showUpdateDialog();
    void updateDialogClosed(int option);
    /// Returns false when there are no native dialogs, and the flow stops.
    bool showNetworkDialog(const std::string& key, const Callback<>& retry);

    void signIn();
    void gameServicesInitialised();
    void gameServicesSignedIn();
    void gameServicesSignInFailed(const std::string& message);
    void gameServicesFailed();
    void stopFollowingGameServices();

    void sendKeptRequest();
    void signInFailed(runtime::Load& load);
    void signInFailedBecause(const std::string& reason);
    /// Only a reply with the expected status and a cookie signs the player in; any other goes the way of a failure.
    void signedIn(runtime::Load& load);
    void clientConstructed();
    void removeView();

    void lowMemory();

    std::string affiliate_;
    std::string environment_;
    std::optional<runtime::HttpRequest> signInRequest_;
    double lastBytes_ = 0;
    Ref<kernel::SimplePackedSound> sound_;
    Ref<runtime::KeyValueStore> store_;
    bool labelState_ = false;
    bool setupState_ = false;
    bool localesAdded_ = false;
    bool labelShown_ = false;
    kernel::LoginStateVO login_;

    double current_ = 0;
    Ref<gui::ProgressBarComponent> bar_;
    Ref<gui::Label> label_;
    Ref<native::Alert> alert_;
};

}  // namespace shell
