#include <SDL_mixer.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <thread>

#include "platform/core/numbers.h"
#include "platform/runtime/Audio.h"
#include "platform/runtime/Device.h"
#include "support/Fixture.h"
#include "support/folders.h"
#include "support/samples.h"

namespace runtime {
namespace {

namespace fs = std::filesystem;

constexpr double FRAMES_PER_MS = 44.1;
constexpr std::size_t FRAME_BYTES = 4;

std::string readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

/// The samples of the mixer's own loader, which decodes a whole file at once.
std::vector<std::uint8_t> decodedWhole(const std::string& bytes) {
    const std::unique_ptr<Mix_Chunk, void (*)(Mix_Chunk*)> chunk(
        Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1), Mix_FreeChunk);
    if (!chunk) return {};
    return {chunk->abuf, chunk->abuf + chunk->alen};
}

std::vector<fs::path> contentSounds() {
    std::vector<fs::path> paths;
    for (const auto& entry :
         fs::recursive_directory_iterator(fs::path(support::buildFolder()) / "content" / "all" / "data" / "sounds")) {
        if (entry.path().extension() == ".mp3") paths.push_back(entry.path());
    }
    std::ranges::sort(paths);
    return paths;
}

/// An MP3 that `lame` makes of raw 16-bit samples of `speakers` at `kiloHertz`, kept at that rate.
std::string encodedMp3(const std::string& pcm, int speakers, const std::string& kiloHertz, const std::string& options) {
    const fs::path folder = fs::temp_directory_path() / fmt::format("quorbits-audio-{}", getpid());
    fs::create_directories(folder);
    std::ofstream(folder / "in.raw", std::ios::binary) << pcm;
    const std::string command =
        fmt::format("lame --quiet -r -s {0} --resample {0} -m {1} {2} '{3}' '{4}' 2>/dev/null", kiloHertz,
                    speakers == 1 ? "m" : "j", options, (folder / "in.raw").string(), (folder / "out.mp3").string());
    const int status = std::system(command.c_str());
    std::string mp3 = status == 0 ? readFile(folder / "out.mp3") : "";
    fs::remove_all(folder);
    return mp3;
}

/// Tones of `hertz` for each speaker, at `rate`, as raw 16-bit samples.
std::string tones(std::size_t frames, int rate, const std::vector<double>& hertz, double step = 0) {
    std::string pcm;
    for (std::size_t frame = 0; frame < frames; ++frame) {
        for (const double pitch : hertz) {
            const double phase = step > 0 ? static_cast<double>(frame) * step
                                          : 2 * std::numbers::pi * pitch * static_cast<double>(frame) / rate;
            const auto sample = static_cast<std::int16_t>(numbers::toInt32(9000 * std::sin(phase)));
            pcm.append(reinterpret_cast<const char*>(&sample), 2);
        }
    }
    return pcm;
}

/// An MP3 that `lame` makes of a tone.
std::string madeMp3(std::size_t frames, int speakers, const std::string& kiloHertz, const std::string& options) {
    return encodedMp3(tones(frames, 1, std::vector<double>(speakers, 0), 0.07), speakers, kiloHertz, options);
}

/// One speaker's samples in the device's format.
std::vector<std::int16_t> speakerOf(const std::vector<std::uint8_t>& samples, std::size_t speaker) {
    std::vector<std::int16_t> values(samples.size() / FRAME_BYTES);
    for (std::size_t frame = 0; frame < values.size(); ++frame)
        std::memcpy(&values[frame], samples.data() + frame * FRAME_BYTES + speaker * 2, 2);
    return values;
}

/// The pitch of a tone at the device's rate, from the times that it rises through zero, away from its ends.
double pitchOf(const std::vector<std::int16_t>& values) {
    const std::size_t from = values.size() / 10;
    const std::size_t to = values.size() - from;
    int rises = 0;
    for (std::size_t at = from + 1; at < to; ++at) rises += values[at - 1] < 0 && values[at] >= 0 ? 1 : 0;
    return rises * FRAMES_PER_MS * 1000 / static_cast<double>(to - from);
}

/// What the device is given after the voices are mixed, block by block, listened to on the audio thread.
class DeviceOutput {
public:
    DeviceOutput() { Mix_SetPostMix(&DeviceOutput::listen, this); }
    ~DeviceOutput() { Mix_SetPostMix(nullptr, nullptr); }

    DeviceOutput(const DeviceOutput&) = delete;
    DeviceOutput& operator=(const DeviceOutput&) = delete;

