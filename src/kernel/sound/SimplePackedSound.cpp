/*
 * Reads one file from the application package, decodes it and starts it in the constructor, at a
 * volume taken straight from the key-value store.
 */
#include "kernel/sound/SimplePackedSound.h"

#include "kernel/sound/SoundObject.h"
#include "platform/runtime/Audio.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/KeyValueStore.h"

namespace kernel {
namespace {

constexpr double FULL_VOLUME = 100;

runtime::File packagedFile(const std::string& path) {
    // A path such as "app:/data/a.mp3" becomes "data/a.mp3", while "a.mp3" gets "data/" put in
    // front.
    return runtime::File::inPackage(text::contains(path, "data/") ? text::split(path, ":/").back() : "data/" + path);
}

double storedVolume(const std::string& holder) {
    // A stored 40 gives 0.4.
    return runtime::KeyValueStore::open("quorbits").get("settings_sound_" + holder).number(FULL_VOLUME) / FULL_VOLUME;
}

}  // namespace

SimplePackedSound::SimplePackedSound(const std::string& holder, const std::string& filePath) {
    const std::optional<runtime::Bytes> bytes = packagedFile(filePath).read();
    const double volume = storedVolume(holder);
    // Leaves `channel_` null, which `stop` checks for.
    if (!bytes || volume <= 0) return;

    if (const Ref<runtime::Sound> sound = runtime::Sound::decode(*bytes)) {
        channel_ = sound->play(0, holder == "ambient" ? SoundObject::ENDLESS : 1, volume);
    } else {
        runtime::trace("Unable to play " + filePath);
    }
}

void SimplePackedSound::stop() {
    if (channel_) channel_->stop();
}

}  // namespace kernel
