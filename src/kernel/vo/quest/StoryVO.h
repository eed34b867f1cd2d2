#pragma once

#include "kernel/vo/common/TitleVO.h"
#include "kernel/vo/quest/SlideQueue.h"

namespace kernel {

/// One slide of a story. A text that the configuration does not give is empty.
class StorySlideVO final : public TitleDescriptionVO {
public:
    StorySlideVO(std::string story, int slideId) : storyId(std::move(story)), id(slideId) {}

    std::string bundleName() const override { return "stories_" + storyId; }
    std::string resourceId() const override { return std::to_string(id); }

    const std::string storyId;
    const int id;
    /// The state check without which it is skipped.
    std::string showOnlyConfig;
    std::string action;
    /// It has a full background picture.
    bool bkg = false;
    /// The texture of the icon in its speech bubble.
    std::string bubble;
    /// Names the bubble's small label.
    std::string flag;
};

/// An illustrated slide show, started by a trigger.
class StoryVO final : public SlideQueue<StorySlideVO> {
public:
    StoryVO(std::string storyId, std::string triggerName, int firstStep, std::string triggerValue)
        : id(std::move(storyId)),
          trigger(std::move(triggerName)),
          initStep(firstStep),
          value(std::move(triggerValue)) {}

    /// One of the remaining slides has a background picture.
    bool hasBkg() const {
        return std::any_of(slides().begin(), slides().end(), [](const auto& slide) { return slide->bkg; });
    }

    const std::string id;
    const std::string trigger;
    /// The step to resume from.
    const int initStep;
    /// The trigger's value that it waits for.
    const std::string value;
    /// The splash screen is reduced while it plays.
    bool reduce = false;
};

}  // namespace kernel
