#pragma once

#include <functional>
#include <optional>

#include "platform/scene3d/animation/ScalarRegularTimeline.h"
#include "platform/scene3d/graph/Controller.h"

namespace scene3d {

/// Plays timelines on its targets, within a window of their time. Times are milliseconds; labels give names to some.
/// It starts out playing and looping.
class AnimationController : public Controller {
public:
    /// Maps the frames' time to the animation's.
    using TimeFunction = std::function<double(double)>;

    explicit AnimationController(std::vector<ScalarRegularTimeline> timelines, bool looping = true);

    double totalTime() const;
    double currentTime() const { return playback_.time; }
    bool isPlaying() const { return playback_.playing; }
    bool looping() const { return playback_.looping; }
    /// Without looping, playback stops at the end of the window.
    void setLooping(bool looping) { playback_.looping = looping; }
    /// Without one, the animation runs in real time.
    void setTimeFunction(TimeFunction function) { playback_.timeFunction = std::move(function); }

    void play() { playback_.playing = true; }
    void stop() { playback_.playing = false; }
    /// These take an absent label as time 0. Setting the window moves to its start.
    void seek(const std::string& label);
    void setPlaybackWindow(const std::string& startLabel, const std::string& endLabel);
    void resetPlaybackWindow();

    void addLabel(const std::string& label, double time) { labels_.set(label, time); }
    bool hasLabel(const std::string& label) const { return labels_.contains(label); }
    std::vector<std::string> labelNames() const { return labels_.keys(); }
    /// Throws for an absent label.
    double labelTime(const std::string& label) const;

    /// Raised with the name and the time of each label that playback passes.
    Event<AnimationController&, std::string, double> onLabelHit;

    Ref<Controller> forCopy() override;

protected:
    void update(double time) override;
    void targetAdded(Node&) override { apply(); }
    void targetAddedToScene(Node&) override { lastFrameTime_.reset(); }
    /// A new controller of the same class over these timelines.
    virtual Ref<AnimationController> makeAlike(const std::vector<ScalarRegularTimeline>& timelines) const;

private:
    struct Playback {
        double time = 0;
        double windowStart = 0;
        double windowEnd = 0;
        bool playing = true;
        bool looping = true;
        TimeFunction timeFunction;
    };

    void advance(double elapsed);
    void announceLabels(double after, double upTo);
    void apply() const;

    std::vector<ScalarRegularTimeline> timelines_;
    OrderedMap<std::string, double> labels_;
    Playback playback_;
    std::optional<double> lastFrameTime_;
};

/// The controller that drives all skinned meshes of a model, as opposed to one that animates a detail.
class MasterAnimationController final : public AnimationController {
public:
    using AnimationController::AnimationController;

protected:
    Ref<AnimationController> makeAlike(const std::vector<ScalarRegularTimeline>& timelines) const override {
        return make<MasterAnimationController>(timelines);
    }
};

}  // namespace scene3d
