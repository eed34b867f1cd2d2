#include "platform/runtime/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <mpg123.h>

#include <mutex>

#include "platform/core/numbers.h"
#include "platform/runtime/Device.h"

namespace runtime {
namespace {

constexpr int SAMPLE_RATE = 44100;
constexpr int SPEAKERS = 2;
constexpr std::size_t BYTES_PER_SAMPLE = SPEAKERS * sizeof(std::int16_t);
constexpr int BUFFER_SAMPLES = 1024;
constexpr int VOICE_COUNT = 32;
constexpr int FOR_EVER = -1;

/// The decoder's output is handed to the rate converter in blocks of this size, as the mixer's own loader does: the
/// converter's last frames depend on the size of the blocks, and a sound must sound as it did when decoded whole.
constexpr std::size_t DECODED_BLOCK = 4096;
/// The frames that the rate converter keeps back from each block for its filter.
constexpr std::size_t CONVERTER_HOLDS_BACK = 512;

/// MP3 bytes as the mixer's own loader recognises them: a tag, or the header of a layer III frame.
bool looksLikeMp3(std::string_view bytes) {
    if (bytes.starts_with("ID3")) return true;
    return bytes.size() >= 2 && static_cast<std::uint8_t>(bytes[0]) == 0xFF &&
           (static_cast<std::uint8_t>(bytes[1]) & 0xE6) == 0xE2;
}

/// Whether sounds at `rate` go through the mixer's own rate converter, as they always have: the device's rate and
/// its whole fractions, the rates of the game's own sounds. Every other rate goes through `Resampler`.
bool convertedByTheMixer(long rate) {
    return rate > 0 && SAMPLE_RATE % rate == 0;
}

/// How many frames the mixer's converter to the device's format makes of `frames` at `rate`, a whole fraction of the
/// device's, given in blocks of DECODED_BLOCK bytes. At the device's rate, as many. Otherwise `ratio` for each, except
/// the frames that it keeps back for its filter: only a last block shorter than those makes its flush give them out.
std::size_t convertedFrames(std::size_t frames, long rate, int speakers) {
    if (rate == SAMPLE_RATE) return frames;
    const std::size_t frameBytes = speakers * sizeof(std::int16_t);
    const std::size_t lastBlock = frames * frameBytes % DECODED_BLOCK;
    const bool flushed = lastBlock > 0 && lastBlock < CONVERTER_HOLDS_BACK * frameBytes;
    const auto ratio = static_cast<std::size_t>(SAMPLE_RATE / rate);
    return ratio * (flushed ? frames : frames - std::min(frames, CONVERTER_HOLDS_BACK));
}

/// Turns 16-bit frames at any rate and of any number of speakers into the device's, block by block as they are
/// decoded, holding only the few frames that the next output frames lie between. Output frame k lies k * rate /
/// SAMPLE_RATE frames into the input, found in whole numbers, so that no error builds up however long the sound; its
/// value is the cubic curve through the two input frames on either side of that point (a mono sound goes to both
/// speakers, and a third speaker and more are left out). A pass that starts within the sound drops the input frames
/// before its start as they come, without converting them.
class Resampler {
public:
    Resampler(long rate, int speakers, std::size_t firstFrame)
        : rate_(static_cast<std::uint64_t>(rate)), speakers_(static_cast<std::size_t>(speakers)), next_(firstFrame) {}

    /// The frames that `frames` input frames at `rate` make: every output frame that lies within them.
    static std::size_t framesFor(std::size_t frames, long rate) {
        const auto input = static_cast<std::uint64_t>(rate);
        return static_cast<std::size_t>((frames * std::uint64_t{SAMPLE_RATE} + input - 1) / input);
    }

