#pragma once

#include "gui/components/core/viewRoles.h"
#include "gui/toolkit.h"

namespace display {
class Quad;
}

namespace gui {

class TellBubbleComponent;

/// A story told in slides: full-screen pictures, faded through black, with a speech bubble that the player taps on
/// through. It raises `onNext` for each completed tap and `onHide` once the last picture has gone.
class StoryScreen final : public LayoutGroup, public IAtlasInterested, public ITutorialScreen {
public:
    StoryScreen();
    void dispose() override;

    kernel::StoryVO* story() const { return story_; }
    void setStory(kernel::StoryVO* story);

    /// Shows the current slide, or starts the closing when none is left. Waits while a blend runs.
    void update();

    /// Keeps the screen dark at its end, until the next view is ready.
    bool waitForHide() const { return waitForHide_; }
    void setWaitForHide(bool wait);

    /// The atlas of the story's pictures.
    std::vector<std::string> listAtlasInterest() const override;
    /// The caller has taken the interest in the atlas; the screen gives it back when the pictures go.
    void atlasTaken() { holdsAtlas_ = true; }

    /// The number of blends that run; taps and refreshes wait while there is one.
    int block() const { return block_; }
    /// The texture of the picture shown, empty for none.
    const std::string& picture() const { return picture_; }
    TellBubbleComponent& bubble() const { return *bubble_; }
    double blendAlpha() const;

    Signal<> onNext;
    Signal<> onHide;

protected:
    void initialize() override;

private:
    std::string wantedPicture() const;
    void startBlend();
    void endBlend();
    void fadeIn(double fullSeconds, const Callback<>& onComplete);
    void changePicture();
    void pictureShown();
    void startClosing();
    void onLastBlendInComplete();
    void updateBubble();
    void releaseAtlas();
    void handleTouch(TouchEvent& event);

    Ref<kernel::StoryVO> story_;
    int block_ = 0;
    bool waitForHide_ = false;
    bool waitsForHide_ = false;
    bool closing_ = false;
    bool closed_ = false;
    bool holdsAtlas_ = false;
    int touchID_ = -1;
    std::string picture_;

    Ref<AtlasImageLoader> bkg_;
    Ref<TellBubbleComponent> bubble_;
    Ref<LayoutGroup> blend_;
};

}  // namespace gui
