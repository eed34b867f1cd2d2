#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/core.h"
#include "platform/runtime/EventLoop.h"

namespace runtime {

class SoundChannel;

/// Decoded sound data. Without an audio device it plays all the same, in silence.
class Sound final : public virtual Object {
public:
    /// From MP3 (or WAV) bytes; null if they cannot be decoded.
    static Ref<Sound> decode(std::string_view bytes);

    explicit Sound(std::vector<std::uint8_t> samples) : samples_(std::move(samples)) {}

    double lengthMs() const;

    /// Plays from `startMs` to the end, `times` times in all (0 counts as once). The channel need not be held.
    Ref<SoundChannel> play(double startMs, int times, double volume);

private:
    friend class SoundChannel;

    std::vector<std::uint8_t> samples_;
};

/// One playback of a sound. Its position and its end follow the loop's clock rather than the audio device.
class SoundChannel final : public virtual Object {
public:
    /// Every channel that has neither ended nor been stopped, oldest first.
    static const std::vector<Ref<SoundChannel>>& sounding();

    SoundChannel(Sound& sound, double startMs, int times, double volume);

    const Sound& sound() const { return *sound_; }
    /// Milliseconds from the beginning of the sound.
    double position() const;
    /// From 0 to 1.
    double volume() const { return volume_; }
    void setVolume(double volume);
    void stop();

    /// The sound has played to its end. `stop` does not raise it.
    Event<> onComplete;

private:
    double passMs() const { return sound_->lengthMs() - startMs_; }
    void retire();
    void finish();

    Ref<Sound> sound_;
    double startMs_;
    double volume_;
    double startedAt_ = now();
    std::optional<double> finalPosition_;
    std::optional<int> voice_;
    Timer end_;
};

}  // namespace runtime
