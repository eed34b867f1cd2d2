/*
 * Fills the pop-over frame with a swap and a heal button and turns a tap on either into `onAction`
 * with that button's action. `setVo` hands the entry's monster to the base frame,
 * `generateBottomButtons` supplies the buttons, and `monsterUpdate` sets the heal button's price
 * and state from the monster's health. `open` registers the frame for the back key, and both
 * hiding and disposal take it off again.
 */
#include "gui/components/grouping/GroupingTeamMonsterFrame.h"

#include "gui/components/common/ResourceButton.h"
#include "gui/components/decorators/PrimaryDecorator.h"
#include "gui/components/grouping/TeamSlotEntry.h"
#include "kernel/utils/BalanceUtils.h"
#include "kernel/vo/monster/MonsterVO.h"

namespace gui {

GroupingTeamMonsterFrame::GroupingTeamMonsterFrame()
    // The buttons take the card's width within the row's padding: as wide as the card, they reached past its frame.
    : MonsterSelectionFrame(VerticalLayout{
          .gap = ResourceButton::STACKED_GAP, .padding = Insets::all(2), .horizontalAlign = HAlign::Justify}) {
    mainTouchAction = SELECT;
    onHide.add(bind(this, [this] { kernel::DeviceBack::removePopup(*this); }));
}

void GroupingTeamMonsterFrame::dispose() {
    // Disposal need not follow a hide, so the back key must let go of the frame here as well.
    kernel::DeviceBack::removePopup(*this);
    vo_ = nullptr;
    swap_ = nullptr;
    heal_ = nullptr;
    healDecorator_ = nullptr;
    MonsterSelectionFrame::dispose();
}

void GroupingTeamMonsterFrame::open(double cardX, double cardY, double cardWidth, double cardHeight) {
    show(cardX, cardY, cardWidth, cardHeight);
    kernel::DeviceBack::addPopup(*this);
}

void GroupingTeamMonsterFrame::setVo(TeamSlotEntry* vo) {
    // Set before the base gets the monster: both overrides below read `vo_` and would otherwise
    // work on the previous entry.
    vo_ = vo;
    setMonster(vo ? vo->monster.get() : nullptr);
}

Ref<ResourceButton> GroupingTeamMonsterFrame::button(const std::string& label, const std::string& action) {
    auto made = make<ResourceButton>();
    made->setStyleNames({"small_primary_green"});
    made->setLabel(label);
    made->setHeight(BUTTON_HEIGHT);
    made->setTagsOverhang(-TAGS_WITHIN_BUTTON);
    // The action is captured by value, because the parameter is gone by the time of a tap.
    made->button().on(TRIGGERED).add(bind(this, [this, action] { onAction.execute(action); }));
    return made;
}

std::vector<Ref<Control>> GroupingTeamMonsterFrame::generateBottomButtons() {
    if (!vo_ || !vo_->monster) return {};
    // Made once and kept for every monster that the frame shows.
    if (!swap_) swap_ = button(localized("ui", "buttonLabelSwap"), SELECT);
    if (!heal_) heal_ = button(localized("ui", "buttonLabelHeal"), HEAL);
    auto swap = make<SecondaryDecorator>(*swap_);
    auto heal = make<SecondaryDecorator>(*heal_);
    // Must be set before `monsterUpdate`, which writes the callout to the current decorator; the
    // buttons are kept, but each call wraps them in new decorators.
    healDecorator_ = heal;
    monsterUpdate();
    return {swap, heal};
}

void GroupingTeamMonsterFrame::monsterUpdate() {
    MonsterSelectionFrame::monsterUpdate();
    // An update can come before the buttons are made.
    if (!heal_) return;
    auto* shown = vo_ ? vo_->monster.get() : nullptr;
    const int seconds = shown ? shown->healthRegeneration().secondsLeft() : 0;
    heal_->resource("free", shown ? kernel::BalanceUtils::calculateSkipTimeFreeAmount(seconds) : 0);
    heal_->setIsEnabled(shown && shown->HP() < shown->MAXHP());
    // Grey only at full health: a tap on it says so.
    if (healDecorator_ && shown)
        healDecorator_->disabledCallout = localized("callouts", "healNotNeeded", {shown->title()});
}

}  // namespace gui
