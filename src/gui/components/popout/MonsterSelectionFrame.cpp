/*
 * Shows a selected monster as a card with a name plate and a details button, or an empty frame
 * when there is none. setMonster listens to the monster's radio, and a signal there makes
 * monsterUpdate swap the button's decorator when the need for a pulse has changed. The card, title
 * and button are made on demand by the generate methods, so a monster may be set before they
 * exist.
 */
#include "gui/components/popout/MonsterSelectionFrame.h"

#include "gui/components/decorators/PrimaryDecorator.h"
#include "gui/components/monster/MonsterCardComponent.h"
#include "gui/components/text/FittingLabel.h"
#include "gui/components/tutorial/TutorialButton.h"
#include "kernel/vo/monster/MonsterVO.h"

namespace gui {

namespace {

constexpr double DETAILS_HEIGHT = 22;
constexpr double UPGRADE_BAR_HEIGHT = 15;
constexpr double FRAME_INSETS = 10;

}  // namespace

MonsterSelectionFrame::MonsterSelectionFrame(Layout bottomButtonLayout)
    : SelectionFrame(bottomButtonLayout, AnchorLayout{}) {}

void MonsterSelectionFrame::dispose() {
    if (monster_) monster_->radio.remove(bind(this, &MonsterSelectionFrame::monsterUpdate));
    monster_ = nullptr;
    details_ = nullptr;
    card_ = nullptr;
    title_ = nullptr;
    SelectionFrame::dispose();
}

Ref<MonsterCardComponent> MonsterSelectionFrame::generateMonsterCard() {
    return make<MonsterCardComponent>(nullptr, false, false);
}

Ref<LayoutGroup> MonsterSelectionFrame::generateMain() {
    auto main = make<LayoutGroup>(AnchorLayout{});
    card_ = generateMonsterCard();
    main->place(*card_, fill());
    const bool upgrades = card_->withUpgrades();
    // A name longer than the plate is set smaller.
    title_ = main->add<FittingLabel>({.right = 4, .bottom = (upgrades ? 18.0 : 3.0) + titleLift(), .left = 4},
                                     "bold_centered");
    title_->setBackgroundSkin(make<AtlasImageLoader>("hud/frg/mf_monstername_label", SCALED));
    main->setSize(mainWidth(), upgrades ? mainHeight() : mainHeight() - UPGRADE_BAR_HEIGHT);
    setWidth(mainWidth() + FRAME_INSETS);
    // A monster set before the card existed is filled in now.
    showMonster();
    return main;
}

bool MonsterSelectionFrame::wantsPulse() const {
    return monster_ && monster_->equipmentHint() && !tutorial;
}

Ref<PushDecorator> MonsterSelectionFrame::decorate() {
    // The button outlives its decorators, so it is taken out of the old one before a new one wraps
    // it.
    if (auto* old = dynamic_cast<PushDecorator*>(details_->parent())) {
        old->removeChild(*details_);
        old->removeFromParent(true);
    }
    if (wantsPulse()) return make<PrimaryDecorator>(*details_);
    return make<SecondaryDecorator>(*details_);
}

std::vector<Ref<Control>> MonsterSelectionFrame::generateTopButtons() {
    // The button is made once and reused, so later calls don't add a second trigger handler.
    if (!details_) {
        details_ = make<TutorialButton>(DETAILS_BUTTON_ID);
        details_->setHeight(DETAILS_HEIGHT);
        details_->setLabel(localized("ui", "buttonLabelDetails"));
        details_->on(TRIGGERED).add(bind(this, [this] { onAction.execute(std::nullopt); }));
    }
    if (monster_) {
        details_->setStyleName("rarity_" + kernel::RarityE::enumToConfig(monster_->rarity()));
    }
    details_->setIsEnabled(monster_ != nullptr);
    auto decorator = decorate();
    decorator->setLayoutData(fill(2));
    return {decorator};
}

void MonsterSelectionFrame::setMonster(kernel::MonsterVO* monster) {
    // The old monster is let go before the new one is heard, so setting the same monster twice
    // still leaves one handler.
    if (monster_) monster_->radio.remove(bind(this, &MonsterSelectionFrame::monsterUpdate));
    monster_ = monster;
    if (monster_) monster_->radio.add(bind(this, &MonsterSelectionFrame::monsterUpdate));
    showMonster();
    update();
}

void MonsterSelectionFrame::showMonster() {
    if (!card_) return;
    // The card gets these public fields before its monster; a change to them shows only after the
    // next call of this method.
    card_->modularRarityAtlas = modularRarityAtlas;
    card_->setMonsterHidden(monsterHidden);
    card_->setMonsterLocked(monsterLocked);
    card_->monsterIsNew = monsterIsNew;
    card_->setMonster(monster_);
    title_->setText(monster_ ? monster_->title() : localized("ui", "empty"));
}

void MonsterSelectionFrame::monsterUpdate() {
    if (!details_) return;
    auto* current = details_->parent();
    const bool pulsing = dynamic_cast<PrimaryDecorator*>(current) != nullptr;
    // Nothing is rebuilt while the decorator already fits, or before it stands in a row.
    if (pulsing == wantsPulse() || !current || !current->parent()) return;
    auto* row = current->parent();
    // Place and layout data are read first, because decorate takes the current decorator out of
    // the row.
    const int index = row->childIndex(*current);
    const LayoutData data = dynamic_cast<Control*>(current) ? dynamic_cast<Control*>(current)->layoutData() : fill(2);
    auto decorator = decorate();
    decorator->setLayoutData(data);
    // In a row of three with index 2, two children remain after the removal, and index 2 puts the
    // new decorator back at the end.
    row->addChildAt(*decorator, std::min(index, row->numChildren()));
}

}  // namespace gui
