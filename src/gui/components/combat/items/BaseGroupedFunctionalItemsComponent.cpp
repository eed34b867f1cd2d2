/*
 * Shows one kind of combat item as a drop-down and reports the slot the player picks. Changes only
 * mark a part as invalid: setList and the items' own radio mark the data, updatedPreconditions the
 * preconditions and setPrimary the state; draw then brings just those parts up to date. Whether
 * the drop-down can be used depends on both the group's enabled flag and the preconditions, which
 * enableDropDown combines. A tap on a slot raises onSelected or explains that no such item is
 * owned, and a long press describes the item.
 */
#include "gui/components/combat/items/BaseGroupedFunctionalItemsComponent.h"

#include "gui/components/combat/items/CombatFunctionalItemProvider.h"
#include "gui/components/core/Callout.h"
#include "gui/components/generic/combat/CombatActivityCallout.h"
#include "gui/components/popout/DropDownLayerList.h"
#include "gui/components/tutorial/TutorialComponents.h"
#include "kernel/vo/combat/CombatFunctionalItemVO.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/item/FunctionalItemVO.h"
#include "kernel/vo/item/PreconditionVO.h"
#include "kernel/vo/monster/MonsterVO.h"

namespace gui {
namespace {

constexpr double CALLOUT_WIDTH = 120;
constexpr auto PRIMARY = "primary";
constexpr auto SECONDARY = "secondary";

}  // namespace

BaseGroupedFunctionalItemsComponent::BaseGroupedFunctionalItemsComponent(std::string kind, bool tutorial)
    : kind_(std::move(kind)), tutorial_(tutorial) {
    setWidth(WIDTH);
    // Hidden until drawData finds at least one item in the list.
    setVisible(false);
}

void BaseGroupedFunctionalItemsComponent::initialize() {
    LayoutGroupLocaled::initialize();
    setLayout(AnchorLayout{});
    const std::string highlight = tutorial_ ? "COMBAT_FI_OPEN_BUTTON_" + kind_ : std::string();
    dropList_ = make<DropDownLayerList>(
        &LayerList::provide<CombatFunctionalItemProvider>, CombatFunctionalItemProvider::LAYERS,
        VerticalLayout{.gap = GAP, .horizontalAlign = HAlign::Center, .verticalAlign = VAlign::Bottom}, false,
        highlight);
    // In a tutorial the list does not close by itself; selected still closes it once an item has
    // been used.
    dropList_->setAutoClose(!tutorial_);
    dropList_->list().setWidth(CombatFunctionalItemProvider::SIZE);
    dropList_->forcedButtonWidth = WIDTH;
    place(*dropList_, fill());
    Button& button = dropList_->button();
    button.setHeight(BUTTON_HEIGHT);
    const auto icon = make<AtlasImageLoader>("fi/default/" + kind_ + "_group");
    const auto greyIcon = make<AtlasImageLoader>("fi/grey/" + kind_ + "_group");
    for (const auto& each : {icon, greyIcon}) {
        each->setWidth(ICON_SIZE);
        each->setHeight(ICON_SIZE);
    }
    button.setDefaultIcon(icon);
    button.setIcon(ButtonState::Disabled, greyIcon);
    dropList_->list().onTriggerComponent.add(bind(this, &BaseGroupedFunctionalItemsComponent::selected));
    dropList_->list().onLongPressComponent.add(bind(this, &BaseGroupedFunctionalItemsComponent::explained));
    if (!tutorial_) return;
    // A tutorial has the player touch the button and the slots; a touch on a slot's clone taps the slot.
    dropList_->list().setTutorial(true);
    TutorialComponents::instance().addContainer(*this);
}

void BaseGroupedFunctionalItemsComponent::setList(std::vector<Ref<kernel::CombatFunctionalItemVO>> list) {
    // The old items have to be unwatched while list_ still holds them; after the move they could
    // no longer be reached and would go on calling this group.
    listen(false);
    list_ = std::move(list);
    listen(true);
    invalidate(Invalid::Data);
}

void BaseGroupedFunctionalItemsComponent::listen(bool listen) {
    for (const auto& each : list_) {
        kernel::FunctionalItemVO* item = each->item();
        if (!item) continue;
        // The same bound method is passed for adding and for removing, which is how the removal
        // finds its entry.
        item->radio.watch(bind(this, &BaseGroupedFunctionalItemsComponent::itemsChanged), listen);
    }
}

void BaseGroupedFunctionalItemsComponent::setPrimary(bool primary) {
    primary_ = primary;
    invalidate(Invalid::State);
}

void BaseGroupedFunctionalItemsComponent::setIsEnabled(bool enabled) {
    LayoutGroupLocaled::setIsEnabled(enabled);
    enableDropDown();
}

void BaseGroupedFunctionalItemsComponent::enableDropDown() {
    // Both conditions are read afresh on each call, so enabling the group does not override an
    // unmet precondition, nor the other way round.
    if (dropList_) dropList_->setIsEnabled(isEnabled() && enabledByPrecondition_);
}

void BaseGroupedFunctionalItemsComponent::updatedPreconditions() {
    invalidate(INVALIDATION_FLAG_PRE_CONDIDION);
}

double BaseGroupedFunctionalItemsComponent::count() const {
    double sum = 0;
    // An entry without an item counts as 0: amounts of 2 and 3 with an empty entry between them
    // give 5.
    for (const auto& each : list_) sum += each->item() ? each->item()->amount() : 0;
    return sum;
}

void BaseGroupedFunctionalItemsComponent::draw() {
    if (isInvalid(Invalid::Data)) drawData();
    if (isInvalid(INVALIDATION_FLAG_PRE_CONDIDION)) drawPreconditions();
    // In a tutorial the button stays secondary even when the group is primary.
    if (isInvalid(Invalid::State) && dropList_) dropList_->setDecorator(primary_ && !tutorial_ ? PRIMARY : SECONDARY);
    LayoutGroupLocaled::draw();
}

void BaseGroupedFunctionalItemsComponent::drawData() {
    if (!dropList_) return;
    const int n = lists::count(list_);
    setVisible(n > 0);
    dropList_->list().setData({list_.begin(), list_.end()});
    // Gaps lie only between slots: three items need three times SIZE plus 2 * 2 = 4. The case of
    // an empty list is separate because the formula would give -2.
    dropList_->list().setHeight(n > 0 ? n * CombatFunctionalItemProvider::SIZE + (n - 1) * GAP : 0);
    dropList_->setCount(count());
}

void BaseGroupedFunctionalItemsComponent::drawPreconditions() {
    // With no preconditions set, the results of the last run stay; at the start that means enabled
    // and without a text.
    if (preconditions.empty()) return;
    std::vector<std::string> texts;
    for (const auto& each : list_) {
        const kernel::FunctionalItemVO* item = each->item();
        if (!item || item->precondition.empty()) continue;
        for (const auto& precondition : preconditions) {
            // Only an unfulfilled precondition of the item's own type blocks it. The break below
            // stops at the first one, so each item adds at most one text and the size of texts is
            // the number of blocked items. Of three items, two blocked leave the group usable (2 <
            // 3), three do not.
            if (precondition->type() != item->precondition || precondition->fulfilled()) continue;
            const std::string title = precondition->target() ? precondition->target()->title() : std::string();
            texts.push_back(localized("ui", precondition->resourceId(), {title}));
            break;
        }
    }
    // One item that can be used keeps the group usable.
    enabledByPrecondition_ = texts.size() < list_.size();
    // The first blocked item in list order provides the callout. It is set even while other items
    // keep the group usable, and cleared when nothing is blocked.
    unfulfilledPrecondition_ = texts.empty() ? std::nullopt : std::optional(texts.front());
    if (dropList_) dropList_->setDisabledCallout(unfulfilledPrecondition_.value_or(""));
    enableDropDown();
}

void BaseGroupedFunctionalItemsComponent::selected(Object* vo, DisplayObject* slot) {
    auto* item = dynamic_cast<kernel::CombatFunctionalItemVO*>(vo);
    if (!item || !item->item() || !slot) return;
    // The list reports taps while it is disabled too: an item must not be used out of turn.
    if (!isEnabled() || !dropList_ || !dropList_->isEnabled()) return;
    // An item with none in hand keeps its slot, so a tap on it shows a callout beside the slot and
    // leaves the list open.
    if (item->item()->amount() > 0) {
        onSelected.execute(item);
        if (dropList_) dropList_->close();
        return;
    }
    Callout::showText(localized("callouts", "useNotOwnedFI", {item->item()->title()}), CALLOUT_WIDTH, *slot,
                      CalloutPositions::Horizontal);
}

void BaseGroupedFunctionalItemsComponent::explained(Object* vo, DisplayObject* slot) {
    auto* item = dynamic_cast<kernel::CombatFunctionalItemVO*>(vo);
    if (!item || !item->item() || !slot || !monster || !monster->monster) return;
    const auto content = make<CombatActivityCallout>(*item->item(), *monster->monster);
    // The long press ends with a release over the slot, outside the callout, and that release must
    // not close it.
    if (const auto open = Callout::show(*content, *slot, CalloutPositions::Horizontal))
        open->closeOnTouchEndedOutside = false;
}

void BaseGroupedFunctionalItemsComponent::dispose() {
    // Matches the addContainer call at the end of initialize, which is also made only in a
    // tutorial.
    if (tutorial_) TutorialComponents::instance().removeContainer(*this);
    onSelected.removeAll();
    // Has to come before the list is cleared, because listen walks list_ to find the items to
    // unwatch.
    listen(false);
    list_.clear();
    monster = nullptr;
    // The mediator fills this list, but the group ends the life of its preconditions, so they must
    // not be used elsewhere after this.
    for (const auto& each : preconditions) each->destructor();
    preconditions.clear();
    if (dropList_) {
        dropList_->list().onTriggerComponent.remove(bind(this, &BaseGroupedFunctionalItemsComponent::selected));
        dropList_->list().onLongPressComponent.remove(bind(this, &BaseGroupedFunctionalItemsComponent::explained));
    }
    LayoutGroupLocaled::dispose();
}

}  // namespace gui
