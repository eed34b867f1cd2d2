#pragma once

#include "gui/components/core/Popup.h"
#include "gui/components/lists/ItemRendererList.h"

namespace gui {

/// The players of the leaderboard with rank, name, flag, level and experience, scrolled so that the player's own row
/// is in view.
class LeaderboardPopup final : public PopupNoFooter {
public:
    static constexpr double LEFT_GAP = 10;
    static constexpr double POSITION_WIDTH = 50;
    static constexpr double LEVEL_WIDTH = 50;
    static constexpr double XP_WIDTH = 60;
    static constexpr double RIGHT_GAP = 13;
    static constexpr double SCROLL_SECONDS = 0.5;
    /// The player's row stands this far down when the list allows.
    static constexpr int ROWS_ABOVE_PLAYER = 4;

    LeaderboardPopup();

    const std::vector<Ref<kernel::LeaderboardVO>>& list() const { return list_; }
    void setList(std::vector<Ref<kernel::LeaderboardVO>> list);
    /// Where the board scrolls to: the player's row fifth from the top, or none without the player.
    std::optional<double> playerScrollPosition() const;
    controls::List* board() const { return board_; }

protected:
    void initialize() override;
    void draw() override;
    void createHeader() override;
    void onInitialTweenComplete() override;
    void localesChanged() override;

private:
    void scrollToPlayer();
    void fitBoard();

    std::vector<Ref<kernel::LeaderboardVO>> list_;
    Ref<ItemRendererList> board_;
    std::vector<std::pair<Ref<Label>, std::string>> heads_;
    /// The room below the board that is too short for another row.
    double boardSlack_ = 0;
};

}  // namespace gui
