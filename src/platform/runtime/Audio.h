#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/core.h"
#include "platform/runtime/EventLoop.h"

namespace runtime {

class SampleSource;
class SoundChannel;

/// A sound's data. MP3 bytes are kept as they came and decoded on the audio thread as they play, at whatever rate
/// they were made, so that a sound of any length holds little more than its file; other sounds are decoded at once.
/// Without an audio device it plays all the same, in silence.
class Sound final : public virtual Object {
public:
    /// The most that a sound decoded at once may take in the device's format: about 47 seconds, far more than any
    /// effect needs. A longer one is refused rather than held decoded.
    static constexpr std::size_t MOST_DECODED_AT_ONCE = std::size_t{8} << 20;

    /// From MP3 (or WAV) bytes; null if they cannot be decoded, or would take more than MOST_DECODED_AT_ONCE decoded at
    /// once.
    static Ref<Sound> decode(std::string_view bytes);

    /// Samples in the device's format.
    explicit Sound(std::vector<std::uint8_t> samples);
    /// MP3 bytes that decode to `frames` frames in the device's format.
    Sound(std::string mp3, std::size_t frames) : mp3_(std::move(mp3)), frames_(frames) {}

    double lengthMs() const;
    /// What its data takes in memory while it lives.
    std::size_t heldBytes() const { return samples_.size() + mp3_.size(); }

    /// Plays from `startMs` to the end, `times` times in all (0 counts as once). The channel need not be held.
    Ref<SoundChannel> play(double startMs, int times, double volume);

    /// Every sample of one pass from `startMs` to the end, in the device's format, decoded the way a voice decodes
    /// them as it plays.
    std::vector<std::uint8_t> samplesFrom(double startMs) const;
    /// The same samples handed to `take` a block at a time, as they are decoded.
    void eachBlockFrom(double startMs, const std::function<void(std::span<const std::uint8_t>)>& take) const;

private:
    friend class SoundChannel;

    std::unique_ptr<SampleSource> source(std::size_t skippedFrames) const;

    std::vector<std::uint8_t> samples_;
    std::string mp3_;
    std::size_t frames_;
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
