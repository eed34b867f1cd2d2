/*
 * Shows one combat action as a tile with its icon, badges, charges and cooldown. A grey icon lies
 * below a coloured one, and a clipping container uncovers the coloured one from the top as the
 * cooldown passes. setAction() moves the listener to the new action, and refresh() derives the
 * whole look from the action and the enabled state. An action given to the constructor is only
 * stored at first; initialize() builds the widgets and then draws it.
 */
#include "gui/components/generic/combat/ActionComponent.h"

#include "gui/components/common/LevelComponent.h"
#include "gui/components/generic/combat/ActionProvider.h"
#include "kernel/enums/MonsterEnums.h"
#include "kernel/vo/combat/ActionAndEffectSourceVO.h"
#include "kernel/vo/combat/ActionVO.h"

namespace gui {

using Slot = ActionProvider;

namespace {

/// The component sits over a slot of the bar, so its badges and band keep inside its frame.
constexpr double VALUES_INSET = 1;
constexpr double ELEMENT_INSET = 2;
constexpr double ELEMENT_SHARE = 0.25;

}  // namespace

ActionComponent::ActionComponent(kernel::ActionVO* action) {
    setAction(action);
}

void ActionComponent::setAction(kernel::ActionVO* action) {
    if (action == action_.get()) return;
    // The old action must lose its listener before action_ changes, or it would keep refreshing a
    // component that shows another one.
    if (action_) action_->radio.remove(bind(this, &ActionComponent::refresh));
    action_ = action;
    if (action_) action_->radio.add(bind(this, &ActionComponent::refresh));
    refresh();
}

void ActionComponent::initialize() {
    LayoutGroupLocaled::initialize();
    setLayout(AnchorLayout{});
    // A size chosen by the owner is kept. It has to be settled here, because the icon and badge
    // sizes below are computed from it once.
    if (!isSet(explicitWidth())) setWidth(ActionProvider::SIZE);
    if (!isSet(explicitHeight())) setHeight(ActionProvider::SIZE);
    add<AtlasImageLoader>(fill(), "hud/bkg/monster_frame", SCALED);
    iconDisabled_ = add<AtlasImageLoader>(fill(Slot::ICON_MARGIN));
    // There is no bottom anchor, so refresh() is free to set the height that decides how much of
    // the coloured icon shows.
    contEnabled_ = add<LayoutGroup>({.top = 0, .right = 0, .left = 0}, AnchorLayout{});
    contEnabled_->setHeight(height());
    contEnabled_->setClipContent(true);
    // The coloured icon keeps the slot's size while its container shows only the share of the cooldown that passed.
    iconEnabled_ = contEnabled_->add<AtlasImageLoader>({.top = Slot::ICON_MARGIN, .left = Slot::ICON_MARGIN});
    iconEnabled_->setSize(width() - 2 * Slot::ICON_MARGIN, height() - 2 * Slot::ICON_MARGIN);
    miniIcon_ = add<AtlasImageLoader>({.top = Slot::MINI_GAME_PADDING, .left = Slot::MINI_GAME_PADDING});
    miniIcon_->setSize(width() * Slot::BADGE_SHARE, height() * Slot::BADGE_SHARE);
    add<AtlasImageLoader>(fill(Slot::ICON_MARGIN), "hud/frg/mf_over_ref", SCALED);
    rarityFrame_ = add<RarityFrameComponent>(fill());
    rarityFrame_->setScale(Slot::RARITY_SCALE);
    valuesBkg_ = add<AtlasImageLoader>({.right = VALUES_INSET, .bottom = VALUES_INSET, .left = VALUES_INSET},
                                       "hud/frg/mf_monstername_label", SCALED);
    elementIcon_ = add<AtlasImageLoader>({.top = ELEMENT_INSET, .right = ELEMENT_INSET});
    elementIcon_->setSize(width() * ELEMENT_SHARE, height() * ELEMENT_SHARE);
    auto column =
        add<LayoutGroup>(fill(), VerticalLayout{.horizontalAlign = HAlign::Center, .verticalAlign = VAlign::Bottom});
    const double room = width() - 2 * Slot::ICON_MARGIN;
    counter_ = column->add<SlotValueLabel>("bold", room);
    cooldown_ = column->add<SlotValueLabel>("bold", room);
    refresh();
}

void ActionComponent::refresh() {
    const auto* shown = action_.get();
    // iconDisabled_ is null until initialize() has run, which makes it the sign that the widgets
    // exist.
    if (!shown || !iconDisabled_) return;
    const bool skip = shown->logType == kernel::CombatActionTypeE::SKIP;
    const int charges = shown->availableCount();
    const int cooldown = shown->activityCooldown();
    // A skip shows the bare frame.
    iconDisabled_->setTextureName(
        skip ? "" : Slot::texture(shown->source ? shown->source->atlasNameDisabled() : "", *shown));
    iconEnabled_->setTextureName(skip ? "" : Slot::texture(shown->source ? shown->source->atlasName() : "", *shown));
    // Only 0 charges hide the coloured icon. A count of -1 sets no limit here and also shows no
    // counter line.
    iconEnabled_->setVisible(!skip && isEnabled() && charges != 0);
    // A value of -1 means there is no cooldown to show, and a maximum of 0 would divide by zero
    // below. All of these show the full icon.
    const bool ready = shown->maxCooldown == -1 || cooldown == -1 || shown->maxCooldown == 0;
    // With 3 of 4 rounds left the container gets 1 - 3 / 4 = 0.25 of the height. The cast to
    // double prevents an integer division, which would give 0 here.
    contEnabled_->setHeight(height() * (ready ? 1 : 1 - double(cooldown) / shown->maxCooldown));
    miniIcon_->setVisible(!shown->miniGame().empty());
    if (!shown->miniGame().empty()) miniIcon_->setTextureName("monsterdetails/icons/" + shown->miniGame());
    rarityFrame_->setVisible(shown->rarity().has_value());
    rarityFrame_->setRarity(shown->rarity());
    rarityFrame_->setIsEnabled(charges != 0);
    // The band is one line high for each value of 0 or more: charges 2 and cooldown 3 make two
    // lines, while -1 for both hides it.
    const int lines = (charges > -1 ? 1 : 0) + (cooldown > -1 ? 1 : 0);
    valuesBkg_->setVisible(lines > 0);
    valuesBkg_->setHeight(Slot::VALUES_HEIGHT * std::max(1, lines));
    elementIcon_->setVisible(shown->element().has_value());
    if (shown->element()) {
        elementIcon_->setTextureName("hud/icons/icon_element_" + kernel::ElementE::enumToConfig(*shown->element()));
    }
    counter_->setVisible(charges > -1);
    // A hidden line also leaves the layout, so the other one moves down to the bottom edge.
    counter_->setIncludeInLayout(charges > -1);
    counter_->setText(skip ? localized("ui", "emptySkillSlot")
                           : localizedCount("ui", "chargesLeft", charges, {charges}));
    cooldown_->setVisible(!skip && cooldown > -1);
    cooldown_->setIncludeInLayout(!skip && cooldown > -1);
    if (!skip) cooldown_->setText(localizedCount("ui", "combatCooldown", cooldown, {cooldown}));
}

void ActionComponent::setIsEnabled(bool enabled) {
    // The base class stores the state first, because refresh() reads it back through isEnabled().
    LayoutGroupLocaled::setIsEnabled(enabled);
    refresh();
}

double ActionComponent::colouredHeight() const {
    return contEnabled_ ? contEnabled_->height() : 0;
}

// Tells only whether the icon is switched on. At the start of a full cooldown this can be true
// while colouredHeight() is 0.
bool ActionComponent::colouredVisible() const {
    return iconEnabled_ && iconEnabled_->visible();
}

void ActionComponent::dispose() {
    // Takes the listener off the action, so a later change cannot reach the widgets released
    // below.
    setAction(nullptr);
    iconDisabled_ = iconEnabled_ = miniIcon_ = valuesBkg_ = elementIcon_ = nullptr;
    contEnabled_ = nullptr;
    rarityFrame_ = nullptr;
    counter_ = cooldown_ = nullptr;
    LayoutGroupLocaled::dispose();
}

}  // namespace gui
