#pragma once

// The mediators that put views on the display layers and take them off again. A request to remove a view that is not
// on the layer is ignored.

#include "gui/components/core/DisplayLayers.h"
#include "platform/mvc/Mediator.h"

namespace gui {

class LayerMediator : public mvc::Mediator<Layer> {
protected:
    using ViewMessage = Message<display::DisplayObject*>;
    using ViewHandler = Callback<display::DisplayObject&>;

    void handleAdding(ViewMessage message, const ViewHandler& add);
    /// Also lifts the view's block on the back key.
    void handleRemoving(ViewMessage message, bool dispose = true);
    /// After an automatic logout the views stay where they are.
    void stopOnKill();
    virtual void viewRemoved() {}

    /// The class name of the bottom view, or empty.
    std::string bottomViewName() const;
};

class InteractionMediator final : public LayerMediator {
protected:
    void onRegister() override;
};

class TutorialScreenMediator final : public LayerMediator {
protected:
    void onRegister() override;
    void viewRemoved() override;

private:
    void addView(display::DisplayObject& screen);
};

/// Registered last of all, so it is the one to report that the module is prepared.
class LoaderMediator final : public LayerMediator {
protected:
    void onRegister() override;
    void viewRemoved() override;

private:
    void addView(display::DisplayObject& screen);
};

class ErrorMediator final : public LayerMediator {
protected:
    void onRegister() override;
    void viewRemoved() override;

private:
    void addView(display::DisplayObject& screen);
};

}  // namespace gui
