#pragma once

#include "gui/components/core/LayoutGroupLocaled.h"
#include "gui/components/core/viewRoles.h"
#include "kernel/enums/MonsterEnums.h"
#include "kernel/utils/DeviceBack.h"
#include "platform/controls/Panel.h"

namespace gui {

class PrimaryDecorator;
class TutorialButton;

/// Base of every dialog: a modal panel with a title, an element icon and a close button above its content, and one
/// action button below. It sends no messages; its mediator listens to `onAction` and `onClose`.
///
/// Style names: none (three quarters of the stage), "top" and "small"; see `PopupNoFooter` for the others.
class Popup : public Localised<Panel>, public kernel::IDeviceBackReceiver {
public:
    static constexpr double CLOSING_SECONDS = 0.25;

    /// With `addImmediately` the popup opens as soon as it is made, that is after the subclass's constructor has run.
    explicit Popup(const std::string& title = {}, bool addImmediately = true, bool showClose = true);
    void dispose() override;

    using Panel::add;
    /// Opens the popup, once the atlases that it lists are loaded.
    void add();
    /// Shrinks the popup away, and then disposes it if `burn` is set.
    void remove(bool burn = true);
    void goBack() override { onCloseTriggered(); }

    /// The action button is hidden while its label is empty.
    const std::string& actionLabel() const { return actionLabel_; }
    virtual void setActionLabel(const std::string& label);
    DisplayObject* actionIcon() const { return actionIcon_; }
    virtual void setActionIcon(DisplayObject* icon);
    bool actionEnabled() const { return actionEnabled_; }
    virtual void setActionEnabled(bool enabled);
    /// Null for a popup without a footer, or before the popup is built.
    Button* actionButton() const { return actionButton_; }

    std::optional<kernel::ElementE> element() const { return element_; }
    void setElement(std::optional<kernel::ElementE> element);
    /// The texture at the left of the header while the popup has no element; none when empty.
    void setHeaderIconName(std::string name);
    /// Colours the frame and the header; they are blue without one.
    std::optional<kernel::RarityE> rarity() const { return rarity_; }
    void setRarity(std::optional<kernel::RarityE> rarity);

    bool showClose() const { return showClose_; }
    virtual bool closableByOverlay() const { return closableByOverlay_; }

    /// The popup has begun to close by its close button, the back key or a tap beside it, or a subclass refuses.
    Signal<> onClose;
    /// The action button was tapped. The popup stays open.
    Signal<> onAction;
    Signal<> onDisposed;

protected:
    void constructed() override;
    /// After the base has run, the popup has the size of its style.
    void initialize() override;
    void createHeader() override;
    void createFooter() override;
    /// The opening animation is over.
    virtual void onInitialTweenComplete();
    virtual void onCloseTriggered();

    bool closableByOverlay_ = true;

private:
    void open();
    void scaledOut(bool burn);
    std::string colourWord() const;
    void showLook();
    void showAction();
    void leaveBackKey();

    bool addImmediately_;
    bool showClose_;
    /// Removed and shrinking away, until it is added again.
    bool closing_ = false;
    bool actionEnabled_ = true;
    std::string actionLabel_;
    Ref<DisplayObject> actionIcon_;
    std::optional<kernel::ElementE> element_;
    std::string headerIconName_;
    std::optional<kernel::RarityE> rarity_;
    Ref<AtlasImageLoader> contentFrame_;
    Ref<AtlasImageLoader> headerBackground_;
    Ref<AtlasImageLoader> headerIcon_;
    Ref<TutorialButton> closeButton_;
    Ref<Button> actionButton_;
    Ref<PrimaryDecorator> actionDecorator_;
};

/// A popup without an action button. Its styles are "noFooter", "noFooterScrollVertically" and "small_noFooter".
class PopupNoFooter : public Popup {
public:
    explicit PopupNoFooter(const std::string& title = {}, bool addImmediately = true, bool showClose = true,
                           const std::string& popupStyle = "noFooter");

    void setActionLabel(const std::string&) override {}
    void setActionIcon(DisplayObject*) override {}
    void setActionEnabled(bool) override {}

protected:
    void createFooter() override {}
};

/// A popup that shows the current user.
class PopupWithUser : public Popup, public IWithUser {
public:
    using Popup::Popup;
    void dispose() override;

    kernel::UserVO* user() const override { return user_; }
    void setUser(kernel::UserVO* user) override;

protected:
    /// Runs whenever the user is set, and without a user when the popup is disposed.
    virtual void userUpdate() {}

private:
    Ref<kernel::UserVO> user_;
};

}  // namespace gui
