/*
 * Shows one monster of a fight as a card beside a scrolling column of effects, attributes and
 * actions. The monster, its effects and the user can arrive in any order and before the view
 * exists, so each setter stores its value and calls a refresh that returns early until what it
 * needs is there; initialization ends by running both refreshes. Sections without content are
 * taken out of the column, and those with content are put back at a fixed place. The footer button
 * follows a static signal of the combat screen, which the popup joins on construction and must
 * leave on disposal.
 */
#include "gui/components/combat/popups/CombatMonsterPopup.h"

#include <algorithm>
#include <cmath>

#include "gui/components/common/LevelComponent.h"
#include "gui/components/core/Callout.h"
#include "gui/components/core/LayerList.h"
#include "gui/components/core/LayoutGroupCallout.h"
#include "gui/components/decorators/PushDecorator.h"
#include "gui/components/generic/combat/ActionProvider.h"
#include "gui/components/generic/combat/CombatActivityCallout.h"
#include "gui/components/generic/combat/CombatEffectCallout.h"
#include "gui/components/generic/combat/CombatEffectProvider.h"
#include "gui/components/monster/MonsterHealthPointsBar.h"
#include "gui/components/monster/MonsterPowerComponent.h"
#include "gui/components/screens/combat/CombatScreen.h"
#include "kernel/combatEffects/interfaces/ICombatEffect.h"
#include "kernel/vo/combat/ActionVO.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/monster/MonsterAttributeVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/user/PersonVO.h"
#include "kernel/vo/user/UserVO.h"
#include "platform/controls/scroll/ScrollContainer.h"

