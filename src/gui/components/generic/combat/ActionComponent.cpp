#include "gui/components/generic/combat/ActionComponent.h"

#include "gui/components/common/LevelComponent.h"
#include "gui/components/generic/combat/ActionProvider.h"
#include "kernel/enums/MonsterEnums.h"
#include "kernel/vo/combat/ActionAndEffectSourceVO.h"
#include "kernel/vo/combat/ActionVO.h"

namespace gui {

using Slot = ActionProvider;

ActionComponent::ActionComponent(kernel::ActionVO* action) {
    setAction(action);
}

void ActionComponent::setAction(kernel::ActionVO* action) {
    if (action == action_.get()) return;
    if (action_) action_->radio.remove(bind(this, &ActionComponent::refresh));
    action_ = action;
    if (action_) action_->radio.add(bind(this, &ActionComponent::refresh));
    refresh();
}

void ActionComponent::initialize() {
    LayoutGroupLocaled::initialize();
    setLayout(AnchorLayout{});
    if (!isSet(explicitWidth())) setWidth(ActionProvider::SIZE);
    if (!isSet(explicitHeight())) setHeight(ActionProvider::SIZE);
    const double size = ActionProvider::SIZE;
    add<AtlasImageLoader>(fill(), "hud/bkg/monster_frame", SCALED);
    iconDisabled_ = add<AtlasImageLoader>(fill(Slot::ICON_MARGIN));
    contEnabled_ = add<LayoutGroup>(fill(), AnchorLayout{});
    contEnabled_->setClipContent(true);
    iconEnabled_ = contEnabled_->add<AtlasImageLoader>(fill(Slot::ICON_MARGIN));
    miniIcon_ = add<AtlasImageLoader>({.top = Slot::MINI_GAME_PADDING, .left = Slot::MINI_GAME_PADDING});
    miniIcon_->setSize(size * Slot::BADGE_SHARE, size * Slot::BADGE_SHARE);
    add<AtlasImageLoader>(fill(Slot::ICON_MARGIN), "hud/frg/mf_over_ref", SCALED);
    rarityFrame_ = add<RarityFrameComponent>(fill());
    rarityFrame_->setScale(Slot::RARITY_SCALE);
    valuesBkg_ =
        add<AtlasImageLoader>({.right = 1.5, .bottom = 1.5, .left = 1.5}, "hud/frg/mf_monstername_label", SCALED);
    elementIcon_ = add<AtlasImageLoader>({.top = -3, .right = -3});
    elementIcon_->setSize(size / 3, size / 3);
    auto column =
        add<LayoutGroup>(fill(), VerticalLayout{.horizontalAlign = HAlign::Center, .verticalAlign = VAlign::Bottom});
    counter_ = column->add<Label>("bold");
    cooldown_ = column->add<Label>("bold");
    cooldown_->setScale(Slot::COOLDOWN_SCALE);
    refresh();
}

void ActionComponent::refresh() {
    const auto* shown = action_.get();
    if (!shown || !iconDisabled_) return;
    const bool skip = shown->logType == kernel::CombatActionTypeE::SKIP;
    const int charges = shown->availableCount();
    const int cooldown = shown->activityCooldown();
    iconDisabled_->setTextureName(
        skip ? Slot::EMPTY_ICON : Slot::texture(shown->source ? shown->source->atlasNameDisabled() : "", *shown));
    iconEnabled_->setTextureName(skip ? "" : Slot::texture(shown->source ? shown->source->atlasName() : "", *shown));
    iconEnabled_->setVisible(!skip && charges != 0 && cooldown == -1);
    miniIcon_->setVisible(!shown->miniGame().empty());
    if (!shown->miniGame().empty()) miniIcon_->setTextureName("monsterdetails/icons/" + shown->miniGame());
    rarityFrame_->setVisible(shown->rarity().has_value());
    rarityFrame_->setRarity(shown->rarity());
    rarityFrame_->setIsEnabled(charges != 0);
    const int lines = (charges > -1 ? 1 : 0) + (cooldown > -1 ? 1 : 0);
    valuesBkg_->setVisible(lines > 0);
    valuesBkg_->setHeight(Slot::VALUES_HEIGHT * std::max(1, lines));
    elementIcon_->setVisible(shown->element().has_value());
    if (shown->element()) {
        elementIcon_->setTextureName("hud/icons/icon_element_" + kernel::ElementE::enumToConfig(*shown->element()));
    }
    counter_->setVisible(charges > -1);
    counter_->setIncludeInLayout(charges > -1);
    counter_->setText(skip ? localized("ui", "emptySkillSlot") : localized("ui", "chargesLeft", {charges}));
    cooldown_->setVisible(!skip && cooldown > -1);
    cooldown_->setIncludeInLayout(!skip && cooldown > -1);
    if (!skip) cooldown_->setText(localized("ui", cooldown == 1 ? "combatCooldown_1" : "combatCooldown_X", {cooldown}));
}

void ActionComponent::dispose() {
    setAction(nullptr);
    iconDisabled_ = iconEnabled_ = miniIcon_ = valuesBkg_ = elementIcon_ = nullptr;
    contEnabled_ = nullptr;
    rarityFrame_ = nullptr;
    counter_ = cooldown_ = nullptr;
    LayoutGroupLocaled::dispose();
}

}  // namespace gui