    /// Whole frames of the input; the decoder gives no other kind, for a block holds a whole number of frames.
    void put(std::span<const std::uint8_t> bytes) {
        const std::size_t frameBytes = speakers_ * sizeof(std::int16_t);
        const std::uint64_t needed = firstNeeded();
        for (std::size_t at = 0; at + frameBytes <= bytes.size(); at += frameBytes, ++received_) {
            if (received_ < needed) continue;
            std::array<std::int16_t, 2> sample{};
            std::memcpy(sample.data(), bytes.data() + at, std::min(frameBytes, sizeof(sample)));
            if (window_.empty()) windowStart_ = received_;
            window_.push_back({sample[0], speakers_ > 1 ? sample[1] : sample[0]});
        }
    }

    /// No more input: the last output frames take the last input frame for those beyond it.
    void finish() { finished_ = true; }

    /// Fills `out` with whole frames as far as the input reaches, and says how many bytes.
    std::size_t get(std::span<std::uint8_t> out) {
        std::size_t given = 0;
        const std::uint64_t end = finished_ ? framesFor(received_, static_cast<long>(rate_)) : 0;
        for (; given + BYTES_PER_SAMPLE <= out.size(); given += BYTES_PER_SAMPLE, ++next_) {
            const std::uint64_t point = next_ * rate_;
            const std::uint64_t at = point / SAMPLE_RATE;
            if (finished_ ? next_ >= end : at + 2 >= received_) break;
            const double fraction = static_cast<double>(point % SAMPLE_RATE) / SAMPLE_RATE;
            const std::array<std::int16_t, 2> frame = between(at, fraction);
            std::memcpy(out.data() + given, frame.data(), BYTES_PER_SAMPLE);
        }
        const std::uint64_t needed = firstNeeded();
        if (needed > windowStart_) {
            const std::size_t dropped = std::min<std::size_t>(needed - windowStart_, window_.size());
            window_.erase(window_.begin(), window_.begin() + static_cast<std::ptrdiff_t>(dropped));
            windowStart_ += dropped;
        }
        return given;
    }

private:
    struct Frame {
        std::int16_t left;
        std::int16_t right;
    };

    /// The earliest input frame that the next output frame is made from.
    std::uint64_t firstNeeded() const {
        const std::uint64_t at = next_ * rate_ / SAMPLE_RATE;
        return at > 0 ? at - 1 : 0;
    }

    /// Input frame `index`, or the nearest that there is.
    const Frame& frame(std::uint64_t index) const {
        const std::uint64_t last = windowStart_ + window_.size() - 1;
        return window_[std::clamp(index, windowStart_, last) - windowStart_];
    }

    /// The frame `fraction` of the way from input frame `at` to the next.
    std::array<std::int16_t, 2> between(std::uint64_t at, double fraction) const {
        const Frame& before = frame(at > 0 ? at - 1 : 0);
        const Frame& from = frame(at);
        const Frame& to = frame(at + 1);
        const Frame& after = frame(at + 2);
        return {curve(before.left, from.left, to.left, after.left, fraction),
                curve(before.right, from.right, to.right, after.right, fraction)};
    }

    /// The cubic through `from` and `to` whose slopes there are those of the lines from the points beside them.
    static std::int16_t curve(double before, double from, double to, double after, double t) {
        const double value =
            from +
            0.5 * t *
                (to - before + t * (2 * before - 5 * from + 4 * to - after + t * (3 * (from - to) + after - before)));
        return static_cast<std::int16_t>(numbers::toInt32(numbers::round(std::clamp(value, -32768.0, 32767.0))));
    }

