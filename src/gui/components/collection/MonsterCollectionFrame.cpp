/*
 * Fills the frame over a collection card with the buttons that suit the entry's monster and keeps
 * them current. setVo stores the entry, sets the card's flags and calls update;
 * generateBottomButtons asks actionsFor what applies and returns one decorated button per action.
 * That list of actions stays in shown_, and monsterUpdate compares against it to choose between a
 * rebuild and a mere refresh of the prices. The buttons are created on first use and then reused,
 * while their decorators are new at each build. A tap leaves through onAction with the action's
 * id.
 */
#include "gui/components/collection/MonsterCollectionFrame.h"

#include "assets/Asset.h"
#include "gui/components/common/ResourceButton.h"
#include "gui/components/decorators/PrimaryDecorator.h"
#include "gui/components/monster/CollectionEntry.h"
#include "gui/components/tutorial/TutorialResourceButton.h"
#include "kernel/utils/BalanceUtils.h"
#include "kernel/vo/common/BalanceVO.h"
#include "kernel/vo/common/Restrictions.h"
#include "kernel/vo/monster/MonsterLevelingVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/shop/ProductVO.h"

namespace gui {
namespace {

constexpr double BUTTON_GAP = ResourceButton::STACKED_GAP;
constexpr double ROOM_FOR_ONE = 30;
// The room for one button plus a second button and its gap, less 5: 30 + 22 - 5 = 47, with
// BUTTON_GAP on top.
constexpr double ROOM_FOR_TWO = ROOM_FOR_ONE + MonsterCollectionFrame::BUTTON_HEIGHT + BUTTON_GAP - 5;
constexpr double ROOM_FOR_NONE = 5;
/// How far a primary button's pulse carries the tags on its right edge outwards, beyond the inset that keeps them
/// within the card's frame while the button is at rest.
constexpr double PULSE_ROOM = 3;

bool isOwn(const kernel::MonsterVO& monster) {
    return monster.ownership == kernel::OwnershipE::USER;
}

bool isInstalled(const kernel::MonsterVO& monster) {
    return assets::Asset::provider().hasKey("xml/monsters/" + monster.sku() + ".xml");
}

// The product and its price are tested first because either may be null; a level restriction then
// rules out the purchase even when there is a price.
bool buyable(const CollectionEntry& entry) {
    return entry.product && entry.product->price() && !entry.product->levelRestriction().isRestricted();
}

/// Shows exactly this price on the button: a tag for the price's currency, none for any other.
void showPrice(ResourceButton& button, const kernel::BalanceVO* price) {
    // The buttons are reused, so each call writes all four currencies: 50 PREMIUM sets that tag to
    // 50 and the others to 0, which clears what an earlier price left. A null price clears all
    // four.
    for (const auto currency :
         {kernel::CurrencyE::FREE, kernel::CurrencyE::PREMIUM, kernel::CurrencyE::PVP, kernel::CurrencyE::EXTERNAL}) {
        const bool priced = price && price->currency() == currency;
        button.resource(kernel::CurrencyE::enumToConfig(currency), priced ? price->amount() : 0);
    }
}

}  // namespace

MonsterCollectionFrame::MonsterCollectionFrame()
    : MonsterSelectionFrame(
          VerticalLayout{.gap = BUTTON_GAP, .padding = Insets::all(2), .horizontalAlign = HAlign::Justify}) {}

void MonsterCollectionFrame::dispose() {
    MonsterSelectionFrame::dispose();
    entry_ = nullptr;
    heal_ = upgrade_ = buy_ = nullptr;
    healDecorator_ = nullptr;
}

// Must agree with the number of buttons that actionsFor yields, since the screen scrolls by this
// room. An own monster at training progress 1 gets room for heal and upgrade, one at 0.6 only for
// heal.
double MonsterCollectionFrame::roomBelow(const CollectionEntry& entry) {
    const auto& monster = *entry.monster;
    if (isOwn(monster)) return monster.trainingProgress() >= 1 ? ROOM_FOR_TWO : ROOM_FOR_ONE;
    return buyable(entry) ? ROOM_FOR_ONE : ROOM_FOR_NONE;
}

void MonsterCollectionFrame::setVo(CollectionEntry* entry) {
    entry_ = entry;
    if (!entry || !entry->monster) return;
    const auto& monster = *entry->monster;
    // Only a monster that is not owned can be locked, and only through its product; without a
    // product it does not count as locked. The flags are written before setMonster and update so
    // that both work with the values of the new entry.
    monsterLocked = !isOwn(monster) && entry->product && entry->product->levelRestriction().isRestricted();
    monsterHidden = !isInstalled(monster);
    modularRarityAtlas = isOwn(monster) ? "hud/bkg" : "hud/bkg_grey";
    setMonster(entry->monster);
    update();
}

std::vector<std::string> MonsterCollectionFrame::actionsFor(const CollectionEntry& entry) {
    const auto& monster = *entry.monster;
    if (isOwn(monster)) {
        if (monster.trainingProgress() >= 1) return {HEAL, UPGRADE};
        return {HEAL};
    }
    // The order of the returned ids matters: the buttons are built in it, and monsterUpdate
    // compares whole lists.
    if (monster.ownership == kernel::OwnershipE::FREE && buyable(entry)) return {BUY};
    return {};
}

Ref<ResourceButton> MonsterCollectionFrame::button(Ref<ResourceButton>& held, const std::string& id,
                                                   const std::string& highlightId, const std::string& style,
                                                   const std::string& label) {
    // The tap handler is attached only at creation, so a reused button does not raise its action
    // twice. The handler captures the id by value because it runs long after this call. Style and
    // label are set on every call.
    if (!held) {
        held = make<TutorialResourceButton>(highlightId);
        held->setHeight(BUTTON_HEIGHT);
        held->setTagsOverhang(-TAGS_WITHIN_BUTTON - PULSE_ROOM);
        held->on(TRIGGERED).add(bind(this, [this, id] { onAction.execute(id); }));
    }
    held->setStyleName(style);
    held->setLabel(localized("ui", label));
    return held;
}

Ref<Control> MonsterCollectionFrame::decorated(ResourceButton& button, bool primary) {
    // A reused button still sits in the decorator of the previous build. It is taken out first, so
    // that removing the old decorator does not take the button along, and is then free for a new
    // one.
    if (auto* old = dynamic_cast<PushDecorator*>(button.parent())) {
        old->removeChild(button);
        old->removeFromParent(true);
    }
    if (primary) return make<PrimaryDecorator>(button);
    return make<SecondaryDecorator>(button);
}

// An equipment hint on the monster demotes the upgrade button to secondary, except in a tutorial,
// where it stays primary.
bool MonsterCollectionFrame::upgradeIsPrimary() const {
    return !(entry_->monster->equipmentHint() && !tutorial);
}

std::vector<Ref<Control>> MonsterCollectionFrame::generateBottomButtons() {
    shown_.clear();
    if (!entry_ || !entry_->monster) return {};
    shown_ = actionsFor(*entry_);
    std::vector<Ref<Control>> buttons;
    for (const auto& action : shown_) {
        if (action == HEAL) {
            button(heal_, HEAL, "MONSTER_COLLECTION_FRAME_HEAL_BUTTON", "small_primary_green", "buttonLabelHeal");
            auto decorator = decorated(*heal_, false);
            // Has to be set before refreshHeal, which writes the callout for the disabled button
            // onto this decorator.
            healDecorator_ = dynamic_cast<PushDecorator*>(decorator.get());
            refreshHeal();
            buttons.push_back(decorator);
        } else if (action == UPGRADE) {
            button(upgrade_, UPGRADE, "MONSTER_COLLECTION_FRAME_UPGRADE_BUTTON", "small_primary_blue",
                   "buttonLabelUpgrade");
            refreshUpgrade();
            // Remembered so that monsterUpdate can tell when the decorator no longer fits; a
            // change of emphasis needs a rebuild, not just a new price.
            upgradePrimary_ = upgradeIsPrimary();
            buttons.push_back(decorated(*upgrade_, upgradePrimary_));
        } else {
            button(buy_, BUY, "MONSTER_COLLECTION_FRAME_BUY_BUTTON", "small_primary_green", "buttonLabelBuy");
            refreshBuy();
            buttons.push_back(decorated(*buy_, true));
        }
    }
    return buttons;
}

void MonsterCollectionFrame::refreshHeal() {
    const auto& monster = *entry_->monster;
    heal_->setIsEnabled(monster.HP() < monster.MAXHP());
    // Grey only at full health: a tap on it says so.
    if (healDecorator_) healDecorator_->disabledCallout = localized("callouts", "healNotNeeded", {monster.title()});
    // The price follows the regeneration time still left, so it has to be worked out again
    // whenever the monster changes.
    const int price = kernel::BalanceUtils::calculateSkipTimeFreeAmount(monster.healthRegeneration().secondsLeft());
    const auto cost = make<kernel::BalanceVO>(kernel::CurrencyE::FREE, price);
    showPrice(*heal_, cost);
}

void MonsterCollectionFrame::refreshUpgrade() {
    // Without leveling data there is no cost, and showPrice then clears the tags.
    const auto cost = entry_->levels ? entry_->levels->upgradeCosts(*entry_->monster) : nullptr;
    showPrice(*upgrade_, cost);
}

void MonsterCollectionFrame::refreshBuy() {
    showPrice(*buy_, entry_->product ? entry_->product->sales().chargedPrice().get() : nullptr);
}

void MonsterCollectionFrame::monsterUpdate() {
    MonsterSelectionFrame::monsterUpdate();
    if (!entry_ || !entry_->monster) return;
    // When training progress reaches 1, for example, the actions go from heal alone to heal and
    // upgrade, and the whole frame is rebuilt. With the same actions the existing buttons are only
    // refreshed.
    if (actionsFor(*entry_) != shown_) return update();
    // A button outlives the build it was made for, so a non-null pointer does not prove that it is
    // on display; shown_ does.
    if (upgrade_ && lists::contains(shown_, std::string(UPGRADE))) {
        refreshUpgrade();
        if (upgradeIsPrimary() != upgradePrimary_) update();
    }
    if (heal_ && lists::contains(shown_, std::string(HEAL))) refreshHeal();
}

}  // namespace gui