    /// Whether a block with a loud sample comes within a few seconds.
    bool heard() {
        loudBlocks_ = 0;
        return waitFor([this] { return loudBlocks_ > 0; });
    }

    /// Whether a block of nothing but silence comes within a few seconds.
    bool quiet() {
        const int from = quietBlocks_;
        return waitFor([&] { return quietBlocks_ > from; });
    }

    /// Whether the next `count` blocks are all silent.
    bool silentFor(int count) {
        loudest_ = 0;
        const int from = blocks_;
        const bool came = waitFor([&] { return blocks_ > from + count; });
        return came && loudest_ == 0;
    }

private:
    static constexpr int LOUD = 2000;

    static bool waitFor(const std::function<bool()>& condition) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    static void SDLCALL listen(void* self, Uint8* stream, int length) {
        auto& output = *static_cast<DeviceOutput*>(self);
        int loudest = 0;
        for (int at = 0; at + 1 < length; at += 2) {
            std::int16_t sample = 0;
            std::memcpy(&sample, stream + at, sizeof(sample));
            loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
        }
        if (loudest > output.loudest_) output.loudest_ = loudest;
        if (loudest > LOUD) ++output.loudBlocks_;
        if (loudest == 0) ++output.quietBlocks_;
        ++output.blocks_;
    }

