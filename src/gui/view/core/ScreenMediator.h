#pragma once

#include <deque>

#include "gui/GUINotifications.h"
#include "gui/components/core/DisplayLayers.h"
#include "platform/mvc/Mediator.h"

namespace gui {

/// Owns the stack of screens, and tells each screen by messages when it is hidden, shown, inactive or about to come
/// back. A pop begins only when the screen beneath has answered that it is ready; additions wait until it is over, and
/// one that is asked to go while it waits is dropped.
class ScreenMediator final : public mvc::Mediator<ScreenLayer> {
public:
    static constexpr auto ROOT_ID = "home";

protected:
    void onRegister() override;
    void onRemove() override;

private:
    void addScreen(const ScreenItem& item);
    void requestRemoval(const std::string& id, bool fades);
    void removeAllBut(const std::string& spared);
    void handleReactivated(const std::string& id);
    void handleTransitionComplete();

    void forceRemove(const std::vector<std::string>& ids);
    /// Disposes the screens of that id that wait to be added.
    void dropQueued(const std::string& id);
    void announceActiveScreen();
    bool isBeingPopped(const std::string& id) const { return lists::contains(popping_, id); }
    bool awaitsReactivation() const { return isBeingPopped(view().activeScreenID()); }

    /// For every screen on the stack, whether it still holds its atlases.
    OrderedMap<std::string, bool> live_;
    std::vector<std::string> popping_;
    std::deque<ScreenItem> queuedAdditions_;
};

}  // namespace gui
