#pragma once

// Bases of the commands that show a view once its atlases are loaded. The interest that they take in the atlases
// passes to the view's mediator, which gives it back.

#include "assets/Asset.h"
#include "gui/GUINotifications.h"
#include "gui/components/core/viewRoles.h"
#include "kernel/phases/PhaseCommands.h"

namespace gui {

template <class Base>
class LoadingAtlases : public Base {
protected:
    /// Calls back within the call when there is nothing to wait for.
    static void loadInterests(const IAtlasInterested& component, const Callback<>& onComplete) {
        const auto atlases = component.listAtlasInterest();
        if (atlases.empty()) return onComplete();
        assets::Asset::atlasInterest(onComplete, atlases);
    }

    /// Loads the view's atlases and then mediates it: for a popup that its mediator opens.
    template <class Mediator>
    void loadAndMediate(typename Mediator::View& view) {
        loadInterests(view, bind(this, [this, held = Ref(view)] { this->template mediate<Mediator>(*held); }));
    }
};

template <class Base>
class ShowingAtlasScreen : public LoadingAtlases<Base> {
protected:
    /// Loads the screen's atlases, puts it on the stack under `name`, mediates it, and sends the note.
    template <class Mediator>
    void add(std::string name, typename Mediator::View& screen, std::optional<kernel::NoteVO> note = {}) {
        this->loadInterests(screen, bind(this, [this, name, held = Ref(screen), note] {
                                this->send(GUINotifications::ADD_SCREEN, {name, held});
                                this->template mediate<Mediator>(*held);
                                if (note) note->send(*this);
                            }));
    }
};

template <class Payload = void>
using LoadAtlasCommand = LoadingAtlases<mvc::Command<Payload>>;
template <class Payload = void>
using ShowAtlasScreenCommand = ShowingAtlasScreen<mvc::Command<Payload>>;
template <class... Payload>
using ShowAtlasScreenPhaseCommand = ShowingAtlasScreen<kernel::PhaseCommand<Payload...>>;

}  // namespace gui
