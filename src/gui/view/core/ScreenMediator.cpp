#include "gui/view/core/ScreenMediator.h"

#include "gui/components/core/viewRoles.h"
#include "kernel/analysis/Dudiz.h"
#include "kernel/log/Logger.h"
#include "kernel/log/Screens.h"
#include "kernel/utils/RewardAnimator.h"

namespace gui {

void ScreenMediator::onRegister() {
    view().onTransitionComplete.add(bind(this, &ScreenMediator::handleTransitionComplete));
    addHandler(GUINotifications::ADD_SCREEN, bind(this, &ScreenMediator::addScreen));
    addHandler(GUINotifications::REMOVE_SCREEN,
               bind(this, [this](const std::string& id) { requestRemoval(id, true); }));
    addHandler(GUINotifications::REMOVE_SCREEN_DIRECTLY,
               bind(this, [this](const std::string& id) { requestRemoval(id, false); }));
    addHandler(GUINotifications::SCREEN_REACTIVATED, bind(this, &ScreenMediator::handleReactivated));
    addKernelHandler(KernelNotifications::REMOVE_ALL_SCREENS_BUT, bind(this, &ScreenMediator::removeAllBut));
    addKernelHandler(KernelNotifications::REQUEST_LOADER, bind(this, [this] { view().setTouchable(false); }));
    addHandler(GUINotifications::HIDE_LOADER, bind(this, [this] { view().setTouchable(true); }));
    addHandler(GUINotifications::SCREEN_HIDDEN, bind(this, [] { kernel::RewardAnimatorInstance::abort(); }));
    addHandler(GUINotifications::KILL_UI_HANDLING, bind(this, [this] { unmediate(view()); }));
}

void ScreenMediator::onRemove() {
    view().onTransitionComplete.remove(bind(this, &ScreenMediator::handleTransitionComplete));
}

void ScreenMediator::addScreen(const ScreenItem& item) {
    if (!item.screen) return;
    if (!popping_.empty()) return queuedAdditions_.push_back(item);
    if (item.name.empty()) throw std::invalid_argument("Give that screen a name!");

    view().setTransition(true);
    if (auto* covered = view().activeScreen()) {
        covered->setTouchable(false);
        send(GUINotifications::SCREEN_HIDDEN, view().activeScreenID());
    }
    forceRemove({item.name});
    view().addScreen(item.name, *item.screen);
    live_.set(item.name, true);
    if (item.name == ROOT_ID) {
        view().setRootScreenID(item.name);
    } else {
        view().pushScreen(item.name);
    }
}

void ScreenMediator::requestRemoval(const std::string& id, bool fades) {
    view().setTransition(fades);
    if (id != view().activeScreenID() && !isBeingPopped(id)) {
        dropQueued(id);
        return forceRemove({id});
    }
    // With nothing beneath, no screen has to come back first: the last one goes at once, or its disposed view would
    // stay on the stack for the rest of the run.
    if (!isBeingPopped(id) && view().nextScreenID().empty()) return forceRemove({id});
    send(GUINotifications::SCREEN_HIDDEN, id);
    if (isBeingPopped(id)) return;
    // Noted first, since the answer may come before the message returns.
    popping_.push_back(id);
    send(GUINotifications::SCREEN_REACTIVE, view().nextScreenID());
}

void ScreenMediator::handleReactivated(const std::string& id) {
    if (id != view().nextScreenID() || !awaitsReactivation()) return;
    live_.set(id, true);
    view().popScreen();
}

void ScreenMediator::removeAllBut(const std::string& spared) {
    const std::string active = view().activeScreenID();
    const auto stays = [&](const std::string& id) { return id == spared || id == view().rootScreenID(); };
    const bool popsAlready = awaitsReactivation();

    auto ids = live_.keys();
    std::erase_if(ids, [&](const std::string& id) { return stays(id) || id == active || isBeingPopped(id); });
    forceRemove(ids);

    if (popsAlready || active.empty()) return;
    if (!stays(active)) return requestRemoval(active, true);
    send(GUINotifications::SCREEN_REACTIVE, active);
    announceActiveScreen();
}

void ScreenMediator::handleTransitionComplete() {
    // The pop that is waiting for its answer will end in another transition.
    if (awaitsReactivation()) return;
    forceRemove(std::exchange(popping_, {}));
    for (const auto& id : live_.keys()) {
        if (!live_.get(id) || id == view().activeScreenID()) continue;
        live_.set(id, false);
        send(GUINotifications::SCREEN_INACTIVE, id);
    }
    announceActiveScreen();

    if (queuedAdditions_.empty() || !popping_.empty()) return;
    const ScreenItem next = queuedAdditions_.front();
    queuedAdditions_.pop_front();
    addScreen(next);
}

void ScreenMediator::forceRemove(const std::vector<std::string>& ids) {
    const std::string asked = view().nextScreenID();
    for (const auto& id : ids) {
        const auto screen = view().removeScreen(id);
        if (!screen) continue;
        if (auto* stacked = dynamic_cast<IStackedScreen*>(screen.get())) stacked->onPopped.execute();
        screen->dispose();
        live_.erase(id);
        send(GUINotifications::SCREEN_HIDDEN, id);
    }
    // A screen that is gone will never answer, so the one now beneath has to.
    if (awaitsReactivation() && view().nextScreenID() != asked) {
        send(GUINotifications::SCREEN_REACTIVE, view().nextScreenID());
    }
}

void ScreenMediator::dropQueued(const std::string& id) {
    // A screen made while another was going waits for its turn, yet takes the back key at once. Asked to go before that
    // turn, it never comes: its mediator has stopped listening, so shown later it would keep the player for good.
    std::vector<ScreenItem> dropped;
    std::erase_if(queuedAdditions_, [&](const ScreenItem& item) {
        if (item.name != id) return false;
        dropped.push_back(item);
        return true;
    });
    for (const ScreenItem& item : dropped) {
        if (auto* stacked = dynamic_cast<IStackedScreen*>(item.screen.get())) stacked->onPopped.execute();
        item.screen->dispose();
    }
}

void ScreenMediator::announceActiveScreen() {
    auto* screen = view().activeScreen();
    if (!screen) return;
    const std::string id = view().activeScreenID();
    screen->setTouchable(true);
    send(GUINotifications::SCREEN_SHOWN, id);
    kernel::Dudiz::hook().screen(id, kernel::Screens::getClass(id, screen));
    kernel::Screens::CURRENT = id;
    kernel::Logger::addScreen(id);
}

}  // namespace gui
