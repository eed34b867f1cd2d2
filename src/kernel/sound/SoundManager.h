#pragma once

#include <map>
#include <string>

#include "kernel/sound/SoundHolder.h"

namespace kernel {

/// The sound service: one holder each for music, game effects and interface sounds. All three fall silent while the
/// device is muted or the client is in the background. A volume factor of NaN is none.
class SoundManager {
public:
    static constexpr auto GUI_GROUP = "gui";
    static constexpr auto COMBAT_GROUP = "combat";

    static SoundManager& instance();

    SoundHolder& ambient() const { return *ambient_; }
    SoundHolder& fx() const { return *fx_; }
    SoundHolder& ui() const { return *ui_; }

    void playUI(const std::string& id, const std::string& group, bool loop = false,
                double volumeFactor = numbers::NOT_SET);
    void stopUI(const std::string& id, const std::string& group);
    void playFX(const std::string& id, const std::string& group, bool loop = false,
                double volumeFactor = numbers::NOT_SET);
    void stopFX(const std::string& id, const std::string& group);

    /// Many views ask for the same music, so requests are counted: the first starts it and the last stop ends it.
    void playAmbient(const std::string& id, const std::string& group, bool loop = true,
                     double volumeFactor = numbers::NOT_SET, bool unique = false);
    void stopAmbient(const std::string& id, const std::string& group);

    bool background() const { return background_; }
    void setBackground(bool background);
    /// The device's volume is too low to hear.
    bool muted() const { return muted_; }
    void setMuted(bool muted);

private:
    void applyMute();

    Ref<SoundHolder> ambient_ = make<SoundHolder>();
    Ref<SoundHolder> fx_ = make<SoundHolder>();
    Ref<SoundHolder> ui_ = make<SoundHolder>();
    std::map<std::string, int> ambientRequests_;
    bool background_ = false;
    bool muted_ = false;
};

}  // namespace kernel
