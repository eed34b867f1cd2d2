#pragma once

#include <map>

#include "gui/components/minigames/BaseMiniGameScreen.h"

namespace assets {
class AtlasImage;
}  // namespace assets

namespace gui {

/// The whack-a-mole game: symbols of both sides pop up one after another at free places of a play area, each for a
/// short life. Tapping one of the player's own side counts up, one of the other side counts down; the game always runs
/// its full time, and scores the balance against the number of good symbols.
class WhackAMoleScreen final : public BaseMiniGameScreen {
public:
    static constexpr double IMAGE_SCALING = 0.55;
    static constexpr double IMAGE_SIZE = 29.59;
    static constexpr double IMAGE_HALF_SIZE = 14.795;

    std::string gameId() const override { return "whackamole"; }
    void dispose() override;
    void start() override;

    /// One entry per symbol in the order of appearance: true for one of the player's side.
    const std::vector<bool>& sequence() const { return sequence_; }
    const std::vector<Ref<assets::AtlasImage>>& targets() const { return targets_; }
    const std::vector<Point>& freeCells() const { return freeCells_; }
    LayoutGroup* playArea() const { return playArea_; }
    int hits() const { return hits_; }
    int goodSymbols() const;
    double lifeTime() const;
    /// Milliseconds between two appearances, from the start.
    double interval() const;

protected:
    void initializeGameContent() override;
    void updateUser() override;
    void draw() override;
    void publishResult(double result) override;

private:
    /// Where a symbol came up: the corner in the play area, and the area's size then.
    struct Spot {
        Point corner;
        Size area;
    };

    /// At every layout pass that changes the screen's size.
    void sizeArea();
    /// Moves the symbols on show, and their marks, into the area's present size.
    void bringShownIn();
    void buildTargetsOnce();
    /// The free cells of the area's size.
    void layOutGrid();
    void show(int index);
    /// The top-left corner, in the play area, at which the symbol comes up.
    Point takeSpot(int index);
    /// The clear free cell nearest to that corner, taken out of the free cells; else the corner itself.
    Point takeNearestSpot(int index, Point corner);
    /// Whether a symbol at that corner, grown past its size as it pops in, leaves everything taken free.
    bool isClear(Point corner, const std::vector<Rect>& taken) const;
    /// Where a symbol must not come up, in stage coordinates: the fight's panels and the other symbols on show.
    std::vector<Rect> occupied(int coming) const;
    /// A square of that side at that corner of the play area, in stage coordinates.
    Rect spotBounds(Point corner, double side) const;
    void hide(int index);
    void touched(TouchEvent& event);
    void hit(int index);
    void mark(int index, bool good);
    static bool isGood(const DisplayObject& target);

    std::vector<bool> sequence_;
    std::vector<Ref<assets::AtlasImage>> targets_;
    /// The symbols that listen to taps.
    std::vector<bool> listened_;
    std::vector<Point> freeCells_;
    /// Where each symbol last came up.
    std::vector<std::optional<Spot>> spots_;
    /// The tick or cross of each symbol that was hit, while it shows.
    std::vector<Weak<assets::AtlasImage>> marks_;
    Ref<LayoutGroup> playArea_;
    bool areaSized_ = false;
    Size areaSize_;
    /// The area has a new size, which the symbols on show are to be moved into once it is laid out.
    bool reshaped_ = false;
    bool targetsBuilt_ = false;
    int hits_ = 0;
    double transition_ = 0;
    /// Handles of the screen's delayed calls.
    std::map<std::string, int> hideTimers_;
    std::vector<int> appearances_;
};

}  // namespace gui
