/*
 * Gives a stacked screen its common header and ties it to the back key, tutorials, sounds and
 * reward animations. The header is built later than the screen, so a user or a request for reward
 * targets that arrives early is remembered and applied at the end of `createHeader()`. Taps on the
 * back button and the balances' plus buttons are passed on as signals. `dispose()` gives back the
 * registrations made along the way.
 */
#include "gui/components/core/Screen.h"

#include "gui/components/common/BalanceComponent.h"
#include "gui/components/common/LevelXpComponent.h"
#include "gui/components/decorators/PrimaryDecorator.h"
#include "gui/components/rewards/RewardAnimator.h"
#include "gui/components/tutorial/TutorialButton.h"
#include "gui/components/tutorial/TutorialComponents.h"
#include "gui/utils/GuiSounds.h"
#include "gui/utils/scrolling.h"
#include "kernel/vo/user/UserVO.h"
#include "platform/controls/Header.h"

namespace gui {

using kernel::AnimatedRewardE;
using kernel::CurrencyE;
using kernel::DeviceBack;

namespace {

constexpr double BACK_GAP = 5;
constexpr double NO_BACK_SPACER_HEIGHT = 25;

Ref<LayoutGroup> spacer(double width, double height) {
    auto space = make<LayoutGroup>();
    space->setSize(width, height);
    return space;
}

}  // namespace

Screen::Screen() {
    setScrollPolicy(ScrollPolicy::Off, ScrollPolicy::Off);
    DeviceBack::addScreen(*this);
}

void Screen::initializeNow() {
    // Read before the base call, which changes the answer. This method may run more than once, but
    // the screen must join the tutorial containers a single time.
    const bool first = !isInitialized();
    Localised<PanelScreen>::initializeNow();
    if (first) TutorialComponents::instance().addContainer(*this);
}

void Screen::initialize() {
    Localised<PanelScreen>::initialize();
    // A subclass has to set `soundHook_` before this point; with the default, "screen_creation"
    // plays here and "screen_destruction" on disposal.
    GuiSounds::playUI(soundHook_ + "_creation");
    useGameScrolling(*this);
}

void Screen::dispose() {
    if (isDisposed()) return;
    DeviceBack::removeScreen(*this);
    // Needs the header's controls, so it runs before the base class disposes them.
    unregisterRewardAnimationParticipants();
    TutorialComponents::instance().removeContainer(*this);
    GuiSounds::playUI(soundHook_ + "_destruction");
    // The button is a `TutorialButton` only if the screen gave it a highlight id; a plain one was
    // never registered.
    if (auto* tutorialButton = dynamic_cast<TutorialButton*>(backButton_.get())) {
        TutorialComponents::instance().removeComponent(*tutorialButton);
    }
    backButton_ = nullptr;
    if (premium_) premium_->onPlus.removeAll();
    if (free_) free_->onPlus.removeAll();
    onBack.dispose();
    onBalance.dispose();
    onPopped.dispose();
    user_ = nullptr;
    Localised<PanelScreen>::dispose();
}

void Screen::setUser(kernel::UserVO* user) {
    user_ = user;
    updateUser();
}

void Screen::updateUser() {
    // `createHeader()` makes the three controls before it calls this, so a check of `xp_` stands
    // for both balances as well.
    if (!user_ || !xp_) return;
    xp_->setPerson(&user_->person());
    premium_->setBalance(&user_->getBalance(CurrencyE::PREMIUM));
    free_->setBalance(&user_->getBalance(CurrencyE::FREE));
}

void Screen::createHeader() {
    Localised<PanelScreen>::createHeader();
    LayoutGroup& left = header()->leftItems();
    xp_ = make<LevelXpComponent>();
    // Read just this once, so changing `withBack_` after the header is made has no effect.
    if (withBack_) {
        addBackButton(left);
        left.addChild(*spacer(BACK_GAP, 1));
    }
    left.addChild(*make<PushDecorator>(*xp_));
    if (!withBack_) left.addChild(*spacer(1, NO_BACK_SPACER_HEIGHT));
    premium_ = addBalance();
    free_ = addBalance();
    header()->rightItems().addChild(*premium_);
    header()->rightItems().addChild(*free_);
    // Catches up with a user who was set before the header existed, when `updateUser()` had
    // nothing to fill.
    updateUser();
    if (offersRewardTargets_) registerRewardTargets();
}

void Screen::addBackButton(LayoutGroup& items) {
    const std::string highlightId = backButtonHighlightId();
    if (highlightId.empty()) {
        backButton_ = make<Button>("back");
    } else {
        const auto button = make<TutorialButton>(highlightId, "back");
        TutorialComponents::instance().addComponent(*button);
        backButton_ = button;
    }
    backButton_->on(TRIGGERED).add(bind(this, [this] { onBack.execute(); }));
    auto decorator = make<PushDecorator>(*backButton_, PushDecorator::Horizontal::Left, PushDecorator::Vertical::Top);
    decorator->sound = "back";
    items.addChild(*decorator);
}

Ref<BalanceComponent> Screen::addBalance() {
    auto balance = make<BalanceComponent>();
    balance->onPlus.add(bind(this, [this](kernel::CurrencyE currency) { onBalance.execute(currency); }));
    return balance;
}

void Screen::backButtonBounce() {
    if (!backButton_) return;
    auto* old = dynamic_cast<PushDecorator*>(backButton_->parent());
    // `PrimaryDecorator` is itself a `PushDecorator`, so the cast above accepts it too. This check
    // makes a second call harmless instead of wrapping the button anew.
    if (!old || dynamic_cast<PrimaryDecorator*>(old)) return;
    auto* row = old->parent();
    if (!row) return;
    // The position is taken before the old decorator goes, so the new one lands in the same place
    // in the row. The button is held and taken out first, so that it survives its decorator; being
    // the same object, it keeps its `onBack` handler.
    const int index = row->childIndex(*old);
    const Ref<Button> button = backButton_;
    old->removeChild(*button);
    row->removeChild(*old, true);
    row->addChildAt(*make<PrimaryDecorator>(*button), index);
}

void Screen::registerRewardAnimationParticipants() {
    // Set even if there is no header yet; `createHeader()` looks at the flag and registers the
    // targets then.
    offersRewardTargets_ = true;
    registerRewardTargets();
}

void Screen::registerRewardTargets() {
    auto* animator = RewardAnimator::instance();
    if (!animator || !xp_) return;
    animator->registerTarget(*free_, AnimatedRewardE::FREE);
    animator->registerTarget(*premium_, AnimatedRewardE::PREMIUM);
    animator->registerTarget(*xp_, AnimatedRewardE::USER_PROGRESS);
}

void Screen::unregisterRewardAnimationParticipants() {
    // Cleared ahead of the early return, so that a header built afterwards does not offer its
    // targets.
    offersRewardTargets_ = false;
    auto* animator = RewardAnimator::instance();
    if (!animator || !xp_) return;
    animator->unregisterTarget(*free_);
    animator->unregisterTarget(*premium_);
    animator->unregisterTarget(*xp_);
}

}  // namespace gui
