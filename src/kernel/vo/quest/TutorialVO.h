#pragma once

#include "kernel/vo/common/TitleVO.h"
#include "kernel/vo/quest/SlideQueue.h"

namespace kernel {

/// One slide of a tutorial. A text that the configuration does not give is empty.
class TutorialSlideVO final : public TitleDescriptionVO {
public:
    TutorialSlideVO(std::string tutorial, int slideId) : tutorialId(std::move(tutorial)), id(slideId) {}

    std::string bundleName() const override { return "tutorials_" + tutorialId; }
    std::string resourceId() const override { return std::to_string(id); }

    const std::string tutorialId;
    /// The step that is reported to the server while it shows.
    const int id;
    /// Showing it collects the tutorial's reward.
    bool payout = false;
    /// Showing it reports the tutorial as done.
    bool markAsDone = false;
    /// The id of the control to highlight.
    std::string highlight;
    /// The id of the control that the player must touch to go on.
    std::string forceTouch;
    /// The state check without which it is skipped.
    std::string showOnlyConfig;
    /// The action run when the player leaves it.
    std::string onNext;
    std::string onNextParam;
    /// The action run when it is shown.
    std::string onAhead;
    std::string onAheadParam;
};

/// Slides over highlighted controls, started by a trigger. A text that the configuration does not give is empty.
class TutorialVO final : public SlideQueue<TutorialSlideVO> {
public:
    explicit TutorialVO(std::string tutorialId) : id(std::move(tutorialId)) {}

    const std::string id;
    std::string trigger;
    /// The trigger's value that it waits for.
    std::string value;
    /// The tutorial that must be finished first.
    std::string dependsOn;
    /// The state check that must hold before it shows.
    std::string showOnlyConfig;
    /// It ends the sequence of a first run.
    bool isLastInitial = false;
    /// One of its slides has reported it as done already.
    bool markedAsDone = false;
    /// The story shown last before it started, if any.
    std::string lastStory;
};

}  // namespace kernel
