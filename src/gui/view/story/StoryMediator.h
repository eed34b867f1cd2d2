#pragma once

#include "gui/components/story/StoryScreen.h"
#include "kernel/messages/LoaderRequest.h"
#include "platform/mvc/Mediator.h"

namespace gui {

/// Walks a story's slides: reports each to the server, skips those whose condition fails, keeps the screen dark at
/// the end while a tutorial prepares its location, and takes the screen away when the story is over.
class StoryMediator final : public mvc::Mediator<StoryScreen> {
public:
    static constexpr auto LOADER_HOLDER = "story";
    /// The holder of a tutorial that prepares a stage; the story's end stays dark while it is held.
    static constexpr auto LOCATION_HOLDER = "tutorial-location";

protected:
    void onRegister() override;
    void onRemove() override;

private:
    std::string ambientSound() const { return "story_" + storyId_; }
    void checkSlide();
    void answerCondition(kernel::TutorialStatesVO* states);
    void next();
    void hide();
    void loaderRequested(const kernel::LoaderRequest& request);
    void loaderReleased(const std::string& holder);
    void releaseLoader();

    std::string storyId_;
    bool reduce_ = false;
    /// The condition of the slide whose states have been asked for.
    std::string pendingCondition_;
};

}  // namespace gui
