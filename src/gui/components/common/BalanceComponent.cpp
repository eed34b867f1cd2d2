/*
 * Shows the amount of one currency with an icon, a bar and a plus button, and counts the number up
 * when a reward arrives. Changes of the bound balance normally go straight to the label and the
 * callout. A reward animation first blocks these updates, then tweens the label from the last
 * shown amount, and on completion lifts the block and shows the real amount. The three animation
 * steps therefore have to run in that order.
 */
#include "gui/components/common/BalanceComponent.h"

#include "assets/Asset.h"
#include "assets/AtlasImage.h"
#include "gui/components/core/LayoutGroupCallout.h"
#include "gui/components/decorators/PrimaryDecorator.h"
#include "kernel/utils/StringUtils.h"
#include "kernel/vo/user/UserBalanceVO.h"
#include "platform/tween/Tween.h"

namespace gui {

using kernel::CurrencyE;

namespace {

constexpr double COUNT_SECONDS = 1;
constexpr double PLUS_WIDTH = 17;

}  // namespace

BalanceComponent::BalanceComponent() : LayoutGroupLocaled(AnchorLayout{}) {
    setSize(WIDTH, HEIGHT);
}

void BalanceComponent::dispose() {
    // Leaves the balance's signal, so that later changes no longer reach this component.
    setBalance(nullptr);
    tween::killTweensOf(*this);
    onPlus.dispose();
    LayoutGroupLocaled::dispose();
}

// Unsubscribes from the old balance before the new one replaces it. Before initialization both
// updates return early, and initialize repeats them.
void BalanceComponent::setBalance(kernel::UserBalanceVO* balance) {
    if (balance_) balance_->onChange.remove(bind(this, &BalanceComponent::updateValue));
    balance_ = balance;
    if (balance_) balance_->onChange.add(bind(this, &BalanceComponent::updateValue));
    updateLook();
    updateValue();
}

void BalanceComponent::setCalloutEnabled(bool enabled) {
    calloutEnabled_ = enabled;
    if (group_) group_->setIsEnabled(enabled);
}

std::string BalanceComponent::callout() const {
    return group_ ? group_->callout() : std::string();
}

std::string BalanceComponent::shownText() const {
    return label_ ? label_->text() : std::string();
}

void BalanceComponent::initialize() {
    LayoutGroupLocaled::initialize();
    group_ = make<LayoutGroupCallout>(AnchorLayout{});
    group_->calloutDirections = CalloutPositions::Vertical;
    background_ = group_->add<AtlasImageLoader>({.top = 0, .right = 1, .bottom = 0, .left = 12}, "", SCALED);
    label_ = group_->add<Label>({.centerX = 0, .centerY = -1}, "small_bold");
    icon_ = group_->add<AtlasImageLoader>({.left = 0, .centerY = 0});

    plus_ = make<Button>();
    plus_->setDefaultIcon(assets::Asset::getImage("hud/icons/icon_plus").get());
    plus_->setWidth(PLUS_WIDTH);
    plus_->on(TRIGGERED).add(bind(this, [this] {
        // The currency is read at the moment of the press, so the button follows a balance that
        // was exchanged later.
        if (balance_) onPlus.execute(balance_->currency());
    }));
    const LayoutData plusPlace{.top = 0, .right = 0, .bottom = 1};
    // The decorators are chosen once, from the setting at this moment; setCalloutEnabled
    // afterwards only switches the group.
    if (calloutEnabled_) {
        place(*make<PushDecorator>(*group_), fill());
        place(*make<SecondaryDecorator>(*plus_), plusPlace);
    } else {
        place(*group_, fill());
        place(*plus_, plusPlace);
    }
    group_->setIsEnabled(calloutEnabled_);
    updateLook();
    updateValue();
}

void BalanceComponent::updateLook() {
    if (!balance_ || !icon_ || !background_ || !plus_) return;
    const CurrencyE currency = balance_->currency();
    const bool premium = currency == CurrencyE::PREMIUM;
    const bool known = premium || currency == CurrencyE::FREE;
    icon_->setTextureName(premium ? "hud/icons/icon_gold" : known ? "hud/icons/icon_quorbite" : "");
    background_->setTextureName(premium ? "hud/bars/progress_gold_bar" : "hud/bars/progress_quorbite_bar");
    // The plus button works only for the premium and the free currency.
    plus_->setIsEnabled(known);
    // The button has a decorator as parent only if callouts were enabled at initialization;
    // otherwise the cast gives null and the step is skipped.
    if (auto* decorator = dynamic_cast<ControlDecorator*>(plus_->parent())) decorator->rearrange();
}

void BalanceComponent::updateValue() {
    // Testing label_ is enough for group_ as well, because the group is created before it.
    if (!updatesEnabled_ || !balance_ || !label_) return;
    lastShown_ = balance_->amount();
    label_->setText(kernel::StringUtils::shortenMillion(lastShown_));
    group_->setCallout(resourceManager().getCountedString(
        "callouts", "currency_" + std::to_string(balance_->currency().value()), {static_cast<double>(lastShown_)},
        {kernel::StringUtils::formatNumber(lastShown_)}));
}

// From here on lastShown_ keeps the amount from before the reward, even if the balance already
// changes.
void BalanceComponent::initRewardAnimation(kernel::AnimatedRewardE) {
    updatesEnabled_ = false;
}

void BalanceComponent::startRewardAnimation(int delta) {
    if (!label_) return;
    counted_ = lastShown_;
    // With 100 shown and a delta of 50 the label runs from 100 to 150 within one second, slowing
    // towards the end. Only counted_ moves; lastShown_ stays at 100.
    tween::to(*this, COUNT_SECONDS,
              {tween::property<&BalanceComponent::counted, &BalanceComponent::showCounted>(lastShown_ + delta)},
              {.ease = tween::easeOut(tween::Curve::Quad)});
}

void BalanceComponent::showCounted(double amount) {
    counted_ = amount;
    // The tween passes fractions, which are rounded before they are shown.
    if (label_) label_->setText(kernel::StringUtils::shortenMillion(numbers::round(amount)));
}

void BalanceComponent::completeRewardAnimation(bool) {
    // The block has to be lifted before updateValue, which would otherwise return at once. Killing
    // the tween in between keeps an unfinished count from overwriting the final amount.
    updatesEnabled_ = true;
    tween::killTweensOf(*this);
    updateValue();
}

}  // namespace gui
