#pragma once

#include "gui/components/core/LayoutGroupLocaled.h"
#include "gui/components/tutorial/ITutorialComponent.h"

namespace gui {

/// A group that tutorials can point at, usually around one item of a list. Its clone is built from its `vo`.
class TutorialLayoutGroup : public TutorialControl<LayoutGroup> {
public:
    using CloneFactory = Ref<Control> (*)(Object* vo);

    /// The factory for a class that is constructed from a `VO*`.
    template <class Clone, class VO>
    static Ref<Control> cloneAs(Object* vo) {
        return make<Clone>(dynamic_cast<VO*>(vo));
    }

    /// Without a factory the clone is an empty group. `onInteraction` is held weakly.
    explicit TutorialLayoutGroup(CloneFactory cloneFactory = nullptr, const Callback<Object*>& onInteraction = nullptr,
                                 const std::string& highlightId = {}, Object* vo = nullptr,
                                 Object* interactionVO = nullptr);
    void dispose() override;

    Ref<Control> createTutorialClone() override;
    /// A group that is disabled, and so gets no clone, stays visible; so does one that a reward flies into.
    void enterTutorial() override;
    void leaveTutorial() override;
    /// Calls `onInteraction` with `interactionVO`, or else with `vo`.
    void tutorialInteraction() override { onInteraction_(interactionVO ? interactionVO : vo); }
    void setIsEnabled(bool enabled) override;

    bool rewarding() const { return rewarding_; }
    /// A change shows or hides the group as in a tutorial, even outside one.
    void setRewarding(bool rewarding);

    Ref<Object> vo;
    Ref<Object> interactionVO;
    /// Whether a clone stands in for the group now, so that its owner should hide the parts that the clone repeats.
    Signal<bool> onToggleTutorial;

private:
    void showUnlessCloned() {
        // Straight to the group, past the tutorial's deferral: in a tutorial this group shows unless its clone does.
        LayoutGroup::setVisible(rewarding_ || !isEnabled());  // NOLINT(bugprone-parent-virtual-call)
    }

    CloneFactory cloneFactory_;
    Callback<Object*> onInteraction_;
    bool rewarding_ = false;
};

using TutorialLayoutGroupLocaled = Localised<TutorialLayoutGroup>;

}  // namespace gui
