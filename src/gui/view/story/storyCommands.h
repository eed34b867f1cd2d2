#pragma once

#include "gui/components/story/StoryScreen.h"
#include "kernel/messages/TriggerValue.h"
#include "kernel/vo/fwd.h"
#include "platform/mvc/Command.h"

namespace gui {

/// Puts a story on the tutorial layer, once the atlas of its pictures is loaded. The intro steps the splash back
/// while it plays.
class ShowStoryCommand final : public mvc::Command<kernel::StoryVO*> {
public:
    void execute(kernel::StoryVO* story) override;

private:
    void present();

    Ref<kernel::StoryVO> story_;
    Ref<StoryScreen> screen_;
};

/// The story is over: the GUI leaves story mode.
class HideStoryCommand final : public mvc::Command<> {
public:
    void execute() override;
};

/// Stories may start from now on, so maps that are built later look for them at once.
class StoryReleaseCommand final : public mvc::Command<kernel::TriggerValue> {
public:
    void execute(const kernel::TriggerValue&) override;
};

/// "SHOW_STORY", "STORY_HIDDEN" and "STORY=SYSTEM_START".
void mapStoryCommands(const mvc::Actor& module);

}  // namespace gui