    std::atomic<int> blocks_ = 0;
    std::atomic<int> loudBlocks_ = 0;
    std::atomic<int> quietBlocks_ = 0;
    std::atomic<int> loudest_ = 0;
};

class AudioTest : public support::Fixture {
protected:
    /// The sound keeps only its MP3 bytes, and its length, found without decoding, is what decoding the whole file at
    /// once gives. With `played`, what a voice decodes as it plays, from the start or from within, is that decoding's
    /// samples.
    static void expectKeptAndPlayedAsDecodedWhole(const std::string& bytes, bool played) {
        // The frames that the converter makes of one block of the decoder's output, for a mono sound at half rate.
        constexpr double BLOCK_FRAMES = 4096;
        const Ref<Sound> sound = Sound::decode(bytes);
        ASSERT_TRUE(sound);
        const std::vector<std::uint8_t> whole = decodedWhole(bytes);
        ASSERT_FALSE(whole.empty());

        EXPECT_EQ(sound->heldBytes(), bytes.size());
        EXPECT_LT(sound->heldBytes() * 5, whole.size());
        const std::size_t wholeFrames = whole.size() / FRAME_BYTES;
        EXPECT_DOUBLE_EQ(sound->lengthMs(), static_cast<double>(wholeFrames) / FRAMES_PER_MS);
        if (!played) return;
        // From the start, from within the first block, from the very beginning of a later block, and from well within.
        const double blockStartMs = (3 * BLOCK_FRAMES + 0.5) / FRAMES_PER_MS;
        for (const double startMs : {0.0, 40.0, blockStartMs, sound->lengthMs() * 0.37}) {
            if (startMs >= sound->lengthMs()) continue;
            const auto skipped = static_cast<std::size_t>(numbers::toInt64(startMs * FRAMES_PER_MS)) * FRAME_BYTES;
            EXPECT_TRUE(sound->samplesFrom(startMs) == std::vector(whole.begin() + skipped, whole.end())) << startMs;
        }
    }
};

// Every sound of the game; the samples of every seventh, to keep the test quick.
TEST_F(AudioTest, TheGamesSoundsKeepTheirBytesAndPlayWhatDecodingThemWholeGives) {
    constexpr std::size_t PLAYED_STRIDE = 7;
    const std::vector<fs::path> paths = contentSounds();
    ASSERT_GT(paths.size(), 100u);
    for (std::size_t index = 0; index < paths.size(); ++index) {
        SCOPED_TRACE(paths[index].filename().string());
        expectKeptAndPlayedAsDecodedWhole(readFile(paths[index]), index % PLAYED_STRIDE == 0);
    }
}

// Other rates and speakers, gapless files whose tag trims the encoder's delay and padding, and a length that fills
// the converter's blocks exactly, which none of the game's sounds has.
TEST_F(AudioTest, OtherMp3sKeepTheirBytesAndPlayWhatDecodingThemWholeGives) {
    struct Case {
        std::size_t frames;
        int speakers;
        std::string kiloHertz;
        std::string options;
    };
    const Case cases[] = {
        {17000, 1, "22.05", "-b 48 -t"},  // decodes to 9 blocks of 2,048 frames exactly
        {30000, 1, "22.05", "-b 48"},    {20000, 1, "11.025", "-b 32 -t"},
        {50000, 2, "44.1", "-b 128"},    {50000, 2, "22.05", "-b 64 -t"},
    };
    for (const Case& made : cases) {
        SCOPED_TRACE(fmt::format("{} frames at {} kHz, {}", made.frames, made.kiloHertz, made.options));
        expectKeptAndPlayedAsDecodedWhole(madeMp3(made.frames, made.speakers, made.kiloHertz, made.options), true);
    }
}

// Exported sounds are mostly at 48 or 32 kHz. A sound at a rate that the mixer does not convert goes through the
// resampler as it plays, and keeps its pitch (a different one for each speaker), its length, its loudness and a smooth
// curve across the blocks that it is decoded in; one at a whole fraction of the device's rate goes through the mixer's
// converter as before.
TEST_F(AudioTest, SoundsAtAnyRateKeepTheirBytesAndPlayAtTheirPitchAndLength) {
    constexpr std::size_t SECONDS = 2;
    struct Case {
        int rate;
        std::string kiloHertz;
        std::vector<double> hertz;
        std::string options;
    };
    const Case cases[] = {
        {48000, "48", {500, 750}, "-b 64"}, {32000, "32", {500}, "-b 32"},    {24000, "24", {500, 750}, "-b 64"},
        {16000, "16", {500}, "-b 32"},      {8000, "8", {500, 750}, "-b 32"}, {22050, "22.05", {500}, "-b 32"},
    };
    for (const Case& made : cases) {
        SCOPED_TRACE(fmt::format("{} speakers at {} kHz", made.hertz.size(), made.kiloHertz));
        const std::size_t frames = SECONDS * static_cast<std::size_t>(made.rate);
        const std::string bytes = encodedMp3(tones(frames, made.rate, made.hertz), static_cast<int>(made.hertz.size()),
                                             made.kiloHertz, made.options);
        const Ref<Sound> sound = Sound::decode(bytes);
        ASSERT_TRUE(sound);
        EXPECT_EQ(sound->heldBytes(), bytes.size());
        EXPECT_NEAR(sound->lengthMs(), SECONDS * 1000.0, 100);

        const std::vector<std::uint8_t> samples = sound->samplesFrom(0);
        const std::size_t played = samples.size() / FRAME_BYTES;
        EXPECT_DOUBLE_EQ(static_cast<double>(played) / FRAMES_PER_MS, sound->lengthMs());
        for (std::size_t speaker = 0; speaker < 2; ++speaker) {
            const std::vector<std::int16_t> values = speakerOf(samples, speaker);
            const double pitch = made.hertz[speaker % made.hertz.size()];
            EXPECT_NEAR(pitchOf(values), pitch, pitch * 0.005) << "speaker " << speaker;
            const std::int16_t loudest = *std::ranges::max_element(values);
            EXPECT_GT(loudest, 7000) << "speaker " << speaker;
            EXPECT_LT(loudest, 11000) << "speaker " << speaker;
            // A frame lost or doubled, at the end of a block say, bends the curve by about its steepest step.
            const double steepest = 9000 * 2 * std::numbers::pi * pitch / (FRAMES_PER_MS * 1000);
            int sharpestBend = 0;
            for (std::size_t at = values.size() / 10; at + 1 < values.size() * 9 / 10; ++at)
                sharpestBend = std::max(sharpestBend, std::abs(values[at + 1] - 2 * values[at] + values[at - 1]));
            EXPECT_LT(sharpestBend, steepest / 2) << "speaker " << speaker;
        }
        // From within: the same samples as from the start, less those before.
        const double startMs = sound->lengthMs() * 0.6;
        const auto skipped = static_cast<std::size_t>(numbers::toInt64(startMs * FRAMES_PER_MS)) * FRAME_BYTES;
        EXPECT_TRUE(sound->samplesFrom(startMs) == std::vector(samples.begin() + skipped, samples.end()));
    }
}

// A long music holds its file and a few blocks as it plays, whatever its rate; decoded whole, each of these would take
// some 10 MB.
TEST_F(AudioTest, ALongSoundAtAnyRateHoldsLittleMoreThanItsFileWhileItPlays) {
    constexpr std::size_t SECONDS = 60;
    constexpr std::int64_t MOST_HELD_WHILE_PLAYING = 256 << 10;
    for (const auto& [rate, kiloHertz] : {std::pair{48000, "48"}, {32000, "32"}, {22050, "22.05"}}) {
        SCOPED_TRACE(fmt::format("at {} kHz", kiloHertz));
        const std::string bytes =
            encodedMp3(tones(SECONDS * static_cast<std::size_t>(rate), rate, {440}), 1, kiloHertz, "-b 32");
        const std::int64_t before = memoryFigures().totalMemory;
        const Ref<Sound> sound = Sound::decode(bytes);
        ASSERT_TRUE(sound);
        EXPECT_EQ(sound->heldBytes(), bytes.size());
        EXPECT_LT(memoryFigures().totalMemory - before, static_cast<std::int64_t>(bytes.size()) + (1 << 20));
        EXPECT_NEAR(sound->lengthMs(), SECONDS * 1000.0, 100);

        const std::int64_t playing = memoryFigures().totalMemory;
        std::int64_t most = 0;
        std::size_t played = 0;
        sound->eachBlockFrom(0, [&](std::span<const std::uint8_t> block) {
            played += block.size() / FRAME_BYTES;
            most = std::max(most, memoryFigures().totalMemory - playing);
        });
        EXPECT_LT(most, MOST_HELD_WHILE_PLAYING);
        EXPECT_DOUBLE_EQ(static_cast<double>(played) / FRAMES_PER_MS, sound->lengthMs());
    }
}

// Other sounds are decoded at once, up to a limit, past which they are refused with a line in the log.
TEST_F(AudioTest, ASoundDecodedAtOnceIsRefusedPastItsLimitWithALogLine) {
    const int mostMs = numbers::toInt32(static_cast<double>(Sound::MOST_DECODED_AT_ONCE) / FRAME_BYTES / FRAMES_PER_MS);
    for (const auto& [milliseconds, taken] : {std::pair{1000, true}, {mostMs - 10, true}, {mostMs + 10, false}}) {
        SCOPED_TRACE(milliseconds);
        platformWarnings.clear();
        const Ref<Sound> sound = Sound::decode(support::silentSound(milliseconds));
        EXPECT_EQ(static_cast<bool>(sound), taken);
        EXPECT_EQ(platformWarnings.size(), taken ? 0u : 1u);
        if (!taken && !platformWarnings.empty()) EXPECT_THAT(platformWarnings[0], testing::HasSubstr("refused"));
    }
}

// Through the mixer on the silent device, which plays in real time: a voice is given back when its channel is stopped,
// or once it has both ended on the clock and played out on the device, and a play finds no voice while all are held.
TEST_F(AudioTest, VoicesAreGivenBackWhenChannelsStopOrEndAndThereAreThirtyTwo) {
    constexpr int VOICES = 32;
    const Ref<Sound> sound = Sound::decode(madeMp3(13230, 1, "44.1", "-b 64"));
    ASSERT_TRUE(sound);
    DeviceOutput output;
    int stoppedEnded = 0;
    int playedEnded = 0;

    const Ref<SoundChannel> stopped = sound->play(0, 1, 1);
    const Ref<SoundChannel> played = sound->play(0, 1, 1);
    stopped->onComplete.add(unowned([&] { ++stoppedEnded; }));
    played->onComplete.add(unowned([&] { ++playedEnded; }));
    EXPECT_TRUE(output.heard());
    advance(sound->lengthMs() / 3);
    stopped->stop();
    EXPECT_EQ(SoundChannel::sounding(), std::vector{played});
    advance(sound->lengthMs());
    EXPECT_TRUE(SoundChannel::sounding().empty());
    EXPECT_EQ(stoppedEnded, 0);
    EXPECT_EQ(playedEnded, 1);
    EXPECT_TRUE(output.quiet());

    // Every voice held in silence, so that a play beyond them is heard only if it found one.
    std::vector<Ref<SoundChannel>> held;
    for (int index = 0; index < VOICES; ++index) held.push_back(sound->play(0, 100, 0));
    int beyondEnded = 0;
    const Ref<SoundChannel> beyond = sound->play(0, 1, 1);
    beyond->onComplete.add(unowned([&] { ++beyondEnded; }));
    EXPECT_EQ(SoundChannel::sounding().size(), VOICES + 1u);
    EXPECT_TRUE(output.silentFor(5));
    // The last one held has a voice: both of those used before were given back.
    held.back()->setVolume(1);
    EXPECT_TRUE(output.heard());

    // The play without a voice still ends on the clock.
    advance(sound->lengthMs());
    EXPECT_EQ(beyondEnded, 1);
    EXPECT_EQ(SoundChannel::sounding(), held);
    for (const Ref<SoundChannel>& channel : held) channel->stop();
    EXPECT_TRUE(SoundChannel::sounding().empty());
    EXPECT_TRUE(output.quiet());
    EXPECT_EQ(playedEnded, 1);
}

}  // namespace
}  // namespace runtime
