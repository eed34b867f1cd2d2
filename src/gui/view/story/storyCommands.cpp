/*
 * Turns the kernel's story messages into GUI state and a screen. Showing a story raises the story
 * flag in ValueProxy, builds the screen and gives it to a StoryMediator, at once or after the
 * atlas request has called back. The hidden message clears that flag; the release message sets a
 * separate one that nothing here resets.
 */
#include "gui/view/story/storyCommands.h"

#include "assets/Asset.h"
#include "gui/GUINotifications.h"
#include "gui/model/ValueProxy.h"
#include "gui/view/story/StoryMediator.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/vo/quest/StoryVO.h"

namespace gui {

using kernel::KernelNotifications;

namespace {

/// The trigger of the intro, which plays over the splash.
constexpr auto SYSTEM_START = "SYSTEM_START";

}  // namespace

void ShowStoryCommand::execute(kernel::StoryVO* story) {
    if (!story) return;
    story_ = story;
    proxy<ValueProxy>().storyActive = true;
    if (story->trigger == SYSTEM_START) {
        story->reduce = true;
        sendKernel(KernelNotifications::REDUCE_SPLASH, true);
    }
    const auto screen = make<StoryScreen>();
    screen->setStory(story);
    screen_ = screen;
    // Without a background there is no atlas to wait for, so the screen goes up within this call.
    if (!story->hasBkg()) {
        present();
        return;
    }
    screen->atlasTaken();
    assets::Asset::atlasInterest(bind(this, &ShowStoryCommand::present), screen->listAtlasInterest());
}

// Takes no arguments, so that it can serve as the atlas callback too; the screen reaches it
// through screen_, which must be set before.
void ShowStoryCommand::present() {
    auto& screen = *screen_;
    send(GUINotifications::ADD_TUTORIAL_SCREEN, &screen);
    mediate<StoryMediator>(screen);
}

void HideStoryCommand::execute() {
    proxy<ValueProxy>().storyActive = false;
}

void StoryReleaseCommand::execute(const kernel::TriggerValue&) {
    proxy<ValueProxy>().storyReleased = true;
}

void mapStoryCommands(const mvc::Actor& module) {
    module.mapKernel<ShowStoryCommand>(KernelNotifications::SHOW_STORY);
    module.mapKernel<HideStoryCommand>(KernelNotifications::STORY_HIDDEN);
    module.mapKernel<StoryReleaseCommand>(KernelNotifications::STORY_SYSTEM_START);
}

}  // namespace gui
