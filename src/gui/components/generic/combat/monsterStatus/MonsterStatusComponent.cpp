/*
 * Shows a monster's name, level, element, health, power and effect icons in a panel, and reports
 * taps on it. The setters store their values and may run before initialize(), which then creates
 * the parts and picks up what is stored. Title, level, element and health wait for the next
 * draw(), while power and effects are applied at once if their parts exist. The user's variant
 * adds a drop target for monster cards, whose state changes as a drag enters, leaves or drops.
 */
#include "gui/components/generic/combat/monsterStatus/MonsterStatusComponent.h"

#include "gui/components/common/ProgressBarComponent.h"
#include "gui/components/core/Callout.h"
#include "gui/components/core/LayerList.h"
#include "gui/components/generic/combat/CombatEffectCallout.h"
#include "gui/components/generic/combat/CombatEffectProvider.h"
#include "gui/components/generic/monster/providers/CombatMonsterProviders.h"
#include "gui/components/monster/MonsterPowerComponent.h"
#include "gui/components/screens/combat/CombatScreen.h"
#include "kernel/combatEffects/interfaces/ICombatEffect.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/tween/Tween.h"

namespace gui {
namespace {

constexpr double FADE_SECONDS = 0.2;
constexpr double EFFECT_GAP = 2;
constexpr double BAR_TOP = 22;
constexpr double BAR_HEIGHT = 25;
constexpr double MIN_HEIGHT = 52;
constexpr double POWER_TOP = 41;
constexpr double POWER_LEFT_OF_MIDDLE = 7;
constexpr double POWER_SCALE = 0.75;
constexpr double NAME_LEFT = 2;
constexpr double NAME_SCALE = 0.85;

}  // namespace

BaseMonsterStatusComponent::BaseMonsterStatusComponent() : Localised<LayoutGroup>(AnchorLayout{}) {
    setWidth(WIDTH);
    setHeight(MIN_HEIGHT);
    setVisible(false);
}

void BaseMonsterStatusComponent::dispose() {
    // Running tweens go first, so that the completion step of hide() cannot reach a disposed
    // panel. The effect list is tested because it does not exist before initialize().
    tween::killTweensOf(*this);
    onTapped.dispose();
    if (effects_) effects_->onTriggerComponent.remove(bind(this, &BaseMonsterStatusComponent::tappedEffect));
    combatEffects_.clear();
    DisplayObject::onTouch.remove(bind(this, &BaseMonsterStatusComponent::followTouch));
    LayoutGroupLocaled::dispose();
}

void BaseMonsterStatusComponent::initialize() {
    LayoutGroupLocaled::initialize();
    // An unseen backdrop as large as the panel's minimum; draw() stretches it when the panel grows
    // higher.
    auto area = make<display::Quad>(WIDTH, MIN_HEIGHT, 0x000000);
    area->setAlpha(0);
    setBackgroundSkin(area);
    auto bar = add<LayoutGroup>({.top = BAR_TOP, .right = 0, .left = 0},
                                HorizontalLayout{.gap = 3, .padding = {2, 2, 3, 2}, .verticalAlign = VAlign::Middle});
    bar->setHeight(BAR_HEIGHT);
    bar->setBackgroundSkin(make<AtlasImageLoader>("combat/bkg/combat_progress_bar_frame", SCALED));
    levelLabel_ = bar->add<Label>("bold");
    auto cell = bar->add<LayoutGroup>(percent(100, 100), AnchorLayout{});
    health_ = cell->add<ProgressBarComponent>({.right = 14, .bottom = 0, .left = 0});
    health_->setStyle("health");
    health_->setHeight(10);
    elementIcon_ = cell->add<AtlasImageLoader>({.right = 0, .bottom = 0});
    elementIcon_->setSize(12, 12);
    name_ = add<Label>({.top = 0, .left = NAME_LEFT}, "bold");
    name_->setScale(NAME_SCALE);
    // The provider type named here has to match the SIZE that showEffects() uses to work out the
    // row's width.
    effects_ = add<LayerList>({.top = 0, .right = 0}, &LayerList::provide<CombatEffectProvider>,
                              CombatEffectProvider::LAYERS, HorizontalLayout{.gap = EFFECT_GAP});
    effects_->setHeight(CombatEffectProvider::SIZE);
    effects_->onTriggerComponent.add(bind(this, &BaseMonsterStatusComponent::tappedEffect));
    // Effects set before this point were only stored, since showEffects() returns early without a
    // list.
    showEffects();
    power_ = add<MonsterPowerComponent>({.top = POWER_TOP, .centerX = -POWER_LEFT_OF_MIDDLE});
    power_->setScale(POWER_SCALE);
    // Forces one pass of applyPower(), so that the new badge takes its visibility from the stored
    // power even if no setter marked it.
    powerDirty_ = true;
    applyPower();
    DisplayObject::onTouch.add(bind(this, &BaseMonsterStatusComponent::followTouch));
}

void BaseMonsterStatusComponent::draw() {
    if (isInvalid(Invalid::Data) && name_) {
        name_->setText(title_);
        levelLabel_->setText(std::to_string(level_));
        elementIcon_->setTextureName("hud/icons/icon_element_" + kernel::ElementE::enumToConfig(element_));
        health_->setMax(max_);
        const bool animated = isSet(animationDelta_) && isSet(animationStart_);
        health_->setCurrent(animated ? std::clamp(animationStart_ + animationDelta_, 0.0, max_) : current_);
    }
    if (backgroundSkin()) backgroundSkin()->setHeight(actualHeight());
    // Done before the base class draws, so that its pass already sees the name's final scale.
    fitName();
    LayoutGroupLocaled::draw();
}

void BaseMonsterStatusComponent::fitName() {
    if (!name_ || !effects_) return;
    // The name and the effect icons share the top edge: the name shrinks into the room that the icons leave it.
    name_->setScale(NAME_SCALE);
    name_->validate();
    const double icons = effects_->width() > 0 ? effects_->width() + EFFECT_GAP : 0;
    const double room = std::max(0.0, WIDTH - NAME_LEFT - icons);
    const double shown = name_->width();
    // A name 100 wide with room for 50 gets 0.85 * 50 / 100 = 0.425. The division cannot hit zero,
    // as the width is greater than a room that is at least 0.
    if (shown > room) name_->setScale(NAME_SCALE * room / shown);
}

void BaseMonsterStatusComponent::setMonsterTitle(const std::string& title) {
    title_ = title;
    invalidate(Invalid::Data);
}

void BaseMonsterStatusComponent::setMonsterLevel(std::uint32_t level) {
    level_ = level;
    invalidate(Invalid::Data);
}

void BaseMonsterStatusComponent::setMonsterElement(kernel::ElementE element) {
    element_ = element;
    invalidate(Invalid::Data);
}

void BaseMonsterStatusComponent::setHp(double current, double max) {
    current_ = current;
    max_ = max;
    // Clearing both animation values makes draw() show the plain current value instead of the sum
    // from an earlier updateHp().
    animationDelta_ = animationStart_ = numbers::NOT_SET;
    invalidate(Invalid::Data);
}

void BaseMonsterStatusComponent::updateHp(double delta, double start, double max) {
    animationDelta_ = delta;
    animationStart_ = start;
    max_ = max;
    // A start of 80 with a delta of -100 ends at 0, and healing stops at the maximum. The maximum
    // must not be negative, since std::clamp needs its upper bound to be no less than the lower
    // one.
    current_ = std::clamp(start + delta, 0.0, max);
    invalidate(Invalid::Data);
}

void BaseMonsterStatusComponent::setMonsterPower(double modified, double original) {
    modifiedPower_ = modified;
    originalPower_ = original;
    powerDirty_ = true;
    applyPower();
}

void BaseMonsterStatusComponent::applyPower() {
    // Leaving before the flag is cleared keeps a power set too early pending until the badge
    // exists.
    if (!power_ || !powerDirty_) return;
    powerDirty_ = false;
    // A power that is unset or 0 hides the badge. The original is handed over only where it
    // differs: 120 against 100 passes 100, while equal values pass NOT_SET.
    power_->setVisible(isSet(modifiedPower_) && modifiedPower_ != 0);
    power_->original = isSet(originalPower_) && originalPower_ != modifiedPower_ ? originalPower_ : numbers::NOT_SET;
    power_->setPower(modifiedPower_);
}

void BaseMonsterStatusComponent::setCombatEffects(std::vector<Ref<kernel::ICombatEffect>> effects) {
    combatEffects_ = std::move(effects);
    showEffects();
}

void BaseMonsterStatusComponent::showEffects() {
    if (!effects_) return;
    // The row is as wide as its icons, so that anchored to the panel's right end it reaches inwards, not past it.
    const auto n = static_cast<double>(combatEffects_.size());
    // Three icons take 3 * 20 + 2 * 2 = 64. The empty case is set apart because the formula would
    // give -2 for it.
    effects_->setWidth(n > 0 ? n * CombatEffectProvider::SIZE + (n - 1) * EFFECT_GAP : 0);
    effects_->setData({combatEffects_.begin(), combatEffects_.end()});
    invalidate(Invalid::Layout);
}

void BaseMonsterStatusComponent::tappedEffect(Object* item, DisplayObject* part) {
    auto* effect = dynamic_cast<kernel::ICombatEffect*>(item);
    // An icon that already has its callout open does not get a second one.
    if (!effect || !part || Callout::hasCallout(*part)) return;
    Callout::show(*make<CombatEffectCallout>(*effect), *part, controls::CalloutPositions::Bottom);
}

void BaseMonsterStatusComponent::place(double x, double y) {
    // The wanted spot is kept apart from the actual x, so the panel can move back to it once the
    // side room shrinks.
    placeX_ = x;
    setY(y);
    applyPlace();
}

void BaseMonsterStatusComponent::setSideRoom(double left, double right) {
    if (left == leftRoom_ && right == rightRoom_) return;
    leftRoom_ = left;
    rightRoom_ = right;
    applyPlace();
}

void BaseMonsterStatusComponent::applyPlace() {
    // The room at the sides wins over the spot: a name under a drawer's cards could not be read.
    double x = std::max(placeX_, leftRoom_);
    // The right bound is applied last and wins when both do not fit. On a stage 400 wide with 80
    // taken at the right, a panel 100 wide goes no further than 220. Off the stage only the left
    // bound holds, until the next call.
    if (const auto* shown = stage()) x = std::min(x, shown->stageWidth() - rightRoom_ - width());
    setX(x);
}

void BaseMonsterStatusComponent::show() {
    if (!hidden_) return;
    hidden_ = false;
    // Stops a fade-out still under way, whose completion would otherwise make the panel invisible
    // again. The alpha is set to 0 before the panel turns visible, so it does not flash up.
    tween::killTweensOf(*this);
    setAlpha(0);
    setVisible(true);
    tween::to(*this, FADE_SECONDS, {tween::alpha(1)});
}

void BaseMonsterStatusComponent::hide() {
    if (hidden_) return;
    hidden_ = true;
    tween::killTweensOf(*this);
    setAlpha(1);
    // The panel stays visible during the fade and is switched off only when the fade completes.
    tween::to(*this, FADE_SECONDS, {tween::alpha(0)}, {.onComplete = bind(this, [this] { setVisible(false); })});
}

void BaseMonsterStatusComponent::followTouch(TouchEvent& event) {
    // A negative id means that no touch is being followed. Once one is, other fingers are ignored
    // until it ends.
    if (touchId_ < 0) {
        const Touch* began = event.touch(*this, TouchPhase::Began);
        // The effect icons and the power badge answer their own taps.
        if (began && !(effects_ && began->isTouching(*effects_)) && !(power_ && began->isTouching(*power_)))
            touchId_ = began->id;
        return;
    }
    const Touch* touch = event.touchById(touchId_);
    if (!touch || touch->phase != TouchPhase::Ended) return;
    // Freed before the tap is judged, so a cancelled touch or one released outside also lets the
    // next touch begin. Only a release within the panel counts as a tap.
    touchId_ = -1;
    if (!touch->cancelled && hitTest(globalToLocal(touch->position))) onTapped.execute();
}

UserMonsterStatusComponent::UserMonsterStatusComponent() {
    onDragEnter.add(bind(this, &UserMonsterStatusComponent::entered));
    onDragExit.add(bind(this, &UserMonsterStatusComponent::left));
    onDragDrop.add(bind(this, &UserMonsterStatusComponent::dropped));
}

void UserMonsterStatusComponent::dispose() {
    onDragEnter.remove(bind(this, &UserMonsterStatusComponent::entered));
    onDragExit.remove(bind(this, &UserMonsterStatusComponent::left));
    onDragDrop.remove(bind(this, &UserMonsterStatusComponent::dropped));
    onDropped.dispose();
    BaseMonsterStatusComponent::dispose();
}

void UserMonsterStatusComponent::setCanAccept(bool canAccept) {
    canAccept_ = canAccept;
    // In this class current_ is the card hovering over the panel, not the hit points that the base
    // class keeps under the same name.
    if (canAccept || !current_) return;
    // The fight has taken the turn over while a card hovered here: it goes back.
    current_ = nullptr;
    controls::DragDropManager::cancelDrag();
}

void UserMonsterStatusComponent::entered(const controls::DragData& data) {
    auto* card = data.as<CombatMonsterCardComponent>(CombatScreen::SUBSTITUTE_FORMAT);
    if (!card) return;
    // Remembered even when the drop is refused. A refused card stays at half alpha, and
    // acceptDrag() is not called at all while canAccept_ is false.
    current_ = card;
    const bool accepted = canAccept_ && controls::DragDropManager::acceptDrag(*this);
    card->setAlpha(accepted ? 1 : 0.5);
}

void UserMonsterStatusComponent::left(const controls::DragData& data) {
    if (auto* card = data.as<CombatMonsterCardComponent>(CombatScreen::SUBSTITUTE_FORMAT)) card->setAlpha(0.5);
    current_ = nullptr;
}

void UserMonsterStatusComponent::dropped(const controls::DragData& data, Point) {
    // Cleared before the listeners run: one that calls setCanAccept(false) then finds no card and
    // does not cancel the finished drag.
    current_ = nullptr;
    auto* card = data.as<CombatMonsterCardComponent>(CombatScreen::SUBSTITUTE_FORMAT);
    if (!card) return;
    onDropped.execute(card->monster());
    // Disposed last, because the listeners are given the monster read from this card.
    card->dispose();
}

}  // namespace gui
