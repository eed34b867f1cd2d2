/*
 * Builds a popup about one bonus chest and fills it from that chest when it is drawn.
 * `createHeader()` and `initialize()` only create the parts and mark the data invalid; `draw()`
 * then lets `redraw()` write the texts, pictures and lists before the base class draws. The user
 * side does not go through this path: it is kept here and passed straight to the monster list.
 */
#include "gui/components/bonus/BonusChestPopup.h"

#include <cmath>

#include "gui/components/chest/ChestMonstersComponent.h"
#include "gui/components/chest/ChestRewardProvider.h"
#include "kernel/utils/StringUtils.h"
#include "kernel/vo/chest/BonusChestVO.h"
#include "kernel/vo/common/RewardVO.h"

namespace gui {
namespace {

constexpr double PICTURE_SIZE = 45;
constexpr double STRIP_HEIGHT = 18;

template <class Parent>
Ref<LayoutGroup> strip(Parent& parent, double top, Ref<Label>& label) {
    // The group spans the parent's width less 5 on each side. The headline goes back through
    // `label`, so the caller can set its text later.
    Ref<LayoutGroup> group =
        parent.template add<LayoutGroup>(LayoutData{.top = top, .right = 5, .left = 5}, AnchorLayout{});
    group->setHeight(STRIP_HEIGHT);
    group->add<AtlasImageLoader>(fill(), "hud/frg/sub_header", SCALED);
    label = group->add<Label>(centered(), "bold");
    return group;
}

}  // namespace

BonusChestPopup::BonusChestPopup(kernel::BonusChestVO& chest)
    : PopupNoFooter(localized("ui", "chestRarity_" + std::to_string(chest.rarity().value()))), chest_(&chest) {}

void BonusChestPopup::createHeader() {
    PopupNoFooter::createHeader();
    auto picture = header()->leftItems().add<LayoutGroup>(AnchorLayout{});
    picture->setSize(PICTURE_SIZE, PICTURE_SIZE);
    picture->add<AtlasImageLoader>(fill(), "hud/bkg/treasure_shadow")->setScale(0.7);
    chestPicture_ = picture->add<AtlasImageLoader>(fill());
    auto badge = picture->add<LayoutGroup>(LayoutData{.top = -6, .right = -4}, AnchorLayout{});
    badge->setSize(29, 25);
    badge->setScale(0.75);
    badge->add<AtlasImageLoader>(fill(), "hud/icons/icon_chestlevel");
    level_ = badge->add<Label>(centered(0, -1), "small_bold");
    invalidate(Invalid::Data);
}

void BonusChestPopup::initialize() {
    PopupNoFooter::initialize();
    setLayout(AnchorLayout{});
    Ref<Label> rewardsHeadline;
    strip(*this, 0, rewardsHeadline);
    rewardsHeadline->setText(localized("ui", "possibleRewards"));
    rewards_ = add<ChestRewardsComponent>(LayoutData{.top = 24, .right = 0, .left = 0});
    rewards_->setHeight(ChestRewardProvider::HEIGHT);
    strip(*this, 50, monsterHeadline_);
    monsters_ = add<ChestMonstersComponent>(LayoutData{.top = 68, .right = 0, .left = 0});
    // A side set before this list existed was only stored, so it is handed over now.
    if (userSide_) monsters_->setUserSide(*userSide_);
    invalidate(Invalid::Data);
}

void BonusChestPopup::dispose() {
    chest_ = nullptr;
    PopupNoFooter::dispose();
}

void BonusChestPopup::setUserSide(kernel::UserSideE side) {
    userSide_ = side;
    if (monsters_) monsters_->setUserSide(side);
}

int BonusChestPopup::monsterChance(kernel::BonusChestVO& chest) {
    // A chance that is NaN is skipped, since one would make the whole sum NaN. Rounding up comes
    // after adding: three chances of 0.4 sum to 1.2 and give 2, where rounding each first would
    // give 3.
    double sum = 0;
    for (const auto& reward : chest.rewards())
        if (reward && reward->type() == "monster" && !std::isnan(reward->chance)) sum += reward->chance;
    return numbers::toInt32(std::ceil(sum));
}

void BonusChestPopup::draw() {
    if (isInvalid(Invalid::Data)) redraw();
    PopupNoFooter::draw();
}

void BonusChestPopup::redraw() {
    // Nothing is filled in before `initialize()` has built the lists, nor after `dispose()` has
    // dropped the chest. The header's parts are checked one by one below.
    if (!chest_ || !monsters_) return;
    setRarity(chest_->rarity());
    if (level_) level_->setText(std::to_string(chest_->level()));
    if (chestPicture_) chestPicture_->setTextureName("hud/icons/icon_treasure_" + chest_->rarity().color());
    setTitle(localized("ui", "chestRarity_" + std::to_string(chest_->rarity().value())));
    // Both components take a list of the general chest type, so the one chest is wrapped in a list
    // of length one.
    std::vector<Ref<kernel::ChestVO>> chests{Ref<kernel::ChestVO>(chest_.get())};
    rewards_->setChests(chests);
    monsterHeadline_->setText(
        localized("ui", "possibleMonster", {kernel::StringUtils::formatPercent(monsterChance(*chest_))}));
    monsters_->setChests(chests);
}

const std::string& BonusChestPopup::monsterHeadline() const {
    return monsterHeadline_->text();
}
std::string BonusChestPopup::levelText() const {
    return level_ ? level_->text() : std::string();
}

}  // namespace gui