    std::uint64_t rate_;
    std::size_t speakers_;
    /// The output frame that comes next.
    std::uint64_t next_;
    /// The input frames so far, and the index of the first that the window holds.
    std::uint64_t received_ = 0;
    std::uint64_t windowStart_ = 0;
    std::vector<Frame> window_;
    bool finished_ = false;
};

/// An MP3 decoder over bytes in memory, giving 16-bit samples at the file's own rate and number of speakers.
class Mp3Decoder {
public:
    explicit Mp3Decoder(std::string_view mp3) : bytes_(mp3), handle_(mpg123_new(nullptr, nullptr)) {
        if (!handle_) return;
        mpg123_param(handle_, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
        mpg123_format_none(handle_);
        for (const long rate : RATES) mpg123_format(handle_, rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
        int encoding = 0;
        open_ =
            mpg123_replace_reader_handle(handle_, &Mp3Decoder::readBytes, &Mp3Decoder::seekTo, nullptr) == MPG123_OK &&
            mpg123_open_handle(handle_, this) == MPG123_OK &&
            mpg123_getformat(handle_, &rate_, &speakers_, &encoding) == MPG123_OK;
    }

    ~Mp3Decoder() {
        if (handle_) mpg123_delete(handle_);
    }

    Mp3Decoder(const Mp3Decoder&) = delete;
    Mp3Decoder& operator=(const Mp3Decoder&) = delete;

    bool isOpen() const { return open_; }
    long rate() const { return rate_; }
    int speakers() const { return speakers_; }

    /// Its length in frames at its own rate, found from the frames' headers without decoding them. Leaves the
    /// decoder where it was only if it had not decoded yet.
    std::optional<std::size_t> scanFrames() {
        if (mpg123_scan(handle_) != MPG123_OK) return std::nullopt;
        const off_t frames = mpg123_length(handle_);
        return frames > 0 ? std::optional(static_cast<std::size_t>(frames)) : std::nullopt;
    }

    /// Fills `block` as far as it can and says how much in `filled`; false once it has reached the end.
    bool read(std::span<std::uint8_t> block, std::size_t& filled) {
        filled = 0;
        const int result = mpg123_read(handle_, block.data(), block.size(), &filled);
        return result == MPG123_NEW_FORMAT || (result == MPG123_OK && filled > 0);
    }

private:
    static constexpr long RATES[] = {8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000};

    static mpg123_ssize_t readBytes(void* self, void* buffer, std::size_t count) {
        auto& decoder = *static_cast<Mp3Decoder*>(self);
        const std::size_t taken = std::min(count, decoder.bytes_.size() - decoder.at_);
        std::memcpy(buffer, decoder.bytes_.data() + decoder.at_, taken);
        decoder.at_ += taken;
        return static_cast<mpg123_ssize_t>(taken);
    }

    static off_t seekTo(void* self, off_t offset, int whence) {
        auto& decoder = *static_cast<Mp3Decoder*>(self);
        const off_t from = whence == SEEK_SET   ? 0
                           : whence == SEEK_CUR ? static_cast<off_t>(decoder.at_)
                                                : static_cast<off_t>(decoder.bytes_.size());
        const off_t to = from + offset;
        if (to < 0 || to > static_cast<off_t>(decoder.bytes_.size())) return -1;
        decoder.at_ = static_cast<std::size_t>(to);
        return to;
    }

    std::string_view bytes_;
    std::size_t at_ = 0;
    mpg123_handle* handle_;
    bool open_ = false;
    long rate_ = 0;
    int speakers_ = 0;
};

}  // namespace

/// One pass of a sound's samples in the device's format, from a start on. Read on the audio thread.
class SampleSource {
public:
    virtual ~SampleSource() = default;
    /// Fills `out` from where it is; less than all of it at the end of the pass.
    virtual std::size_t read(std::span<std::uint8_t> out) = 0;
    /// Back to the start of the pass.
    virtual void restart() = 0;
};

namespace {

class DecodedSamples final : public SampleSource {
public:
    explicit DecodedSamples(std::span<const std::uint8_t> samples) : samples_(samples) {}

    std::size_t read(std::span<std::uint8_t> out) override {
        const std::size_t taken = std::min(out.size(), samples_.size() - at_);
        std::memcpy(out.data(), samples_.data() + at_, taken);
        at_ += taken;
        return taken;
    }

    void restart() override { at_ = 0; }

private:
    std::span<const std::uint8_t> samples_;
    std::size_t at_ = 0;
};

/// Decodes as it is read, and converts to the device's format: at the rates that the mixer converts, as its own loader
/// does, and at any other through a `Resampler`. A start within the sound is reached by decoding from the beginning,
/// which gives exactly the samples of the sound decoded whole.
class Mp3Samples final : public SampleSource {
public:
    Mp3Samples(std::string_view mp3, std::size_t skippedBytes) : mp3_(mp3), skippedBytes_(skippedBytes) {}

