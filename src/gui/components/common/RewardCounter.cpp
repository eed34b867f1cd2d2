/*
 * Counts a number up with a linear tween and writes it into a text pattern on a label. The tween
 * changes the amount step by step, and draw copies it to the label unless updates are frozen.
 */
#include "gui/components/common/RewardCounter.h"

#include "platform/tween/Tween.h"

namespace gui {

namespace {

constexpr double COUNT_SECONDS = 1;

}  // namespace

RewardCounter::RewardCounter(std::string labelStyle, bool updateAfterRewarding)
    : labelStyle_(std::move(labelStyle)), updateAfterRewarding_(updateAfterRewarding) {}

void RewardCounter::dispose() {
    // The tween writes to this object, so it must stop before the object is torn down.
    tween::killTweensOf(*this);
    LayoutGroup::dispose();
}

void RewardCounter::setAmount(int amount) {
    setAndInvalidate(amount_, amount, Invalid::Data);
}

void RewardCounter::initialize() {
    LayoutGroup::initialize();
    label_ = add<Label>(labelStyle_);
}

void RewardCounter::startRewardAnimation(int delta) {
    // The goal is fixed at the start: 100 with a delta of 50 runs to 150 and passes 125 after half
    // a second.
    tween::to(*this, COUNT_SECONDS,
              {tween::property<&RewardCounter::counted, &RewardCounter::setCounted>(amount_ + delta)},
              {.ease = tween::LINEAR});
}

void RewardCounter::completeRewardAnimation(bool) {
    updatesEnabled_ = true;
    // The label ends on the counted amount even when the last step fell into the freeze.
    if (updateAfterRewarding_) invalidate(Invalid::Data);
}

void RewardCounter::draw() {
    // While frozen, the amount may change but the label keeps its old text. Otherwise "{0}/{0}"
    // with 5 gives "5/5".
    if (isInvalid(Invalid::Data) && updatesEnabled_ && label_ && !text_.empty()) {
        label_->setText(text::replaceAll(text_, "{0}", std::to_string(amount_)));
    }
    LayoutGroup::draw();
}

}  // namespace gui
