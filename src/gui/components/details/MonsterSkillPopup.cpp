/*
 * Shows one skill with its description, a list of its masteries and the text of the chosen
 * mastery. Changes of the skill lead to `redraw()`, which fills the parts that `initialize()`
 * made. A tap on an unlocked mastery goes out through `onSelected`; the popup itself changes
 * nothing in the skill.
 */
#include "gui/components/details/MonsterSkillPopup.h"

#include "gui/components/equipment/MonsterEquipmentListComponent.h"
#include "gui/components/text/MultiLineLabel.h"
#include "gui/utils/MonsterEquipmentListUtils.h"
#include "kernel/vo/equipment/MonsterSkillVO.h"
#include "kernel/vo/monster/MonsterVO.h"

namespace gui {

MonsterSkillPopup::MonsterSkillPopup(kernel::MonsterSkillVO* skill) {
    setSkill(skill);
}

void MonsterSkillPopup::initialize() {
    PopupNoFooter::initialize();
    setLayout(VerticalLayout{.gap = GAP,
                             .padding = Insets{.right = MARGIN, .left = MARGIN},
                             .horizontalAlign = HAlign::Center,
                             .verticalAlign = VAlign::Top});
    description_ = make<MultiLineLabel>("small", HAlign::Center);
    place(*description_, percent(100));
    list_ = make<MonsterEquipmentListComponent>("mastery", &MonsterEquipmentListUtils::getMasteryMap, 1, 4);
    list_->onSelected.add(bind(this, &MonsterSkillPopup::onMasterySelected));
    addChild(*list_);
    masteryDescription_ = make<MultiLineLabel>("small", HAlign::Center, VAlign::Bottom);
    place(*masteryDescription_, percent(100));
    redraw();
}

void MonsterSkillPopup::dispose() {
    // Must come before `skill_` is cleared, since `watch()` needs it to remove the listener.
    watch(false);
    skill_ = nullptr;
    if (list_) list_->onSelected.remove(bind(this, &MonsterSkillPopup::onMasterySelected));
    onSelected.removeAll();
    PopupNoFooter::dispose();
}

void MonsterSkillPopup::setSkill(kernel::MonsterSkillVO* skill) {
    // Takes the listener off the old skill while the field still points to it.
    watch(false);
    skill_ = skill;
    watch(true);
    update();
}

void MonsterSkillPopup::watch(bool watching) {
    if (!skill_) return;
    skill_->radio.watch(bind(this, &MonsterSkillPopup::update), watching);
}

void MonsterSkillPopup::draw() {
    if (isInvalid(Invalid::Data)) redraw();
    PopupNoFooter::draw();
}

void MonsterSkillPopup::redraw() {
    // The constructor sets the skill before the list exists.
    if (!skill_ || !list_) return;
    auto& skill = *skill_;
    setTitle(localized("ui", "monsterSkillPopupTitle", {skill.title()}));
    setElement(skill.element());
    description_->setText(skill.description());
    list_->pointer = skill_;
    auto* monster = skill.parent.get();
    // With the same monster the list only needs to update; a different one has to be handed over.
    if (list_->monster() == monster)
        list_->update();
    else
        list_->setMonster(monster);
    const auto* mastery = skill.mastery();
    // Without a mastery the text is emptied, so that the previous one does not stay.
    masteryDescription_->setText(mastery ? mastery->description() : std::string());
}

void MonsterSkillPopup::onMasterySelected(kernel::MonsterEquipmentVO* equipment, DisplayObject*) {
    auto* mastery = dynamic_cast<kernel::MonsterMasteryVO*>(equipment);
    // Taps on locked masteries, or on other equipment, end here without a signal.
    if (!mastery || mastery->isLocked()) return;
    onSelected.execute(mastery);
}

std::string MonsterSkillPopup::skillText() const {
    return description_ ? description_->text() : std::string();
}

std::string MonsterSkillPopup::masteryText() const {
    return masteryDescription_ ? masteryDescription_->text() : std::string();
}

}  // namespace gui
