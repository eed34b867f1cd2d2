/*
 * Puts views on the display layers and takes them off again in answer to messages that carry the
 * view. The shared base supplies the add and remove handlers, and each layer decides where a new
 * view goes and what to update after a removal. Child 0 is the bottom of a layer. The tutorial,
 * loader and error layers also block the device's back key for each view they add, and the shared
 * remove handler lifts that block.
 */
#include "gui/view/core/LayerMediators.h"

#include "gui/GUINotifications.h"
#include "kernel/log/Logger.h"
#include "kernel/log/Screens.h"
#include "kernel/utils/DeviceBack.h"

namespace gui {

using kernel::DeviceBack;
using kernel::Screens;

namespace {

constexpr auto LOADING_SCREEN = "LoadingScreen";

}  // namespace

void LayerMediator::handleAdding(ViewMessage message, const ViewHandler& add) {
    addHandler(message, bind(this, [add](display::DisplayObject* view) {
                   if (view) add(*view);
               }));
}

void LayerMediator::handleRemoving(ViewMessage message, bool dispose) {
    addHandler(message, bind(this, [this, dispose](display::DisplayObject* view) {
                   if (!view || view->parent() != &this->view()) return;
                   // Keeps the view alive past removeChild, since removeBlocker still needs it.
                   // viewRemoved comes last, so that it sees the layer without the view.
                   const Ref<display::DisplayObject> held = view;
                   this->view().removeChild(*view, dispose);
                   DeviceBack::removeBlocker(*view);
                   viewRemoved();
               }));
}

void LayerMediator::stopOnKill() {
    addHandler(GUINotifications::KILL_UI_HANDLING, bind(this, [this] { unmediate(view()); }));
}

std::string LayerMediator::bottomViewName() const {
    return view().numChildren() == 0 ? std::string() : view().childAt(0).className();
}

void InteractionMediator::onRegister() {
    handleAdding(GUINotifications::ADD_INTERACTION_SCREEN,
                 bind(this, [this](display::DisplayObject& screen) { view().addChild(screen); }));
    handleAdding(GUINotifications::ADD_INTERACTION_SCREEN_BACK,
                 bind(this, [this](display::DisplayObject& screen) { view().addChildAt(screen, 0); }));
    handleRemoving(GUINotifications::REMOVE_INTERACTION_SCREEN);
    stopOnKill();
}

void TutorialScreenMediator::onRegister() {
    handleAdding(GUINotifications::ADD_TUTORIAL_SCREEN, bind(this, &TutorialScreenMediator::addView));
    handleRemoving(GUINotifications::REMOVE_TUTORIAL_SCREEN);
}

// New views go to the bottom, which agrees with viewRemoved: there CURRENT_QUEST becomes the name
// of the bottom view, or empty when none is left.
void TutorialScreenMediator::addView(display::DisplayObject& screen) {
    Screens::CURRENT_QUEST = screen.className();
    kernel::Logger::addQuest(Screens::CURRENT_QUEST);
    DeviceBack::addBlocker(screen);
    view().addChildAt(screen, 0);
}

void TutorialScreenMediator::viewRemoved() {
    Screens::CURRENT_QUEST = bottomViewName();
}

void LoaderMediator::onRegister() {
    handleAdding(GUINotifications::ADD_LOADER_SCREEN, bind(this, &LoaderMediator::addView));
    handleRemoving(GUINotifications::REMOVE_LOADER_SCREEN);
    // Passes false for dispose, so the view leaves the layer but can be used again.
    handleRemoving(GUINotifications::REMOVE_LOADER_SCREEN_AND_KEEP_ALIVE, false);
    stopOnKill();
    // Sent after the handlers are in place, so that a loader screen added in response is not
    // missed.
    send(GUINotifications::MODULE_PREPARED);
}

void LoaderMediator::addView(display::DisplayObject& screen) {
    Screens::CURRENT_LOADER = screen.className();
    kernel::Logger::addLoader(Screens::CURRENT_LOADER);
    DeviceBack::addBlocker(screen);
    // The loading screen goes beneath any other loader, while the others go on top.
    if (screen.className() == LOADING_SCREEN) {
        view().addChildAt(screen, 0);
    } else {
        view().addChild(screen);
    }
}

void LoaderMediator::viewRemoved() {
    Screens::CURRENT_LOADER = bottomViewName();
}

void ErrorMediator::onRegister() {
    // The layer stays invisible while it is empty; addView shows it with the first error.
    view().setVisible(false);
    handleAdding(GUINotifications::ADD_ERROR_SCREEN, bind(this, &ErrorMediator::addView));
    handleRemoving(GUINotifications::REMOVE_ERROR_SCREEN);
    stopOnKill();
}

void ErrorMediator::addView(display::DisplayObject& screen) {
    DeviceBack::addBlocker(screen);
    view().addChild(screen);
    view().setVisible(true);
}

// With two errors open, removing one leaves one child and the layer stays visible; removing the
// last hides it.
void ErrorMediator::viewRemoved() {
    view().setVisible(view().numChildren() > 0);
}

}  // namespace gui
