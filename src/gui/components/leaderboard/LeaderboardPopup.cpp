/*
 * Builds a popup with a row of coloured column heads above a scrolling list, and brings the user's
 * own row into view. The list may be set before or after initialisation: setList keeps it in
 * list_, and initialize passes it on once the board exists. draw then trims the board to a whole
 * number of rows. The scroll is asked for when a list reaches the board and once more when the
 * opening tween is done.
 */
#include "gui/components/leaderboard/LeaderboardPopup.h"

#include "gui/components/leaderboard/LeaderboardEntryItemRenderer.h"
#include "gui/utils/scrolling.h"
#include "kernel/vo/user/LeaderboardVO.h"
#include "kernel/vo/user/PersonVO.h"

namespace gui {
namespace {

constexpr double HEAD_HEIGHT = 16;
constexpr double HEAD_GAP = 3;
constexpr double TITLE_ICON_WIDTH = 20;
constexpr double TITLE_ICON_HEIGHT = 31;
constexpr display::Point TITLE_ICON_OFFSET{-4, -3};
constexpr double BOARD_TOP = HEAD_HEIGHT + 10;
constexpr double BOARD_LEFT = 12;
// The distance from the top of one row to the top of the next, so n rows take n * ROW_PITCH less
// one gap.
constexpr double ROW_PITCH = LeaderboardEntryItemRenderer::ITEM_HEIGHT + LeaderboardEntryItemRenderer::ITEM_GAP;

controls::LayoutData boardPlace(double bottom) {
    return {.top = BOARD_TOP, .right = 0, .bottom = bottom, .left = BOARD_LEFT};
}

}  // namespace

LeaderboardPopup::LeaderboardPopup() : PopupNoFooter(localized("ui", "leaderboardPopupTitle")) {
    setRarity(kernel::RarityE::UNCOMMON);
}

void LeaderboardPopup::initialize() {
    PopupNoFooter::initialize();
    setLayout(AnchorLayout{});
    auto heads = add<LayoutGroup>({.top = 0, .right = 0, .left = 12},
                                  HorizontalLayout{.gap = HEAD_GAP, .padding = {.right = RIGHT_GAP, .left = LEFT_GAP}});
    heads->setHeight(HEAD_HEIGHT);
    // A fixed width is set on the head itself, while the AUTO column has none and shares out what
    // the others leave. The first head is 50 - 10 = 40 wide because the left padding already takes
    // up 10 of the position column.
    const std::tuple<const char*, const char*, double, bool> columns[] = {
        {"hud/frg/leaderboard_header_green", "leaderboardPosition", POSITION_WIDTH - LEFT_GAP, true},
        {"hud/frg/leaderboard_header_brightgreen", "leaderboardUsername", AUTO, false},
        {"hud/frg/leaderboard_header_orange", "leaderboardLevel", LEVEL_WIDTH, true},
        {"hud/frg/leaderboard_header_blue", "leaderboardXp", XP_WIDTH, true}};
    for (const auto& [background, key, width, centred] : columns) {
        auto head = heads->add<LayoutGroup>(controls::isSet(width) ? LayoutData{} : percent(100, 100), AnchorLayout{});
        head->setBackgroundSkin(make<AtlasImageLoader>(background, SCALED));
        if (controls::isSet(width)) head->setWidth(width);
        head->setHeight(HEAD_HEIGHT);
        auto label = head->add<Label>(centred ? centered(0, -1) : LayoutData{.left = 5, .centerY = -1}, "small_bold",
                                      localized("ui", key));
        // The key is kept beside its label so that localesChanged can write the text again without
        // rebuilding the heads.
        heads_.emplace_back(label, key);
    }
    board_ = make<ItemRendererList>();
    board_->setLayout(VerticalLayout{.gap = LeaderboardEntryItemRenderer::ITEM_GAP,
                                     .horizontalAlign = HAlign::Justify,
                                     .verticalAlign = VAlign::Top});
    board_->setScrollPolicy(controls::ScrollPolicy::Off, controls::ScrollPolicy::Auto);
    board_->setHasElasticEdges(true);
    useGameScrolling(*board_);
    board_->setSnapScrollPositionsToPixels(true);
    board_->setItemRendererType<LeaderboardEntryItemRenderer>();
    place(*board_, boardPlace(0));
    // setList takes its argument by value, so list_ is copied first and the copy is then moved
    // back into it.
    if (!list_.empty()) setList(list_);
}

void LeaderboardPopup::draw() {
    PopupNoFooter::draw();
    fitBoard();
}

void LeaderboardPopup::fitBoard() {
    // The board is as tall as a whole number of rows, the rest of the room left blank below it: a board a little
    // shorter than its rows would otherwise show the first one cut in half once it has scrolled to the player.
    if (!board_) return;
    // The board is already shortened by the last slack, so adding it back gives the full room.
    // With rows of 30 and a gap of 2, a room of 200 holds floor(202 / 32) = 6 rows, which take 190
    // and leave a slack of 10. The next pass reads 190 + 10 = 200 and arrives at the same slack.
    const double room = board_->height() + boardSlack_;
    const double rows = std::floor((room + LeaderboardEntryItemRenderer::ITEM_GAP) / ROW_PITCH);
    // Where not even one row fits, the slack is 0 and the board keeps all the room.
    const double slack = rows > 0 ? room - (rows * ROW_PITCH - LeaderboardEntryItemRenderer::ITEM_GAP) : 0;
    // An unchanged slack must not set the layout data again, since this runs on every draw. The
    // tolerance absorbs rounding in the sums above.
    if (std::abs(slack - boardSlack_) < 1e-9) return;
    boardSlack_ = slack;
    board_->setLayoutData(boardPlace(slack));
}

void LeaderboardPopup::createHeader() {
    PopupNoFooter::createHeader();
    auto icon = make<AtlasImageLoader>("hud/icons/icon_leaderboard");
    icon->setSize(TITLE_ICON_WIDTH, TITLE_ICON_HEIGHT);
    header()->setTitleIcon(icon.get(), TITLE_ICON_OFFSET);
}

void LeaderboardPopup::localesChanged() {
    setTitle(localized("ui", "leaderboardPopupTitle"));
    for (const auto& [label, key] : heads_) label->setText(localized("ui", key));
}

void LeaderboardPopup::setList(std::vector<Ref<kernel::LeaderboardVO>> list) {
    list_ = std::move(list);
    // Before initialize there is no board; the list waits in list_ until initialize calls this
    // method again.
    if (!board_) return;
    board_->setDataProvider(list_);
    scrollToPlayer();
}

std::optional<double> LeaderboardPopup::playerScrollPosition() const {
    for (std::size_t index = 0; index < list_.size(); ++index) {
        if (!list_[index]->person().isUser()) continue;
        // Index 10 gives 10 - 4 = 6 rows above, index 2 is held at 0. The cast comes before the
        // subtraction because an unsigned index below 4 would wrap round to a huge number.
        const int above = std::max(0, static_cast<int>(index) - ROWS_ABOVE_PLAYER);
        return above * (LeaderboardEntryItemRenderer::ITEM_HEIGHT + LeaderboardEntryItemRenderer::ITEM_GAP);
    }
    return std::nullopt;
}

void LeaderboardPopup::onInitialTweenComplete() {
    PopupNoFooter::onInitialTweenComplete();
    scrollToPlayer();
}

void LeaderboardPopup::scrollToPlayer() {
    // A list without the user gives no position, and then no scroll is asked for.
    if (const auto position = playerScrollPosition(); position && board_) {
        board_->scrollToPosition(AUTO, *position, SCROLL_SECONDS);
    }
}

}  // namespace gui
