#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/runtime/EventLoop.h"

namespace kernel {

class SoundObject;

/// Plays sounds by id at one common volume, each id at most once at a time. Its sound objects are cached in named
/// groups, which are freed after ten idle minutes. While it is silent it drops one-shot requests and keeps looping
/// ones.
class SoundHolder final : public virtual Object {
public:
    /// A `unique` sound pauses all others until it ends. The factor scales the holder's volume; NaN is none.
    void play(const std::string& id, const std::string& group, int loops = 0, double volumeFactor = numbers::NOT_SET,
              bool unique = false);
    void stop(const std::string& id, const std::string& group);
    /// Starts loading the sound's data.
    void preload(const std::string& id, const std::string& group);

    /// Makes `id` stand for `target`.
    void addHook(const std::string& id, const std::string& target) { hooks_[id] = target; }
    const std::map<std::string, std::string>& hooks() const { return hooks_; }
    /// The id's hook, or the id itself.
    std::string resolve(const std::string& id) const;

    /// From 0 to 1. The holder is silent until the settings have given it one.
    double volume() const { return volume_; }
    void setVolume(double volume);

    /// The sound of that id if it is playing, paused or waiting to start.
    SoundObject* onAir(const std::string& id) const { return onAir_.get(resolve(id)); }

private:
    friend class SoundManager;

    struct Request {
        std::string group;
        int loops = 0;
        double volumeFactor = numbers::NOT_SET;
    };

    struct CacheGroup {
        std::vector<std::string> ids;
        runtime::Timer expiry;
    };

    bool isSilent() const { return mute_ || !(volume_ > 0); }
    void setMute(bool mute);
    void playSound(const std::string& soundId, const Request& request, bool unique);
    void playRequestedLoops();
    void resumePausedSounds();
    void onSoundStopped(SoundObject& sound);

    SoundObject* fetch(const std::string& soundId, const std::string& group);
    Ref<SoundObject> create(const std::string& soundId) const;
    void keepGroup(const std::string& group);
    void freeGroup(const std::string& group);

    double volume_ = 0;
    bool mute_ = false;
    std::map<std::string, std::string> hooks_;
    OrderedMap<std::string, Ref<SoundObject>> onAir_;
    /// Null for an id that has no file.
    std::map<std::string, Ref<SoundObject>> storage_;
    std::map<std::string, CacheGroup> groups_;
    OrderedMap<std::string, Request> requestedLoops_;
    Ref<SoundObject> unique_;
};

}  // namespace kernel
