#include "gui/components/leaderboard/LeaderboardEntryItemRenderer.h"

#include "assets/Asset.h"
#include "gui/components/leaderboard/LeaderboardPopup.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/vo/user/LeaderboardVO.h"
#include "kernel/vo/user/PersonVO.h"

namespace gui {
namespace {

constexpr const char* MEDALS[] = {"hud/icons/icon_rank_gold", "hud/icons/icon_rank_silver",
                                  "hud/icons/icon_rank_bronz"};
constexpr double MEDAL_SIZE = 13;
constexpr double RANK_LEFT = 4;
/// The medal stands beside the rank's number.
constexpr double MEDAL_LEFT = 25;
/// Between the name and what stands on either side of it.
constexpr double NAME_GAP = 5;
constexpr double FLAG_WIDTH = 14;
constexpr double FLAG_HEIGHT = 10;
constexpr double SIDE_SIZE = 10;
/// The side's icon stands at the start of the level's column.
constexpr double SIDE_RIGHT =
    LeaderboardPopup::RIGHT_GAP + LeaderboardPopup::XP_WIDTH + LeaderboardPopup::LEVEL_WIDTH - 12;
/// A long name shrinks this far at most, and is cut short where it still does not fit.
constexpr double SMALLEST_NAME_SCALE = 0.8;

double nameLeft() {
    return LeaderboardPopup::POSITION_WIDTH - LeaderboardPopup::LEFT_GAP + NAME_GAP;
}

}  // namespace

LeaderboardEntryItemRenderer::LeaderboardEntryItemRenderer() : ItemRenderer(AnchorLayout{}) {
    setHeight(ITEM_HEIGHT);
}

void LeaderboardEntryItemRenderer::initialize() {
    ItemRenderer::initialize();
    setBackgroundSkin(make<AtlasImageLoader>("hud/bkg/bar_rank_player_background", SCALED));
    rank_ = add<Label>({.left = RANK_LEFT, .centerY = 0}, "small_bold");
    medal_ = add<AtlasImageLoader>({.left = MEDAL_LEFT, .centerY = 0});
    medal_->setSize(MEDAL_SIZE, MEDAL_SIZE);
    name_ = add<Label>({.left = nameLeft(), .centerY = 0}, "small_bold");
    flag_ = add<AtlasImageLoader>({.left = nameLeft(), .centerY = 0});
    flag_->setSize(FLAG_WIDTH, FLAG_HEIGHT);
    side_ = add<AtlasImageLoader>({.right = SIDE_RIGHT, .centerY = 0});
    side_->setSize(SIDE_SIZE, SIDE_SIZE);
    level_ = add<Label>({.right = LeaderboardPopup::RIGHT_GAP + LeaderboardPopup::XP_WIDTH + 18, .centerY = 0},
                        "small_bold");
    xp_ = add<Label>({.right = LeaderboardPopup::RIGHT_GAP + 8, .centerY = 0}, "small_bold");
    outline_ = add<AtlasImageLoader>(fill(-1), "hud/bkg/bar_rank_player_selected_outline", SCALED);
}

void LeaderboardEntryItemRenderer::commitData() {
    const auto* entry = dataAs<kernel::LeaderboardVO>();
    if (!entry || !rank_) return;
    const auto& person = entry->person();
    const int rank = entry->current();
    const bool medalled = rank >= 1 && rank <= 3;
    medal_->setVisible(medalled);
    if (medalled) medal_->setTextureName(MEDALS[rank - 1]);
    rank_->setText(kernel::localized("ui", "leaderboardRank", {rank}));
    fullName_ = person.name();
    fitName();
    const std::string flag = "hud/flags/" + entry->country();
    flag_->setTextureName(!entry->country().empty() && assets::Asset::manager().texture(flag) ? flag
                                                                                              : "hud/flags/other");
    const std::string side = "hud/icons/icon_" + person.side().pathAbbr() + "_xp";
    side_->setTextureName(assets::Asset::manager().texture(side) ? side : "hud/icons/icon_p_xp");
    level_->setText(std::to_string(person.level()));
    xp_->setText(std::to_string(person.absoluteXp()));
    outline_->setVisible(person.isUser());
}

void LeaderboardEntryItemRenderer::draw() {
    // The list gives the row its width, and with it the name's room.
    if (isInvalid(Invalid::Size) && !isInvalid(Invalid::Data)) fitName();
    ItemRenderer::draw();
}

void LeaderboardEntryItemRenderer::fitName() {
    if (!name_) return;
    // The name and the flag after it keep to the name's column, left of the side's icon: a long name shrinks a little,
    // and what still does not fit is cut off with an ellipsis.
    const double room = actualWidth() - SIDE_RIGHT - SIDE_SIZE - NAME_GAP - FLAG_WIDTH - NAME_GAP - nameLeft();
    name_->setScale(1);
    name_->setText(fullName_);
    name_->validate();
    const double natural = name_->width();
    if (room > 0 && natural > room) {
        const double scale = std::max(SMALLEST_NAME_SCALE, room / natural);
        name_->setScale(scale);
        if (natural * scale > room)
            name_->setText(controls::shortenedToFit(fullName_, name_->textFormat(), room / scale));
        name_->validate();
    }
    // The flag follows the name, wherever a longer or shorter name ends.
    flag_->setLayoutData({.left = nameLeft() + name_->width() + NAME_GAP, .centerY = 0});
}

}  // namespace gui
