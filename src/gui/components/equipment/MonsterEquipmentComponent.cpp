/*
 * Draws one piece of equipment as a framed picture with badges for element, mini game, lock,
 * required level, chosen mastery and newness. Initialization builds all the layers once, and
 * update then only switches their textures, texts and visibility to match the equipment. The query
 * methods read these layers back, and give an empty or false answer while the layers do not exist.
 */
#include "gui/components/equipment/MonsterEquipmentComponent.h"

#include "gui/components/common/LevelComponent.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/vo/equipment/MonsterSkillVO.h"

namespace gui {
namespace {

constexpr double ICON_INSET = 3.5;
constexpr double PLUS_SHARE = 0.2;
constexpr double MINI_GAME_SHARE = 0.3;
constexpr double ELEMENT_SHARE = 0.33;
constexpr double BADGE_SCALE = 0.75;
constexpr double LABEL_PADDING = 5;
constexpr double LEVEL_LABEL_LEFT = 12;
constexpr double LEVEL_LABEL_RIGHT = 8;

// picture() and elementTexture() return references, so they need a string that outlives the call
// when there is no icon to ask.
const std::string NONE;

}  // namespace

// Gives an empty name for equipment that is not for combat or has no element, and update then
// passes that on to the icon.
std::string equipmentElementTexture(const kernel::MonsterEquipmentVO& equipment) {
    if (!dynamic_cast<const kernel::MonsterCombatEquipmentVO*>(&equipment)) return {};
    const auto element = equipment.element();
    if (!element) return {};
    return "hud/icons/icon_element_" + kernel::ElementE::enumToConfig(*element);
}

// The cast yields null for equipment of any other type, which therefore never counts as having a
// mastery.
bool hasChosenMastery(const kernel::MonsterEquipmentVO& equipment) {
    const auto* skill = dynamic_cast<const kernel::MonsterCombatActiveMasteriesEquipmentVO*>(&equipment);
    return skill && !skill->masterySku().empty();
}

MonsterEquipmentComponent::MonsterEquipmentComponent(kernel::MonsterEquipmentVO* equipment)
    : LayoutGroup(AnchorLayout{}), equipment_(equipment) {
    // With equipment the component takes its standard size at once. An empty one is left unsized,
    // and initialize falls back to SIZE for its badges if nobody has set a size by then.
    if (equipment) setSize(SIZE, SIZE);
}

void MonsterEquipmentComponent::initialize() {
    LayoutGroup::initialize();
    // Badge sizes are worked out once from the explicit size, so that size has to be set before
    // initialization to affect them.
    const double w = isSet(explicitWidth()) ? explicitWidth() : SIZE;
    const double h = isSet(explicitHeight()) ? explicitHeight() : SIZE;
    // Children added later lie on top: the picture sits between the background and the overlay,
    // and the badges come above both.
    add<AtlasImageLoader>(fill(), "hud/bkg/monster_frame", SCALED);
    icon_ = add<AtlasImageLoader>(fill(ICON_INSET));
    add<AtlasImageLoader>(fill(), "hud/frg/mf_over_ref", SCALED);
    rarityFrame_ = add<RarityFrameComponent>(fill());
    rarityFrame_->setTouchable(false);
    addIcon_ = add<AtlasImageLoader>({.right = 1, .bottom = 1}, "hud/icons/icon_plus", SCALED);
    addIcon_->setSize(w * PLUS_SHARE, h * PLUS_SHARE);
    addIcon_->setVisible(false);
    miniIcon_ = add<AtlasImageLoader>({.top = 2, .left = 2});
    miniIcon_->setSize(w * MINI_GAME_SHARE, h * MINI_GAME_SHARE);
    frame_ = add<AtlasImageLoader>(fill(), "hud/frg/selected_outline", SCALED);
    frame_->setVisible(false);
    // The icon hangs over the top right corner by a quarter of its own size. With a width of 40 it
    // measures 13.2 and sticks out by 3.3.
    elementIcon_ = add<AtlasImageLoader>({.top = -w * ELEMENT_SHARE / 4, .right = -w * ELEMENT_SHARE / 4});
    elementIcon_->setSize(w * ELEMENT_SHARE, h * ELEMENT_SHARE);
    lock_ = add<AtlasImageLoader>({.bottom = 0, .left = 0}, "hud/icons/lock_icon");
    lock_->setScale(BADGE_SCALE);
    // Lock, level, plus, outline and new flag start hidden, because without equipment update
    // returns early and would not hide them.
    lock_->setVisible(false);
    minLevel_ = add<LayoutGroup>({.right = 0, .bottom = 0}, AnchorLayout{});
    minLevel_->setScale(BADGE_SCALE);
    minLevel_->setVisible(false);
    minLevelLabel_ = minLevel_->add<Label>(LayoutData{}, "small_bold");
    minLevelLabel_->setPadding(Insets{.right = LEVEL_LABEL_RIGHT, .left = LEVEL_LABEL_LEFT});
    minLevelLabel_->setBackgroundSkin(make<AtlasImageLoader>("hud/frg/popup_label_level", SCALED));
    minLevel_->add<AtlasImageLoader>({.left = -4, .centerY = 0}, "hud/frg/mf_arrow_blue");
    newFlag_ = add<LayoutGroup>({.top = 0, .left = 0}, HorizontalLayout{.padding = Insets::sides(LABEL_PADDING)});
    newFlag_->setBackgroundSkin(make<AtlasImageLoader>("hud/bkg/mf_label_new", SCALED));
    newLabel_ = newFlag_->add<Label>("small_bold");
    newFlag_->setVisible(false);
    update();
}

void MonsterEquipmentComponent::dispose() {
    equipment_ = nullptr;
    // With icon_ gone, a later update returns at once instead of reaching for the other layers.
    icon_ = addIcon_ = miniIcon_ = frame_ = elementIcon_ = lock_ = nullptr;
    rarityFrame_ = nullptr;
    minLevel_ = newFlag_ = nullptr;
    minLevelLabel_ = newLabel_ = nullptr;
    LayoutGroup::dispose();
}

void MonsterEquipmentComponent::setEquipment(kernel::MonsterEquipmentVO* equipment) {
    equipment_ = equipment;
    update();
}

void MonsterEquipmentComponent::update() {
    // icon_ stands for all the layers, which are created together in initialize. Equipment set
    // earlier is only stored, and the update at the end of initialize shows it.
    if (!equipment_ || !icon_) return;
    const auto& equipment = *equipment_;
    const bool locked = equipment.isLocked();
    icon_->setTextureName(equipment.atlasName() + "/" + equipment.textureName());
    rarityFrame_->setRarity(equipment.rarity());
    // Locked equipment keeps its rarity, but its frame is disabled; cornersColoured reads this
    // state back.
    rarityFrame_->setIsEnabled(!locked);
    elementIcon_->setTextureName(showElement ? equipmentElementTexture(equipment) : NONE);
    // The plus needs both: a skill that is equipped but has no mastery chosen, or one with a
    // mastery that is not equipped, does not show it.
    addIcon_->setVisible(equipment.equipped() && hasChosenMastery(equipment));
    const auto miniGame = equipment.miniGame();
    // The texture name is set in either case, so that a component given other equipment does not
    // keep the previous mini game's icon.
    miniIcon_->setTextureName(miniGame.empty() ? NONE : "monsterdetails/icons/" + miniGame);
    frame_->setVisible(equipment.equipped());
    lock_->setVisible(locked);
    minLevel_->setVisible(locked);
    // Written even when unlocked; the label stays unseen then, since its group is hidden.
    minLevelLabel_->setText(std::to_string(equipment.minLevel()));
    // The equipment's kind is passed along so that the word for "new" can be chosen to suit it.
    newLabel_->setText(kernel::localizedFor("ui", "new", equipment.kind()));
    newFlag_->setVisible(equipment.newUnseen());
}

const std::string& MonsterEquipmentComponent::picture() const {
    return icon_ ? icon_->textureName() : NONE;
}

const std::string& MonsterEquipmentComponent::elementTexture() const {
    return elementIcon_ ? elementIcon_->textureName() : NONE;
}

bool MonsterEquipmentComponent::lockShown() const {
    return lock_ && lock_->visible();
}

bool MonsterEquipmentComponent::levelShown() const {
    return minLevel_ && minLevel_->visible();
}

bool MonsterEquipmentComponent::outlineShown() const {
    return frame_ && frame_->visible();
}

bool MonsterEquipmentComponent::plusShown() const {
    return addIcon_ && addIcon_->visible();
}

bool MonsterEquipmentComponent::newShown() const {
    return newFlag_ && newFlag_->visible();
}

std::string MonsterEquipmentComponent::newText() const {
    return newLabel_ ? newLabel_->text() : std::string();
}

bool MonsterEquipmentComponent::cornersColoured() const {
    return rarityFrame_ && rarityFrame_->isEnabled();
}

}  // namespace gui
