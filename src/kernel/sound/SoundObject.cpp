/*
 * Wraps one playback channel and remembers what is needed to start it again: position, loops,
 * volume and the stop callback. `play` cues these values and opens the channel, or waits for
 * `ready` if the data is not there. A channel that completes and a call to `stop` both end in the
 * same callback.
 */
#include "kernel/sound/SoundObject.h"

#include "assets/Asset.h"
#include "platform/runtime/Audio.h"

namespace kernel {
namespace {

std::string storeNameOf(const std::string& id) {
    // The name is cut at the first dot: "ui/click.mp3" gives "click", while ".click" stays whole,
    // as the cut would leave nothing.
    const std::string lastPart = text::split(id, "/").back();
    const std::size_t dot = lastPart.find('.');
    return dot == 0 ? lastPart : lastPart.substr(0, dot);
}

}  // namespace

SoundObject::SoundObject(std::string id, double volume)
    : id_(std::move(id)), name_(storeNameOf(id_)), volume_(volume) {}

double SoundObject::volume() const {
    return channel_ ? channel_->volume() : 0;
}

void SoundObject::setVolume(double volume) {
    volume_ = volume;
    if (channel_) channel_->setVolume(level());
}

void SoundObject::setVolumeFactor(double factor) {
    volumeFactor_ = factor;
    setVolume(volume_);
}

void SoundObject::play(const Callback<SoundObject&>& onStop, int start, int loops) {
    if (isPlaying() && loops > 0) return;
    cue(onStop, start, loops);
    paused_ = false;
    startChannel();
}

void SoundObject::cue(const Callback<SoundObject&>& onStop, int start, int loops) {
    // Must come first, as it writes the old channel's position into `position_`.
    pause();
    onStop_ = onStop.weak();
    loops_ = loops;
    startPosition_ = position_ = start;
}

void SoundObject::ready() {
    if (waitsForData_) startChannel();
}

void SoundObject::pause() {
    paused_ = true;
    // Data that loads later must not start a paused sound.
    waitsForData_ = false;
    if (!channel_) return;
    position_ = numbers::toInt32(channel_->position());
    channel_->stop();
    channel_ = nullptr;
}

void SoundObject::stop() {
    pause();
    // Called through a copy, because the receiver may call `dispose`, which clears `onStop_`.
    const Callback<SoundObject&> onStop = onStop_;
    onStop(*this);
}

void SoundObject::dispose() {
    pause();
    onStop_ = nullptr;
}

double SoundObject::level() const {
    return std::isnan(volumeFactor_) ? volume_ : volume_ * volumeFactor_;
}

void SoundObject::startChannel() {
    runtime::Sound* data = assets::Asset::manager().sound(name_);
    waitsForData_ = !data;
    if (!data) return;
    channel_ = data->play(position_, loops_, level());
    channel_->onComplete.add(bind(this, &SoundObject::stop));
}

}  // namespace kernel
