#include "gui/components/leaderboard/LeaderboardEntryItemRenderer.h"

#include "assets/Asset.h"
#include "gui/components/leaderboard/LeaderboardPopup.h"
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

}  // namespace

LeaderboardEntryItemRenderer::LeaderboardEntryItemRenderer() : ItemRenderer(AnchorLayout{}) {
    setHeight(ITEM_HEIGHT);
}

void LeaderboardEntryItemRenderer::initialize() {
    ItemRenderer::initialize();
    setBackgroundSkin(make<AtlasImageLoader>("hud/bkg/bar_rank_player_background", SCALED));
    const double positionWidth = LeaderboardPopup::POSITION_WIDTH - LeaderboardPopup::LEFT_GAP;
    rank_ = add<Label>({.left = RANK_LEFT, .centerY = 0}, "small_bold");
    medal_ = add<AtlasImageLoader>({.left = MEDAL_LEFT, .centerY = 0});
    medal_->setSize(MEDAL_SIZE, MEDAL_SIZE);
    name_ = add<Label>({.left = positionWidth + NAME_GAP, .centerY = 0}, "small_bold");
    flag_ = add<AtlasImageLoader>({.left = positionWidth + NAME_GAP, .centerY = 0});
    flag_->setSize(14, 10);
    side_ = add<AtlasImageLoader>(
        {.right = LeaderboardPopup::RIGHT_GAP + LeaderboardPopup::XP_WIDTH + LeaderboardPopup::LEVEL_WIDTH - 12,
         .centerY = 0});
    side_->setSize(10, 10);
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
    rank_->setText(std::to_string(rank) + ".");
    name_->setText(person.name());
    // The flag follows the name, wherever a longer or shorter name ends.
    name_->validate();
    const double positionWidth = LeaderboardPopup::POSITION_WIDTH - LeaderboardPopup::LEFT_GAP;
    flag_->setLayoutData({.left = positionWidth + NAME_GAP + name_->width() + NAME_GAP, .centerY = 0});
    const std::string flag = "hud/flags/" + entry->country();
    flag_->setTextureName(!entry->country().empty() && assets::Asset::manager().texture(flag) ? flag
                                                                                              : "hud/flags/other");
    const std::string side = "hud/icons/icon_" + person.side().pathAbbr() + "_xp";
    side_->setTextureName(assets::Asset::manager().texture(side) ? side : "hud/icons/icon_p_xp");
    level_->setText(std::to_string(person.level()));
    xp_->setText(std::to_string(person.absoluteXp()));
    outline_->setVisible(person.isUser());
}

}  // namespace gui
