/*
 * Answers for the device's small services from the environment, files in the storage, SDL and
 * fields that tests set. State is changed before the event that tells of it, so a listener that
 * asks back sees the new value. Answers to requests such as signing in go through `later` and
 * arrive after the call has returned, while `connect` and `setVolume` raise theirs at once.
 */
#include "platform/native/desktop/systemStandIns.h"

#include <SDL.h>

#include "platform/runtime/Device.h"
#include "platform/runtime/EventLoop.h"
#include "platform/runtime/Unzip.h"
#include "platform/runtime/Window.h"

namespace native {
namespace {

using runtime::File;
using runtime::Json;

constexpr auto ANALYTICS_FILE = "analytics.jsonl";
constexpr auto DEVICE_ID_FILE = "private/device-id";

/// "configUrl" gives QUORBITS_CONFIG_URL, and "appID" QUORBITS_APP_ID.
std::string variableFor(const std::string& key) {
    std::string name = "QUORBITS_";
    unsigned char previous = 0;
    for (const unsigned char letter : key) {
        if (std::isupper(letter) && std::islower(previous)) name += '_';
        name += static_cast<char>(std::toupper(letter));
        previous = letter;
    }
    return name;
}

bool writePrivately(const File& file, std::string_view bytes) {
    if (!file.makeParentFolders()) return false;
    std::error_code ignored;
    // The folder is narrowed to its owner before the file is written, so the contents do not first
    // appear in an open one. An error here does not stop the write.
    std::filesystem::permissions(file.nativePath().parent_path(), std::filesystem::perms::owner_all, ignored);
    return file.write(bytes);
}

}  // namespace

std::string DesktopRemoteConfig::getString(const std::string& key) const {
    // Until `fetch` is called only the defaults count, even where an override is set.
    if (fetched_) {
        if (overrides.contains(key)) return overrides.at(key);
        if (const auto value = runtime::environmentVariable(variableFor(key))) return *value;
    }
    return defaults_.contains(key) ? defaults_.at(key) : "";
}

void DesktopAnalytics::logEvent(const std::string& name, const Json& parameters) {
    record({{"event", name}, {"parameters", parameters}});
}

void DesktopAnalytics::setCurrentScreen(const std::string& name, const std::string& className) {
    record({{"screen", name}, {"class", className}});
}

void DesktopAnalytics::setUserProperty(const std::string& name, const std::string& value) {
    record({{"property", name}, {"value", value}});
}

std::vector<Json> DesktopAnalytics::reports() const {
    std::vector<Json> all;
    // Before the first record the file may still hold an earlier run's lines, so it is not read.
    if (!hasReports_) return all;
    for (const std::string& line : text::split(File::inStorage(ANALYTICS_FILE).read().value_or(""), "\n")) {
        if (const auto report = Json::parse(line)) all.push_back(*report);
    }
    return all;
}

void DesktopAnalytics::record(Json::Members report) {
    const File file = File::inStorage(ANALYTICS_FILE);
    // `exchange` gives the old value, so only the first report removes the file and later ones add
    // to it.
    if (!std::exchange(hasReports_, true)) file.remove();
    file.append(Json::object(std::move(report)).dump() + "\n");
}

void DesktopGameServices::initialiseService(const std::string&, const std::string&) {
    later([this] { onInitialised.emit(); });
}

bool DesktopGameServices::signIn() {
    // A refusal is told by the return value alone; no event follows.
    if (signInOutcome == Outcome::Refusal) return false;
    later([this] {
        signedIn = signInOutcome == Outcome::Success;
        signedIn ? onSignInSuccess.emit() : onSignInFailure.emit(failureMessage);
    });
    return true;
}

std::string DesktopDeviceInfo::uniqueId() {
    const File file = File::inStorage(DEVICE_ID_FILE);
    // An id set beforehand skips both the file and the write. A new one serves for this run even
    // if it cannot be saved.
    if (id.empty()) id = text::trim(file.read().value_or(""));
    if (id.empty()) {
        id = runtime::uniqueKey();
        if (!writePrivately(file, id)) runtime::warn("Unable to write " + file.url());
    }
    return id;
}

void DesktopNetworkInfo::setPolling(bool polling) {
    polling_ = polling;
    later([this] { reportChange(); });
}

void DesktopNetworkInfo::connect(Connection connection) {
    connection_ = connection;
    reportChange();
}

void DesktopNetworkInfo::reportChange() {
    // `reported_` is what listeners last heard, so going from Wlan to None and back while polling
    // is off raises nothing when it is switched on.
    if (!polling_ || reported_ == connection_) return;
    reported_ = connection_;
    onChange.emit();
}

void DesktopNotifications::requestAuthorisation() {
    later([this] {
        status = answer;
        onAuthorisationChanged.emit(status);
    });
}

void DesktopSystemVolume::setVolume(double volume) {
    volume_ = volume;
    if (registered_) onChange.emit(volume);
}

std::string DesktopClipboard::text() const {
    if (!runtime::window().isOpen()) return text_;
    const std::unique_ptr<char, void (*)(void*)> shared(SDL_GetClipboardText(), SDL_free);
    return shared.get();
}

void DesktopClipboard::setText(const std::string& text) {
    // Kept even while the window is open, so that `text` has it to give once the window is closed.
    text_ = text;
    if (runtime::window().isOpen()) SDL_SetClipboardText(text.c_str());
}

void DesktopUnpacker::unzip(const File& archive, const File& folder) {
    running_ = make<runtime::Unzip>(archive, folder, room);
    running_->onProgress.add(bind(this, [this](std::int64_t done, std::int64_t all) { onProgress.emit(done, all); }));
    running_->onEntryRefused.add(bind(this, [this](const std::string& name) { onEntryRefused.emit(name); }));
    running_->onComplete.add(bind(this, [this, archive] { onComplete.emit(archive); }));
    running_->onError.add(bind(this, [this, archive](const std::string& reason) { onError.emit(archive, reason); }));
    running_->onStorageFull.add(
        bind(this, [this, archive](const std::string& reason) { onStorageFull.emit(archive, reason); }));
}

}  // namespace native
