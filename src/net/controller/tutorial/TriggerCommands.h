#pragma once

#include "kernel/messages/TriggerValue.h"
#include "kernel/vo/fwd.h"
#include "platform/mvc/Command.h"

namespace net {

/// Chooses the tutorial that a trigger starts, if any, and has its states checked or shows it.
class TriggerTutorialCommand final : public mvc::Command<kernel::TriggerValue> {
public:
    void execute(const kernel::TriggerValue& value) override;
};

/// Chooses the story that a trigger starts, if any, and shows it.
class TriggerStoryCommand final : public mvc::Command<kernel::TriggerValue> {
public:
    void execute(const kernel::TriggerValue& value) override;
};

/// Maps the trigger of a tutorial, unless another open tutorial has mapped it already.
class SetupTutorialCommand final : public mvc::Command<kernel::TutorialVO*> {
public:
    void execute(kernel::TutorialVO* tutorial) override;
};

class SetupStoryCommand final : public mvc::Command<kernel::StoryVO*> {
public:
    void execute(kernel::StoryVO* story) override;
};

class SetupStoriesDoneCommand final : public mvc::Command<> {
public:
    void execute() override;
};

class SetupTutorialsDoneCommand final : public mvc::Command<> {
public:
    void execute() override;
};

/// Starts the tutorials, once per run: after the set-up, or after the start story when there is one.
class TutorialSystemStartCommand final : public mvc::Command<> {
public:
    void execute() override;
};

class ReduceSplashCommand final : public mvc::Command<bool> {
public:
    void execute(bool reduced) override;
};

/// Shows the chosen tutorial if its states allow it.
class CheckTutorialTutorialStatesCommand final : public mvc::Command<kernel::TutorialStatesVO*> {
public:
    static constexpr double UNMAP_DELAY_MS = 250;

    void execute(kernel::TutorialStatesVO* states) override;

private:
    void unmapLater();
};

/// Hands a chosen tutorial to the screens, loading its slides first when needed.
class ResponseTriggeredTutorialCommand final : public mvc::Command<kernel::TutorialVO*> {
public:
    void execute(kernel::TutorialVO* tutorial) override;
};

class RemoveTutorialTriggerCommand final : public mvc::Command<std::string> {
public:
    void execute(const std::string& trigger) override;
};

class RemoveStoryTriggerCommand final : public mvc::Command<std::string> {
public:
    void execute(const std::string& trigger) override;
};

}  // namespace net
