/*
 * Fills one equipment section: a heading above a tile grid whose height follows the number of
 * entries. The entries come from the map getter in build(), are sorted into equipments_ and reach
 * the list's providers through showEntries(). Changes on the monster lead to update(), which
 * chooses between a full build and a cheaper comparison of keys. Reward animations freeze this
 * path through updateEnabled_, and completing them runs update() to catch up. setMonster() and
 * setTutorial() may be called before initialize(), which then applies what they stored.
 */
#include "gui/components/equipment/MonsterEquipmentListComponent.h"

#include <cmath>

#include "gui/components/core/LayerList.h"
#include "gui/components/equipment/MonsterEquipmentProvider.h"
#include "gui/components/tutorial/TutorialLayerList.h"
#include "kernel/vo/equipment/MonsterEquipmentVO.h"
#include "kernel/vo/monster/MonsterVO.h"

namespace gui {
namespace {

using kernel::OwnershipE;

bool ownedByPlayer(const kernel::MonsterVO& monster) {
    return monster.ownership == OwnershipE::USER;
}

}  // namespace

MonsterEquipmentListComponent::MonsterEquipmentListComponent(std::string kind, MapGetter getMap, unsigned maxSlots,
                                                             unsigned defaultCount)
    : LayoutGroupLocaled(NoLayout{}),
      kind_(std::move(kind)),
      getMap_(getMap),
      maxSlots_(maxSlots),
      defaultCount_(defaultCount) {}

void MonsterEquipmentListComponent::initialize() {
    LayoutGroupLocaled::initialize();
    setWidth(LIST_WIDTH);
    auto header =
        add<LayoutGroup>(HorizontalLayout{.horizontalAlign = HAlign::Center, .verticalAlign = VAlign::Middle});
    header->setBackgroundSkin(make<AtlasImageLoader>("hud/frg/sub_header", SCALED));
    header->setSize(LIST_WIDTH, HEADER_HEIGHT);
    heading_ = header->add<Label>("small_bold");
    subTitle_ = localized("ui", "subTitleMonster_" + kind_);
    showHeading();

    list_ = make<TutorialLayerList>(
        &LayerList::provide<MonsterEquipmentProvider>, MonsterEquipmentProvider::LAYERS,
        TiledRowsLayout{.gap = GAP,
                        .padding = Insets::sides(PADDING),
                        .horizontalAlign = HAlign::Left,
                        .verticalAlign = VAlign::Top,
                        .tile = {MonsterEquipmentProvider::SIZE, MonsterEquipmentProvider::SIZE},
                        .requestedColumnCount = COLUMNS},
        "MONSTER_DETAILS_" + kind_);
    list_->setPosition(0, LIST_TOP);
    list_->setWidth(LIST_WIDTH);
    list_->setTutorial(tutorial_);
    list_->onTriggerComponent.add(bind(this, &MonsterEquipmentListComponent::onEquipmentSelected));
    addChild(*list_);
    // Null entries stand for equipment that is still to come. A defaultCount_ of 6, for instance,
    // reserves two rows.
    showEntries(std::vector<Ref<Object>>(defaultCount_));
    // A monster set before list_ existed made update() return early, so it is read now.
    update();
}

void MonsterEquipmentListComponent::dispose() {
    // watch() reaches the radio through monster_ and does nothing once that is null, so the
    // listener has to come off before the reference is cleared.
    watch(false);
    watchEntries(false);
    monster_ = nullptr;
    pointer = nullptr;
    if (list_) list_->onTriggerComponent.remove(bind(this, &MonsterEquipmentListComponent::onEquipmentSelected));
    onSelected.removeAll();
    onSetupDone.removeAll();
    getMap_ = nullptr;
    LayoutGroupLocaled::dispose();
}

void MonsterEquipmentListComponent::setMonster(kernel::MonsterVO* monster) {
    if (monster == monster_.get()) return;
    // This must run while monster_ still names the old monster. After the assignment the old one
    // could no longer be reached and would go on calling changed().
    watch(false);
    monster_ = monster;
    lastOwnership_ = monster ? monster->ownership.value() : -1;
    watch(true);
    update();
}

void MonsterEquipmentListComponent::watch(bool watching) {
    if (!monster_) return;
    monster_->radio.watch(bind(this, &MonsterEquipmentListComponent::changed), watching);
}

void MonsterEquipmentListComponent::setTutorial(bool tutorial) {
    tutorial_ = tutorial;
    if (list_) list_->setTutorial(tutorial);
}

// Does nothing while updates are frozen, before initialize() or without a monster. As long as the
// monster's complexity is not HIGH, the placeholders from initialize() stay in the grid.
void MonsterEquipmentListComponent::update() {
    if (!updateEnabled_ || !monster_ || !list_ || !getMap_) return;
    if (monster_->complexity() != kernel::ComplexityE::HIGH) return;
    const bool own = ownedByPlayer(*monster_);
    subTitleShown_ = own;
    showHeading();
    // The getter is asked on the first complete monster and after a change of owner. In other
    // cases the entries already held are only compared by key.
    if (!built_ || lastOwnership_ != monster_->ownership.value()) return build();
    // Whether an entry is equipped is not part of the keys, so the sub-title is refreshed before
    // equal keys can end the method.
    refreshSubTitle();
    auto keys = comparable();
    if (keys == equippedComparable_) return;
    equippedComparable_ = std::move(keys);
    showEntries(equipments_);
}

void MonsterEquipmentListComponent::build() {
    built_ = true;
    lastOwnership_ = monster_->ownership.value();
    std::vector<Ref<kernel::MonsterEquipmentVO>> sorted;
    for (const auto& entry : getMap_(*monster_, pointer)) sorted.push_back(entry.second);
    kernel::MonsterEquipmentVO::sortList(sorted);
    // The listeners come off while equipments_ still holds the old entries and go onto the new
    // ones after the assignment.
    watchEntries(false);
    equipments_.assign(sorted.begin(), sorted.end());
    watchEntries(true);
    // Storing the keys of what is about to be shown lets the next update() leave the list alone
    // when nothing differs.
    equippedComparable_ = comparable();
    refreshSubTitle();
    showEntries(equipments_);
    onSetupDone.execute();
}

void MonsterEquipmentListComponent::watchEntries(bool watching) {
    if (maxSlots_ != 1) return;
    for (const auto& entry : equipments_) {
        auto* equipment = dynamic_cast<kernel::MonsterEquipmentVO*>(entry.get());
        if (!equipment) continue;
        equipment->radio.watch(bind(this, &MonsterEquipmentListComponent::entryChanged), watching);
    }
}

void MonsterEquipmentListComponent::entryChanged() {
    if (updateEnabled_ && heading_) refreshSubTitle();
}

// With one slot the first equipped entry supplies its title. With several slots, or with nothing
// equipped, the localized text for kind_ stays.
void MonsterEquipmentListComponent::refreshSubTitle() {
    std::string text = localized("ui", "subTitleMonster_" + kind_);
    if (maxSlots_ == 1) {
        for (const auto& entry : equipments_) {
            const auto* equipment = dynamic_cast<kernel::MonsterEquipmentVO*>(entry.get());
            if (equipment && equipment->equipped()) {
                text = equipment->title();
                break;
            }
        }
    }
    subTitle_ = text;
    showHeading();
}

void MonsterEquipmentListComponent::showHeading() {
    if (!heading_) return;
    const std::string title = localized("ui", "titleMonster_" + kind_);
    heading_->setText(subTitleShown_ ? localized("ui", "sectionHeading", {title, subTitle_}) : title);
}

// Gives one key per equipment in list order, for example "bite|true" for the sku "bite" while it
// is new and unseen. A change of that flag alone makes the lists differ.
std::vector<std::string> MonsterEquipmentListComponent::comparable() const {
    std::vector<std::string> keys;
    for (const auto& entry : equipments_) {
        const auto* equipment = dynamic_cast<kernel::MonsterEquipmentVO*>(entry.get());
        if (equipment) keys.push_back(equipment->sku + "|" + (equipment->newUnseen() ? "true" : "false"));
    }
    return keys;
}

void MonsterEquipmentListComponent::showEntries(std::vector<Ref<Object>> entries) {
    const bool any = !entries.empty();
    list_->setData(std::move(entries));
    const int count = rows();
    // Five entries make two rows: 2 * 45 + 1 * 5 + 2 * 5 = 105. No rows need their own case,
    // because the formula would give -5 + 10 = 5 instead of 0.
    const double height = count == 0 ? 0 : count * MonsterEquipmentProvider::SIZE + (count - 1) * GAP + 2 * PADDING;
    list_->setHeight(height);
    // A size is set in the parent's units: once the details screen has shrunk the list to a narrow column, its rows
    // take that much less room there.
    setHeight((LIST_TOP + height) * scaleY());
    // An empty section is hidden and also leaves the layout, so it holds no room open in its
    // parent.
    setVisible(any);
    setIncludeInLayout(any);
}

int MonsterEquipmentListComponent::rows() const {
    if (!list_) return 0;
    // Rounds up: 4 entries give 7 / 4 = 1 row, 5 give 8 / 4 = 2, and none give 3 / 4 = 0.
    return (static_cast<int>(list_->data().size()) + COLUMNS - 1) / COLUMNS;
}

std::string MonsterEquipmentListComponent::heading() const {
    return heading_ ? heading_->text() : std::string();
}

void MonsterEquipmentListComponent::onEquipmentSelected(Object* vo, DisplayObject* part) {
    auto* equipment = dynamic_cast<kernel::MonsterEquipmentVO*>(vo);
    // A placeholder has no equipment, so the cast yields null and a tap on it raises nothing.
    if (!equipment) return;
    onSelected.execute(equipment, part);
}

void MonsterEquipmentListComponent::initRewardAnimation(kernel::AnimatedRewardE) {
    // Animations may overlap. The count lets the first one freeze the section and its entries, and
    // later ones only add to it.
    if (++animations_ != 1) return;
    updateEnabled_ = false;
    if (list_) list_->informProviders<MonsterEquipmentProvider>([](auto& provider) { provider.enableUpdate(false); });
}

void MonsterEquipmentListComponent::completeRewardAnimation(bool force) {
    --animations_;
    if (animations_ > 0 && !force) return;
    // A completion without a matching start would leave -1. The next start would then count to 0
    // instead of 1 and fail to freeze the section.
    animations_ = std::max(animations_, 0);
    updateEnabled_ = true;
    if (list_) list_->informProviders<MonsterEquipmentProvider>([](auto& provider) { provider.enableUpdate(true); });
    // Changes that arrived during the freeze were dropped by update(), so the monster is read
    // again.
    update();
}

}  // namespace gui