    ~Mp3Samples() override { close(); }

    std::size_t read(std::span<std::uint8_t> out) override {
        if (!decoder_ && !open()) return 0;
        return take(out);
    }

    void restart() override { close(); }

private:
    bool open() {
        decoder_ = std::make_unique<Mp3Decoder>(mp3_);
        drained_ = !decoder_->isOpen();
        if (drained_) return false;
        if (!convertedByTheMixer(decoder_->rate())) {
            resampler_.emplace(decoder_->rate(), decoder_->speakers(), skippedBytes_ / BYTES_PER_SAMPLE);
            return true;
        }
        converter_ = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(decoder_->speakers()),
                                        static_cast<int>(decoder_->rate()), AUDIO_S16SYS, SPEAKERS, SAMPLE_RATE);
        drained_ = !converter_;
        std::array<std::uint8_t, DECODED_BLOCK> discarded;
        for (std::size_t left = skippedBytes_ - passOverBlocks(); left > 0;) {
            const std::size_t taken = take(std::span(discarded).first(std::min(left, discarded.size())));
            if (taken == 0) break;
            left -= taken;
        }
        return true;
    }

    /// Decodes, without converting them, the blocks before the start but the last one: a few frames into a block, the
    /// converter's output depends only on that block and the one before, and converting costs several times as much
    /// as decoding. Returns the bytes of the device's format that those blocks make.
    std::size_t passOverBlocks() {
        const auto ratio = static_cast<std::size_t>(SAMPLE_RATE / decoder_->rate());
        const std::size_t blockFrames = DECODED_BLOCK / (decoder_->speakers() * sizeof(std::int16_t));
        const std::size_t convertedBlock = blockFrames * ratio * BYTES_PER_SAMPLE;
        const std::size_t wanted = skippedBytes_ / convertedBlock;
        std::array<std::uint8_t, DECODED_BLOCK> block;
        std::size_t passed = 0;
        std::size_t filled = 0;
        while (passed + 1 < wanted && decoder_->read(block, filled)) {
            if (filled > 0) ++passed;
        }
        return passed * convertedBlock;
    }

    void close() {
        if (converter_) SDL_FreeAudioStream(converter_);
        converter_ = nullptr;
        resampler_.reset();
        decoder_.reset();
    }

    std::size_t take(std::span<std::uint8_t> out) {
        std::size_t taken = 0;
        while (taken < out.size() && (converter_ || resampler_)) {
            const std::size_t got = converted(out.subspan(taken));
            if (got > 0) {
                taken += got;
            } else if (!decodeBlock()) {
                break;
            }
        }
        return taken;
    }

    std::size_t converted(std::span<std::uint8_t> out) {
        if (resampler_) return resampler_->get(out);
        const int got = SDL_AudioStreamGet(converter_, out.data(), static_cast<int>(out.size()));
        return got > 0 ? static_cast<std::size_t>(got) : 0;
    }

    bool decodeBlock() {
        if (drained_) return false;
        std::array<std::uint8_t, DECODED_BLOCK> block;
        std::size_t filled = 0;
        const bool more = decoder_->read(block, filled);
        if (resampler_) {
            resampler_->put(std::span(block).first(filled));
            if (!more) resampler_->finish();
        } else {
            if (filled > 0) SDL_AudioStreamPut(converter_, block.data(), static_cast<int>(filled));
            if (!more) SDL_AudioStreamFlush(converter_);
        }
        drained_ = !more;
        return true;
    }

