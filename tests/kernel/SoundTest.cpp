/*
 * Plays sounds through the shared SoundManager and compares the runtime's sounding channels with
 * what should be heard. The fixture writes silent files for the known ids, starts the asset
 * service and sets both volumes; audible() then advances the clock so that waiting loads finish
 * and maps the channels back to ids. The last test bypasses the manager and builds
 * SimplePackedSound objects directly.
 */
#include "kernel/sound/SimplePackedSound.h"
#include "kernel/sound/SoundManager.h"
#include "platform/runtime/Audio.h"
#include "platform/runtime/KeyValueStore.h"
#include "support/kernel/KernelFixture.h"
#include "support/kernel/assetService.h"
#include "support/samples.h"

namespace kernel {
namespace {

using runtime::SoundChannel;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr auto GROUP = SoundManager::GUI_GROUP;
constexpr std::array SOUND_IDS{"music", "story", "hit", "worlds-d_1_2_3"};

class SoundTest : public support::KernelFixture {
protected:
    SoundTest() {
        for (const auto* id : SOUND_IDS) install(id);
        support::startAssetService();
        sounds.ambient().setVolume(0.8);
        sounds.fx().setVolume(1);
    }

    void install(const std::string& id) {
        // Hyphens in an id stand for folders: worlds-d_1_2_3 becomes
        // data/sounds/worlds/d_1_2_3.mp3. At length 1000 an effect is over after advance(1000),
        // while a loop outlasts advance(5000).
        writePackageFile("data/sounds/" + text::replaceAll(id, "-", "/") + ".mp3", support::silentSound(1000));
    }

    /// What sounds once pending data has loaded.
    std::vector<std::string> audible() {
        advance(100);
        std::vector<std::string> ids;
        for (const SoundChannel* channel : SoundChannel::sounding()) {
            for (const auto* id : SOUND_IDS) {
                if (&channel->sound() == assets::Asset::manager().sound(id)) ids.emplace_back(id);
            }
        }
        return ids;
    }

    SoundManager& sounds = SoundManager::instance();
};

TEST_F(SoundTest, MusicPlaysUntilItsLastRequestGoesUnderAnyOfItsNames) {
    sounds.ambient().addHook("screen", "worlds-d_1_2_3");
    sounds.playAmbient("screen", GROUP, true, 0.25);
    sounds.playAmbient("worlds-d_1_2_3", GROUP);
    sounds.stopAmbient("screen", GROUP);
    advance(5000);
    ASSERT_THAT(audible(), ElementsAre("worlds-d_1_2_3"));
    // The ambient volume 0.8 times the 0.25 of the first request.
    EXPECT_DOUBLE_EQ(SoundChannel::sounding().front()->volume(), 0.2);

    sounds.stopAmbient("screen", GROUP);
    // One stop too many must not count against the next play, which has to sound after a single
    // request.
    sounds.stopAmbient("screen", GROUP);
    EXPECT_THAT(audible(), IsEmpty());
    sounds.playAmbient("screen", GROUP);
    EXPECT_THAT(audible(), ElementsAre("worlds-d_1_2_3"));
}

TEST_F(SoundTest, AnEffectNeverOverlapsItselfAndAStopCancelsAWaitingPlay) {
    sounds.playFX("hit", GROUP);
    sounds.stopFX("hit", GROUP);
    EXPECT_THAT(audible(), IsEmpty());

    sounds.playFX("hit", GROUP);
    sounds.playFX("hit", GROUP);
    EXPECT_THAT(audible(), ElementsAre("hit"));
    advance(1000);
    EXPECT_THAT(audible(), IsEmpty());
    sounds.playFX("hit", GROUP);
    EXPECT_THAT(audible(), ElementsAre("hit"));
}

TEST_F(SoundTest, AMuteLosesOneShotSoundsAndKeepsLoops) {
    sounds.playFX("hit", GROUP);
    advance(100);
    sounds.playAmbient("music", GROUP);
    sounds.setBackground(true);
    sounds.setMuted(true);
    sounds.playAmbient("story", GROUP);
    sounds.playFX("hit", GROUP);
    // Leaving the background does not lift the mute. The first hit has played 100 of its 1000 by
    // then, so its absence after the mute shows that the mute ended it.
    sounds.setBackground(false);
    EXPECT_THAT(audible(), IsEmpty());

    sounds.setMuted(false);
    EXPECT_THAT(audible(), ElementsAre("music", "story"));
}

TEST_F(SoundTest, LoopsAskedForAtVolumeZeroStartWhenItRises) {
    sounds.ambient().setVolume(0);
    sounds.playAmbient("music", GROUP);
    sounds.playAmbient("story", GROUP);
    sounds.stopAmbient("story", GROUP);
    EXPECT_THAT(audible(), IsEmpty());

    sounds.ambient().setVolume(0.5);
    EXPECT_THAT(audible(), ElementsAre("music"));
}

TEST_F(SoundTest, AUniqueSoundHasTheStageAlone) {
    sounds.playAmbient("music", GROUP);
    // The last argument makes story unique: it silences the earlier music and holds back the later
    // loop, and a mute in between does not release them.
    sounds.playAmbient("story", GROUP, true, numbers::NOT_SET, true);
    sounds.playAmbient("worlds-d_1_2_3", GROUP);
    sounds.setMuted(true);
    sounds.setMuted(false);
    EXPECT_THAT(audible(), ElementsAre("story"));

    sounds.stopAmbient("story", GROUP);
    advance(5000);
    EXPECT_THAT(audible(), ElementsAre("music", "worlds-d_1_2_3"));
}

TEST_F(SoundTest, AMissingFileIsLookedForAgainOnceItsGroupHasBeenIdle) {
    sounds.playAmbient("music", GROUP);
    sounds.playFX("late", GROUP);
    install("late");
    assets::Asset::provider().flushCache();
    skip(599'000);
    // Still treated as missing 599'000 after the first try, though the file now exists; 600'000
    // after this one it is found.
    sounds.playFX("late", GROUP);
    // The id is not in SOUND_IDS, so audible() cannot report it and onAir() is asked instead.
    EXPECT_FALSE(sounds.fx().onAir("late"));

    skip(600'000);
    sounds.playFX("late", GROUP);
    EXPECT_TRUE(sounds.fx().onAir("late"));

    EXPECT_THAT(audible(), ElementsAre("music"));
    sounds.stopAmbient("music", GROUP);
    EXPECT_THAT(audible(), IsEmpty());
}

TEST_F(SoundTest, APackagedSoundTakesTheStoredVolumeOfItsHolder) {
    auto& settings = runtime::KeyValueStore::open("quorbits");
    // This false does not silence the sounds below. Of the volumes, 50 becomes 0.5, the missing fx
    // entry gives 1, and the 0 for ui keeps its sound from playing.
    settings.set("settings_sound", false);
    settings.set("settings_sound_ambient", 50);
    settings.set("settings_sound_ui", 0);
    const auto music = make<SimplePackedSound>("ambient", "sounds/music.mp3");
    make<SimplePackedSound>("fx", "app:/data/sounds/hit.mp3");
    make<SimplePackedSound>("ui", "sounds/hit.mp3");

    ASSERT_EQ(SoundChannel::sounding().size(), 2u);
    EXPECT_EQ(SoundChannel::sounding()[1]->volume(), 1);
    advance(3000);
    ASSERT_EQ(SoundChannel::sounding().size(), 1u);
    EXPECT_EQ(SoundChannel::sounding()[0]->volume(), 0.5);
    music->stop();
    EXPECT_THAT(SoundChannel::sounding(), IsEmpty());
}

}  // namespace
}  // namespace kernel
