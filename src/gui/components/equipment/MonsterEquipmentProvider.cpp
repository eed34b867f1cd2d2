/*
 * Draws one equipment tile as six separate 45 x 45 parts, one for each list layer. createContent()
 * builds the part for a layer and at once calls the update method that fills it. Later changes to
 * the equipment, the enabled state or the tutorial run update(), which refreshes all parts. Each
 * update method first checks that its own part exists, so layers can be created one at a time.
 * Without equipment only the background method does any work. The texts in the last layer also set
 * the size of their backgrounds in the layer before it.
 */
#include "gui/components/equipment/MonsterEquipmentProvider.h"

#include "gui/components/common/LevelComponent.h"
#include "gui/components/equipment/MonsterEquipmentComponent.h"
#include "gui/components/tutorial/TutorialLayoutGroup.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/vo/equipment/MonsterEquipmentVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "platform/core/ResetList.h"
#include "platform/core/text.h"

namespace gui {
namespace {

constexpr double ICON_INSET = 3.5;
constexpr double RARITY_SCALE = 0.75;
constexpr double PLUS_SIZE = 9;
constexpr double MINI_GAME_SHARE = 0.3;
constexpr double ELEMENT_SIZE = 15;
constexpr double BADGE_SCALE = 0.75;
constexpr double LEVEL_HEIGHT = 11;
/// The level badge's arrow, at three quarters of its 16 x 18 picture, stands over the badge's left end.
constexpr double LEVEL_ARROW_WIDTH = 12;
constexpr double LEVEL_ARROW_HEIGHT = 13.5;
constexpr double LEVEL_ARROW_OVERLAP = 4;
constexpr double NEW_HEIGHT = 11;
constexpr double NEW_MIN_WIDTH = 29;
constexpr double LABEL_PADDING = 5;
// The word on the new tag has 45 - 2 * 5 = 35 units between the paddings.
constexpr double NEW_ROOM = MonsterEquipmentProvider::SIZE - 2 * LABEL_PADDING;
constexpr double LEVEL_LABEL_LEFT = 12;
constexpr double LEVEL_LABEL_RIGHT = 8;

const std::string NONE;

Ref<LayoutGroup> entryPart() {
    auto part = make<LayoutGroup>(NoLayout{});
    part->setSize(MonsterEquipmentProvider::SIZE, MonsterEquipmentProvider::SIZE);
    return part;
}

// Adds a picture at a fixed place. The parts use no layout, so position and size stay as given.
// Callers keep the returned reference only for pictures that change later.
Ref<AtlasImageLoader> image(LayoutGroup& part, const std::string& texture, double x, double y, double width,
                            double height) {
    auto loader = make<AtlasImageLoader>(texture, SCALED);
    loader->setPosition(x, y);
    loader->setSize(width, height);
    part.addChild(*loader);
    return loader;
}

}  // namespace

// Puts the placeholder counter back to 0, so the numbers in placeholder ids start over.
const core::OnReset MonsterEquipmentProvider::forgetIds([] { INSTANCE = 0; });

Object* MonsterEquipmentProvider::vo() const {
    return equipment_;
}

void MonsterEquipmentProvider::setVo(Object* vo) {
    // The old equipment must lose its listener before equipment_ is replaced, or it would go on
    // refreshing a tile that shows something else. The cast gives null for a placeholder, and
    // watch() then does nothing.
    watch(false);
    equipment_ = dynamic_cast<kernel::MonsterEquipmentVO*>(vo);
    watch(true);
    AnimatableLayerListProvider::setVo(vo);
}

void MonsterEquipmentProvider::watch(bool watching) {
    if (!equipment_) return;
    equipment_->radio.watch(bind(this, &MonsterEquipmentProvider::changed), watching);
}

void MonsterEquipmentProvider::destructor() {
    AnimatableLayerListProvider::destructor();
    // The listener is removed through hud_, so this has to happen before the reference is dropped.
    if (hud_) hud_->onToggleTutorial.remove(bind(this, &MonsterEquipmentProvider::toggleTutorial));
    hud_ = nullptr;
    iconPart_ = hudIcons_ = details_ = frg_ = labels_ = newLabel_ = nullptr;
    icon_ = addIcon_ = miniIcon_ = minLevel_ = minLevelArrow_ = frame_ = elementIcon_ = lock_ = newFlag_ = nullptr;
    rarityFrame_ = nullptr;
    minLevelLabel_ = newWord_ = nullptr;
    onTutorialInteraction.removeAll();
}

void MonsterEquipmentProvider::setIsEnabled(bool enabled) {
    enabled_ = enabled;
    update();
}

void MonsterEquipmentProvider::enableUpdate(bool enabled) {
    updateEnabled_ = enabled;
    if (enabled) update();
}

// Equipped equipment never counts as locked, which keeps the lock marks and the equipped outline
// from showing together.
bool MonsterEquipmentProvider::locked() const {
    return equipment_ && !equipment_->equipped() && equipment_->isLocked();
}

// The monster's hint data is a list of skus joined by "|": with "bite|claw" the tiles for bite and
// claw are hinted and a tile for "tail" is not. During a tutorial no tile is hinted.
bool MonsterEquipmentProvider::hinted() const {
    if (!equipment_ || inTutorial_) return false;
    const auto* monster = equipment_->parent.get();
    if (!monster || !monster->equipmentHint()) return false;
    return lists::contains(text::split(monster->equipmentHintData, "|"), equipment_->sku);
}

bool MonsterEquipmentProvider::pulsing() const {
    return hud_ && isPulsing(*hud_);
}

// The layers' parts are separate display objects, so each one has to be marked for itself. That is
// why every update method ends by passing its own part here, while pulsing() asks hud_ alone.
void MonsterEquipmentProvider::hint(DisplayObject* part) {
    if (!part) return;
    if (hinted())
        addPrimary(*part, false);
    else
        removePrimary(*part, false);
}

// State marks such as the lock, the outline and the new tag start hidden, because the update
// methods return early without equipment and would leave them showing on a placeholder. The
// members set here are what those methods later work on.
Ref<DisplayObject> MonsterEquipmentProvider::createContent(int layerIndex) {
    const double size = SIZE;
    Ref<LayoutGroup> part;
    switch (layerIndex) {
        case 0: {
            const std::string kind = equipment_ ? equipment_->kind() : std::string();
            hud_ = make<TutorialLayoutGroup>(
                &TutorialLayoutGroup::cloneAs<MonsterEquipmentComponent, kernel::MonsterEquipmentVO>,
                bind(this, &MonsterEquipmentProvider::relayInteraction), "", equipment_.get());
            hud_->setLayout(NoLayout{});
            hud_->setSize(size, size);
            hud_->onToggleTutorial.add(bind(this, &MonsterEquipmentProvider::toggleTutorial));
            image(*hud_, "hud/bkg/monster_frame_shadow", -5, 2.5, size + 10, size + 5);
            image(*hud_, "hud/bkg/monster_frame", 0, 0, size, size);
            updateHudBkg();
            part = hud_;
            break;
        }
        case 1:
            iconPart_ = part = entryPart();
            // The inset on both sides leaves the picture 45 - 2 * 3.5 = 38 units wide and high.
            icon_ = image(*part, NONE, ICON_INSET, ICON_INSET, size - 2 * ICON_INSET, size - 2 * ICON_INSET);
            updateIcon();
            break;
        case 2:
            hudIcons_ = part = entryPart();
            image(*part, "hud/frg/mf_over_ref", 0, 0, size, size);
            rarityFrame_ = make<RarityFrameComponent>();
            // Laid out at 45 / 0.75 = 60 and then scaled by 0.75, the frame still covers the whole
            // tile while its corners are drawn smaller.
            rarityFrame_->setSize(size / RARITY_SCALE, size / RARITY_SCALE);
            rarityFrame_->setScale(RARITY_SCALE);
            rarityFrame_->setVisible(false);
            part->addChild(*rarityFrame_);
            addIcon_ =
                image(*part, "hud/icons/icon_plus", size - PLUS_SIZE - 2, size - PLUS_SIZE - 2, PLUS_SIZE, PLUS_SIZE);
            addIcon_->setVisible(false);
            updateHudIcons();
            break;
        case 3:
            details_ = part = entryPart();
            miniIcon_ = image(*part, NONE, 2, 2, size * MINI_GAME_SHARE, size * MINI_GAME_SHARE);
            updateMiniIcon();
            break;
        case 4:
            frg_ = part = entryPart();
            minLevel_ =
                image(*part, "hud/frg/popup_label_level", size / 2, size - LEVEL_HEIGHT, size / 2, LEVEL_HEIGHT);
            minLevel_->setVisible(false);
            // The arrow shares the badge's centre line: its top is at 45 - (11 + 13.5) / 2 =
            // 32.75, so its middle is at 39.5, as is that of the badge, which runs from 34 to 45.
            minLevelArrow_ =
                image(*part, "hud/frg/mf_arrow_blue", size / 2 - LEVEL_ARROW_OVERLAP,
                      size - (LEVEL_HEIGHT + LEVEL_ARROW_HEIGHT) / 2, LEVEL_ARROW_WIDTH, LEVEL_ARROW_HEIGHT);
            minLevelArrow_->setVisible(false);
            frame_ = image(*part, "hud/frg/selected_outline", 0, 0, size, size);
            frame_->setVisible(false);
            // The element starts at x = 45 - 15 + 4 = 34 and y = -4, so it stands out 4 units
            // beyond the tile's top right corner.
            elementIcon_ = image(*part, NONE, size - ELEMENT_SIZE + 4, -4, ELEMENT_SIZE, ELEMENT_SIZE);
            lock_ = make<AtlasImageLoader>("hud/icons/lock_icon");
            lock_->setScale(BADGE_SCALE);
            lock_->setPosition(-2, size - 16);
            lock_->setVisible(false);
            part->addChild(*lock_);
            // The minimum width is only a start; updateLabels() fits the background to the tag's
            // text.
            newFlag_ = image(*part, "hud/bkg/mf_label_new", 0, 0, NEW_MIN_WIDTH, NEW_HEIGHT);
            newFlag_->setVisible(false);
            updateHudFrg();
            break;
        // This is layer 5, the last one. Its texts lie apart from the backgrounds made in layer 4.
        default: {
            labels_ = part = entryPart();
            newLabel_ = make<LayoutGroup>(HorizontalLayout{.padding = Insets::sides(LABEL_PADDING),
                                                           .horizontalAlign = HAlign::Center,
                                                           .verticalAlign = VAlign::Middle});
            newLabel_->setHeight(NEW_HEIGHT);
            newLabel_->setMinWidth(NEW_MIN_WIDTH);
            newWord_ = newLabel_->add<Label>("small_bold");
            newLabel_->setVisible(false);
            part->addChild(*newLabel_);
            minLevelLabel_ = make<Label>("small_bold");
            minLevelLabel_->setPadding(Insets{.right = LEVEL_LABEL_RIGHT, .left = LEVEL_LABEL_LEFT});
            minLevelLabel_->setScale(BADGE_SCALE);
            minLevelLabel_->setVisible(false);
            part->addChild(*minLevelLabel_);
            updateLabels();
            break;
        }
    }
    addPush(*part);
    return part;
}

void MonsterEquipmentProvider::update() {
    // A tile that is frozen or not on the stage keeps its look. createContent() calls the single
    // update methods directly and so passes by this check.
    if (!updateEnabled_ || !hud_ || !hud_->stage()) return;
    updateHudBkg();
    updateIcon();
    updateHudIcons();
    updateMiniIcon();
    updateHudFrg();
    updateLabels();
}

void MonsterEquipmentProvider::updateHudBkg() {
    if (!hud_) return;
    if (equipment_) {
        hud_->setHighlightId("MONSTER_EQUIPMENT_PROVIDER_" + equipment_->kind() + "_" + equipment_->sku);
    } else {
        // The counter moves on with each call, so a placeholder gets a fresh id on every refresh
        // and not just once.
        hud_->setHighlightId("MONSTER~EQUIPMENT~PROVIDER~" + std::to_string(INSTANCE++));
    }
    hud_->vo = equipment_;
    hud_->setIsEnabled(enabled_);
    hint(hud_);
}

void MonsterEquipmentProvider::updateIcon() {
    if (!icon_ || !equipment_) return;
    icon_->setTextureName(equipment_->atlasName() + "/" + equipment_->textureName());
    hint(iconPart_);
}

void MonsterEquipmentProvider::updateHudIcons() {
    if (!rarityFrame_ || !equipment_) return;
    const auto rarity = equipment_->rarity();
    rarityFrame_->setVisible(rarity.has_value());
    rarityFrame_->setRarity(rarity);
    rarityFrame_->setIsEnabled(!locked());
    // The plus needs both conditions: a chosen mastery on equipment that is not equipped shows
    // none.
    addIcon_->setVisible(equipment_->equipped() && hasChosenMastery(*equipment_));
    hint(hudIcons_);
}

void MonsterEquipmentProvider::updateMiniIcon() {
    if (!miniIcon_ || !equipment_) return;
    const auto miniGame = equipment_->miniGame();
    miniIcon_->setTextureName(miniGame.empty() ? NONE : "monsterdetails/icons/" + miniGame);
    hint(details_);
}

void MonsterEquipmentProvider::updateHudFrg() {
    if (!frg_ || !equipment_) return;
    minLevel_->setVisible(locked());
    minLevelArrow_->setVisible(locked());
    lock_->setVisible(locked());
    frame_->setVisible(equipment_->equipped());
    newFlag_->setVisible(equipment_->newUnseen());
    const auto element = equipmentElementTexture(*equipment_);
    if (!element.empty()) elementIcon_->setTextureName(element);
    hint(frg_);
}

void MonsterEquipmentProvider::updateLabels() {
    if (!labels_ || !equipment_) return;
    newLabel_->setVisible(equipment_->newUnseen());
    // A language may word the tag for each kind of equipment, and the tile may come to show another kind.
    newWord_->setText(kernel::localizedFor("ui", "new", equipment_->kind()));
    // The scale goes back to 1 before measuring, or a word shrunk for an earlier text would affect
    // the new result.
    newWord_->setScale(1);
    // A long word would carry the tag past the tile's edge, where the list's clip cuts it: it shrinks instead.
    newWord_->validate();
    // A word 50 units wide is scaled by 35 / 50 = 0.7, and one of 35 or less keeps its size.
    if (newWord_->width() > NEW_ROOM) newWord_->setScale(NEW_ROOM / newWord_->width());
    minLevelLabel_->setVisible(locked());
    minLevelLabel_->setText(std::to_string(equipment_->minLevel()));
    // Validating first makes width() answer for the number just set, and the lines below all
    // depend on it.
    minLevelLabel_->validate();
    const double width = minLevelLabel_->width();
    // The badge is aligned to the right edge and grows to the left. With a label 25 wide, label
    // and background start at 45 - 25 = 20 and the arrow at 20 - 4 = 16.
    minLevelLabel_->setPosition(SIZE - width, SIZE - LEVEL_HEIGHT);
    // The background and the arrow belong to another layer, whose part may not have been created
    // yet.
    if (minLevel_) {
        minLevel_->setX(SIZE - width);
        minLevel_->setWidth(width);
    }
    if (minLevelArrow_) minLevelArrow_->setX(SIZE - width - LEVEL_ARROW_OVERLAP);
    // The tag is measured after its word has its final scale, so the background takes the width
    // that is really shown.
    newLabel_->validate();
    if (newFlag_) newFlag_->setWidth(newLabel_->width());
    hint(labels_);
}

void MonsterEquipmentProvider::relayInteraction(Object* vo) {
    onTutorialInteraction.execute(vo);
}

void MonsterEquipmentProvider::toggleTutorial(bool inTutorial) {
    // hinted() reads this flag, so the refresh takes the hint marks off when a tutorial starts and
    // can put them back when it ends.
    inTutorial_ = inTutorial;
    update();
}

}  // namespace gui
