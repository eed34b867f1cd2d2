#pragma once

#include "gui/components/core/Popup.h"
#include "gui/components/minigames/RapidClickingScreen.h"
#include "gui/components/minigames/TimingScreen.h"
#include "platform/tween/Tween.h"

namespace assets {
class AtlasImage;
}  // namespace assets

namespace gui {

class DrawingComponent;

/// The demonstrating hand: the released image above the pressed one, which lies a little lower.
struct TutorialHand {
    Ref<display::Container> group;
    Ref<assets::AtlasImage> released;
    Ref<assets::AtlasImage> pressed;

    static TutorialHand build();
    /// The released image fades out and back while the pressed one fades in and back, each way over `seconds`.
    void tap(double delay, double seconds, const Callback<>& whenPressed = {}) const;
    void dispose() const;
};

/// Shows, before a game that the player has not marked as known, a hand playing it, its title and description, and a
/// box that hides the tutorial from then on. However it closes, the game starts.
class BaseMiniGamesTutorialPopup : public PopupWithUser {
public:
    static constexpr int NO_TOUCH = -1;

    void dispose() override;

    virtual std::string gameId() const;
    /// The box is ticked.
    bool seen() const;
    DisplayObject* tickBox() const { return tickGroup_; }

protected:
    BaseMiniGamesTutorialPopup();

    void initialize() final;
    void createFooter() override;
    void draw() override;
    void userUpdate() override { update(); }
    /// The demonstration, which loops until the popup goes.
    virtual Ref<LayoutGroup> createContainerContent() { return nullptr; }
    /// Opens the popup once the user is known.
    virtual void update();
    std::string sideLetter() const;
    /// A step of the demonstration, cancelled when the popup goes.
    void after(double seconds, const Callback<>& step);

private:
    void onTickTouch(TouchEvent& event);
    /// Whether the box's label changed its size to stay beside the action button.
    bool fitTickLabel();

    Ref<LayoutGroup> tickGroup_;
    Ref<Label> tickLabel_;
    Ref<AtlasImageLoader> tick_;
    int touchId_ = NO_TOUCH;
    bool shown_ = false;
    std::vector<Ref<tween::Tween>> steps_;
};

class DrawingTutorialPopup final : public BaseMiniGamesTutorialPopup {
public:
    std::string gameId() const override { return "drawing"; }
    void dispose() override;

protected:
    Ref<LayoutGroup> createContainerContent() override;

private:
    void placed();
    void loop();
    void stroke();
    void paintAtHand();

    Ref<LayoutGroup> group_;
    Ref<DrawingComponent> canvas_;
    TutorialHand hand_;
    Point handStart_;
    bool looping_ = false;
};

class RapidClickingTutorialPopup final : public BaseMiniGamesTutorialPopup {
public:
    std::string gameId() const override { return "rapidclicking"; }
    void dispose() override;

protected:
    Ref<LayoutGroup> createContainerContent() override;

private:
    void placed();
    void loop();
    void tap(int number);
    void burst();

    Ref<LayoutGroup> group_;
    AuraBubble bubble_;
    TutorialHand hand_;
    bool looping_ = false;
};

class TimingTutorialPopup final : public BaseMiniGamesTutorialPopup {
public:
    std::string gameId() const override { return "timing"; }
    void dispose() override;

protected:
    Ref<LayoutGroup> createContainerContent() override;

private:
    void placed();
    void loop();

    Ref<LayoutGroup> group_;
    TimingDial dial_;
    TutorialHand hand_;
    bool looping_ = false;
};

class WhackAMoleTutorialPopup final : public BaseMiniGamesTutorialPopup {
public:
    std::string gameId() const override { return "whackamole"; }
    void dispose() override;

protected:
    Ref<LayoutGroup> createContainerContent() override;
    void update() override;

private:
    void loop();
    void popIn(assets::AtlasImage& symbol, Point at, const Callback<>& then);
    void hitGood(const Callback<>& then);

    Ref<LayoutGroup> group_;
    Ref<assets::AtlasImage> good_;
    Ref<assets::AtlasImage> bad_;
    Ref<assets::AtlasImage> tick_;
    TutorialHand hand_;
    bool looping_ = false;
};

}  // namespace gui
