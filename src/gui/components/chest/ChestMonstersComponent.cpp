/*
 * Shows the monsters found in the chests' rewards as a row of tappable tiles, or a text when there
 * are none. The chests, the player's side and the built row may arrive in whichever order: both
 * setters and initialize end in rebuild, which does nothing until all three are there. After that,
 * new chests or a new side replace the old tiles with fresh ones. followAlpha switches existing
 * tiles on and off, and rebuild hands the current state to new ones.
 */
#include "gui/components/chest/ChestMonstersComponent.h"

#include <algorithm>

#include "gui/components/core/LayoutGroupCallout.h"
#include "gui/components/decorators/PushDecorator.h"
#include "gui/components/text/MultiLineLabel.h"
#include "kernel/vo/chest/ChestVO.h"
#include "kernel/vo/common/RewardVO.h"
#include "platform/controls/scroll/ScrollContainer.h"

namespace gui {
namespace {

constexpr auto MONSTER = "monster";
constexpr auto MONSTER_TEXTS = "monsters_monsters";
// Taller than the component's own HEIGHT of 50, so the scroller reaches 15 past its bottom edge.
constexpr double SCROLL_HEIGHT = 65;

}  // namespace

ChestMonstersComponent::ChestMonstersComponent() : LayoutGroupLocaled(AnchorLayout{}) {
    setHeight(HEIGHT);
}

std::vector<std::string> ChestMonstersComponent::skusOf(const std::vector<Ref<kernel::ChestVO>>& chests) {
    std::vector<std::string> skus;
    for (const auto& chest : chests) {
        if (!chest) continue;
        // Keeps the order in which monsters are first met: chests holding a, b and b, c give a, b,
        // c. Rewards without a sub-type are passed over, since texts and pictures are named after
        // it.
        for (const auto& reward : chest->rewards())
            if (reward && reward->type() == MONSTER && !reward->subType().empty() &&
                std::find(skus.begin(), skus.end(), reward->subType()) == skus.end())
                skus.push_back(reward->subType());
    }
    return skus;
}

void ChestMonstersComponent::initialize() {
    LayoutGroupLocaled::initialize();
    none_ = add<MultiLineLabel>(LayoutData{.right = 5, .left = 5, .centerY = 0}, "small_bold");
    none_->setText(localized("ui", "noPossibleMonster"));
    none_->setVisible(false);
    auto scroller = add<controls::ScrollContainer>(LayoutData{.top = 0, .right = 0, .left = 0}, AnchorLayout{});
    scroller->setHeight(SCROLL_HEIGHT);
    scroller->setScrollPolicy(controls::ScrollPolicy::Auto, controls::ScrollPolicy::Off);
    row_ = make<LayoutGroup>(HorizontalLayout{
        .padding = {.right = 5, .left = 5}, .horizontalAlign = HAlign::Center, .verticalAlign = VAlign::Middle});
    scroller->place(*row_, percent(100, 100));
    rebuild();
}

void ChestMonstersComponent::setChests(std::vector<Ref<kernel::ChestVO>> chests) {
    chests_ = std::move(chests);
    chestsSet_ = true;
    rebuild();
}

void ChestMonstersComponent::setUserSide(kernel::UserSideE side) {
    userSide_ = side;
    rebuild();
}

void ChestMonstersComponent::followAlpha() {
    const bool enabled = alpha() > 0;
    // Goes on only when the row turns from hidden to visible or back, so calls during a fade don't
    // touch the tiles again.
    if (!row_ || enabled == alphaEnabled_) return;
    alphaEnabled_ = enabled;
    for (const auto& tile : tiles_) tile->setIsEnabled(enabled);
}

bool ChestMonstersComponent::noneShown() const {
    return none_ && none_->visible();
}

void ChestMonstersComponent::rebuild() {
    if (!row_ || !chestsSet_ || !userSide_) return;
    row_->removeChildren(/*andDispose=*/true);
    tiles_.clear();
    pictures_.clear();
    const std::string side = *userSide_ == kernel::UserSideE::EVOLUTION ? "e" : "p";
    for (const std::string& sku : skusOf(chests_)) {
        auto tile = make<LayoutGroupCallout>(AnchorLayout{});
        tile->setSize(TILE, TILE);
        tile->setIsEnabled(alphaEnabled_);
        tile->calloutDirections = CalloutPositions::Vertical;
        tile->setCallout(localized(MONSTER_TEXTS, "title_" + sku) + "\n" +
                         localized(MONSTER_TEXTS, "description_" + sku));
        tile->add<AtlasImageLoader>(LayoutData{.bottom = -5, .centerX = 0}, "hud/bkg/monster_shadow");
        // For a sku x the evolution side loads x_e, the other side x_p.
        pictures_.push_back("monstercards/default/" + sku + "_" + side);
        tile->add<AtlasImageLoader>(fill(), pictures_.back());
        row_->place(*make<PushDecorator>(*tile), {});
        tiles_.push_back(tile);
    }
    none_->setVisible(tiles_.empty());
}

}  // namespace gui
