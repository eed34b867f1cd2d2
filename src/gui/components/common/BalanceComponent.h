#pragma once

#include "gui/components/core/LayoutGroupLocaled.h"
#include "gui/components/rewards/IRewardAnimationParticipant.h"

namespace gui {

class LayoutGroupCallout;
class SecondaryDecorator;

/// One balance of the player with its currency's icon and a plus that leads to the shop. While a reward flies to it,
/// it counts from the amount that it showed.
class BalanceComponent : public LayoutGroupLocaled, public IRewardAnimationParticipant {
public:
    static constexpr double WIDTH = 85;
    static constexpr double HEIGHT = 20;

    BalanceComponent();
    void dispose() override;

    kernel::UserBalanceVO* balance() const { return balance_; }
    void setBalance(kernel::UserBalanceVO* balance);
    bool calloutEnabled() const { return calloutEnabled_; }
    void setCalloutEnabled(bool enabled);
    /// What the label reads.
    std::string shownText() const;
    /// What its callout says of the balance.
    std::string callout() const;

    void initRewardAnimation(kernel::AnimatedRewardE kind) override;
    void startRewardAnimation(int delta) override;
    void completeRewardAnimation(bool force) override;

    /// The button that leads to the shop; null before initialisation.
    Button* plus() const { return plus_.get(); }
    /// The plus was tapped.
    Signal<kernel::CurrencyE> onPlus;

protected:
    void initialize() override;
    void localesChanged() override { updateValue(); }

private:
    void updateValue();
    void updateLook();
    double counted() const { return counted_; }
    void showCounted(double amount);

    Ref<kernel::UserBalanceVO> balance_;
    bool calloutEnabled_ = true;
    bool updatesEnabled_ = true;
    int lastShown_ = 0;
    double counted_ = 0;
    Ref<LayoutGroupCallout> group_;
    Ref<AtlasImageLoader> background_;
    Ref<Label> label_;
    Ref<AtlasImageLoader> icon_;
    Ref<Button> plus_;
};

}  // namespace gui
