/*
 * Shows one piece of equipment on a card and runs the card's life on screen, from the flight of
 * the tapped picture to the fade-out. New equipment, or a signal from the current one, leads to a
 * full refresh of texts, figures, icons and buttons, which does nothing until initialisation has
 * built the parts. Showing only stores where the tap came from; the next draw measures the
 * laid-out card, places it and starts the tweens, and the end of the fade-in attaches the touch
 * listeners. Those listeners stay attached until disposal, so they check the current state
 * themselves. Picture and equip button both raise the same equip signal and then hide the card.
 */
#include "gui/components/equipment/MonsterEquipmentDetailsComponent.h"

#include <cmath>

#include "gui/components/decorators/PrimaryDecorator.h"
#include "gui/components/equipment/MonsterEquipmentComponent.h"
#include "gui/components/text/MultiLineLabel.h"
#include "gui/components/tutorial/TutorialButton.h"
#include "gui/utils/GuiSounds.h"
#include "gui/utils/MonsterEquipmentListUtils.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/vo/equipment/MonsterItemVO.h"
#include "kernel/vo/equipment/MonsterSkillVO.h"
#include "kernel/vo/equipment/MonsterTalentVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "platform/core/text.h"
#include "platform/display/Stage.h"
#include "platform/tween/Tween.h"

