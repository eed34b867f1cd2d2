#pragma once

#include "gui/components/tutorial/ITutorialComponent.h"

namespace gui {

/// Knows the live controls by their highlight ids, and hands one to the tutorial when a slide asks for its id: at
/// once, or as soon as it is registered. Of two controls with one id the first keeps it.
class TutorialComponents final : public virtual Object {
public:
    static TutorialComponents& instance();

    void requestHighlight(const std::string& id) { request(id, highlightRequests_, onHighlight); }
    void requestForceTouch(const std::string& id) { request(id, forceTouchRequests_, onForceClick); }

    /// The object and what lies inside it at this moment; controls that are added later need another call.
    void addContainer(DisplayObject& container);
    void removeContainer(DisplayObject& container);
    void addComponent(ITutorialComponent& component);
    void removeComponent(ITutorialComponent& component);

    /// For the rest of the run nothing registers and no request is served.
    void stopTutorials();

    Signal<ITutorialComponent&> onHighlight;
    Signal<ITutorialComponent&> onForceClick;
    /// With the id of a control that has left, with its screen as a rule, so that a slide pointing at it can tell.
    Signal<const std::string&> onRelease;

private:
    using Requests = std::vector<std::string>;

    ITutorialComponent* find(const std::string& id) const;
    void request(const std::string& id, Requests& pending, Signal<ITutorialComponent&>& answer);
    void serveRequests(const std::string& id);
    void followIdChange(const std::string& oldId, const std::string& newId, ITutorialComponent& component);
    void release(const std::string& id, const ITutorialComponent& component);

    std::map<std::string, Weak<ITutorialComponent>> components_;
    Requests highlightRequests_;
    Requests forceTouchRequests_;
    bool stopped_ = false;
};

}  // namespace gui
