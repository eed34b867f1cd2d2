#include "gui/components/chest/ChestRewardComponent.h"

#include "kernel/vo/common/RewardVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "platform/tween/Tween.h"

namespace gui {
namespace {

using kernel::RewardVO;

constexpr double DETAILS_START_X = 70;
constexpr double DETAILS_END_X = 80;
constexpr double SLIDE_SECONDS = 0.5;
constexpr double COUNT_DELAY = 1;
constexpr double COUNT_SECONDS = 0.5;
constexpr double AVATAR_SIZE = 56;

std::string pictureOf(const RewardVO& reward, const kernel::MonsterVO* monster) {
    if (reward.type() == RewardVO::CURRENCY) {
        return reward.subType() == "premium" ? "hud/icons/icon_gold" : "hud/icons/icon_quorbite";
    }
    if (reward.type() == RewardVO::FUNCTIONAL_ITEM) return "fi/default/" + reward.subType();
    if (reward.type() == RewardVO::MONSTER && monster) {
        const bool owned = monster->ownership == kernel::OwnershipE::USER;
        return std::string(owned ? "monstercards/default/" : "monstercards/grey/") + reward.subType() + "_p";
    }
    return "hud/icons/icon_engram";
}

std::string titleOf(const RewardVO& reward) {
    if (reward.type() == RewardVO::CURRENCY) {
        return localized("ui", reward.subType() == "premium" ? "currencyLabel_1" : "currencyLabel_0");
    }
    if (reward.type() == RewardVO::FUNCTIONAL_ITEM) return localized("functionalitems", "title_" + reward.subType());
    if (reward.type() == RewardVO::MONSTER) {
        return text::replaceAll(localized("monsters_monsters", "title_" + reward.subType()), "<br>", "\n");
    }
    return localized("ui", "trainingPoints");
}

int digitsOf(int value) {
    int digits = 1;
    for (int rest = value; rest >= 10; rest /= 10) ++digits;
    return digits;
}

}  // namespace

ChestRewardComponent::ChestRewardComponent() : LayoutGroupLocaled(AnchorLayout{}) {
    setSize(WIDTH, HEIGHT);
    setIsEnabled(false);
}

void ChestRewardComponent::initialize() {
    LayoutGroupLocaled::initialize();
    auto face = add<LayoutGroup>({.top = 0, .bottom = 0, .left = 0}, AnchorLayout{});
    face->setWidth(CARD_WIDTH);
    face->add<AtlasImageLoader>(LayoutData{.top = 2.5, .right = -5, .bottom = -7.5, .left = -5},
                                "hud/bkg/monster_frame_shadow", SCALED);
    face->add<AtlasImageLoader>(fill(), "hud/bkg/monster_frame", SCALED);
    back_ = face->add<AtlasImageLoader>(LayoutData{.top = 4, .right = 4, .bottom = 19, .left = 4},
                                        "hud/bkg/mf_gre_back", SCALED);
    avatar_ = face->add<AtlasImageLoader>(centered(0, -4));
    avatar_->setSize(AVATAR_SIZE, AVATAR_SIZE);
    gain_ = face->add<Label>(LayoutData{.bottom = 3, .centerX = 0}, "small_bold");

    details_ = add<LayoutGroup>(LayoutData{.top = 0, .left = DETAILS_END_X}, VerticalLayout{.gap = 4});
    title_ = details_->add<Label>("large_bold");
    auto row = details_->add<LayoutGroup>(HorizontalLayout{.gap = 4, .verticalAlign = VAlign::Middle});
    icon_ = row->add<AtlasImageLoader>();
    icon_->setSize(30, 30);
    amount_ = row->add<Label>("large_bold");
    update();
}

void ChestRewardComponent::dispose() {
    if (details_) tween::killTweensOf(*details_);
    tween::killTweensOf(this);
    reward_ = nullptr;
    monsters_ = nullptr;
    LayoutGroupLocaled::dispose();
}

void ChestRewardComponent::setReward(kernel::RewardVO* reward) {
    reward_ = reward;
    update();
}

void ChestRewardComponent::setMonsters(const kernel::MonsterMap* monsters) {
    monsters_ = monsters;
    update();
}

kernel::MonsterVO* ChestRewardComponent::monster() const {
    if (!reward_ || !monsters_) return nullptr;
    const Ref<kernel::MonsterVO>* found = monsters_->find(reward_->subType());
    return found ? found->get() : nullptr;
}

void ChestRewardComponent::update() {
    if (!avatar_ || !reward_) return;
    tween::killTweensOf(this);
    const RewardVO& reward = *reward_;
    kernel::MonsterVO* shown = monster();
    avatar_->setTextureName(pictureOf(reward, shown));
    if (reward.type() == RewardVO::MONSTER && shown) {
        const bool owned = shown->ownership == kernel::OwnershipE::USER;
        back_->setTextureName(std::string(owned ? "hud/bkg" : "hud/bkg_grey") + "/mf_" + shown->rarity().color() +
                              "_back");
        gain_->setText(localized("ui", "level", {numbers::toText(shown->level())}));
    } else {
        back_->setTextureName("hud/bkg/mf_gre_back");
        gain_->setText("+" + std::to_string(reward.upperAmount() - reward.amount()));
    }
    title_->setText(titleOf(reward));
    icon_->setTextureName(reward.type() == RewardVO::CURRENCY ? pictureOf(reward, shown) : "hud/icons/icon_shop");
    if (reward.type() == RewardVO::MONSTER) icon_->setTextureName("hud/icons/icon_quorbits");
    if (reward.type() == RewardVO::TRAINING_BOOK) icon_->setTextureName("hud/icons/icon_engram");
    amount_->setText(std::to_string(reward.amount()));
    details_->setAlpha(0);
}

void ChestRewardComponent::animate() {
    if (!details_ || !reward_) return;
    tween::killTweensOf(*details_);
    tween::killTweensOf(this);
    details_->setX(DETAILS_START_X);
    details_->setAlpha(0);
    tween::to(*details_, SLIDE_SECONDS, {tween::x(DETAILS_END_X), tween::alpha(1)},
              {.ease = tween::easeOut(tween::Curve::Cubic)});
    counts_ = countList(reward_->amount(), reward_->upperAmount());
    countIndex_ = 0;
    tween::to(*this, COUNT_SECONDS, {tween::field<&ChestRewardComponent::countIndex_>(double(counts_.size() - 1))},
              {.delay = COUNT_DELAY, .onUpdate = bind(this, [this] {
                                         const auto index = static_cast<std::size_t>(countIndex_);
                                         if (index < counts_.size()) amount_->setText(std::to_string(counts_[index]));
                                     })});
}

std::vector<int> ChestRewardComponent::countList(int begin, int finish) {
    if (begin >= finish) return {finish};
    std::vector<int> list;
    int value = begin;
    for (int step = static_cast<int>(std::pow(10, digitsOf(finish) - 1)); step >= 1; step /= 10) {
        while (value + step <= finish) {
            value += step;
            list.push_back(value);
        }
    }
    return list;
}

const std::string& ChestRewardComponent::title() const {
    return title_->text();
}
const std::string& ChestRewardComponent::amount() const {
    return amount_->text();
}
const std::string& ChestRewardComponent::gain() const {
    return gain_->text();
}
const std::string& ChestRewardComponent::picture() const {
    return avatar_->textureName();
}

}  // namespace gui
