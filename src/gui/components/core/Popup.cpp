/*
 * Runs a dialog from opening to disposal. Construction leads through `constructed()` to `add()`,
 * which hands the popup to the pop-up manager and claims the back key; once the panel is built,
 * `open()` grows it from nothing. Closing runs the other way: `remove()` shrinks the panel, and
 * `scaledOut()` takes it off the manager and may dispose it. Label, icon, colours and enabled
 * state are kept in fields, so they can be set before the controls exist and are applied again
 * when header, footer and frame are made.
 */
#include "gui/components/core/Popup.h"

#include "assets/Asset.h"
#include "assets/AtlasImage.h"
#include "gui/components/decorators/PrimaryDecorator.h"
#include "gui/components/tutorial/TutorialButton.h"
#include "gui/components/tutorial/TutorialComponents.h"
#include "gui/utils/scrolling.h"
#include "kernel/vo/user/UserVO.h"
#include "platform/controls/Header.h"
#include "platform/controls/PopUpManager.h"
#include "platform/tween/Tween.h"

namespace gui {

using kernel::DeviceBack;

namespace {

constexpr double OPENING_SECONDS = 0.75;
constexpr double HEADER_ROW_HEIGHT = 23;
constexpr double ACTION_MIN_WIDTH = 100;
constexpr double ACTION_HEIGHT = 22;
constexpr auto CLOSE_BUTTON_ID = "POPUP_CLOSE_BUTTON";
// Completes the texture names in `showLook()`: without a rarity the frame is "hud/bkg/frame_blu"
// and the header "hud/bkg/popup_header_blu".
constexpr auto NO_RARITY_COLOUR = "blu";

}  // namespace

Popup::Popup(const std::string& title, bool addImmediately, bool showClose)
    : addImmediately_(addImmediately), showClose_(showClose) {
    setTitle(title);
    setScrollPolicy(ScrollPolicy::Off, ScrollPolicy::Off);
}

void Popup::constructed() {
    Localised<Panel>::constructed();
    // Hooked up before `add()`, so that the opening animation cannot be missed if the panel is
    // built during that call.
    onCreationComplete.add(bind(this, &Popup::open));
    if (addImmediately_) add();
}

void Popup::add() {
    // A popup that was removed without being burnt can be added again; with the flag still set,
    // `open()` would refuse to show it.
    closing_ = false;
    PopUpManager::instance().addPopUp(*this, true, false);
    if (showClose_) {
        DeviceBack::addPopup(*this);
    } else {
        DeviceBack::addBlocker(*this);
    }
}

// Leaves both roles without asking which one `add()` took, so it can be called from `remove()` and
// again from `dispose()`.
void Popup::leaveBackKey() {
    DeviceBack::removePopup(*this);
    DeviceBack::removeBlocker(*this);
}

void Popup::remove(bool burn) {
    leaveBackKey();
    if (!parent()) return;
    closing_ = true;
    // The opening tween may still be running on the same scale. It is stopped first, and the scale
    // put to 1, so that the popup shrinks from full size wherever the opening had got to.
    tween::killTweensOf(*this);
    setScale(1);
    tween::to(*this, CLOSING_SECONDS, {tween::scale(0)},
              {.ease = tween::easeIn(tween::Curve::Back), .onComplete = bind(this, [this, burn] { scaledOut(burn); })});
}

void Popup::scaledOut(bool burn) {
    PopUpManager::instance().removePopUp(*this);
    if (burn) dispose();
}

void Popup::setActionLabel(const std::string& label) {
    actionLabel_ = label;
    // The new label goes in before the width is unlocked, because unlocking measures the button
    // again and must see the new content.
    showAction();
    if (actionDecorator_) actionDecorator_->unlockWidth();
}

void Popup::setActionIcon(DisplayObject* icon) {
    actionIcon_ = icon;
    showAction();
    if (actionDecorator_) actionDecorator_->unlockWidth();
}

void Popup::setActionEnabled(bool enabled) {
    actionEnabled_ = enabled;
    if (actionDecorator_) {
        actionDecorator_->setIsEnabled(enabled);
        actionDecorator_->rearrange();
    }
}

void Popup::setElement(std::optional<kernel::ElementE> element) {
    element_ = element;
    showLook();
}

void Popup::setRarity(std::optional<kernel::RarityE> rarity) {
    rarity_ = rarity;
    showLook();
}

std::string Popup::colourWord() const {
    return rarity_ ? rarity_->color() : NO_RARITY_COLOUR;
}

void Popup::setHeaderIconName(std::string name) {
    headerIconName_ = std::move(name);
    showLook();
}

// Frame and header are built at different moments, so each part is checked for itself. A setter
// that comes too early changes nothing here; `initialize()` and `createHeader()` call this again
// once their parts exist. An element takes precedence over the header icon name.
void Popup::showLook() {
    if (contentFrame_) contentFrame_->setTextureName("hud/bkg/frame_" + colourWord());
    if (headerBackground_) headerBackground_->setTextureName("hud/bkg/popup_header_" + colourWord());
    if (headerIcon_) {
        headerIcon_->setTextureName(element_ ? "hud/icons/icon_element_" + kernel::ElementE::enumToConfig(*element_)
                                             : headerIconName_);
    }
}

void Popup::showAction() {
    if (!actionButton_) return;
    actionButton_->setLabel(actionLabel_);
    actionButton_->setDefaultIcon(actionIcon_);
    if (actionDecorator_) actionDecorator_->setVisible(!actionLabel_.empty());
}

void Popup::initialize() {
    Localised<Panel>::initialize();
    useGameScrolling(*this);
    // The layers are added from back to front: the outer frame, the coloured frame one to three
    // points inside it, then the overlay background. The coloured one starts without a texture and
    // gets it from `showLook()`.
    auto frame = make<LayoutGroup>(AnchorLayout{});
    frame->add<AtlasImageLoader>({.top = 5, .right = 0, .bottom = 0, .left = 0}, "hud/bkg/popup_frame", SCALED);
    contentFrame_ = frame->add<AtlasImageLoader>({.top = 6, .right = 3, .bottom = 6, .left = 3}, "", SCALED);
    frame->add<AtlasImageLoader>({.top = 8, .right = 5, .bottom = 8, .left = 5}, "hud/bkg/popup_overlay_background",
                                 SCALED);
    setBackgroundSkin(frame);
    showLook();
}

void Popup::createHeader() {
    Localised<Panel>::createHeader();
    Header& bar = *header();

    auto background = make<LayoutGroup>(AnchorLayout{});
    // The header's picture reaches beyond the bar on either side and below it.
    headerBackground_ =
        background->add<AtlasImageLoader>({.top = 0, .right = -32, .bottom = -12, .left = -32}, "", SCALED);
    bar.setBackgroundSkin(background);

    auto left = bar.leftItems().add<LayoutGroup>(AnchorLayout{});
    left->setHeight(HEADER_ROW_HEIGHT);
    headerIcon_ = left->add<AtlasImageLoader>({.left = 10, .centerY = -6});

    auto right = bar.rightItems().add<LayoutGroup>(AnchorLayout{});
    right->setHeight(HEADER_ROW_HEIGHT);
    if (showClose_) {
        closeButton_ = make<TutorialButton>(CLOSE_BUTTON_ID, "red");
        closeButton_->setDefaultIcon(assets::Asset::getImage("hud/icons/icon_x").get());
        closeButton_->setSize(18, 20);
        // Calls the virtual method that `goBack()` also uses, so an override in a subclass covers
        // both the button and the back key.
        closeButton_->on(TRIGGERED).add(bind(this, [this] { onCloseTriggered(); }));
        auto decorator = make<PushDecorator>(*closeButton_);
        decorator->sound = "close";
        right->place(*decorator, {.right = 2, .centerY = 0});
        // Paired with `removeComponent()` in `dispose()`, which must run while `closeButton_` is
        // still set.
        TutorialComponents::instance().addComponent(*closeButton_);
    }
    showLook();
}

void Popup::createFooter() {
    Localised<Panel>::createFooter();
    // The base class may leave the panel without a footer. The action button then stays null, and
    // the setters merely store their values.
    if (!footer()) return;
    actionButton_ = make<Button>("primary_green");
    actionButton_->setMinWidth(ACTION_MIN_WIDTH);
    actionButton_->setHeight(ACTION_HEIGHT);
    actionButton_->on(TRIGGERED).add(bind(this, [this] { onAction.execute(); }));
    actionDecorator_ = make<PrimaryDecorator>(*actionButton_);
    // Keeps the button from pulsing while the whole popup is still being scaled;
    // `onInitialTweenComplete()` switches it on.
    actionDecorator_->setActive(false);
    actionDecorator_->setIsEnabled(actionEnabled_);
    footer()->place(*actionDecorator_, {.top = 0, .centerX = 0});
    showAction();
}

void Popup::open() {
    // Closed before its first frame, as by a second quick tap, the popup goes on closing: opened now, it would stay on
    // the stage for good, without the back key.
    if (closing_) return;
    tween::killTweensOf(*this);
    setScale(0);
    setAlpha(1);
    tween::to(*this, OPENING_SECONDS, {tween::scale(1)},
              {.ease = tween::easeOut(tween::Curve::Elastic).with(1, 0.5),
               .onComplete = bind(this, &Popup::onInitialTweenComplete)});
}

void Popup::onInitialTweenComplete() {
    if (actionDecorator_) actionDecorator_->setActive(true);
    TutorialComponents::instance().addContainer(*this);
}

void Popup::onCloseTriggered() {
    // Closing starts before the listeners run, but disposal waits for the shrinking tween to end,
    // so a popup on the stage is still alive while `onClose` executes.
    remove(true);
    onClose.execute();
}

void Popup::dispose() {
    if (isDisposed()) return;
    // Also when all pop-ups go at once: a disposed popup must neither keep the back key nor receive it.
    leaveBackKey();
    // Listeners are told while the controls and the other signals still exist; everything below
    // takes them apart.
    onDisposed.execute();
    TutorialComponents::instance().removeContainer(*this);
    if (closeButton_) TutorialComponents::instance().removeComponent(*closeButton_);
    onCreationComplete.remove(bind(this, &Popup::open));
    tween::killTweensOf(*this);
    onClose.dispose();
    onAction.dispose();
    onDisposed.dispose();
    // With these cleared, a late call of a setter finds null and leaves the disposed controls
    // alone.
    closeButton_ = nullptr;
    actionButton_ = nullptr;
    actionDecorator_ = nullptr;
    headerBackground_ = nullptr;
    contentFrame_ = nullptr;
    headerIcon_ = nullptr;
    actionIcon_ = nullptr;
    actionLabel_.clear();
    Localised<Panel>::dispose();
}

PopupNoFooter::PopupNoFooter(const std::string& title, bool addImmediately, bool showClose,
                             const std::string& popupStyle)
    : Popup(title, addImmediately, showClose) {
    // The style is added in the constructor, ahead of `constructed()`, so it is in place before
    // the popup can be added and initialised.
    if (!popupStyle.empty()) addStyleName(popupStyle);
}

void PopupWithUser::setUser(kernel::UserVO* user) {
    user_ = user;
    userUpdate();
}

void PopupWithUser::dispose() {
    if (isDisposed()) return;
    // Done before the base class disposes the controls, so that `userUpdate()` in a subclass can
    // still let go of the user's data through them. Such overrides must accept a null user. The
    // check above keeps a second disposal from calling them again.
    setUser(nullptr);
    Popup::dispose();
}

}  // namespace gui
