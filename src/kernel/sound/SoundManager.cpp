/*
 * Passes each request to one of three holders, turning the loop flag into a loop count. Ambient
 * requests are first counted by id, and the muted and background flags are joined into one mute
 * for all three holders.
 */
#include "kernel/sound/SoundManager.h"

#include "kernel/sound/SoundObject.h"

namespace kernel {
namespace {

std::optional<SoundManager> manager;
const core::OnReset forgetManager([] { manager.reset(); });

int loopCount(bool loop) {
    return loop ? SoundObject::ENDLESS : 1;
}

}  // namespace

SoundManager& SoundManager::instance() {
    if (!manager) manager.emplace();
    return *manager;
}

void SoundManager::playUI(const std::string& id, const std::string& group, bool loop, double volumeFactor) {
    ui_->play(id, group, loopCount(loop), volumeFactor);
}

void SoundManager::stopUI(const std::string& id, const std::string& group) {
    ui_->stop(id, group);
}

void SoundManager::playFX(const std::string& id, const std::string& group, bool loop, double volumeFactor) {
    fx_->play(id, group, loopCount(loop), volumeFactor);
}

void SoundManager::stopFX(const std::string& id, const std::string& group) {
    fx_->stop(id, group);
}

void SoundManager::playAmbient(const std::string& id, const std::string& group, bool loop, double volumeFactor,
                               bool unique) {
    // Counted under the resolved id, so an id and its hook's target share one count. After two
    // plays, the first stop leaves 1 and the music goes on; the second reaches 0 and ends it.
    if (++ambientRequests_[ambient_->resolve(id)] == 1)
        ambient_->play(id, group, loopCount(loop), volumeFactor, unique);
}

void SoundManager::stopAmbient(const std::string& id, const std::string& group) {
    const auto requests = ambientRequests_.find(ambient_->resolve(id));
    // A stop without an earlier play changes nothing.
    if (requests == ambientRequests_.end() || --requests->second > 0) return;
    ambientRequests_.erase(requests);
    ambient_->stop(id, group);
}

void SoundManager::setBackground(bool background) {
    if (std::exchange(background_, background) != background) applyMute();
}

void SoundManager::setMuted(bool muted) {
    if (std::exchange(muted_, muted) != muted) applyMute();
}

void SoundManager::applyMute() {
    // Either flag is enough, so coming back from the background on a muted device stays silent.
    for (SoundHolder* holder : {ambient_, fx_, ui_}) holder->setMute(muted_ || background_);
}

}  // namespace kernel
