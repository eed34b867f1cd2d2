#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kernel/vo/fwd.h"
#include "platform/mvc/Proxy.h"

namespace net {

class OutOfDateTriggers;

/// The stories that the player has not finished. A story's slides are loaded when it is first shown, from the step at
/// which the player left it, and each step is reported to the server. It also has the mappings of triggers that no
/// open story uses any more removed shortly after the last story has ended.
class StoryProxy final : public mvc::Proxy {
public:
    using Stories = OrderedMap<std::string, Ref<kernel::StoryVO>>;

    StoryProxy();

    /// `list` holds the story id, "_" and the step of each open story; absent when the server sent none.
    void setup(const std::optional<std::vector<std::string>>& list, std::uint32_t loginCount);
    /// Leaves out `except`.
    std::vector<Ref<kernel::StoryVO>> getStoriesByTrigger(const std::string& trigger,
                                                          const std::string& except = {}) const;
    /// Makes sure that the slides are loaded, then calls back.
    void initStory(const std::string& id, const Callback<>& onComplete);
    /// A step below 0 ends the story.
    void setStoryStep(const std::string& id, int step);
    void killStories(const std::string& trigger, const std::string& value);
    void isOutOfDate(const std::string& trigger);

    const Stories& stories() const { return stories_; }
    bool hasActive() const { return hasActive_; }
    void setHasActive(bool active);

    /// The story shown last.
    std::string lastStory;
    /// A start story plays over the splash.
    bool splashReduced = false;

private:
    void onRemove() override;
    void fileStories(const std::vector<std::pair<std::string, int>>& open, bool all);
    void onTriggerOutOfDate(const std::string& trigger);

    Stories stories_;
    bool hasActive_ = false;
    Ref<OutOfDateTriggers> outOfDate_;
};

}  // namespace net