    std::string_view mp3_;
    std::size_t skippedBytes_;
    std::unique_ptr<Mp3Decoder> decoder_;
    SDL_AudioStream* converter_ = nullptr;
    std::optional<Resampler> resampler_;
    bool drained_ = false;
};

/// What one voice plays: its passes over a sound, and the sound, which it keeps alive. Made and deleted on the
/// event thread, and played on the audio thread, which never touches the sound itself.
class Playback {
public:
    Playback(Sound& sound, std::unique_ptr<SampleSource> source, int times)
        : sound_(sound), source_(std::move(source)), passesLeft_(times) {}

    /// Adds its next samples at `volume` to `out`, through `scratch` (as large as `out`); false once it has ended.
    bool mixInto(std::span<std::uint8_t> out, int volume, std::span<std::uint8_t> scratch) {
        std::size_t mixed = 0;
        bool passGaveSamples = false;
        while (mixed < out.size()) {
            const std::size_t taken = source_->read(scratch.first(out.size() - mixed));
            SDL_MixAudioFormat(out.data() + mixed, scratch.data(), AUDIO_S16SYS, static_cast<Uint32>(taken), volume);
            mixed += taken;
            passGaveSamples = passGaveSamples || taken > 0;
            if (mixed == out.size()) break;
            if (passesLeft_ == 1 || !passGaveSamples) return false;
            if (passesLeft_ > 1) --passesLeft_;
            source_->restart();
            passGaveSamples = false;
        }
        return true;
    }

private:
    Ref<Sound> sound_;
    std::unique_ptr<SampleSource> source_;
    int passesLeft_;
};

/// The audio device and its fixed number of voices, mixed on the audio thread. The event thread hands over what
/// changes under a lock that the audio thread holds only to take those changes and to give back ended playbacks,
/// never while it decodes.
class Mixer {
public:
    Mixer() {
        // Decoding WAV needs an open device, so a machine without one gets the silent driver.
        open_ = openWith(nullptr) || openWith("dummy");
        if (open_) Mix_HookMusic(&Mixer::mixVoices, this);
    }

    ~Mixer() {
        if (!open_) return;
        Mix_HookMusic(nullptr, nullptr);
        Mix_CloseAudio();
    }

    /// Returns the voice, unless all are taken.
    std::optional<int> play(Sound& sound, std::unique_ptr<SampleSource> source, int times, double volume) {
        deleteEnded();
        const std::lock_guard lock(mutex_);
        const int index = freeVoice();
        if (index < 0) return std::nullopt;
        reserved_[index] = true;
        const int passes = times == std::numeric_limits<int>::max() ? FOR_EVER : times;
        changes_[index] = {.start = std::make_unique<Playback>(sound, std::move(source), passes), .halt = false};
        sounding_[index] = true;
        volumes_[index] = levelOf(volume);
        return index;
    }

    void setVolume(int index, double volume) {
        const std::lock_guard lock(mutex_);
        volumes_[index] = levelOf(volume);
    }

    /// The device lags a little behind the clock, so the voice plays out what it has.
    void release(int index) {
        const std::lock_guard lock(mutex_);
        reserved_[index] = false;
    }

    void silence(int index) {
        {
            const std::lock_guard lock(mutex_);
            Change& change = changes_[index];
            if (change.start) ended_.push_back(std::move(change.start));
            change.halt = true;
            reserved_[index] = false;
            sounding_[index] = false;
        }
        deleteEnded();
    }

private:
    /// What the event thread has changed in a voice since the audio thread last looked.
    struct Change {
        std::unique_ptr<Playback> start;
        bool halt = false;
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

    static int levelOf(double volume) {
        const double level = volume > 0 ? std::min(volume, 1.0) : 0;
        return numbers::toInt32(numbers::round(level * MIX_MAX_VOLUME));
    }

    static void SDLCALL mixVoices(void* mixer, Uint8* stream, int length) {
        static_cast<Mixer*>(mixer)->mix(std::span(stream, static_cast<std::size_t>(length)));
    }

    int freeVoice() const {
        for (int index = 0; open_ && index < VOICE_COUNT; ++index) {
            if (!reserved_[index] && !sounding_[index]) return index;
        }
        return -1;
    }