namespace gui {
namespace {

using kernel::OwnershipE;

constexpr double CARD_SHARE = 40;
constexpr double COLUMN_SHARE = 60;
constexpr double FRAME_INSET = 2;
constexpr double HEALTH_TOP = 8;
constexpr double HEALTH_SIDES = 8;
constexpr double CORNER_ICON = 20;
constexpr double CORNER_OVERHANG = -5;
constexpr double NAME_BAR_HEIGHT = 20;
constexpr double NAME_GAP = 3;
constexpr double OWNER_ICON = 20;
constexpr double INFO_ICON = 14;
constexpr double HEADER_HEIGHT = 18;
constexpr double CALLOUT_WIDTH = 150;

/// The state word of a monster's owner callout: the first that applies.
std::string stateOf(const kernel::CombatMonsterVO& monster, OwnershipE ownership) {
    if (monster.isDead) return "dead";
    if (monster.onScreen) return "active";
    if (ownership == OwnershipE::FREE && monster.isCaught) return "caught";
    return "rest";
}

// Ownership is not tested here; refreshMonster uses it to choose the button's label.
bool canComeIn(const kernel::CombatMonsterVO& monster) {
    return !monster.isDead && !monster.onScreen && !monster.isCaught;
}

/// An icon that explains itself when tapped, and shrinks a little while pressed.
Ref<LayoutGroupCallout> calloutIcon(LayoutGroup& parent, LayoutData where, double size) {
    auto group = make<LayoutGroupCallout>(AnchorLayout{});
    group->setSize(size, size);
    group->calloutDirections = CalloutPositions::Vertical;
    group->calloutWidth = CALLOUT_WIDTH;
    group->add<AtlasImageLoader>(fill(), "", SCALED);
    auto push = make<PushDecorator>(*group);
    push->setLayoutData(where);
    parent.addChild(*push);
    return group;
}

// Valid only for groups made by calloutIcon, which adds the image as the first child. The cast is
// unchecked, so nothing may be inserted before that image.
AtlasImageLoader& imageOf(const LayoutGroupCallout& group) {
    return static_cast<AtlasImageLoader&>(group.childAt(0));
}

}  // namespace

// The attribute tile.

unsigned CombatAttributeProvider::counterAmount() const {
    if (!attribute || std::isnan(attribute->combat)) return AttributeProvider::counterAmount();
    return numbers::toUint32(std::floor(attribute->combat));
}

std::string CombatAttributeProvider::calloutText() const {
    std::string text = AttributeProvider::calloutText();
    if (!attribute || std::isnan(attribute->combat) || attribute->combat - attribute->ui() == 0) return text;
    return text + "\n\n" +
           localized("callouts", "attributeCombatModifications",
                     {numbers::toInt32(std::floor(attribute->ui())), numbers::toInt32(std::floor(attribute->combat))});
}

// The popup.

CombatMonsterPopup::CombatMonsterPopup() {
    setActionLabel(localized("ui", "buttonLabelSubstitute"));
    // The button starts disabled and stays so until onProcessing hears that no action is being
    // processed.
    setActionEnabled(false);
    // The signal is static and outlives the popup, so dispose has to remove this same binding.
    CombatScreen::onActionProcessing.add(bind(this, &CombatMonsterPopup::onProcessing));
}

std::vector<std::string> CombatMonsterPopup::listAtlasInterest() const {
    return {"assets/{X}/monstercards", "assets/{X}/monsterdetails", "assets/{X}/monsterstuff"};
}

void CombatMonsterPopup::initialize() {
    PopupWithUser::initialize();
    setLayout(HorizontalLayout{.gap = GAP, .padding = Insets::all(PADDING), .verticalAlign = VAlign::Middle});
    auto cardColumn = add<LayoutGroup>(
        percent(CARD_SHARE, 100), VerticalLayout{.horizontalAlign = HAlign::Center, .verticalAlign = VAlign::Middle});
    // The card has to be built before column_ is set, because refreshMonster takes a non-null
    // column_ as the sign that the card parts exist too.
    buildCard(*cardColumn);

    column_ = make<ScrollContainer>(VerticalLayout{.gap = PADDING,
                                                   .padding = Insets::all(PADDING),
                                                   .horizontalAlign = HAlign::Center,
                                                   .verticalAlign = VAlign::Middle});
    column_->setLayoutData(percent(COLUMN_SHARE, 100));
    // The column scrolls only vertically, and only when its content needs it.
    column_->setScrollPolicy(ScrollPolicy::Off, ScrollPolicy::Auto);
    column_->setHasElasticEdges(false);
    addChild(*column_);

    // Header and list of the effects are created here but not yet added to the column;
    // refreshEffects inserts them once there are effects to show. The actions below are handled
    // the same way by refreshMonster.
    effectsHeader_ = section("combatEffects");
    effectsList_ = make<LayerList>(&LayerList::provide<PopupCombatEffectProvider>, PopupCombatEffectProvider::LAYERS,
                                   HorizontalLayout{.gap = PADDING, .horizontalAlign = HAlign::Center});
    effectsList_->setHeight(TILE);
    effectsList_->onTriggerComponent.add(bind(this, &CombatMonsterPopup::tappedEffect));

    attributesHeader_ = section("attributes");
    attributesList_ = make<LayerList>(&LayerList::provide<CombatAttributeProvider>, CombatAttributeProvider::LAYERS,
                                      HorizontalLayout{.gap = PADDING, .horizontalAlign = HAlign::Center});
    // The fixed width of 135 holds exactly the four attribute tiles: 4 times 30 plus 3 gaps of 5.
    attributesList_->setSize(LIST_WIDTH, TILE);
    column_->addChild(*attributesHeader_);
    column_->addChild(*attributesList_);

    actionsHeader_ = section("actions");
    actionsList_ = make<LayerList>(&LayerList::provide<PopupActionProvider>, PopupActionProvider::LAYERS,
                                   HorizontalLayout{.gap = PADDING, .horizontalAlign = HAlign::Center});
    actionsList_->setSize(LIST_WIDTH, TILE);
    actionsList_->onTriggerComponent.add(bind(this, &CombatMonsterPopup::tappedAction));

    // Catches up with a monster or effects that were set before the view existed, when the
    // refreshes had returned without doing anything.
    refreshMonster();
    refreshEffects();
}

// The parts are stacked in the order they are added, from the shadow at the back to the name bar
// in front, so moving a line changes what covers what.
void CombatMonsterPopup::buildCard(LayoutGroup& column) {
    auto card = column.add<LayoutGroup>(percent(100, 100), AnchorLayout{});
    card->add<AtlasImageLoader>({.top = 2.5, .right = -5, .bottom = -2.5, .left = -5}, "hud/bkg/monster_frame_shadow",
                                SCALED);
    card->add<AtlasImageLoader>(fill(), "hud/bkg/monster_frame", SCALED);
    rarityBack_ = card->add<AtlasImageLoader>(fill(FRAME_INSET), "", SCALED);
    // The picture keeps its proportions whatever the card's.
    avatar_ = card->add<AtlasImageLoader>(fill(FRAME_INSET), "");
    card->add<AtlasImageLoader>(fill(FRAME_INSET), "hud/frg/mf_over_ref", SCALED);
    health_ = card->add<MonsterHealthPointsBar>({.top = HEALTH_TOP, .right = HEALTH_SIDES, .left = HEALTH_SIDES});
    rarityFrame_ = card->add<RarityFrameComponent>(fill());
    // The power display hangs below the health bar by calculation: its top is 8, plus the height
    // of the bar, plus a gap of 3.
    power_ =
        card->add<MonsterPowerComponent>({.top = HEALTH_TOP + MonsterHealthPointsBar::HEIGHT + NAME_GAP, .centerX = 0});
    rarityIcon_ = calloutIcon(*card, {.top = CORNER_OVERHANG, .left = CORNER_OVERHANG}, CORNER_ICON);
    elementIcon_ = calloutIcon(*card, {.top = CORNER_OVERHANG, .right = CORNER_OVERHANG}, CORNER_ICON);

    auto nameBar = card->add<LayoutGroup>(
        {.right = FRAME_INSET, .bottom = FRAME_INSET, .left = FRAME_INSET},
        HorizontalLayout{.gap = NAME_GAP, .horizontalAlign = HAlign::Center, .verticalAlign = VAlign::Middle});
    nameBar->setHeight(NAME_BAR_HEIGHT);
    nameBar->setBackgroundSkin(make<AtlasImageLoader>("hud/frg/mf_monstername_label", SCALED));
    ownerIcon_ = calloutIcon(*nameBar, {}, OWNER_ICON);
    name_ = nameBar->add<Label>("bold");
    infoIcon_ = calloutIcon(*nameBar, {}, INFO_ICON);
    imageOf(*infoIcon_).setTextureName("hud/icons/questionmark_glow");
}

// Returns the header without a parent; the caller decides when it enters the column.
Ref<LayoutGroup> CombatMonsterPopup::section(const std::string& titleKey) {
    auto header =
        make<LayoutGroup>(HorizontalLayout{.horizontalAlign = HAlign::Center, .verticalAlign = VAlign::Middle});
    header->setBackgroundSkin(make<AtlasImageLoader>("hud/frg/sub_header", SCALED));
    header->setHeight(HEADER_HEIGHT);
    header->setLayoutData(percent(100));
    header->add<Label>("bold", localized("ui", titleKey));
    return header;
}

// The lists exist only after initialization, hence their checks, while the signal was joined in
// the constructor and is left in any case.
void CombatMonsterPopup::dispose() {
    CombatScreen::onActionProcessing.remove(bind(this, &CombatMonsterPopup::onProcessing));
    if (effectsList_) effectsList_->onTriggerComponent.remove(bind(this, &CombatMonsterPopup::tappedEffect));
    if (actionsList_) actionsList_->onTriggerComponent.remove(bind(this, &CombatMonsterPopup::tappedAction));
    monster_ = nullptr;
    effects_.reset();
    PopupWithUser::dispose();
}

// Keeps the monster even if it cannot be shown yet; initialize or userUpdate completes the display
// later.
void CombatMonsterPopup::setMonster(kernel::CombatMonsterVO* monster) {
    monster_ = monster;
    refreshMonster();
}

void CombatMonsterPopup::setEffects(std::optional<std::vector<Ref<kernel::ICombatEffect>>> effects) {
    effects_ = std::move(effects);
    refreshEffects();
}

void CombatMonsterPopup::userUpdate() {
    refreshMonster();
}

void CombatMonsterPopup::refreshMonster() {
    // The user is required as well, because refreshOwner reads the avatar of the user's person
    // without a check of its own.
    if (!monster_ || !monster_->monster || !user() || !column_) return;
    const auto& fighter = *monster_;
    const auto& monster = *fighter.monster;
    setTitle(monster.title());
    setElement(monster.EL());
    setRarity(monster.rarity());

    const bool own = monster.ownership == OwnershipE::USER;
    // Only the player's own monster gets the substitute label; for others it is set to an empty
    // text.
    setActionLabel(own ? localized("ui", "buttonLabelSubstitute") : std::string());
    // Whether the button is usable depends on the monster as well as on the screen's state, so a
    // fresh report is requested after each change of monster. It has to come after monster_ is
    // set, since onProcessing reads it.
    CombatScreen::requestActionProcessing();

    infoIcon_->setCallout(monster.description());
    imageOf(*elementIcon_).setTextureName("hud/icons/icon_element_" + kernel::ElementE::enumToConfig(monster.EL()));
    elementIcon_->setCallout(
        localized("callouts", "element_" + std::to_string(monster.EL().value()), {monster.title()}));
    rarityBack_->setTextureName("hud/bkg/mf_" + monster.rarity().color() + "_back");
    imageOf(*rarityIcon_).setTextureName("monsterstuff/icons/rarity_" + monster.rarity().letter());
    rarityIcon_->setCallout(
        localized("callouts", "rarity_" + std::to_string(monster.rarity().value()), {monster.title()}));
    refreshOwner(monster);
    name_->setText(monster.title());
    avatar_->setTextureName(monster.atlasName() + "/" + monster.textureName());

    health_->setHp(fighter.lastHp(), fighter.lastMaxHp());
    rarityFrame_->setRarity(monster.rarity());
    // The display receives both figures: the monster's own power as the original, and the power it
    // has in this fight.
    power_->original = monster.power();
    power_->setPower(fighter.power());

    std::vector<Ref<Object>> attributes;
    for (auto* attribute : {monster.healthAttribute(), monster.regenerationRateAttribute(), monster.damageAttribute(),
                            monster.luckAttribute()}) {
        // Missing attributes are left out, so the list can hold fewer than four tiles.
        if (attribute) attributes.push_back(Ref<Object>(attribute));
    }
    attributesList_->setData(std::move(attributes));

    std::vector<Ref<kernel::ActionVO>> listed;
    for (const auto& action : fighter.actions) {
        if (action->listedInFight && !action->isPassive) listed.push_back(action);
    }
    // Actions with equal sort index keep the order the fighter has them in: indices 2, 1, 2 give
    // the second action, then the first, then the third.
    std::stable_sort(listed.begin(), listed.end(),
                     [](const auto& a, const auto& b) { return a->sortIndex() < b->sortIndex(); });
    // This branch leaves the method, so a step that must also run for monsters without listed
    // actions belongs above it.
    if (listed.empty()) {
        if (actionsHeader_->parent()) column_->removeChild(*actionsHeader_);
        if (actionsList_->parent()) column_->removeChild(*actionsList_);
        return;
    }
    actionsList_->setData(std::vector<Ref<Object>>(listed.begin(), listed.end()));
    // Header and then list go to the end of the column, which places the actions below the
    // attributes.
    column_->addChild(*actionsHeader_);
    column_->addChild(*actionsList_);
}

// Builds the callout key from an owner prefix and a state word; a free monster that is caught
// gives "combatFreeMonster_caught". It relies on the caller having checked monster_ and the user.
void CombatMonsterPopup::refreshOwner(const kernel::MonsterVO& monster) {
    const auto ownership = monster.ownership;
    std::string texture = "hud/icons/icon_quorbits";
    std::string key = "combatOtherMonster_";
    if (ownership == OwnershipE::USER) {
        texture = "hud/frg/" + user()->person().avatarId();
        key = "combatOwnMonster_";
    } else if (ownership == OwnershipE::FREE) {
        texture = "fi/default/Convert_group";
        key = "combatFreeMonster_";
    }
    imageOf(*ownerIcon_).setTextureName(texture);
    ownerIcon_->setCallout(localized("callouts", key + stateOf(*monster_, ownership), {monster.title()}));
}

void CombatMonsterPopup::refreshEffects() {
    if (!column_) return;
    // Absent effects and an empty list are treated alike: both take the section out of the column.
    const int n = effects_ ? static_cast<int>(effects_->size()) : 0;
    if (n == 0) {
        if (effectsHeader_->parent()) column_->removeChild(*effectsHeader_);
        if (effectsList_->parent()) column_->removeChild(*effectsList_);
        return;
    }
    effectsList_->setData(std::vector<Ref<Object>>(effects_->begin(), effects_->end()));
    // Fits the list to its tiles: three effects need 3 times 30 plus 2 gaps of 5, which is 100.
    // The early return above keeps n at 1 or more, so the gap term cannot go negative.
    effectsList_->setWidth(TILE * n + PADDING * (n - 1));
    // Fixed positions 0 and 1 keep the effects above the attributes, no matter whether the monster
    // or the effects were refreshed first.
    column_->addChildAt(*effectsHeader_, 0);
    column_->addChildAt(*effectsList_, 1);
}

// Evaluated only when the signal fires, so a monster that dies or enters the screen changes the
// button with the next report.
void CombatMonsterPopup::onProcessing(bool isProcessing) {
    if (!monster_) return;
    setActionEnabled(!isProcessing && canComeIn(*monster_));
}

// The tile is the anchor of the callout, so without one there is nowhere to show it.
void CombatMonsterPopup::tappedAction(Object* item, DisplayObject* tile) {
    auto* action = dynamic_cast<kernel::ActionVO*>(item);
    if (!action || !tile || !monster_ || !monster_->monster) return;
    Callout::show(*make<CombatActivityCallout>(*action, *monster_->monster), *tile, CalloutPositions::Top);
}

void CombatMonsterPopup::tappedEffect(Object* item, DisplayObject* tile) {
    auto* effect = dynamic_cast<kernel::ICombatEffect*>(item);
    if (!effect || !tile) return;
    Callout::show(*make<CombatEffectCallout>(*effect), *tile, CalloutPositions::Bottom);
}

// Reads the real children of the column, so the answer reflects both presence and order. Before
// initialization it is empty.
std::vector<std::string> CombatMonsterPopup::sections() const {
    std::vector<std::string> shown;
    if (!column_) return shown;
    for (const auto& child : column_->children()) {
        if (child == effectsHeader_) shown.push_back("effects");
        if (child == attributesHeader_) shown.push_back("attributes");
        if (child == actionsHeader_) shown.push_back("actions");
    }
    return shown;
}

// Needs an initialized popup, since the owner icon is created with the card.
const std::string& CombatMonsterPopup::ownerCallout() const {
    return ownerIcon_->callout();
}

}  // namespace gui
