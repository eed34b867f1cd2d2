/*
 * Turns sound ids into cached sound objects and decides which of them may be heard. A request
 * passes from `play` through the hooks to `playSound`, which keeps or drops it while the holder is
 * silent, and otherwise fetches the object, puts it on air and starts or cues it. A sound that
 * ends comes back through `onSoundStopped`, which takes it off air and, if it was the unique one,
 * lets the paused ones go on.
 */
#include "kernel/sound/SoundHolder.h"

#include "assets/Asset.h"
#include "kernel/log/Logger.h"
#include "kernel/sound/SoundObject.h"

namespace kernel {
namespace {

using assets::Asset;

constexpr double GROUP_LIFETIME_MS = 600'000;

}  // namespace

void SoundHolder::play(const std::string& id, const std::string& group, int loops, double volumeFactor, bool unique) {
    if (!id.empty()) playSound(resolve(id), {group, loops, volumeFactor}, unique);
}

void SoundHolder::stop(const std::string& id, const std::string& group) {
    // A loop asked for during silence is not on air yet, so its request must go too, or it would
    // start once the holder is heard again.
    requestedLoops_.erase(resolve(id));
    SoundObject* sound = onAir(id);
    if (!sound) return;
    sound->stop();
    keepGroup(group);
}

void SoundHolder::preload(const std::string& id, const std::string& group) {
    if (!id.empty()) fetch(resolve(id), group);
}

std::string SoundHolder::resolve(const std::string& id) const {
    const auto hook = hooks_.find(id);
    return hook == hooks_.end() ? id : hook->second;
}

void SoundHolder::setVolume(double volume) {
    const bool wasSilent = isSilent();
    volume_ = volume;
    for (const auto& [id, sound] : onAir_) sound->setVolume(volume);
    if (wasSilent && !isSilent()) playRequestedLoops();
}

void SoundHolder::setMute(bool mute) {
    // Set before the sounds are stopped: `onSoundStopped` then finds the holder silent and does
    // not resume the others when a unique one-shot ends here.
    mute_ = mute;
    if (mute) {
        for (SoundObject* sound : onAir_.values()) sound->loops() > 1 ? sound->pause() : sound->stop();
    } else if (!isSilent()) {
        resumePausedSounds();
        playRequestedLoops();
    }
}

void SoundHolder::playSound(const std::string& soundId, const Request& request, bool unique) {
    if (isSilent()) {
        if (request.loops > 1 && !requestedLoops_.contains(soundId)) requestedLoops_.set(soundId, request);
        return;
    }
    if (onAir_.contains(soundId)) return;
    SoundObject* sound = fetch(soundId, request.group);
    if (!sound) return;

    onAir_.set(soundId, sound);
    sound->setVolumeFactor(request.volumeFactor);
    sound->setVolume(volume_);
    // While a unique sound is on air, a newcomer is only cued; `resumePausedSounds` starts it
    // after the unique one has ended.
    if (unique_) return sound->cue(bind(this, &SoundHolder::onSoundStopped), 0, request.loops);
    if (unique) {
        unique_ = sound;
        for (const auto& [id, other] : onAir_) other->pause();
    }
    sound->play(bind(this, &SoundHolder::onSoundStopped), 0, request.loops);
}

void SoundHolder::playRequestedLoops() {
    for (const auto& [soundId, request] : std::exchange(requestedLoops_, {})) playSound(soundId, request, false);
}

void SoundHolder::resumePausedSounds() {
    for (const auto& [id, sound] : onAir_) {
        if (!sound->paused() || (unique_ && sound != unique_)) continue;
        // A sound with a loop count, even 1, begins again at its start position; a count of 0
        // continues where it was paused.
        const int start = sound->loops() != 0 ? sound->startPosition() : sound->position();
        sound->play(bind(this, &SoundHolder::onSoundStopped), start, sound->loops());
    }
}

void SoundHolder::onSoundStopped(SoundObject& sound) {
    if (onAir_.erase(sound.id())) sound.dispose();
    if (unique_ != &sound) return;
    unique_ = nullptr;
    if (!isSilent()) resumePausedSounds();
}

SoundObject* SoundHolder::fetch(const std::string& soundId, const std::string& group) {
    if (!storage_.contains(soundId)) {
        // A missing file is stored as null, so it is looked up and logged once until its group is
        // freed.
        storage_[soundId] = create(soundId);
        groups_[group].ids.push_back(soundId);
    }
    keepGroup(group);
    return storage_[soundId];
}

Ref<SoundObject> SoundHolder::create(const std::string& soundId) const {
    // The id "ui-click" gives "sounds/ui/click.mp3".
    const std::string path = "sounds/" + text::replaceAll(soundId, "-", "/") + ".mp3";
    if (!Asset::provider().hasKey(path)) {
        Logger::instance().log(LogLevelE::DEBUG, "SoundHolder", "Unable to create sound object for '" + soundId + "'.");
        return nullptr;
    }
    const auto sound = make<SoundObject>(soundId, volume_);
    if (!Asset::manager().sound(sound->name())) Asset::enqueueWithName(path, sound->name());
    Asset::loadQueue(bind(sound.get(), &SoundObject::ready));
    return sound;
}

void SoundHolder::keepGroup(const std::string& group) {
    runtime::Timer& expiry = groups_[group].expiry;
    // Each use starts the group's ten minutes anew.
    expiry.cancel();
    expiry = runtime::setTimeout(bind(this, [this, group] { freeGroup(group); }), GROUP_LIFETIME_MS);
}

// A sound that is on air plays on, under the holder's control, and goes when it stops.
void SoundHolder::freeGroup(const std::string& group) {
    for (const std::string& id : groups_[group].ids) storage_.erase(id);
    groups_.erase(group);
}

}  // namespace kernel