    /// On the audio thread: the voices in order, each added to what the ones before it left, as the mixer's own
    /// channels are.
    void mix(std::span<std::uint8_t> out) {
        takeChanges();
        if (scratch_.size() < out.size()) scratch_.resize(out.size());
        std::array<bool, VOICE_COUNT> ended{};
        for (int index = 0; index < VOICE_COUNT; ++index) {
            if (playing_[index]) ended[index] = !playing_[index]->mixInto(out, levels_[index], scratch_);
        }
        const std::lock_guard lock(mutex_);
        for (int index = 0; index < VOICE_COUNT; ++index) {
            if (!ended[index]) continue;
            ended_.push_back(std::move(playing_[index]));
            if (!changes_[index].start) sounding_[index] = false;
        }
    }

    void takeChanges() {
        const std::lock_guard lock(mutex_);
        for (int index = 0; index < VOICE_COUNT; ++index) {
            Change& change = changes_[index];
            if ((change.halt || change.start) && playing_[index]) ended_.push_back(std::move(playing_[index]));
            if (change.start) playing_[index] = std::move(change.start);
            change.halt = false;
        }
        levels_ = volumes_;
    }

    /// On the event thread, which alone touches the sounds.
    void deleteEnded() {
        std::vector<std::unique_ptr<Playback>> ended;
        {
            const std::lock_guard lock(mutex_);
            ended.swap(ended_);
        }
    }

    bool open_ = false;

    std::mutex mutex_;
    std::array<Change, VOICE_COUNT> changes_;
    std::array<bool, VOICE_COUNT> reserved_{};
    std::array<bool, VOICE_COUNT> sounding_{};
    std::array<int, VOICE_COUNT> volumes_{};
    std::vector<std::unique_ptr<Playback>> ended_;

