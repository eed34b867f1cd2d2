/*
 * Keeps device-local state in memory and mirrors it to a key-value store. Reading and writing are
 * uneven: settings and slider states are read from the store at each request, while the seen ids
 * and the hints are loaded once and then live in memory. A write always covers everything, through
 * `flushData`, whichever part has changed. The store and the settings record exist between
 * `onRegister` and `onRemove`, and the methods that read or write need them.
 */
#include "net/model/settings/SharedObjectProxy.h"

#include "kernel/messages/KernelNotifications.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/sound/SoundManager.h"
#include "kernel/vo/common/DialogRecords.h"
#include "platform/runtime/EventLoop.h"
#include "platform/runtime/KeyValueStore.h"

namespace net {

using kernel::SettingsVO;
using kernel::SliderStatesVO;

namespace {

// The names under which the values lie in the store. Renaming one makes the value already stored
// on a device unreachable, and the default takes its place.
constexpr auto SOUND = "settings_sound";
constexpr auto AMBIENT = "settings_sound_ambient";
constexpr auto FX = "settings_sound_fx";
constexpr auto UI = "settings_sound_ui";
constexpr auto QUALITY = "settings_quality";
constexpr auto NOTIFICATIONS = "settings_notifications";
constexpr auto LEADERBOARD_CACHE_TIME = "settings_leaderboard_cache_time";
constexpr auto SLIDER_MAP_TEAM = "slider_mapTeam";
constexpr auto SLIDER_BATTLE_LOG = "slider_battleLog";
constexpr auto NEW_SEEN = "newSeen";
constexpr auto ACTIVE_HINTS = "activeHints";

// Volumes are kept as percentages, and this is also the default for a volume that was never
// stored.
constexpr int FULL_VOLUME = 100;
constexpr int DEFAULT_QUALITY = 2;
constexpr int DEFAULT_CACHE_MINUTES = 60;

// Turns a percentage into the fraction that a sound holder takes: 50 becomes 0.5. The cast keeps
// the division from being a whole-number one, which would give 0 for anything below 100.
double volumeOf(const SettingsVO& settings, int percent) {
    return settings.sound ? static_cast<double>(percent) / FULL_VOLUME : 0;
}

}  // namespace

void SharedObjectProxy::onRegister() {
    store_ = &runtime::KeyValueStore::open(STORE_NAME);
    // Has to exist before `settings()` is called, which fills this record and does not create one.
    settings_ = make<SettingsVO>();
    applyVolumes(settings());
    sliderStates_ = {};
    runtime::events().deactivate.add(bind(this, &SharedObjectProxy::onBackground));
}

void SharedObjectProxy::onRemove() {
    runtime::events().deactivate.remove(bind(this, &SharedObjectProxy::onBackground));
    // The null is what `onBackground` tests. The seen ids and the hints are not reset, so they
    // last beyond a removal.
    store_ = nullptr;
    settings_ = nullptr;
    sliderStates_ = {};
}

// Refills the shared record, so references handed out earlier see the stored values too. A missing
// value falls back to its default here.
SettingsVO& SharedObjectProxy::settings() {
    auto& settings = *settings_;
    settings.sound = store().get(SOUND).boolean(true);
    settings.ambientSound = settings.lastStoredAmbientSound =
        numbers::toInt32(store().get(AMBIENT).number(FULL_VOLUME));
    settings.fxSound = settings.lastStoredFxSound = numbers::toInt32(store().get(FX).number(FULL_VOLUME));
    settings.uiSound = settings.lastStoredUiSound = FULL_VOLUME;
    settings.quality = numbers::toInt32(store().get(QUALITY).number(DEFAULT_QUALITY));
    settings.notifications = store().get(NOTIFICATIONS).boolean(true);
    settings.leaderboardCacheTime = numbers::toInt32(store().get(LEADERBOARD_CACHE_TIME).number(DEFAULT_CACHE_MINUTES));
    return settings;
}

// Adopts the caller's record, without a copy, so later edits to it are edits to the held settings.
// The volumes are not touched; `applyVolumes` does that.
void SharedObjectProxy::setSettings(SettingsVO& settings) {
    settings_ = &settings;
    flushData();
}

// A key that is missing leaves the state in memory as it is, which also serves as the fallback for
// the read.
const SliderStatesVO& SharedObjectProxy::sliderStates() {
    if (store().has(SLIDER_MAP_TEAM)) sliderStates_.mapTeam = store().get(SLIDER_MAP_TEAM).text(sliderStates_.mapTeam);
    if (store().has(SLIDER_BATTLE_LOG)) {
        sliderStates_.battleLog = store().get(SLIDER_BATTLE_LOG).text(sliderStates_.battleLog);
    }
    return sliderStates_;
}

void SharedObjectProxy::setSliderStates(const SliderStatesVO& states) {
    sliderStates_ = states;
    flushData();
}

kernel::NewFlagsVO& SharedObjectProxy::newSeen() {
    loadNewSeen();
    return *newSeen_;
}

const OrderedMap<std::string, std::string>& SharedObjectProxy::activeHints() {
    loadActiveHints();
    return *activeHints_;
}

// Runs its body once. The list is created before the stored value is checked, so that a missing or
// malformed value leaves an empty list and is not read again.
void SharedObjectProxy::loadNewSeen() {
    if (newSeen_) return;
    newSeen_ = make<kernel::NewFlagsVO>();
    const auto stored = store().get(NEW_SEEN);
    if (!stored.isArray()) return;
    for (const auto& id : stored.items()) {
        // Entries that are not text, and repeated ids, are dropped, which keeps the list free of
        // duplicates as `addNewSeen` does.
        if (id.isText() && !newSeen_->has(id.text())) newSeen_->ids.push_back(id.text());
    }
}

void SharedObjectProxy::loadActiveHints() {
    if (activeHints_) return;
    activeHints_.emplace();
    const auto stored = store().get(ACTIVE_HINTS);
    if (!stored.isObject()) return;
    for (const auto& [id, data] : stored.members()) {
        if (data.isText()) activeHints_->set(id, data.text());
    }
}

void SharedObjectProxy::addNewSeen(const std::string& id) {
    // The call also loads the list, so `newSeen_` can be used directly below. A known id causes no
    // write.
    if (newSeen().has(id)) return;
    newSeen_->ids.push_back(id);
    flushData();
}

// An existing hint with this id gets the new data.
void SharedObjectProxy::addActiveHint(const std::string& id, const std::string& data) {
    loadActiveHints();
    activeHints_->set(id, data);
    flushData();
}

void SharedObjectProxy::updateActiveHint(const std::string& id, const std::string& data) {
    loadActiveHints();
    auto* hint = activeHints_->find(id);
    if (!hint) return;
    *hint = data;
    flushData();
}

void SharedObjectProxy::removeActiveHint(const std::string& id) {
    loadActiveHints();
    // Writes only if something was erased.
    if (activeHints_->erase(id)) flushData();
}

// Writes the whole state from memory. A setting edited in the held record is therefore stored
// along with, say, an added hint, even without `setSettings`.
void SharedObjectProxy::flushData() {
    // Both lists must be loaded before they are written back, since the write replaces what is
    // stored. After a start, a mere change of settings would otherwise have no lists to write.
    loadNewSeen();
    loadActiveHints();
    auto& settings = *settings_;
    store().set(SOUND, settings.sound);
    // Writing also moves the `lastStored` value along, so that it matches what was handed to the
    // store.
    store().set(AMBIENT, settings.lastStoredAmbientSound = settings.ambientSound);
    store().set(FX, settings.lastStoredFxSound = settings.fxSound);
    store().set(UI, settings.lastStoredUiSound = settings.uiSound);
    store().set(QUALITY, settings.quality);
    store().set(NOTIFICATIONS, settings.notifications);
    store().set(LEADERBOARD_CACHE_TIME, settings.leaderboardCacheTime);
    store().set(SLIDER_MAP_TEAM, sliderStates_.mapTeam);
    store().set(SLIDER_BATTLE_LOG, sliderStates_.battleLog);
    auto seen = runtime::Json::array();
    for (const auto& id : newSeen_->ids) seen.push(id);
    store().set(NEW_SEEN, seen);
    auto hints = runtime::Json::object();
    for (const auto& [id, data] : *activeHints_) hints.set(id, data);
    store().set(ACTIVE_HINTS, hints);
    noteWhetherKept(store().flush());
}

// The store keeps what did not fit and tries it again at every later change and in the background, so the player is
// told once, not at every change while the storage stays full, and again only after it had room in between.
void SharedObjectProxy::noteWhetherKept(bool kept) {
    if (kept) {
        // Success rearms the alert. Of the results failed, failed, kept, failed, the first and the
        // last alert the player.
        toldNoRoom_ = false;
        return;
    }
    if (std::exchange(toldNoRoom_, true)) return;
    sendKernel(kernel::KernelNotifications::SHOW_ALERT,
               kernel::AlertVO{.title = kernel::localized("generic", "storageFullTitle"),
                               .message = kernel::localized("generic", "storageFullSettingsMessage")});
}

void SharedObjectProxy::onBackground() {
    // Flushes what the store holds already and does not gather the state again, so an edit that
    // went through no `flushData` is not included.
    if (store_) noteWhetherKept(store().flush());
}

// Depends on the given record alone, so it can also play settings that are not stored.
void SharedObjectProxy::applyVolumes(const SettingsVO& settings) {
    auto& sounds = kernel::SoundManager::instance();
    sounds.ambient().setVolume(volumeOf(settings, settings.ambientSound));
    sounds.fx().setVolume(volumeOf(settings, settings.fxSound));
    sounds.ui().setVolume(volumeOf(settings, settings.uiSound));
}

}  // namespace net
