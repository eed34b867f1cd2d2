/*
 * Separates the counted amount from the text on the label, so that the amount can move on while
 * the label stands still during a reward animation.
 */
#pragma once

#include "gui/components/rewards/IRewardAnimationParticipant.h"
#include "gui/toolkit.h"

namespace gui {

/// A number inside a text such as "{0}/{0}", which counts on while a reward flies to it.
class RewardCounter : public LayoutGroup, public IRewardAnimationParticipant {
public:
    explicit RewardCounter(std::string labelStyle = {}, bool updateAfterRewarding = true);
    void dispose() override;

    int amount() const { return amount_; }
    void setAmount(int amount);
    const std::string& text() const { return text_; }
    void setText(const std::string& text) { setAndInvalidate(text_, text, Invalid::Data); }
    std::string shownText() const { return label_ ? label_->text() : std::string(); }

    // Starting the count does not lift this freeze; completeRewardAnimation does.
    void initRewardAnimation(kernel::AnimatedRewardE) override { updatesEnabled_ = false; }
    void startRewardAnimation(int delta) override;
    void completeRewardAnimation(bool force) override;

protected:
    void initialize() override;
    void draw() override;

private:
    double counted() const { return amount_; }
    // The tween works in doubles while the amount is whole, so each step is converted here and
    // goes through setAmount, which marks the label for redrawing.
    void setCounted(double amount) { setAmount(numbers::toInt32(amount)); }

    std::string labelStyle_;
    bool updateAfterRewarding_;
    bool updatesEnabled_ = true;
    int amount_ = 0;
    std::string text_;
    Ref<Label> label_;
};

}  // namespace gui
