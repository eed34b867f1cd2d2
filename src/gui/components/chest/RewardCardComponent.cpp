/*
 * Draws the face of a reward card: a framed picture with a strip of text below it. Each setter
 * stores its value and calls update(), which draws only when the reward, person and monster map
 * are all present, so they may arrive in any order and before initialize(). A monster shows its
 * portrait, rarity, level and training, while other rewards show an icon and the amount gained.
 */
#include "gui/components/chest/RewardCardComponent.h"

#include "gui/components/common/LevelComponent.h"
#include "gui/components/common/ProgressBarComponent.h"
#include "kernel/vo/common/RewardVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/user/PersonVO.h"

namespace gui {
namespace {

using kernel::RewardVO;

// The picture's size is fixed, so textures of any kind of reward fill the same area.
constexpr double AVATAR_WIDTH = 56;
constexpr double AVATAR_HEIGHT = 64;
constexpr double STRIP_HEIGHT = 13;
constexpr double ELEMENT_SIZE = 15;
constexpr auto COMMON_BACK = "hud/bkg/mf_gre_back";

}  // namespace

RewardCardComponent::RewardCardComponent() : TutorialLayoutGroupLocaled(nullptr, nullptr, HIGHLIGHT_ID) {
    setLayout(AnchorLayout{});
    setSize(WIDTH, HEIGHT);
}

// Children are added from back to front: shadow, frame, background, picture, overlay, training
// bar, rarity frame, text strip and element icon. Changing the order would change what covers
// what.
void RewardCardComponent::initialize() {
    TutorialLayoutGroupLocaled::initialize();
    add<AtlasImageLoader>(LayoutData{.top = 2.5, .right = -5, .bottom = -7.5, .left = -5},
                          "hud/bkg/monster_frame_shadow", SCALED);
    add<AtlasImageLoader>(fill(), "hud/bkg/monster_frame", SCALED);
    back_ = add<AtlasImageLoader>(LayoutData{.top = 4, .right = 4, .bottom = 19, .left = 4}, COMMON_BACK, SCALED);
    avatar_ = add<AtlasImageLoader>(centered(0, -4));
    avatar_->setSize(AVATAR_WIDTH, AVATAR_HEIGHT);
    add<AtlasImageLoader>(LayoutData{.top = 4, .right = 4, .bottom = 19, .left = 4}, "hud/frg/mf_over_ref", SCALED);
    training_ = add<ProgressBarComponent>(LayoutData{.right = 2, .bottom = 2, .left = 2}, false, false);
    training_->setStyle("tp");
    training_->setLabelEnabled(false);
    training_->setHeight(STRIP_HEIGHT);
    // With a maximum of 1, the bar takes training progress as a fraction.
    training_->setMax(1);
    training_->setCurrent(1);
    training_->setVisible(false);
    rarityFrame_ = add<RarityFrameComponent>(LayoutData{.top = 2, .right = 2, .bottom = 17, .left = 2});
    // The strip has the same place and height as the training bar and is added later, so the level
    // text is drawn over the bar.
    auto strip = add<LayoutGroup>(LayoutData{.right = 2, .bottom = 2, .left = 2}, AnchorLayout{});
    strip->setHeight(STRIP_HEIGHT);
    extra_ = strip->add<Label>(centered(0, -1), "small_bold");
    element_ = add<AtlasImageLoader>(LayoutData{.top = -5, .right = -5});
    element_->setSize(ELEMENT_SIZE, ELEMENT_SIZE);
    // Shows data that was set before the parts existed.
    update();
}

void RewardCardComponent::dispose() {
    reward_ = nullptr;
    person_ = nullptr;
    monsters_ = nullptr;
    TutorialLayoutGroupLocaled::dispose();
}

// Setting null stops further drawing but leaves the last picture on the card.
void RewardCardComponent::setReward(kernel::RewardVO* reward) {
    reward_ = reward;
    update();
}

void RewardCardComponent::setPerson(kernel::PersonVO* person) {
    person_ = person;
    update();
}

// The map is kept as a plain pointer, so its owner must keep it alive until another one is set or
// dispose() clears it.
void RewardCardComponent::setMonsters(const kernel::MonsterMap* monsters) {
    monsters_ = monsters;
    update();
}

// The clone shares this card's reward, person and map. It has no parts yet, so the setters only
// store the values, and its own initialize() draws them.
Ref<Control> RewardCardComponent::createTutorialClone() {
    auto clone = make<RewardCardComponent>();
    clone->setReward(reward_);
    clone->setPerson(person_);
    clone->setMonsters(monsters_);
    return clone;
}

// For a monster reward the subType is the monster's key in the map; an unknown key gives null.
kernel::MonsterVO* RewardCardComponent::monster() const {
    if (!reward_ || !monsters_) return nullptr;
    const Ref<kernel::MonsterVO>* found = monsters_->find(reward_->subType());
    return found ? found->get() : nullptr;
}

void RewardCardComponent::update() {
    // The person is required for every type, though only a monster's picture uses it, for its
    // side.
    if (!avatar_ || !reward_ || !person_ || !monsters_) return;
    const RewardVO& reward = *reward_;
    // Both parts belong to monsters only, so they are cleared first in case the card showed a
    // monster before.
    training_->setVisible(false);
    element_->setTextureName("");
    if (reward.type() == RewardVO::MONSTER) {
        kernel::MonsterVO* shown = monster();
        // An unknown monster leaves the background, picture and text as they were.
        if (!shown) return;
        // A monster the user does not own gets the grey background and portrait and a disabled
        // rarity frame.
        const bool owned = shown->ownership == kernel::OwnershipE::USER;
        back_->setTextureName(std::string(owned ? "hud/bkg" : "hud/bkg_grey") + "/mf_" + shown->rarity().color() +
                              "_back");
        rarityFrame_->setRarity(shown->rarity());
        rarityFrame_->setIsEnabled(owned);
        const double progress = shown->trainingProgress();
        // Progress may be NaN, which the bar gets as 0.
        training_->setCurrent(std::isnan(progress) ? 0 : progress);
        training_->setVisible(true);
        extra_->setText(localized("ui", "level", {shown->shownLevel()}));
        // The file name joins the folder, the monster's key and the person's side, so the same
        // monster can look different on each side.
        avatar_->setTextureName(std::string(owned ? "monstercards/default/" : "monstercards/grey/") + reward.subType() +
                                "_" + person_->side().pathAbbr());
        element_->setTextureName("hud/icons/icon_element_" + kernel::ElementE::enumToConfig(shown->EL()));
        return;
    }
    // Background and frame are set back to common, since an earlier monster may have left its own.
    back_->setTextureName(COMMON_BACK);
    rarityFrame_->setRarity(kernel::RarityE::COMMON);
    rarityFrame_->setIsEnabled(true);
    // The gain is the difference between the amounts after and before: 95 and 120 give "+25".
    extra_->setText("+" + std::to_string(reward.upperAmount() - reward.amount()));
    if (reward.type() == RewardVO::CURRENCY) {
        avatar_->setTextureName(reward.subType() == "premium" ? "hud/icons/icon_gold" : "hud/icons/icon_quorbite");
    } else if (reward.type() == RewardVO::FUNCTIONAL_ITEM) {
        avatar_->setTextureName("fi/default/" + reward.subType());
    } else {
        // Any remaining type, training books among them, gets this icon.
        avatar_->setTextureName("hud/icons/icon_engram");
    }
}

// The getters from here on read parts made by initialize(), so they need it to have run.
const std::string& RewardCardComponent::picture() const {
    return avatar_->textureName();
}
const std::string& RewardCardComponent::back() const {
    return back_->textureName();
}
const std::string& RewardCardComponent::extra() const {
    return extra_->text();
}
const std::string& RewardCardComponent::element() const {
    return element_->textureName();
}
bool RewardCardComponent::trainingShown() const {
    return training_->visible();
}

}  // namespace gui
