#pragma once

#include <string>

#include "platform/core/core.h"

namespace runtime {
class SoundChannel;
}

namespace kernel {

/// One sound of a holder: waiting for its data, playing, paused or stopped.
class SoundObject final : public virtual Object {
public:
    /// The loop count of a sound that goes on until it is stopped.
    static constexpr int ENDLESS = std::numeric_limits<int>::max();

    SoundObject(std::string id, double volume);

    const std::string& id() const { return id_; }
    /// The name of its data in the asset store.
    const std::string& name() const { return name_; }
    int loops() const { return loops_; }
    /// Milliseconds reached when it was paused or stopped.
    int position() const { return position_; }
    int startPosition() const { return startPosition_; }
    bool isPlaying() const { return channel_ != nullptr; }
    bool paused() const { return paused_; }

    /// The level at which it sounds; 0 while it does not.
    double volume() const;
    void setVolume(double volume);
    /// NaN for none.
    double volumeFactor() const { return volumeFactor_; }
    void setVolumeFactor(double factor);

    /// Starts now or, if the data has not loaded, at `ready`. The receiver of `onStop` is held weakly.
    void play(const Callback<SoundObject&>& onStop, int start = 0, int loops = 0);
    /// Takes the values of a play, but stays paused.
    void cue(const Callback<SoundObject&>& onStop, int start, int loops);
    /// The data has loaded.
    void ready();
    void pause();
    void stop();
    /// Leaves it fit to be played again.
    void dispose();

private:
    double level() const;
    void startChannel();

    std::string id_;
    std::string name_;
    double volume_;
    double volumeFactor_ = numbers::NOT_SET;
    int loops_ = 0;
    int position_ = 0;
    int startPosition_ = 0;
    bool paused_ = false;
    bool waitsForData_ = false;
    Callback<SoundObject&> onStop_;
    Ref<runtime::SoundChannel> channel_;
};

}  // namespace kernel
