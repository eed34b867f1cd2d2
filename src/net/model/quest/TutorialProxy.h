#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kernel/vo/fwd.h"
#include "platform/mvc/Proxy.h"

namespace net {

class OutOfDateTriggers;

/// The tutorials that the player has not finished. A tutorial's slides are loaded when it is first shown, and each
/// step is reported to the server. Like the stories, it has the mappings of triggers that no open tutorial uses any
/// more removed, 512 ms after the last tutorial and the last state check have ended.
class TutorialProxy final : public mvc::Proxy {
public:
    using Tutorials = OrderedMap<std::string, Ref<kernel::TutorialVO>>;

    TutorialProxy();

    /// `list` holds the ids of the open tutorials; absent when the server sent none.
    void setup(const std::optional<std::vector<std::string>>& list, std::uint32_t loginCount);
    /// Leaves out `except`.
    std::vector<Ref<kernel::TutorialVO>> getTutorialsByTrigger(const std::string& trigger,
                                                               const std::string& except = {}) const;
    /// Makes sure that the slides are loaded, then calls back.
    void initTutorial(const std::string& id, const Callback<>& onComplete);
    /// A step below 0 marks the tutorial done.
    void setStep(const std::string& id, int step);
    void markAll();
    void killTutorials(const std::string& trigger, const std::string& value);
    void isOutOfDate(const std::string& trigger);

    const Tutorials& tutorials() const { return tutorials_; }
    /// The set-up has completed.
    bool initialized() const { return initialized_; }
    bool hasActive() const { return hasActive_; }
    void setHasActive(bool active);
    /// The tutorial whose state check runs, or null.
    kernel::TutorialVO* statesCheck() const { return statesCheck_; }
    void setStatesCheck(kernel::TutorialVO* tutorial);

    static std::string loaderHolder(const std::string& id) { return "init-tutorial-" + id; }

private:
    void onRemove() override;
    void fileTutorials(const std::vector<std::string>& open, bool all);
    void updateBlocked();
    void onTriggerOutOfDate(const std::string& trigger);

    Tutorials tutorials_;
    bool initialized_ = false;
    bool hasActive_ = false;
    Ref<kernel::TutorialVO> statesCheck_;
    Ref<OutOfDateTriggers> outOfDate_;
};

}  // namespace net
