#pragma once

#include <optional>
#include <string>

#include "kernel/vo/common/SettingsVO.h"
#include "platform/mvc/Proxy.h"

namespace runtime {
class KeyValueStore;
}

namespace net {

/// The player's device-local state: settings, the states of two sliders, what the player has seen, and the active
/// hints. Every change is written to the device at once; one that finds no room there is written at the next change or
/// when the game goes to the background, and the player is told that it could not be kept.
class SharedObjectProxy final : public mvc::Proxy {
public:
    static constexpr auto STORE_NAME = "quorbits";

    /// Read afresh from the store each time, into the same record: a change that was not stored is lost.
    kernel::SettingsVO& settings();
    /// Keeps the record and stores everything.
    void setSettings(kernel::SettingsVO& settings);

    const kernel::SliderStatesVO& sliderStates();
    void setSliderStates(const kernel::SliderStatesVO& states);

    /// The same list for the whole run, which later additions extend.
    kernel::NewFlagsVO& newSeen();
    const OrderedMap<std::string, std::string>& activeHints();

    void addNewSeen(const std::string& id);
    void addActiveHint(const std::string& id, const std::string& data);
    /// Only for a hint that exists.
    void updateActiveHint(const std::string& id, const std::string& data);
    void removeActiveHint(const std::string& id);

    /// Stores everything.
    void flushData();

    /// Sets the three sound holders from the record; all are silent when sound is off.
    static void applyVolumes(const kernel::SettingsVO& settings);

private:
    void onRegister() override;
    void onRemove() override;

    runtime::KeyValueStore& store() const { return *store_; }
    void loadNewSeen();
    void loadActiveHints();
    void noteWhetherKept(bool kept);
    void onBackground();

    Ref<runtime::KeyValueStore> store_;
    Ref<kernel::SettingsVO> settings_;
    kernel::SliderStatesVO sliderStates_;
    Ref<kernel::NewFlagsVO> newSeen_;
    std::optional<OrderedMap<std::string, std::string>> activeHints_;
    bool toldNoRoom_ = false;
};

}  // namespace net
