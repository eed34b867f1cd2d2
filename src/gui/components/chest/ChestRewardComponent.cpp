/*
 * Draws a chest reward as a card face with its details beside it, and plays the entrance of those
 * details. The setters keep the data and hand it to the face, then update() fills in the texts,
 * stops running tweens and hides the details. After that, animate() slides in the parts that suit
 * the reward's type and counts from amount() to upperAmount(), either through the steps in counts_
 * or, for a training book, along the points themselves. A new reward set after initialize()
 * therefore shows no details until animate() is called again.
 */
#include "gui/components/chest/ChestRewardComponent.h"

#include "gui/components/chest/RewardCardComponent.h"
#include "gui/components/common/BalanceComponent.h"
#include "gui/components/monster/MonsterCardComponent.h"
#include "kernel/vo/common/RewardVO.h"
#include "kernel/vo/monster/MonsterLevelingVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/user/UserBalanceVO.h"
#include "kernel/vo/user/UserVO.h"
#include "platform/core/numbers.h"
#include "platform/tween/Tween.h"

namespace gui {
namespace {

using kernel::RewardVO;

// These x positions are relative to column_, not to the whole card. Both pairs lie 60 apart, so
// the amount travels as far as the other parts and keeps its place to the right of the icon.
constexpr double START_X = 70;
constexpr double END_X = 10;
constexpr double AMOUNT_START_X = 110;
constexpr double AMOUNT_END_X = 50;
constexpr double SLIDE_SECONDS = 0.5;
constexpr double FADE_SECONDS = 0.2;
constexpr double SECOND_STEP = 0.1;
constexpr double THIRD_STEP = 0.2;
// The last detail starts sliding at 0.2 and takes 0.5 seconds, so it rests at 0.7, before the
// count begins at 1.
constexpr double COUNT_DELAY = 1;
constexpr double COUNT_SECONDS = 0.5;
constexpr double ICON_SIZE = 40;
constexpr double ARROW_SCALE = 1.15;
constexpr double ARROW_GROWN = 3;

// Returns an empty string for a type that has no branch here, which leaves the title label blank.
std::string titleOf(const RewardVO& reward) {
    if (reward.type() == RewardVO::CURRENCY) {
        return localized("ui", reward.subType() == "premium" ? "currencyLabel_1" : "currencyLabel_0");
    }
    if (reward.type() == RewardVO::FUNCTIONAL_ITEM) return localized("functionalitems", "title_" + reward.subType());
    if (reward.type() == RewardVO::MONSTER) {
        // Monster names may carry HTML line breaks, which become newlines for the label.
        return text::replaceAll(localized("monsters_monsters", "title_" + reward.subType()), "<br>", "\n");
    }
    // A training book's title is never shown.
    return {};
}

// A currency gets no icon here, because balance_ takes the icon's place in the column.
std::string iconOf(const RewardVO& reward) {
    if (reward.type() == RewardVO::TRAINING_BOOK) return "hud/icons/icon_engram";
    if (reward.type() == RewardVO::FUNCTIONAL_ITEM) return "hud/icons/icon_shop";
    if (reward.type() == RewardVO::MONSTER) return "hud/icons/icon_quorbits";
    return {};
}

/// A currency's amounts are balances, which the game holds as 32-bit numbers, so they always fit.
int balanceOf(std::int64_t amount) {
    return static_cast<int>(amount);
}

// Counts decimal digits by dividing by ten: 999 gives 3, 1000 gives 4. Zero and negative values
// give 1, so the power of ten that countList() derives from it is never below 1.
int digitsOf(std::int64_t value) {
    int digits = 1;
    for (std::int64_t rest = value; rest >= 10; rest /= 10) ++digits;
    return digits;
}

/// Slides a part along x and fades it in, after the delay.
void slideIn(DisplayObject& part, double x, double delay) {
    // The caller must already have put the part at its start x with alpha 0. The two tweens differ
    // in length, so the part is opaque after 0.2 seconds while it still moves until 0.5.
    tween::to(part, SLIDE_SECONDS, {tween::x(x)}, {.delay = delay, .ease = tween::easeOut(tween::Curve::Cubic)});
    tween::to(part, FADE_SECONDS, {tween::alpha(1)}, {.delay = delay});
}

}  // namespace

ChestRewardComponent::ChestRewardComponent() : LayoutGroupLocaled(AnchorLayout{}) {
    setSize(WIDTH, HEIGHT);
    // No face exists yet at this point, so initialize() passes the state on to it later.
    setIsEnabled(false);
}

// Builds the parts once, then runs update() and animate(), so data set before this call is shown
// and animated without another call from outside.
void ChestRewardComponent::initialize() {
    LayoutGroupLocaled::initialize();
    face_ = add<RewardCardComponent>(LayoutData{.top = 0, .bottom = 0, .left = 0});
    face_->setWidth(CARD_WIDTH);
    face_->setIsEnabled(isEnabled());

    column_ = add<LayoutGroup>(LayoutData{.top = 0, .bottom = 0, .left = CARD_WIDTH}, NoLayout{});
    column_->setWidth(CARD_WIDTH);
    // The title, icon, amount, balance and monster box are all children of a column without
    // layout, so animate() can move their x freely without a layout putting them back.
    title_ = make<LayoutGroup>(
        HorizontalLayout{.padding = {.top = 2, .right = 20, .bottom = 4, .left = 20}, .verticalAlign = VAlign::Middle});
    title_->setBackgroundSkin(make<AtlasImageLoader>("hud/frg/sub_header", SCALED));
    titleLabel_ = title_->add<Label>("large_bold");
    column_->addChild(*title_);
    icon_ = make<AtlasImageLoader>();
    icon_->setSize(ICON_SIZE, ICON_SIZE);
    icon_->setY(30);
    column_->addChild(*icon_);
    amount_ = make<Label>("large_bold");
    amount_->setY(40);
    column_->addChild(*amount_);
    balance_ = make<BalanceComponent>();
    balance_->setCalloutEnabled(false);
    balance_->setY(30);
    column_->addChild(*balance_);

    // The box slides as one piece, which keeps the arrow at its place on the monster card's lower
    // left corner.
    monsterBox_ = make<LayoutGroup>(AnchorLayout{});
    monsterBox_->setSize(MonsterCardComponent::WIDTH, MonsterCardComponent::HEIGHT);
    monsterCard_ = monsterBox_->add<MonsterCardComponent>(fill());
    arrowHolder_ = monsterBox_->add<LayoutGroup>(LayoutData{.bottom = -5, .left = -10}, NoLayout{});
    arrowHolder_->setSize(32, 41);
    arrow_ = arrowHolder_->add<AtlasImageLoader>("hud/frg/mf_arrow_blue_ani");
    arrow_->setPosition(2, 9);
    arrow_->setScale(ARROW_SCALE);
    // The arrow stays hidden until a training count ends with a full monster.
    arrow_->setVisible(false);
    column_->addChild(*monsterBox_);
    update();
    animate();
}

void ChestRewardComponent::dispose() {
    // The tweens must end first, since their callbacks read the data cleared below.
    stopAnimations();
    reward_ = nullptr;
    user_ = nullptr;
    monsters_ = nullptr;
    levels_ = nullptr;
    shownBalance_ = nullptr;
    LayoutGroupLocaled::dispose();
}

// Also runs when initialize() has not, so each part is checked for null. The runners are made
// together with the component and need no check. Killing a runner's tween also keeps its
// completion callback from starting the arrow for a reward that has been replaced.
void ChestRewardComponent::stopAnimations() {
    tween::killTweensOf(*amountRunner_);
    tween::killTweensOf(*balanceRunner_);
    for (DisplayObject* part : std::initializer_list<DisplayObject*>{title_.get(), icon_.get(), amount_.get(),
                                                                     balance_.get(), monsterBox_.get(), arrow_.get()}) {
        if (part) tween::killTweensOf(*part);
    }
}

// Before initialize() there is no face, so the reward is only stored and update() hands it over
// later.
void ChestRewardComponent::setReward(kernel::RewardVO* reward) {
    reward_ = reward;
    if (face_) face_->setReward(reward);
    update();
}

void ChestRewardComponent::setUser(kernel::UserVO* user) {
    user_ = user;
    // A null user clears the person on the face, while update() then returns early and leaves the
    // details as they were.
    if (face_) face_->setPerson(user ? &user->person() : nullptr);
    update();
}

void ChestRewardComponent::setMonsters(const kernel::MonsterMap* monsters) {
    monsters_ = monsters;
    if (face_) face_->setMonsters(monsters);
    update();
}

// Nothing is redrawn here. The levels are read when a training count starts and on each of its
// steps, so they should be set before animate().
void ChestRewardComponent::setLevels(kernel::MonsterLevelingVO* levels) {
    levels_ = levels;
}

void ChestRewardComponent::setIsEnabled(bool enabled) {
    LayoutGroupLocaled::setIsEnabled(enabled);
    if (face_) face_->setIsEnabled(enabled);
}

// The reward's subType is the key into the monster map. Gives null while data is absent or when
// the map has no such monster.
kernel::MonsterVO* ChestRewardComponent::monster() const {
    if (!reward_ || !monsters_) return nullptr;
    const Ref<kernel::MonsterVO>* found = monsters_->find(reward_->subType());
    return found ? found->get() : nullptr;
}

// Zero means the points are unknown, so callers test for a positive value before dividing by it.
int ChestRewardComponent::pointsNeeded() const {
    const kernel::MonsterVO* shown = monster();
    return levels_ && shown ? levels_->maxTrainingPoints(*shown) : 0;
}

void ChestRewardComponent::update() {
    if (!face_) return;
    // These comparisons bring the face up to date with data that was set before it existed, and
    // skip the setter calls when nothing changed.
    if (face_->reward() != reward_) face_->setReward(reward_);
    if (user_ && face_->person() != &user_->person()) face_->setPerson(&user_->person());
    if (face_->monsters() != monsters_) face_->setMonsters(monsters_);
    // With part of the data absent, the details keep their last state.
    if (!reward_ || !user_ || !monsters_) return;
    stopAnimations();
    const RewardVO& reward = *reward_;
    // Everything is made transparent, so that a new reward's texts don't appear in the old resting
    // places before animate() moves the parts.
    for (DisplayObject* part : std::initializer_list<DisplayObject*>{title_.get(), icon_.get(), amount_.get(),
                                                                     balance_.get(), monsterBox_.get()}) {
        part->setAlpha(0);
    }
    titleLabel_->setText(titleOf(reward));
    icon_->setTextureName(iconOf(reward));
    const bool currency = reward.type() == RewardVO::CURRENCY;
    // The label starts at the amount held before the reward, which stays readable until the count
    // begins. A currency leaves it blank because balance_ shows the number.
    amount_->setText(currency ? std::string() : std::to_string(reward.amount()));
    if (currency) {
        // The count runs on a balance object of the card's own, so counting never changes the
        // user's real balance.
        shownBalance_ = make<kernel::UserBalanceVO>(reward.subType() == "premium" ? kernel::CurrencyE::PREMIUM
                                                                                  : kernel::CurrencyE::FREE);
        shownBalance_->setAmount(balanceOf(reward.amount()));
        balance_->setBalance(shownBalance_);
    } else {
        shownBalance_ = nullptr;
        balance_->setBalance(nullptr);
    }
    balance_->setVisible(currency);
    // Only a training book shows the monster card; other types clear it, so no earlier monster
    // stays behind.
    monsterCard_->setMonster(reward.type() == RewardVO::TRAINING_BOOK ? monster() : nullptr);
    arrow_->setVisible(false);
}

// Turns the runner's position into an entry of counts_. The bounds check skips an index past the
// end of the list.
void ChestRewardComponent::showCount(Label& label, double index) {
    const auto at = static_cast<std::size_t>(numbers::toUint32(index));
    if (at < counts_.size()) label.setText(std::to_string(counts_[at]));
}

// The title is put back to full scale and validated before measuring, or a scale from an earlier
// run would distort the width. With a reach of 140 the room is 140 - 70 - 10 = 60, so a title 80
// wide gets 60 / 80 = 0.75. Without a reach, or with no room left, the scale stays 1.
double ChestRewardComponent::titleScale() const {
    if (!(textReach_ > 0)) return 1;
    title_->setScale(1);
    title_->validate();
    const double room = textReach_ - CARD_WIDTH - END_X;
    const double width = title_->width();
    return width > room && room > 0 ? room / width : 1;
}

void ChestRewardComponent::animate() {
    if (!column_ || !reward_ || !user_ || !monsters_) return;
    // A replay must drop the earlier tweens first, or old and new ones would pull the same parts
    // at once.
    stopAnimations();
    const RewardVO& reward = *reward_;
    const std::string& type = reward.type();
    const bool counted = type == RewardVO::FUNCTIONAL_ITEM || type == RewardVO::MONSTER;

    // Each part returns to its start whatever the type, and only those that suit the reward slide
    // in. The others stay transparent.
    title_->setPosition(START_X, 0);
    title_->setAlpha(0);
    title_->setScale(titleScale());
    if (type != RewardVO::TRAINING_BOOK) slideIn(*title_, END_X, 0);

    icon_->setX(START_X);
    icon_->setAlpha(0);
    amount_->setX(AMOUNT_START_X);
    amount_->setAlpha(0);
    // The list always has at least one entry, so size() - 1 below cannot wrap around. From 95 to
    // 120 it holds 105, 115, 116 and so on to 120: seven entries, so the runner goes from 0 to 6.
    counts_ = countList(reward.amount(), reward.upperAmount());
    if (counted) {
        slideIn(*icon_, END_X, SECOND_STEP);
        slideIn(*amount_, AMOUNT_END_X, THIRD_STEP);
        // The runner keeps its last value between runs, so it must be reset for the count to start
        // at the first entry.
        amountRunner_->value = 0;
        tween::to(
            *amountRunner_, COUNT_SECONDS, {tween::field<&CountRunner::value>(double(counts_.size() - 1))},
            {.delay = COUNT_DELAY, .onUpdate = bind(this, [this] { showCount(*amount_, amountRunner_->value); })});
    }

    balance_->setX(START_X);
    balance_->setAlpha(0);
    if (type == RewardVO::CURRENCY) {
        slideIn(*balance_, END_X, SECOND_STEP);
        balanceRunner_->value = 0;
        tween::to(*balanceRunner_, COUNT_SECONDS, {tween::field<&CountRunner::value>(double(counts_.size() - 1))},
                  {.delay = COUNT_DELAY, .onUpdate = bind(this, [this] {
                                             const auto at =
                                                 static_cast<std::size_t>(numbers::toUint32(balanceRunner_->value));
                                             // The balance may have been replaced by null when the
                                             // reward changed, hence the check.
                                             if (shownBalance_ && at < counts_.size())
                                                 shownBalance_->setAmount(balanceOf(counts_[at]));
                                         })});
    }

    monsterBox_->setX(START_X);
    monsterBox_->setAlpha(0);
    if (type != RewardVO::TRAINING_BOOK) return;
    slideIn(*monsterBox_, END_X, 0);
    const int needed = pointsNeeded();
    // Forces the old progress onto the card at once, because the count waits a second and the card
    // would otherwise start from the monster's own progress.
    if (needed > 0) monsterCard_->setForcedTrainingProgress(static_cast<double>(reward.amount()) / needed);
    // Here the runner carries the points themselves instead of an index. With 20 points before, 50
    // after and 50 needed, the bar goes from 0.4 to 1.
    amountRunner_->value = static_cast<double>(reward.amount());
    tween::to(*amountRunner_, COUNT_SECONDS,
              {tween::field<&CountRunner::value>(static_cast<double>(reward.upperAmount()))},
              {.delay = COUNT_DELAY,
               .ease = tween::easeOut(tween::Curve::Quad),
               .onUpdate = bind(this, &ChestRewardComponent::trainingCounted),
               .onComplete = bind(this, &ChestRewardComponent::trainingDone)});
}

void ChestRewardComponent::trainingCounted() {
    const int needed = pointsNeeded();
    // Rounding makes the bar move in whole points.
    if (needed > 0) monsterCard_->setForcedTrainingProgress(numbers::round(amountRunner_->value) / needed);
}

void ChestRewardComponent::trainingDone() {
    // Draws the end value once more before deciding on the arrow.
    trainingCounted();
    const kernel::MonsterVO* shown = monster();
    // The test reads the monster's own progress, not the value forced onto the card.
    if (shown && shown->trainingProgress() >= 1) arrowIn();
}

void ChestRewardComponent::arrowIn() {
    arrow_->setAlpha(0);
    arrow_->setVisible(true);
    tween::to(*arrow_, FADE_SECONDS, {tween::alpha(1)});
    // A copy swells out of the arrow once, to draw the eye to the upgrade.
    auto copy = arrowHolder_->add<AtlasImageLoader>(arrow_->textureName());
    // The copy starts exactly over the arrow, so it seems to grow out of it.
    copy->setPosition(arrow_->x(), arrow_->y());
    copy->setScale(arrow_->scale());
    tween::to(*copy, SLIDE_SECONDS, {tween::scale(ARROW_GROWN), tween::x(-17), tween::y(-15), tween::alpha(0)},
              {.onComplete = bind(this, [this, held = Weak<AtlasImageLoader>(copy.get())] {
                   // The callback holds the copy weakly, so it must check that the copy still
                   // exists and has a parent before removing it.
                   if (auto* ended = held.get(); ended && arrow_ && arrow_->stage() && ended->parent())
                       ended->parent()->removeChild(*ended, /*andDispose=*/true);
               })});
}

std::vector<std::int64_t> ChestRewardComponent::countList(std::int64_t begin, std::int64_t finish) {
    if (begin >= finish) return {finish};
    std::vector<std::int64_t> list;
    std::int64_t value = begin;
    // Starts at the highest power of ten in the finish and divides by ten each round. From 0 to 25
    // this gives 10, 20, then 21 to 25. The last round has step 1, so the list always ends exactly
    // at the finish.
    for (std::int64_t step = numbers::toInt64(std::pow(10, digitsOf(finish) - 1)); step >= 1; step /= 10) {
        while (value + step <= finish) {
            value += step;
            list.push_back(value);
        }
    }
    return list;
}

// This and the getters below read parts that initialize() makes, so they may only be called after
// it.
const std::string& ChestRewardComponent::title() const {
    return titleLabel_->text();
}
const std::string& ChestRewardComponent::amount() const {
    return amount_->text();
}
std::string ChestRewardComponent::balanceText() const {
    return balance_->visible() ? balance_->shownText() : std::string();
}
const std::string& ChestRewardComponent::gain() const {
    return face_->extra();
}
const std::string& ChestRewardComponent::picture() const {
    return face_->picture();
}
bool ChestRewardComponent::arrowShown() const {
    return arrow_->visible();
}

}  // namespace gui
