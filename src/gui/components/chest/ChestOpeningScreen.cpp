#include "gui/components/chest/ChestOpeningScreen.h"

#include "assets/Asset.h"
#include "gui/components/chest/ChestRewardComponent.h"
#include "gui/components/tutorial/TutorialComponents.h"
#include "gui/utils/GuiSounds.h"
#include "kernel/vo/chest/BonusChestVO.h"
#include "kernel/vo/chest/ChamberSlotVO.h"
#include "kernel/vo/chest/DailyBonusVO.h"
#include "kernel/vo/common/RewardVO.h"
#include "kernel/vo/monster/MonsterLevelingVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/user/UserVO.h"
#include "platform/display/Quad.h"
#include "platform/tween/Tween.h"

namespace gui {
namespace {

constexpr double STAGE_SIZE = 170;
constexpr double BANNER_HEIGHT = 48;
constexpr double BANNER_MIN_WIDTH = 337;
constexpr double BANNER_TOP = 10;
constexpr double CARD_REST_X = 70;
constexpr double CARD_REST_Y = 95;
constexpr double CARD_REST_SCALE = 0.1;
constexpr double CARD_LANDING_Y = 35;
constexpr double SQUASH_SECONDS = 6.0 / 30;

}  // namespace

ChestOpeningScreen::ChestOpeningScreen() : TutorialLayoutGroup(nullptr, nullptr, HIGHLIGHT_ID) {
    setLayout(AnchorLayout{});
    setLayoutData(fill());
}

void ChestOpeningScreen::initialize() {
    TutorialLayoutGroup::initialize();
    // Takes touches over the whole screen.
    setBackgroundSkin(make<display::Quad>(1, 1, 0x000000));
    auto background = add<AtlasImageLoader>(fill(), "hud/bkg/background");
    background->setTiled(true);
    add<AtlasImageLoader>(fill(), "hud/bkg/background_vignette", SCALED);

    auto column = add<LayoutGroup>(LayoutData{.top = 0, .right = 0, .bottom = 0, .percentWidth = 50}, AnchorLayout{});
    stage_ = column->add<LayoutGroup>(centered(0, 20));
    stage_->setSize(STAGE_SIZE, STAGE_SIZE);
    auto shadow = stage_->add<AtlasImageLoader>("hud/bkg/treasure_shadow");
    shadow->setSize(STAGE_SIZE, STAGE_SIZE);
    shadow->setY(10);
    box_ = stage_->add<AtlasImageLoader>();
    box_->setSize(STAGE_SIZE, STAGE_SIZE);

    cardHolder_ = stage_->add<LayoutGroup>();
    card_ = cardHolder_->add<ChestRewardComponent>();
    cardHolder_->setPosition(CARD_REST_X, CARD_REST_Y);
    cardHolder_->setScale(CARD_REST_SCALE);
    cardHolder_->setAlpha(0);

    auto counter = stage_->add<LayoutGroup>(AnchorLayout{});
    counter->setPosition(15, 120);
    counter->setSize(30, 30);
    counterIcon_ = counter->add<AtlasImageLoader>(fill(), "hud/icons/icon_chestlevel");
    counter_ = counter->add<Label>(centered(0, 2), "bold");
    counter->setVisible(false);

    banner_ = add<LayoutGroup>(LayoutData{.top = 0, .centerX = 0}, AnchorLayout{});
    banner_->setHeight(BANNER_HEIGHT);
    bannerBackground_ = banner_->add<AtlasImageLoader>(fill(), "hud/bkg/popup_header_gre", SCALED);
    title_ = banner_->add<Label>(centered(0, -2), "superLarge_bold");
    banner_->setAlpha(0);
    onTouch.add(bind(this, &ChestOpeningScreen::handleTouch));
    TutorialComponents::instance().addContainer(*this);
    update();
    popReward();
}

void ChestOpeningScreen::dispose() {
    TutorialComponents::instance().removeContainer(*this);
    disableTouch();
    onTouch.remove(bind(this, &ChestOpeningScreen::handleTouch));
    for (const Ref<LayoutGroup>& part : {banner_, stage_, cardHolder_}) {
        if (part) tween::killTweensOf(*part);
    }
    if (box_) tween::killTweensOf(*box_);
    tween::killDelayedCallsTo(bind(this, &ChestOpeningScreen::openChest));
    tween::killDelayedCallsTo(bind(this, &ChestOpeningScreen::showNextReward));
    tween::killDelayedCallsTo(bind(this, &ChestOpeningScreen::cardTurned));
    tween::killDelayedCallsTo(bind(this, &ChestOpeningScreen::enableTouch));
    tween::killDelayedCallsTo(bind(this, [this] { onDone.execute(); }));
    slot_ = nullptr;
    bonus_ = nullptr;
    chest_ = nullptr;
    user_ = nullptr;
    levels_ = nullptr;
    onOpenSlot.removeAll();
    onOpenBonus.removeAll();
    onReward.removeAll();
    onDone.removeAll();
    onPopped.removeAll();
    TutorialLayoutGroup::dispose();
}

void ChestOpeningScreen::setSlot(kernel::ChamberSlotVO* slot) {
    slot_ = slot;
    chest_ = slot ? slot->chest() : nullptr;
    update();
}

void ChestOpeningScreen::setBonus(kernel::DailyBonusVO* bonus) {
    bonus_ = bonus;
    chest_ = nullptr;
    if (bonus) {
        const auto today = bonus->consecutiveChests.find(bonus->today());
        if (today != bonus->consecutiveChests.end()) chest_ = today->second;
    }
    update();
}

void ChestOpeningScreen::setUser(kernel::UserVO* user) {
    if (user == user_) return;
    user_ = user;
    update();
}

void ChestOpeningScreen::setRewards(const kernel::RewardList& rewards) {
    queue_.emplace(rewards.begin(), rewards.end());
    popReward();
}

void ChestOpeningScreen::setMonsters(const kernel::MonsterMap& monsters) {
    monsters_ = monsters;
    if (card_) card_->setMonsters(&*monsters_);
    popReward();
}

void ChestOpeningScreen::setLevels(kernel::MonsterLevelingVO* levels) {
    levels_ = levels;
}

std::vector<std::string> ChestOpeningScreen::listAtlasInterest() const {
    return assets::Asset::STANDARD_ATLAS_LIST();
}

bool ChestOpeningScreen::counterVisible() const {
    return counter_ && counter_->parent() && counter_->parent()->visible();
}

std::string ChestOpeningScreen::colour() const {
    return chest_ ? chest_->rarity().color() : kernel::RarityE(kernel::RarityE::COMMON).color();
}

void ChestOpeningScreen::update() {
    if (!chest_ || !user_ || !box_ || announced_) return;
    announced_ = true;
    card_->setUser(user_);
    const std::string code = colour();
    box_->setTextureName("hud/icons/icon_treasure_" + code);
    bannerBackground_->setTextureName("hud/bkg/popup_header_" + code);
    title_->setText(localized("ui", "chestRarity_" + std::to_string(chest_->rarity().value())));
    GuiSounds::playUI("chest_screen_creation_" + code);
    if (slot_) return onOpenSlot.execute(slot_);
    onOpenBonus.execute(bonus_);
}

void ChestOpeningScreen::popRewardExternal() {
    if (popRequested_) return;
    if (!card_ || !queue_ || !monsters_ || popInProgress_ || !touchEnabled_) {
        popRequested_ = true;
        return;
    }
    popReward();
}

void ChestOpeningScreen::popReward() {
    if (!card_ || !queue_ || !monsters_ || popInProgress_ || closing_) return;
    popRequested_ = false;
    popInProgress_ = true;
    card_->setLevels(levels_);
    card_->setTrainingPoints(trainingPoints_);
    if (!started_) {
        started_ = true;
        counter_->setText(std::to_string(queue_->size()));
        counter_->parent()->setVisible(!queue_->empty());
        lastReward_ = queue_->empty() ? nullptr : queue_->front();
        if (!queue_->empty()) queue_->pop_front();
        runTitle();
    } else {
        lastReward_ = queue_->empty() ? nullptr : queue_->front();
        if (!queue_->empty()) queue_->pop_front();
        tween::killTweensOf(*cardHolder_);
        cardHolder_->setPosition(CARD_REST_X, CARD_REST_Y);
        cardHolder_->setAlpha(0);
        cardHolder_->setScale(CARD_REST_SCALE);
        if (!lastReward_) return close();
        disableTouch();
        tween::to(*box_, SQUASH_SECONDS, {tween::y(0), tween::scaleY(1)});
        tween::delayedCall(4.0 / 30, bind(this, &ChestOpeningScreen::showNextReward));
    }
    card_->setIsEnabled(false);
}

void ChestOpeningScreen::runTitle() {
    tween::killTweensOf(*banner_);
    title_->validate();
    banner_->setWidth(std::max(title_->width() + 90, BANNER_MIN_WIDTH));
    banner_->setY(-BANNER_HEIGHT);
    title_->setAlpha(0);
    tween::to(*banner_, 0.25, {tween::alpha(1)});
    tween::to(*banner_, 0.5, {tween::y((height() - BANNER_HEIGHT) / 2)}, {.ease = tween::easeOut(tween::Curve::Back)});
    tween::to(*title_, 0.5, {tween::alpha(1)}, {.delay = 0.5});
    tween::to(*banner_, 0.5, {tween::y(BANNER_TOP)},
              {.delay = 1,
               .ease = tween::easeIn(tween::Curve::Back),
               .onComplete = bind(this, &ChestOpeningScreen::openChest)});
}

void ChestOpeningScreen::openChest() {
    // The banner goes behind the chest as the lid opens.
    setChildIndex(*banner_, 2);
    GuiSounds::playUI("chest_open_" + colour());
    box_->setTextureName("hud/icons/icon_treasure_" + colour() + "_open");
    tween::delayedCall(OPENING_SECONDS, bind(this, &ChestOpeningScreen::showNextReward));
}

void ChestOpeningScreen::showNextReward() {
    if (!lastReward_) return onDone.execute();
    GuiSounds::playUI("chest_screen_card_reward");
    tween::killTweensOf(*cardHolder_);
    cardHolder_->setPosition(CARD_REST_X, CARD_REST_Y);
    card_->setReward(lastReward_);
    tween::to(*cardHolder_, 0.25, {tween::alpha(1), tween::scale(1), tween::y(-0.2 * height())},
              {.ease = tween::easeOut(tween::Curve::Cubic)});
    tween::to(*cardHolder_, 0.25, {tween::y(CARD_LANDING_Y)},
              {.delay = 0.25, .ease = tween::easeIn(tween::Curve::Cubic)});
    tween::to(*cardHolder_, 0.5, {tween::x(-0.4 * width())});
    tween::delayedCall(CARD_TURN_SECONDS, bind(this, &ChestOpeningScreen::cardTurned));
    updateCounter();
    popInProgress_ = false;
    enableTouch();
    if (popRequested_) popReward();
}

void ChestOpeningScreen::cardTurned() {
    if (!lastReward_) return;
    card_->animate();
    card_->setIsEnabled(true);
    onReward.execute(lastReward_);
}

void ChestOpeningScreen::close() {
    closing_ = true;
    disableTouch();
    tween::to(*box_, 4.0 / 30, {tween::y(0), tween::scaleY(1)});
    tween::delayedCall(CLOSING_SECONDS, bind(this, [this] { onDone.execute(); }));
}

void ChestOpeningScreen::updateCounter() {
    counter_->setText(std::to_string(queue_ ? queue_->size() : 0));
    counter_->parent()->setVisible(queue_ && !queue_->empty());
}

void ChestOpeningScreen::enableTouch() {
    touchEnabled_ = true;
    if (popRequested_ && !popInProgress_) popReward();
}

void ChestOpeningScreen::disableTouch() {
    touchEnabled_ = false;
    touchID_ = -1;
}

void ChestOpeningScreen::handleTouch(TouchEvent& event) {
    if (!touchEnabled_ || popInProgress_) return;
    // Without the short form, every card is shown face up before the next may come.
    if (!shorten_ && !card_->isEnabled()) return;
    if (touchID_ < 0) {
        const Touch* began = event.touch(*this, TouchPhase::Began);
        if (!began) return;
        touchID_ = began->id;
        tween::to(*box_, SQUASH_SECONDS, {tween::scaleY(0.85)}, {.ease = tween::LINEAR});
        return;
    }
    const Touch* followed = event.touchById(touchID_);
    if (!followed) {
        touchID_ = -1;
        return;
    }
    if (followed->phase != TouchPhase::Ended) return;
    touchID_ = -1;
    popReward();
}

}  // namespace gui
