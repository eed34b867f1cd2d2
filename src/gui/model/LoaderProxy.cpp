#include "gui/model/LoaderProxy.h"

#include "gui/GUINotifications.h"
#include "platform/runtime/Device.h"

namespace gui {

void LoaderProxy::requestLoader(const std::string& holder, bool hideAll, const std::optional<kernel::NoteVO>& note) {
    hold(holder, hideAll);
    if (!note) return;
    if (completed_) return note->send(*this);
    queuedNotes_.push_back(*note);
}

void LoaderProxy::hold(const std::string& holder, bool hideAll) {
    lists::removeFirst(queuedReleases_, holder);
    if (lists::contains(holders_, holder)) return;
    holders_.push_back(holder);
    if (!std::exchange(showing_, true)) {
        send(GUINotifications::SHOW_LOADER, hideAll);
    } else if (hideAll) {
        send(GUINotifications::LOADER_HIDES_ALL);
    }
}

void LoaderProxy::releaseLoader(const std::string& holder) {
    if (!lists::contains(holders_, holder)) return;
    if (completed_) {
        lists::removeFirst(holders_, holder);
        checkLoader();
    } else if (!lists::contains(queuedReleases_, holder)) {
        queuedReleases_.push_back(holder);
    }
}

void LoaderProxy::loaderComplete() {
    if (!showing_) return;
    completed_ = true;
    for (const auto& holder : std::exchange(queuedReleases_, {})) lists::removeFirst(holders_, holder);
    // The answers to these notes request and release the lock again, and may queue notes for the next loading screen.
    for (const auto& note : std::exchange(queuedNotes_, {})) note.send(*this);
    checkLoader();
}

void LoaderProxy::checkLoader() {
    if (!holders_.empty() || !completed_) return;
    completed_ = false;
    showing_ = false;
    send(GUINotifications::HIDE_LOADER);
}

void LoaderProxy::killLoader() {
    holders_.clear();
    // The logout stops the layers right after this, and they would not take away a loading screen that is still
    // coming up once it reports itself shown: it goes now.
    if (showing_) completed_ = true;
    checkLoader();
}

void LoaderProxy::loaderInfo() const {
    std::string info = "loader holders:";
    for (const auto& holder : holders_) info += "\n\t" + holder;
    runtime::trace(info);
}

}  // namespace gui