namespace gui {
namespace {

using Utils = MonsterEquipmentListUtils;

constexpr double GAP = 3;
/// The lines of the attributes, left of the picture.
constexpr double INFO_COLUMN_WIDTH = MonsterEquipmentDetailsComponent::WIDTH -
                                     2 * MonsterEquipmentDetailsComponent::PADDING -
                                     MonsterEquipmentDetailsComponent::AVATAR_SIZE - GAP;
// Fixed, so extra figures do not make this part of the card taller; updateLines shrinks the text
// instead.
constexpr double INFO_HEIGHT = 60;
// Scale of the wrapped texts. Their widths are set in unscaled units, so update divides by it.
constexpr double TEXT_SCALE = 0.8;
constexpr double BUTTON_HEIGHT = 22;
constexpr double SWAP_SCALE = 0.666;
// Used as a negative offset: 8 of the 20 points of a corner icon stick out of the header on both
// axes.
constexpr double ICON_OVERLAP = 8;
constexpr double CORNER_ICON = 20;
constexpr double AVATAR_TOP = 25;
// The type, element and rarity lines. The element line is counted even when it is hidden.
constexpr int INFO_LINES_BASE = 3;

// Texture name for a corner icon when the equipment has no rarity or no element.
const std::string NONE;

/// "30" when nothing changes it, else the text that tells by how much the mastery changes it.
std::string valueText(int effective, int core) {
    if (effective == core) return std::to_string(effective);
    if (effective < core) return localized("ui", "reducedValue", {effective, core - effective});
    return localized("ui", "additionalValue", {effective, effective - core});
}

// Tries the key with the side of the monster first and falls back to the plain key, also when the
// equipment has no parent monster.
std::string miniGameName(const kernel::MonsterEquipmentVO& equipment, const std::string& miniGame) {
    const auto* monster = equipment.parent.get();
    if (monster) {
        const std::string sided = "title_" + monster->side().pathAbbr() + "_" + miniGame;
        // Few mini-games have a name of their own for one side, so the probe must not count as a missing text.
        if (kernel::ResourceManager::getInstance().hasProperty("miniGames", sided))
            return localized("miniGames", sided);
    }
    return localized("miniGames", "title_" + miniGame);
}

}  // namespace

// No layout here, because flyIn places the card by hand and the tweens move the picture freely; a
// layout would compete with them for the positions.
MonsterEquipmentDetailsComponent::MonsterEquipmentDetailsComponent() : LayoutGroupLocaled(NoLayout{}) {
    setVisible(false);
}

Ref<Label> MonsterEquipmentDetailsComponent::line() {
    auto label = make<Label>("callout");
    return label;
}

// A single-pixel quad used as background skin. The group sets only its height and gets its width
// from the justified column that holds it.
Ref<LayoutGroup> MonsterEquipmentDetailsComponent::divider() {
    auto group = make<LayoutGroup>(NoLayout{});
    auto quad = make<display::Quad>(1, 1, 0x8a7a5c);
    group->setBackgroundSkin(quad);
    group->setHeight(1);
    return group;
}

// Builds all parts once, with the optional ones hidden, and ends with update() so that equipment
// set before this point is shown now.
void MonsterEquipmentDetailsComponent::initialize() {
    LayoutGroupLocaled::initialize();
    container_ = make<LayoutGroup>(VerticalLayout{
        .gap = GAP, .padding = Insets::all(PADDING), .horizontalAlign = HAlign::Justify, .verticalAlign = VAlign::Top});
    container_->setBackgroundSkin(make<AtlasImageLoader>("hud/callouts/callout_frame", SCALED));
    container_->setWidth(WIDTH);
    // Stays transparent until flyIn has placed it, so the card is not seen at a wrong position.
    container_->setAlpha(0);
    addChild(*container_);

    auto header = container_->add<LayoutGroup>(AnchorLayout{});
    title_ = header->add<Label>(centered(), "callout_bold");
    header->setHeight(14);
    rarityIcon_ = header->add<AtlasImageLoader>({.top = -ICON_OVERLAP, .left = -ICON_OVERLAP});
    rarityIcon_->setSize(CORNER_ICON, CORNER_ICON);
    elementIcon_ = header->add<AtlasImageLoader>({.top = -ICON_OVERLAP, .right = -ICON_OVERLAP});
    elementIcon_->setSize(CORNER_ICON, CORNER_ICON);
    container_->addChild(*divider());

    auto info = container_->add<LayoutGroup>(HorizontalLayout{.gap = GAP, .verticalAlign = VAlign::Middle});
    auto column = info->add<LayoutGroup>(VerticalLayout{.gap = 0, .verticalAlign = VAlign::Middle});
    column->setHeight(INFO_HEIGHT);
    // 200 less two paddings of 5, the picture's 60 and the gap of 3 leaves 127 points. The column
    // keeps this width when the card grows to 250.
    column->setWidth(INFO_COLUMN_WIDTH);
    // Goes through the addresses of the members, so the loop fills the fields themselves; the
    // order here is the order on the card.
    for (auto* held : {&type_, &elementLabel_, &rarityLabel_, &damage_, &charges_, &cooldown_}) {
        *held = line();
        column->addChild(**held);
    }
    // Visibility and layout are switched together throughout, so that a hidden line leaves no
    // empty row behind.
    for (auto* hidden : {&damage_, &charges_, &cooldown_}) {
        (*hidden)->setVisible(false);
        (*hidden)->setIncludeInLayout(false);
    }
    // An empty placeholder that keeps room for the picture, which is not a child of the card.
    auto square = info->add<LayoutGroup>(NoLayout{});
    square->setSize(AVATAR_SIZE, AVATAR_SIZE);
    container_->addChild(*divider());

    description_ = make<MultiLineLabel>("callout");
    description_->setScale(TEXT_SCALE);
    container_->addChild(*description_);
    activity_ = make<MultiLineLabel>("callout");
    activity_->setScale(TEXT_SCALE);
    activity_->setVisible(false);
    activity_->setIncludeInLayout(false);
    container_->addChild(*activity_);

    expandedCont_ = container_->add<LayoutGroup>(VerticalLayout{.gap = GAP, .horizontalAlign = HAlign::Justify});
    expandedCont_->addChild(*divider());
    titleExpanded_ = expandedCont_->add<Label>("callout_bold");
    descriptionExpanded_ = make<MultiLineLabel>("callout");
    descriptionExpanded_->setScale(TEXT_SCALE);
    expandedCont_->addChild(*descriptionExpanded_);
    expandedCont_->setVisible(false);
    expandedCont_->setIncludeInLayout(false);

    buttonCont_ = container_->add<LayoutGroup>(VerticalLayout{.gap = GAP, .horizontalAlign = HAlign::Justify});
    buttonCont_->addChild(*divider());
    buttonRow_ = buttonCont_->add<LayoutGroup>(HorizontalLayout{.gap = 5, .horizontalAlign = HAlign::Center});
    // This id and the one of the unequip button are replaced in updateButtons once the kind of
    // equipment is known.
    equipButton_ = make<TutorialButton>("MONSTER_EQUIPMENT_FRAME_EQUIP_BUTTON", "small_primary_blue",
                                        localized("ui", "buttonLabelEquip"));
    equipButton_->setHeight(BUTTON_HEIGHT);
    equipIcon_ = make<AtlasImageLoader>("monsterdetails/icons/checkmark_white");
    equipButton_->setDefaultIcon(equipIcon_);
    equipButton_->on(TRIGGERED).add(bind(this, &MonsterEquipmentDetailsComponent::onEquipTriggered));
    equipButton_->setVisible(false);
    equipButton_->setIsEnabled(false);
    unequipButton_ = make<TutorialButton>("MONSTER_EQUIPMENT_FRAME_UNEQUIP_BUTTON", "small_primary_red",
                                          localized("ui", "buttonLabelUnequip"));
    unequipButton_->setHeight(BUTTON_HEIGHT);
    unequipButton_->setDefaultIcon(make<AtlasImageLoader>("hud/icons/icon_x"));
    unequipButton_->on(TRIGGERED).add(bind(this, &MonsterEquipmentDetailsComponent::onUnequipTriggered));
    unequipButton_->setVisible(false);
    unequipButton_->setIsEnabled(false);
    // Both start in the secondary decorator, which matches `primary_` being false; rewrap relies
    // on the two agreeing.
    equipDecorator_ = make<SecondaryDecorator>(*equipButton_);
    unequipDecorator_ = make<SecondaryDecorator>(*unequipButton_);
    buttonRow_->addChild(*equipDecorator_);
    buttonRow_->addChild(*unequipDecorator_);
    buttonCont_->setVisible(false);
    buttonCont_->setIncludeInLayout(false);

    // A child of the panel and not of the card: it can fly while the card is still transparent,
    // and being added last it is drawn above the card.
    avatar_ = make<MonsterEquipmentComponent>();
    avatar_->setSize(AVATAR_SIZE, AVATAR_SIZE);
    avatar_->showElement = false;
    addChild(*avatar_);
    update();
}

// May run before initialize, hence the null checks on the parts. Tweens and listeners hold
// callbacks into this object, so they are removed before the base class is disposed.
void MonsterEquipmentDetailsComponent::dispose() {
    // Must come before the reference is cleared, since watch() does nothing without equipment and
    // the listener would stay behind.
    watch(false);
    equipment_ = nullptr;
    if (auto* stage = stage_.get()) stage->onTouch.remove(bind(this, &MonsterEquipmentDetailsComponent::onStageTouch));
    if (avatar_) {
        avatar_->onTouch.remove(bind(this, &MonsterEquipmentDetailsComponent::onAvatarTouch));
        tween::killTweensOf(*avatar_);
    }
    if (container_) tween::killTweensOf(*container_);
    if (equipButton_)
        equipButton_->on(TRIGGERED).remove(bind(this, &MonsterEquipmentDetailsComponent::onEquipTriggered));
    if (unequipButton_)
        unequipButton_->on(TRIGGERED).remove(bind(this, &MonsterEquipmentDetailsComponent::onUnequipTriggered));
    onEquip.removeAll();
    onUnequip.removeAll();
    LayoutGroupLocaled::dispose();
}

// Stops listening to the old equipment before replacing it; otherwise its changes would still
// refresh a card that shows something else. Null is accepted, but update() then returns early and
// the card keeps its previous contents.
void MonsterEquipmentDetailsComponent::setEquipment(kernel::MonsterEquipmentVO* equipment) {
    watch(false);
    equipment_ = equipment;
    watch(true);
    update();
}

void MonsterEquipmentDetailsComponent::watch(bool watching) {
    if (!equipment_) return;
    equipment_->radio.watch(bind(this, &MonsterEquipmentDetailsComponent::update), watching);
}

// False without equipment and for equipment that has no parent monster. A true result therefore
// guarantees that the parent is there, which update() uses when it reads the monster's title.
bool MonsterEquipmentDetailsComponent::ownedByPlayer() const {
    const auto* monster = equipment_ ? equipment_->parent.get() : nullptr;
    return monster && monster->ownership == kernel::OwnershipE::USER;
}

// Refreshes everything from the current equipment and can be called at any time: by setEquipment,
// by the equipment's signal, or at the end of initialize.
void MonsterEquipmentDetailsComponent::update() {
    if (!equipment_ || !container_) return;
    const auto& equipment = *equipment_;
    const auto* monster = equipment.parent.get();
    avatar_->setEquipment(equipment_);
    title_->setText(equipment.title());

    const auto miniGame = equipment.miniGame();
    if (!miniGame.empty())
        type_->setText(localized("callouts", "combatTypeMinigame", {miniGameName(equipment, miniGame)}));
    else
        type_->setText(localized("callouts", "combatType", {localized("callouts", "combatType_" + equipment.kind())}));
    const auto element = equipment.element();
    elementLabel_->setVisible(element.has_value());
    elementLabel_->setIncludeInLayout(element.has_value());
    if (element)
        elementLabel_->setText(
            localized("callouts", "combatElement", {localized("ui", "element_" + std::to_string(element->value()))}));
    // Without a rarity the text falls back to the key for 0, while the corner icon further down
    // gets no texture.
    const auto rarity = equipment.rarity();
    rarityLabel_->setText(
        localized("callouts", "combatRarity",
                  {localizedFor("ui", "rarity_" + std::to_string(rarity ? rarity->value() : 0), equipment.kind())}));
    updateLines();

    description_->setText(equipment.description());
    const bool own = ownedByPlayer();
    activity_->setVisible(own);
    activity_->setIncludeInLayout(own);
    // The monster is read only under this condition, as it may be null for equipment that is not
    // the player's.
    if (own)
        activity_->setText(localized("callouts", "combatActivity_" + equipment.kind() + "_" + equipment.subKind(),
                                     {equipment.title(), monster->title(), equipment.minLevel()}));

    // Only equipment that can carry masteries and has one chosen opens the extra section, which
    // also widens the card from 200 to 250.
    const auto* skill = dynamic_cast<const kernel::MonsterCombatActiveMasteriesEquipmentVO*>(&equipment);
    const auto* expanded = skill ? skill->mastery() : nullptr;
    expandedCont_->setVisible(expanded != nullptr);
    expandedCont_->setIncludeInLayout(expanded != nullptr);
    if (expanded) {
        titleExpanded_->setText(localized("callouts", "combatTitle_" + expanded->kind(), {expanded->title()}));
        descriptionExpanded_->setText(expanded->description());
    }
    updateButtons();

    rarityIcon_->setTextureName(rarity ? "monsterstuff/icons/rarity_" + rarity->letter() : NONE);
    elementIcon_->setTextureName(element ? "hud/icons/icon_element_" + kernel::ElementE::enumToConfig(*element) : NONE);
    const double width = expanded ? EXPANDED_WIDTH : WIDTH;
    container_->setWidth(width);
    // The labels are scaled by 0.8, so their own width must be larger to fill the card: 190 / 0.8
    // = 237.5 normally and 240 / 0.8 = 300 when expanded.
    for (auto* text : {description_.get(), activity_.get(), descriptionExpanded_.get()})
        text->setWidth((width - 2 * PADDING) / TEXT_SCALE);
    container_->invalidate(Invalid::Layout);
}

// Shows the figures that apply, counts them, then scales all the lines so that they fit the fixed
// height. Needs equipment to be set; update() checks that before calling.
void MonsterEquipmentDetailsComponent::updateLines() {
    const auto& equipment = *equipment_;
    int shown = 0;
    // A hidden line keeps its old text, which is why damageText and cooldownText look at
    // visibility first.
    const auto showLine = [&shown](Label& label, bool visible, const std::string& text) {
        label.setVisible(visible);
        label.setIncludeInLayout(visible);
        if (!visible) return;
        label.setText(text);
        ++shown;
    };
    // Only zero hides the damage, so a negative value still gets its line; charges and cooldown
    // must be above zero. The second parameter is the bare number when the mastery changes the
    // value and is empty otherwise.
    const int damage = equipment.damage();
    const int coreDamage = equipment.coreDamage();
    showLine(*damage_, damage != 0,
             localized("callouts", "combatDamage",
                       {valueText(damage, coreDamage), damage != coreDamage ? std::to_string(damage) : std::string()}));
    const int charges = equipment.maxCharges();
    const int coreCharges = equipment.coreCharges();
    showLine(
        *charges_, charges > 0,
        localized("callouts", "combatCharges",
                  {valueText(charges, coreCharges), charges != coreCharges ? std::to_string(charges) : std::string()}));
    const int cooldown = equipment.maxCooldown();
    showLine(*cooldown_, cooldown > 0,
             localizedCount("callouts", "combatCooldown_inactive", cooldown,
                            {valueText(cooldown, equipment.coreCooldown())}));
    const int lines = INFO_LINES_BASE + shown;
    // Three lines keep full size, four get 0.9, five 0.8 and all six 0.7.
    const double scale = std::min(1.0, (13.0 - lines) / 10.0);
    // A line longer than the column, as a cooldown told in many words, shrinks further rather than run under the
    // picture beside it.
    for (auto* label : {&type_, &elementLabel_, &rarityLabel_, &damage_, &charges_, &cooldown_}) {
        (*label)->setScale(1);
        (*label)->validate();
        const double width = (*label)->width();
        (*label)->setScale(width * scale > INFO_COLUMN_WIDTH ? INFO_COLUMN_WIDTH / width : scale);
    }
}

// Only skills can be editable; talents, items and everything else go through plain equip and
// unequip.
bool MonsterEquipmentDetailsComponent::isEditable() const {
    if (const auto* skill = dynamic_cast<const kernel::MonsterSkillVO*>(equipment_.get()))
        return Utils::isSkillEditable(*skill);
    return false;
}

// Picks the rule by the runtime type. A kind that is none of the three, or no equipment at all,
// cannot be equipped.
bool MonsterEquipmentDetailsComponent::canEquipMore() const {
    if (const auto* skill = dynamic_cast<const kernel::MonsterSkillVO*>(equipment_.get()))
        return Utils::canEquipMoreSkills(*skill);
    if (const auto* talent = dynamic_cast<const kernel::MonsterTalentVO*>(equipment_.get()))
        return Utils::canEquipMoreTalents(*talent);
    if (const auto* item = dynamic_cast<const kernel::MonsterItemVO*>(equipment_.get()))
        return Utils::canEquipMoreItems(*item);
    return false;
}

bool MonsterEquipmentDetailsComponent::canUnequip() const {
    if (const auto* skill = dynamic_cast<const kernel::MonsterSkillVO*>(equipment_.get()))
        return Utils::canUnequipSkill(*skill);
    if (const auto* talent = dynamic_cast<const kernel::MonsterTalentVO*>(equipment_.get()))
        return Utils::canUnequipTalent(*talent);
    if (const auto* item = dynamic_cast<const kernel::MonsterItemVO*>(equipment_.get()))
        return Utils::canUnequipItem(*item);
    return false;
}

// Compares whole entries of the list, not parts of the text: with the data "112|30" a sku of "30"
// is hinted and "12" is not.
bool MonsterEquipmentDetailsComponent::hinted() const {
    const auto* monster = equipment_ ? equipment_->parent.get() : nullptr;
    if (!monster || !monster->equipmentHint()) return false;
    return lists::contains(text::split(monster->equipmentHintData, "|"), equipment_->sku);
}

// Decides what the equip button offers and whether the picture acts as a second equip button.
// Equipment of others loses the whole button section and the picture stops reacting.
void MonsterEquipmentDetailsComponent::updateButtons() {
    if (!ownedByPlayer()) {
        buttonCont_->setVisible(false);
        buttonCont_->setIncludeInLayout(false);
        avatarInteractive_ = false;
        return;
    }
    const auto& equipment = *equipment_;
    // Tutorials point at the buttons of one kind of equipment, so the ids follow the kind shown.
    equipButton_->setHighlightId("MONSTER_EQUIPMENT_FRAME_EQUIP_BUTTON_" + equipment.kind());
    unequipButton_->setHighlightId("MONSTER_EQUIPMENT_FRAME_UNEQUIP_BUTTON_" + equipment.kind());
    buttonCont_->setVisible(true);
    buttonCont_->setIncludeInLayout(true);

    bool visible = true;
    bool enabled = false;
    bool change = false;
    // Locked equipment shows a disabled equip button. An equipped, editable skill turns it into
    // the change button, beside unequip. Otherwise the button appears only for what is not yet
    // equipped, and is enabled when there is room for more.
    if (equipment.isLocked()) {
        enabled = false;
    } else if (equipment.equipped() && isEditable()) {
        change = true;
        enabled = true;
    } else {
        visible = !equipment.equipped();
        enabled = canEquipMore();
    }
    equipIcon_->setTextureName(change ? "monsterdetails/icons/icon_swap" : "monsterdetails/icons/checkmark_white");
    equipIcon_->setScale(change ? SWAP_SCALE : 1);
    equipButton_->setLabel(localized("ui", change ? "buttonLabelChange" : "buttonLabelEquip"));
    equipButton_->setVisible(visible);
    equipButton_->setIsEnabled(enabled);
    // The primary decorator is meant for a hint the player can follow, so a disabled button does
    // not get it.
    rewrap(enabled && hinted());

    unequipButton_->setVisible(equipment.equipped());
    // The rules for unequipping are asked only when the equipment is equipped.
    unequipButton_->setIsEnabled(equipment.equipped() && canUnequip());
    equipDecorator_->rearrange();
    unequipDecorator_->rearrange();
    buttonRow_->invalidate(Invalid::Layout);
    // Ties the picture to the equip button: tapping it works exactly when that button is both
    // visible and enabled.
    avatarInteractive_ = visible && enabled;
}

// Moves the equip button into a decorator of the other kind. Nothing happens when the kind stays
// the same, so a refresh does not replace a decorator already in place.
void MonsterEquipmentDetailsComponent::rewrap(bool primary) {
    if (primary == primary_ && equipDecorator_) return;
    primary_ = primary;
    // Read before the removal, because the index is lost afterwards and the new decorator must
    // take the same place, left of unequip.
    const int position = buttonRow_->childIndex(*equipDecorator_);
    // The button has to leave the old decorator before that one is discarded, as it goes on living
    // in the new one.
    equipDecorator_->removeChild(*equipButton_);
    equipDecorator_->removeFromParent(true);
    if (primary)
        equipDecorator_ = make<PrimaryDecorator>(*equipButton_);
    else
        equipDecorator_ = make<SecondaryDecorator>(*equipButton_);
    // An index below zero, for a decorator that was not in the row, becomes the first place.
    buttonRow_->addChildAt(*equipDecorator_, std::max(position, 0));
}

bool MonsterEquipmentDetailsComponent::equipPulses() const {
    return dynamic_cast<PrimaryDecorator*>(equipDecorator_.get()) != nullptr;
}

// Prepares the start of the flight and leaves the rest to draw(), since the card's size is not
// known before its layout. Needs an initialised component. Older tweens are stopped first, or they
// would overwrite the values set here.
void MonsterEquipmentDetailsComponent::show(Rect origin) {
    animateOrigin_ = origin;
    setVisible(true);
    tween::killTweensOf(*avatar_);
    avatar_->setPosition(origin.x, origin.y);
    avatar_->setSize(AVATAR_SIZE, AVATAR_SIZE);
    // The picture starts as wide as the tapped entry: an entry of 45 gives 45 / 60 = 0.75. The
    // entry's height plays no part.
    avatar_->setScale(origin.width / AVATAR_SIZE);
    avatar_->setAlpha(1);
    tween::killTweensOf(*container_);
    container_->setAlpha(0);
    invalidate(Invalid::Layout);
}

void MonsterEquipmentDetailsComponent::draw() {
    LayoutGroupLocaled::draw();
    // Runs after the base class has drawn, and only when show() has left an origin.
    if (animateOrigin_) flyIn();
}

// Places the card so that its picture slot lies centred over the tapped entry, keeps it within the
// margins, then flies the picture there and fades the card in.
void MonsterEquipmentDetailsComponent::flyIn() {
    // Taking the value also empties it, so later draws do not restart the flight.
    const Rect origin = *std::exchange(animateOrigin_, std::nullopt);
    container_->validate();
    const double cardWidth = container_->width();
    const double cardHeight = container_->height();
    animateTarget_ = {cardWidth - PADDING - AVATAR_SIZE, AVATAR_TOP, AVATAR_SIZE, AVATAR_SIZE};
    // For an entry at x 300 with width 45 the centre is 322.5. The slot of a 200 point card starts
    // at 135 and its centre is 165, so the card goes to 157.5.
    double x = origin.x + origin.width / 2 - (animateTarget_.x + AVATAR_SIZE / 2);
    double y = origin.y + origin.height / 2 - (animateTarget_.y + AVATAR_SIZE / 2);
    // The far margin is applied last, so a card too large for the panel sticks out at the left or
    // the top.
    x = std::min(std::max(x, SCREEN_MARGIN), width() - cardWidth - SCREEN_MARGIN);
    y = std::min(std::max(y, SCREEN_MARGIN), height() - cardHeight - SCREEN_MARGIN);
    container_->setPosition(x, y);
    const Point target{x + animateTarget_.x, y + animateTarget_.y};
    const double distance = std::hypot(target.x - avatar_->x(), target.y - avatar_->y());
    // A distance of 60 points takes 0.4 seconds. In the unclamped example above the picture moves
    // only some 11 points, which would take 0.07 seconds, so the minimum of 0.15 applies.
    const double seconds = std::max(distance / POINTS_PER_SECOND, MIN_FLIGHT_SECONDS);
    tween::to(*avatar_, seconds, {tween::x(target.x), tween::y(target.y), tween::scale(1)});
    // The fade ends together with the flight. The minimum flight time must stay at or above the
    // fade time, or this delay would become negative.
    tween::to(*container_, FADE_IN_SECONDS, {tween::alpha(1)},
              {.delay = seconds - FADE_IN_SECONDS,
               .onComplete = bind(this, &MonsterEquipmentDetailsComponent::showComplete)});
}

void MonsterEquipmentDetailsComponent::showComplete() {
    equipButton_->onAppearanceUpdate.execute();
    unequipButton_->onAppearanceUpdate.execute();
    // The listeners are added once and survive hiding, so a second show must not add them again.
    // Without a stage nothing is marked, and the next show tries again.
    if (listening_ || !stage()) return;
    listening_ = true;
    // Kept so that dispose() can remove the listener from the same stage even if the component has
    // left it by then.
    stage_ = stage();
    avatar_->onTouch.add(bind(this, &MonsterEquipmentDetailsComponent::onAvatarTouch));
    stage()->onTouch.add(bind(this, &MonsterEquipmentDetailsComponent::onStageTouch));
}

// Stopping the tweens also drops a pending showComplete. A card that is still fully transparent
// has nothing to fade and is hidden at once.
void MonsterEquipmentDetailsComponent::hide() {
    if (!visible()) return;
    tween::killTweensOf(*avatar_);
    if (avatar_->alpha() > 0)
        tween::to(*avatar_, (1 - avatar_->alpha()) * FADE_OUT_SECONDS, {tween::alpha(0)},
                  {.onComplete = bind(this, &MonsterEquipmentDetailsComponent::resetAvatar)});
    tween::killTweensOf(*container_);
    if (container_->alpha() > 0)
        tween::to(*container_, (1 - container_->alpha()) * FADE_OUT_SECONDS, {tween::alpha(0)},
                  {.onComplete = bind(this, &MonsterEquipmentDetailsComponent::hideComplete)});
    else
        hideComplete();
}

// Undoes the entry scale left by a flight that was cut short.
void MonsterEquipmentDetailsComponent::resetAvatar() {
    avatar_->setSize(AVATAR_SIZE, AVATAR_SIZE);
    avatar_->setScale(1);
}

void MonsterEquipmentDetailsComponent::hideComplete() {
    setVisible(false);
}

// The first new touch decides alone. The picture, a usable equip button and an enabled unequip
// button keep the card open; a touch on its text or on a disabled button closes it.
void MonsterEquipmentDetailsComponent::onStageTouch(TouchEvent& event) {
    if (!visible() || tutorial) return;
    for (const auto& touch : event.touches()) {
        if (touch.phase != TouchPhase::Began) continue;
        // A null target asks for the bounds in the space that touch positions use, so the two can
        // be compared directly.
        const auto inside = [&touch](const DisplayObject& object) {
            return object.visible() && object.boundsIn(nullptr).contains(touch.position);
        };
        if (inside(*avatar_)) return;
        if (avatarInteractive_ && inside(*equipButton_)) return;
        if (unequipButton_->isEnabled() && inside(*unequipButton_)) return;
        return hide();
    }
}

// Follows one finger from press to release; `touchId_` is negative while none is followed, and
// other fingers are ignored in between. Equipping happens on release and only if the picture is
// interactive at that moment.
void MonsterEquipmentDetailsComponent::onAvatarTouch(TouchEvent& event) {
    if (touchId_ < 0) {
        const auto* touch = event.touch(*avatar_, TouchPhase::Began);
        if (!touch) return;
        touchId_ = touch->id;
        if (avatarInteractive_) avatarDown();
        return;
    }
    const auto* touch = event.touchById(touchId_);
    // The followed finger is no longer reported, so the press is dropped without equipping.
    if (!touch) {
        touchId_ = -1;
        return avatarUp();
    }
    // Leaving the picture cancels the press for good; sliding back in does not resume it.
    if (touch->phase == TouchPhase::Moved && !avatar_->boundsIn(nullptr).contains(touch->position)) {
        touchId_ = -1;
        return avatarUp();
    }
    if (touch->phase == TouchPhase::Ended) {
        touchId_ = -1;
        if (avatarInteractive_) {
            // A reference of its own keeps the equipment alive should a listener set another one
            // on this card during the signal.
            const Ref<kernel::MonsterEquipmentVO> equipment = equipment_;
            onEquip.execute(equipment);
            hide();
        }
        avatarUp();
    }
}

// Scaling works from the top left corner, so the picture is also moved by 60 * 0.1 / 2 = 3 points
// to shrink around its centre.
void MonsterEquipmentDetailsComponent::avatarDown() {
    GuiSounds::playUI("btn_def_down");
    if (avatarPressed_) avatarUp();
    avatarPressed_ = true;
    const double shift = AVATAR_SIZE * (1 - AVATAR_PUSH_SCALE) / 2;
    avatar_->setScale(AVATAR_PUSH_SCALE);
    avatar_->setPosition(avatar_->x() + shift, avatar_->y() + shift);
}

void MonsterEquipmentDetailsComponent::avatarUp() {
    // The shift is relative to the current position, so it may be taken back only once per press;
    // without this check, repeated calls would make the picture creep up and left.
    if (!avatarPressed_) return;
    avatarPressed_ = false;
    GuiSounds::playUI("btn_def_up");
    const double shift = AVATAR_SIZE * (1 - AVATAR_PUSH_SCALE) / 2;
    avatar_->setScale(1);
    avatar_->setPosition(avatar_->x() - shift, avatar_->y() - shift);
}

void MonsterEquipmentDetailsComponent::onEquipTriggered() {
    const Ref<kernel::MonsterEquipmentVO> equipment = equipment_;
    onEquip.execute(equipment);
    hide();
}

void MonsterEquipmentDetailsComponent::onUnequipTriggered() {
    const Ref<kernel::MonsterEquipmentVO> equipment = equipment_;
    onUnequip.execute(equipment);
    hide();
}

// This and the readers below can be called before initialize; they then return an empty text,
// false or a scale of 1.
std::string MonsterEquipmentDetailsComponent::titleText() const {
    return title_ ? title_->text() : std::string();
}

std::string MonsterEquipmentDetailsComponent::typeText() const {
    return type_ ? type_->text() : std::string();
}

std::string MonsterEquipmentDetailsComponent::rarityText() const {
    return rarityLabel_ ? rarityLabel_->text() : std::string();
}

// Empty when the line is hidden, so the text of earlier equipment is not reported.
std::string MonsterEquipmentDetailsComponent::damageText() const {
    return damage_ && damage_->visible() ? damage_->text() : std::string();
}

std::string MonsterEquipmentDetailsComponent::cooldownText() const {
    return cooldown_ && cooldown_->visible() ? cooldown_->text() : std::string();
}

// Unlike the damage and cooldown readers, this returns the last text even when the line is hidden;
// activityShown() tells the two apart.
std::string MonsterEquipmentDetailsComponent::activityText() const {
    return activity_ ? activity_->text() : std::string();
}

bool MonsterEquipmentDetailsComponent::activityShown() const {
    return activity_ && activity_->visible();
}

bool MonsterEquipmentDetailsComponent::buttonsShown() const {
    return buttonCont_ && buttonCont_->visible();
}

// Takes the type line as the sample. It has the common scale unless that line itself was too wide
// and was shrunk further.
double MonsterEquipmentDetailsComponent::lineScale() const {
    return type_ ? type_->scaleX() : 1;
}

}  // namespace gui
