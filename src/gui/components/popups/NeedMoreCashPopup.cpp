/*
 * Asks how to go on when a balance falls short of a price: by paying the missing free currency
 * with premium, or by a plain yes or no. Setting the user or the record, building the controls and
 * changing the language all lead to redraw(), which does as much as the data at hand allows, so
 * they may come in any order. redraw() also decides proceed_, which tells the two offers apart.
 */
#include "gui/components/popups/NeedMoreCashPopup.h"

#include "assets/Asset.h"
#include "assets/AtlasImage.h"
#include "gui/components/decorators/PrimaryDecorator.h"
#include "gui/components/text/MultiLineLabel.h"
#include "kernel/utils/BalanceUtils.h"
#include "kernel/utils/StringUtils.h"
#include "kernel/vo/common/BalanceVO.h"
#include "kernel/vo/user/UserBalanceVO.h"
#include "kernel/vo/user/UserVO.h"

namespace gui {

using kernel::CurrencyE;

namespace {

constexpr double GAP = 10;
/// A word as short as "yes" would fill its button to the rim: the answers are at least this wide.
constexpr double ANSWER_MIN_WIDTH = 60;
constexpr auto GOLD_ICON = "hud/icons/icon_gold";

// The currency's number ends the key: a value of 2 turns "needMoreCashTitle_" into
// "needMoreCashTitle_2".
std::string withCurrency(const std::string& key, CurrencyE currency) {
    return key + std::to_string(currency.value());
}

}  // namespace

NeedMoreCashPopup::NeedMoreCashPopup() : PopupNoFooter({}, true, false, "small_noFooter") {}

void NeedMoreCashPopup::dispose() {
    user_ = nullptr;
    vo_.reset();
    PopupNoFooter::dispose();
}

void NeedMoreCashPopup::setUser(kernel::UserVO* user) {
    user_ = user;
    redraw();
}

void NeedMoreCashPopup::setVo(kernel::NeedMoreCashVO vo) {
    vo_ = std::move(vo);
    redraw();
}

// A price of 500 with 380 held gives 120; with 600 held it gives 0, never a negative amount.
// Without a price or a user it is 0 as well.
int NeedMoreCashPopup::missing() const {
    if (!vo_ || !vo_->price || !user_) return 0;
    const int held = user_->getBalance(vo_->price->currency()).amount();
    return std::max(0, vo_->price->amount() - held);
}

void NeedMoreCashPopup::initialize() {
    PopupNoFooter::initialize();
    setLayout(VerticalLayout{.gap = GAP, .padding = Insets::all(GAP), .horizontalAlign = HAlign::Justify});
    question_ = make<MultiLineLabel>("small", HAlign::Center, VAlign::Middle);
    place(*question_, percent(AUTO, 100));

    auto row = add<LayoutGroup>(HorizontalLayout{.gap = GAP, .horizontalAlign = HAlign::Center});
    yes_ = make<Button>("green");
    yes_->setName("need-more-cash-yes");
    // Stays disabled until redraw() has a price and a user and has decided what a yes means.
    yes_->setIsEnabled(false);
    yes_->setMinWidth(ANSWER_MIN_WIDTH);
    yes_->on(TRIGGERED).add(bind(this, [this] { onAction.execute(); }));
    yesDecorator_ = make<PrimaryDecorator>(*yes_);
    row->place(*yesDecorator_, {});
    no_ = make<Button>("red", resourceManager().getString("ui", "buttonLabelNo"));
    no_->setMinWidth(ANSWER_MIN_WIDTH);
    // A no takes the same way as closing the popup.
    no_->on(TRIGGERED).add(bind(this, [this] { onCloseTriggered(); }));
    row->place(*make<PushDecorator>(*no_), {});
    redraw();
}

void NeedMoreCashPopup::localesChanged() {
    if (no_) no_->setLabel(localized("ui", "buttonLabelNo"));
    redraw();
}

void NeedMoreCashPopup::redraw() {
    if (!vo_ || !vo_->price) return;
    const kernel::BalanceVO& price = *vo_->price;
    setTitle(localizedCount("ui", withCurrency("needMoreCashTitle_", price.currency()),
                            static_cast<double>(price.amount()), {kernel::StringUtils::formatNumber(price.amount())}));
    // The title needs only the price and is already set; the question and the answers need the
    // controls and the user's balance.
    if (!question_ || !yes_ || !user_) return;

    const int short_ = missing();
    // The premium price covers the missing part and not the whole price. If 120 missing cost 3
    // premium, a user with 3 is offered the exchange, and one with 2 gets the plain question.
    const int premium = kernel::BalanceUtils::premiumPriceForFreeCurrency(short_);
    const bool free = price.currency() == CurrencyE::FREE;
    proceed_ = free && user_->getBalance(CurrencyE::PREMIUM).amount() >= premium;
    if (proceed_) {
        question_->setText(
            localizedCount("ui", "wantToProceedQuestion", short_, {kernel::StringUtils::formatNumber(short_)}));
        yes_->setDefaultIcon(assets::Asset::getImage(GOLD_ICON).get());
        yes_->setLabel(localized("ui", "buttonLabelProceedWithGold", {kernel::StringUtils::formatNumber(premium)}));
        yes_->setIsEnabled(true);
    } else {
        question_->setText(localizedCount("ui", withCurrency("wantMoreCashQuestion_", price.currency()), short_,
                                          {kernel::StringUtils::formatNumber(short_)}));
        // An earlier redraw may have left the gold icon on the button.
        yes_->setDefaultIcon(nullptr);
        // For the PVP currency the yes button is blank and disabled, which leaves no as the only
        // answer.
        const bool buyable = price.currency() != CurrencyE::PVP;
        yes_->setLabel(buyable ? localized("ui", "buttonLabelYes") : std::string());
        yes_->setIsEnabled(buyable);
    }
    yesDecorator_->unlockWidth();
}

}  // namespace gui