    // The audio thread's own.
    std::array<std::unique_ptr<Playback>, VOICE_COUNT> playing_;
    std::array<int, VOICE_COUNT> levels_{};
    std::vector<std::uint8_t> scratch_;
};

Mixer& mixer() {
    static Mixer instance;
    return instance;
}

std::vector<Ref<SoundChannel>> channels;

const core::OnReset stopAll([] {
    while (!channels.empty()) channels.back()->stop();
});

std::optional<std::size_t> mp3Frames(std::string_view bytes) {
    Mp3Decoder decoder(bytes);
    if (!decoder.isOpen()) return std::nullopt;
    const std::optional<std::size_t> frames = decoder.scanFrames();
    if (!frames || decoder.rate() <= 0) return std::nullopt;
    if (convertedByTheMixer(decoder.rate())) return convertedFrames(*frames, decoder.rate(), decoder.speakers());
    return Resampler::framesFor(*frames, decoder.rate());
}

std::uint32_t littleEndianAt(std::string_view bytes, std::size_t at, std::size_t size) {
    std::uint32_t value = 0;
    for (std::size_t index = size; index-- > 0;) value = value << 8 | static_cast<std::uint8_t>(bytes[at + index]);
    return value;
}

/// What a WAV's samples take in the device's format, by its header, before they are decoded; nothing for any other
/// kind of file, or a header that does not say.
std::optional<std::size_t> declaredWavBytes(std::string_view bytes) {
    constexpr std::size_t CHUNKS_START = 12;
    constexpr std::size_t CHUNK_HEADER = 8;
    constexpr std::size_t FORMAT_SIZE = 16;
    if (bytes.size() < CHUNKS_START || !bytes.starts_with("RIFF") || bytes.substr(8, 4) != "WAVE") return std::nullopt;
    std::uint32_t rate = 0;
    std::uint32_t frameBytes = 0;
    for (std::size_t at = CHUNKS_START; at + CHUNK_HEADER <= bytes.size();) {
        const std::string_view id = bytes.substr(at, 4);
        const std::size_t size =
            std::min<std::size_t>(littleEndianAt(bytes, at + 4, 4), bytes.size() - at - CHUNK_HEADER);
        const std::size_t body = at + CHUNK_HEADER;
        if (id == "fmt " && size >= FORMAT_SIZE) {
            rate = littleEndianAt(bytes, body + 4, 4);
            frameBytes = littleEndianAt(bytes, body + 12, 2);
        } else if (id == "data") {
            if (rate == 0 || frameBytes == 0) return std::nullopt;
            return Resampler::framesFor(size / frameBytes, static_cast<long>(rate)) * BYTES_PER_SAMPLE;
        }
        at = body + size + size % 2;
    }
    return std::nullopt;
}

/// Refuses, with a line in the log, a sound that would take more than a sound decoded at once may.
bool fitsDecodedAtOnce(std::size_t decodedBytes) {
    if (decodedBytes <= Sound::MOST_DECODED_AT_ONCE) return true;
    warn(fmt::format("A sound that would take {} bytes decoded is refused: one decoded at once may take {}",
                     decodedBytes, Sound::MOST_DECODED_AT_ONCE));
    return false;
}

std::size_t skippedFrames(double startMs) {
    return static_cast<std::size_t>(numbers::toInt64(startMs * SAMPLE_RATE / 1000));
}

}  // namespace

Ref<Sound> Sound::decode(std::string_view bytes) {
    if (bytes.empty()) return nullptr;
    mixer();
    if (looksLikeMp3(bytes)) {
        if (const std::optional<std::size_t> frames = mp3Frames(bytes)) return make<Sound>(std::string(bytes), *frames);
    }
    if (const std::optional<std::size_t> declared = declaredWavBytes(bytes); declared && !fitsDecodedAtOnce(*declared))
        return nullptr;
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    const std::unique_ptr<Mix_Chunk, void (*)(Mix_Chunk*)> chunk(Mix_LoadWAV_RW(source, 1), Mix_FreeChunk);
    if (!chunk || !fitsDecodedAtOnce(chunk->alen)) return nullptr;
    return make<Sound>(std::vector<std::uint8_t>(chunk->abuf, chunk->abuf + chunk->alen));
}

Sound::Sound(std::vector<std::uint8_t> samples)
    : samples_(std::move(samples)), frames_(samples_.size() / BYTES_PER_SAMPLE) {}

double Sound::lengthMs() const {
    return static_cast<double>(frames_) * 1000 / SAMPLE_RATE;
}

Ref<SoundChannel> Sound::play(double startMs, int times, double volume) {
    return make<SoundChannel>(*this, startMs > 0 ? std::min(startMs, lengthMs()) : 0, std::max(times, 1), volume);
}

std::unique_ptr<SampleSource> Sound::source(std::size_t skippedFrames) const {
    const std::size_t skippedBytes = std::min(skippedFrames, frames_) * BYTES_PER_SAMPLE;
    if (mp3_.empty()) return std::make_unique<DecodedSamples>(std::span(samples_).subspan(skippedBytes));
    return std::make_unique<Mp3Samples>(mp3_, skippedBytes);
}

std::vector<std::uint8_t> Sound::samplesFrom(double startMs) const {
    std::vector<std::uint8_t> samples;
    eachBlockFrom(startMs, [&](std::span<const std::uint8_t> block) {
        samples.insert(samples.end(), block.begin(), block.end());
    });
    return samples;
}

void Sound::eachBlockFrom(double startMs, const std::function<void(std::span<const std::uint8_t>)>& take) const {
    const std::unique_ptr<SampleSource> source = this->source(skippedFrames(startMs));
    std::array<std::uint8_t, DECODED_BLOCK> block;
    while (const std::size_t taken = source->read(block)) take(std::span(block).first(taken));
}

const std::vector<Ref<SoundChannel>>& SoundChannel::sounding() {
    return channels;
}

SoundChannel::SoundChannel(Sound& sound, double startMs, int times, double volume)
    : sound_(sound), startMs_(startMs), volume_(volume) {
    const std::size_t skipped = skippedFrames(startMs);
    if (skipped < sound.frames_) voice_ = mixer().play(sound, sound.source(skipped), times, volume);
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
