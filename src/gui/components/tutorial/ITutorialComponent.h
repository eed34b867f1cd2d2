#pragma once

#include "gui/toolkit.h"

namespace gui {

/// A control that a tutorial slide can name, to highlight it or to make the player touch it.
class ITutorialComponent : public virtual Object {
public:
    virtual Control& control() = 0;

    /// The id that slides name; empty for none.
    const std::string& highlightId() const { return highlightId_; }
    void setHighlightId(const std::string& id);

    /// A new control that looks like this one, for the tutorial layer to show above its dimming.
    virtual Ref<Control> createTutorialClone() = 0;
    /// The clone is shown now, and the control makes way for it.
    virtual void enterTutorial() = 0;
    virtual void leaveTutorial() = 0;
    /// The player has touched the control's area on the tutorial layer: act as if the control had been used.
    virtual void tutorialInteraction() = 0;

    /// Executes `onAppearanceUpdate`, unless this call comes from one of its listeners.
    void announceAppearance();

    /// With the old id, the new one and the component.
    Signal<std::string, std::string, ITutorialComponent&> onHighlightIdChange;
    /// The control's look or bounds may have changed.
    Signal<> onAppearanceUpdate;

protected:
    void disposeTutorialComponent();

private:
    std::string highlightId_;
    bool announcing_ = false;
};

/// Turns a control into a tutorial component that hides while its clone is shown. What is left to add is the clone
/// and the interaction.
template <class Base>
class TutorialControl : public Base, public ITutorialComponent {
public:
    template <class... Arguments>
    explicit TutorialControl(const std::string& highlightId = {}, Arguments&&... arguments)
        : Base(std::forward<Arguments>(arguments)...) {
        setHighlightId(highlightId);
    }

    Control& control() override { return *this; }
    bool isInTutorial() const { return visibleAfterTutorial_.has_value(); }

    void enterTutorial() override {
        if (isInTutorial()) return;
        visibleAfterTutorial_ = Base::visible();
        Base::setVisible(false);
    }

    void leaveTutorial() override {
        if (isInTutorial()) Base::setVisible(*std::exchange(visibleAfterTutorial_, std::nullopt));
    }

    /// In a tutorial this takes effect only afterwards.
    void setVisible(bool visible) override {
        if (isInTutorial()) {
            visibleAfterTutorial_ = visible;
        } else {
            Base::setVisible(visible);
        }
    }

    void setIsEnabled(bool enabled) override {
        if (enabled == this->isEnabled()) return;
        Base::setIsEnabled(enabled);
        if (this->stage()) announceAppearance();
    }

    void validate() override {
        Base::validate();
        announceAppearance();
    }

    void dispose() override {
        disposeTutorialComponent();
        Base::dispose();
    }

protected:
    void addedToStage() override {
        Base::addedToStage();
        announceAppearance();
    }

private:
    std::optional<bool> visibleAfterTutorial_;
};

}  // namespace gui
