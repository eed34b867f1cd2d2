#pragma once

// Desktop stand-ins for the small services. Their public fields and extra methods are for scripting them.

#include "platform/native/Analytics.h"
#include "platform/native/GameServices.h"
#include "platform/native/LocalNotifications.h"
#include "platform/native/desktop/StandIn.h"
#include "platform/native/system.h"

namespace runtime {
class Unzip;
}

namespace native {

/// "Fetches" from the environment: QUORBITS_CONFIG_URL overrides "configUrl", and so on for every key.
class DesktopRemoteConfig final : public StandIn<RemoteConfig> {
public:
    void setDefaults(const std::map<std::string, std::string>& defaults) override { defaults_ = defaults; }
    void fetch() override { fetched_ = true; }
    std::string getString(const std::string& key) const override;

    /// These win over the environment.
    std::map<std::string, std::string> overrides;

private:
    std::map<std::string, std::string> defaults_;
    bool fetched_ = false;
};

/// Sends nothing anywhere: it writes this run's reports to "analytics.jsonl" in the storage, one JSON object a line.
class DesktopAnalytics final : public StandIn<Analytics> {
public:
    void logEvent(const std::string& name, const runtime::Json& parameters) override;
    void setCurrentScreen(const std::string& name, const std::string& className) override;
    void setUserProperty(const std::string& name, const std::string& value) override;
    void setUserId(const std::string& id) override { userId = id; }

    /// The lines of the file: {event, parameters}, {screen, class} or {property, value}.
    std::vector<runtime::Json> reports() const;

    /// Kept out of the file, because it may be what signs the player in.
    std::string userId;

private:
    void record(runtime::Json::Members report);

    bool hasReports_ = false;
};

/// Unsupported unless switched on, so that the device's identifier signs the player in.
class DesktopGameServices final : public StandIn<GameServices> {
public:
    enum class Outcome { Success, Failure, Refusal };

    DesktopGameServices() { supported = false; }

    bool isServiceSupported(const std::string&) const override { return supported && typeSupported; }
    void initialiseService(const std::string& type, const std::string& serviceId) override;
    bool isSignedIn() const override { return signedIn; }
    bool signIn() override;
    void signOut() override { signedIn = false; }
    std::optional<Player> player() const override { return signedIn ? account : std::nullopt; }
    void registerApplication() override {}
    void dispose() override {}

    bool typeSupported = true;
    bool signedIn = false;
    Outcome signInOutcome = Outcome::Success;
    std::string failureMessage;
    std::optional<Player> account;
};

/// The identifier is random, made once and kept in the storage, where only the user can read it.
class DesktopDeviceInfo final : public StandIn<DeviceInfo> {
public:
    std::string uniqueId() override;

    /// Set it to be a known device.
    std::string id;
};

/// Reports a WLAN.
class DesktopNetworkInfo final : public StandIn<NetworkInfo> {
public:
    enum class Connection { None, Mobile, Wlan };

    std::vector<std::string> interfaces() const override { return interfaceNames; }
    bool isReachable() const override { return connection_ != Connection::None; }
    bool isWwan() const override { return connection_ == Connection::Mobile; }
    void setPolling(bool polling) override;

    /// Raises `onChange` at once, or when polling is next switched on.
    void connect(Connection connection);

    std::vector<std::string> interfaceNames{"wlan0"};

private:
    void reportChange();

    Connection connection_ = Connection::Wlan;
    Connection reported_ = Connection::Wlan;
    bool polling_ = true;
};

/// Keeps the schedule, and shows nothing.
class DesktopNotifications final : public StandIn<LocalNotifications> {
public:
    void setup(bool) override {}
    Authorisation authorisation() const override { return status; }
    void requestAuthorisation() override;
    void registerApplication() override {}
    void notify(const Notification& notification) override { scheduled[notification.id] = notification; }
    void cancel(int id) override { scheduled.erase(id); }
    void cancelAll() override { scheduled.clear(); }

    Authorisation status = Authorisation::NotDetermined;
    /// What the player says when asked.
    Authorisation answer = Authorisation::Authorised;
    std::map<int, Notification> scheduled;
};

class DesktopSystemVolume final : public StandIn<SystemVolume> {
public:
    double volume() const override { return volume_; }
    void registerForChanges() override { registered_ = true; }

    void setVolume(double volume);

private:
    double volume_ = 1;
    bool registered_ = false;
};

/// The desktop's clipboard while the window is open, and a private one otherwise.
class DesktopClipboard final : public StandIn<Clipboard> {
public:
    std::string text() const override;
    void setText(const std::string& text) override;

private:
    std::string text_;
};

class DesktopUnpacker final : public StandIn<Unpacker> {
public:
    void unzip(const runtime::File& archive, const runtime::File& folder) override;
    void dispose() override { running_ = nullptr; }

    /// The room that an archive may take, as on a device whose storage is nearly full; by default the room that the
    /// storage's file system has left.
    std::optional<std::uint64_t> room;

private:
    Ref<runtime::Unzip> running_;
};

}  // namespace native
