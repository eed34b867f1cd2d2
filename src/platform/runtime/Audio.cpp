#include "platform/runtime/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/runtime/Device.h"

namespace runtime {
namespace {

constexpr int SAMPLE_RATE = 44100;
constexpr int SPEAKERS = 2;
constexpr std::size_t BYTES_PER_SAMPLE = SPEAKERS * sizeof(std::int16_t);
constexpr int BUFFER_SAMPLES = 1024;
constexpr int VOICE_COUNT = 32;
constexpr int FOR_EVER = -1;

/// The audio device and its fixed number of voices.
class Mixer {
public:
    Mixer() {
        // Decoding needs an open device, so a machine without one gets the silent driver.
        open_ = openWith(nullptr) || openWith("dummy");
        if (open_) Mix_AllocateChannels(VOICE_COUNT);
    }

    ~Mixer() {
        if (open_) Mix_CloseAudio();
    }

    /// Returns the voice, unless all are taken.
    std::optional<int> play(Sound& sound, std::span<std::uint8_t> samples, int times, double volume) {
        const int index = freeVoice();
        if (index < 0 || samples.empty()) return std::nullopt;
        Voice& voice = voices_[index];
        voice = {.chunk = {0, samples.data(), static_cast<Uint32>(samples.size()), MIX_MAX_VOLUME},
                 .sound = sound,
                 .reserved = true};
        setVolume(index, volume);
        Mix_PlayChannel(index, &voice.chunk, times == std::numeric_limits<int>::max() ? FOR_EVER : times - 1);
        return index;
    }

    void setVolume(int index, double volume) {
        const double level = volume > 0 ? std::min(volume, 1.0) : 0;
        Mix_Volume(index, static_cast<int>(std::lround(level * MIX_MAX_VOLUME)));
    }

    /// The device lags a little behind the clock, so the voice keeps its samples and plays them out.
    void release(int index) { voices_[index].reserved = false; }

    void silence(int index) {
        Mix_HaltChannel(index);
        voices_[index] = {};
    }

private:
    struct Voice {
        Mix_Chunk chunk{};
        Ref<Sound> sound;
        bool reserved = false;
    };

    static bool openWith(const char* driver) {
        if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            if (Mix_OpenAudioDevice(SAMPLE_RATE, AUDIO_S16SYS, SPEAKERS, BUFFER_SAMPLES, nullptr, 0) == 0) return true;
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        trace(fmt::format("No audio device: {}", SDL_GetError()));
        return false;
    }

    int freeVoice() const {
        for (int index = 0; open_ && index < VOICE_COUNT; ++index) {
            if (!voices_[index].reserved && !Mix_Playing(index)) return index;
        }
        return -1;
    }

    bool open_ = false;
    std::array<Voice, VOICE_COUNT> voices_;
};

Mixer& mixer() {
    static Mixer instance;
    return instance;
}

std::vector<Ref<SoundChannel>> channels;

const core::OnReset stopAll([] {
    while (!channels.empty()) channels.back()->stop();
});

}  // namespace

Ref<Sound> Sound::decode(std::string_view bytes) {
    if (bytes.empty()) return nullptr;
    mixer();
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    const std::unique_ptr<Mix_Chunk, void (*)(Mix_Chunk*)> chunk(Mix_LoadWAV_RW(source, 1), Mix_FreeChunk);
    if (!chunk) return nullptr;
    return make<Sound>(std::vector<std::uint8_t>(chunk->abuf, chunk->abuf + chunk->alen));
}

double Sound::lengthMs() const {
    return static_cast<double>(samples_.size() / BYTES_PER_SAMPLE) * 1000 / SAMPLE_RATE;
}

Ref<SoundChannel> Sound::play(double startMs, int times, double volume) {
    return make<SoundChannel>(*this, startMs > 0 ? std::min(startMs, lengthMs()) : 0, std::max(times, 1), volume);
}

const std::vector<Ref<SoundChannel>>& SoundChannel::sounding() {
    return channels;
}

SoundChannel::SoundChannel(Sound& sound, double startMs, int times, double volume)
    : sound_(sound), startMs_(startMs), volume_(volume) {
    const std::size_t skipped = static_cast<std::size_t>(startMs * SAMPLE_RATE / 1000) * BYTES_PER_SAMPLE;
    voice_ = mixer().play(sound, std::span(sound.samples_).subspan(skipped), times, volume);
    end_ = setTimeout(bind(this, &SoundChannel::finish), passMs() * times);
    channels.emplace_back(this);
}

double SoundChannel::position() const {
    if (finalPosition_) return *finalPosition_;
    return passMs() > 0 ? startMs_ + std::fmod(now() - startedAt_, passMs()) : startMs_;
}

void SoundChannel::setVolume(double volume) {
    volume_ = volume;
    if (voice_) mixer().setVolume(*voice_, volume);
}

void SoundChannel::stop() {
    finalPosition_ = position();
    end_.cancel();
    if (voice_) mixer().silence(*voice_);
    retire();
}

void SoundChannel::retire() {
    voice_.reset();
    lists::removeFirst(channels, this);
}

void SoundChannel::finish() {
    finalPosition_ = sound_->lengthMs();
    if (voice_) mixer().release(*voice_);
    retire();
    onComplete.emit();
}

}  // namespace runtime
