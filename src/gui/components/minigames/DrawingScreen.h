#pragma once

#include "gui/components/minigames/BaseMiniGameScreen.h"

namespace display {
class Picture;
}  // namespace display

namespace gui {

class DrawingComponent;

/// The drawing game: the player traces a pattern's outline with one finger. Lifting the finger with more than the
/// difficulty's share covered wins at once; at time over the covered share is the result.
class DrawingScreen final : public BaseMiniGameScreen {
public:
    static constexpr int NO_TOUCH = -1;

    std::string gameId() const override { return "drawing"; }
    void dispose() override;
    void start() override;

    const std::string& pattern() const { return pattern_; }
    DrawingComponent* canvas() const { return canvas_; }
    /// The share to exceed on lifting the finger.
    double completeShare() const;
    /// The patterns that a difficulty chooses from.
    static const std::vector<std::string>& patternsOf(kernel::DifficultyE difficulty);
    /// Where the pattern's reference image lies.
    static std::string referencePath(const std::string& pattern);

protected:
    void initializeGameContent() override;
    void draw() override;
    void publishResult(double result) override;

private:
    void onReference(display::Picture& picture);
    void onReferenceFailed();
    void touched(TouchEvent& event);
    void paintTouch(const Touch& touch);
    void place();

    std::string pattern_;
    Ref<DrawingComponent> canvas_;
    bool paintingAllowed_ = false;
    bool listening_ = false;
    int touchId_ = NO_TOUCH;
};

}  // namespace gui
