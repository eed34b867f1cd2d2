/*
 * Keeps a registry that matches highlight ids to live components and answers tutorial requests for
 * them. A request for a known id is answered at once through a signal; another waits in a list
 * until addComponent() or followIdChange() registers that id. The registry listens to each added
 * component's id signal, so a change of id moves its entry. Disposing of a component empties its
 * id, which removes the entry in the same way.
 */
#include "gui/components/tutorial/TutorialComponents.h"

#include "kernel/log/Logger.h"

namespace gui {

namespace {

Ref<TutorialComponents> registry;
// Drops the registry on a reset, so that the next call of instance() starts with an empty one.
const core::OnReset forgetRegistry([] { registry = nullptr; });

void collectComponents(DisplayObject& object, std::vector<ITutorialComponent*>& found) {
    if (auto* component = dynamic_cast<ITutorialComponent*>(&object)) found.push_back(component);
    if (const auto* container = dynamic_cast<display::Container*>(&object)) {
        for (const auto& child : container->children()) collectComponents(*child, found);
    }
}

// The list is complete before the caller registers or removes the first component, so listeners
// that change the display tree do not disturb the walk.
std::vector<ITutorialComponent*> componentsIn(DisplayObject& object) {
    std::vector<ITutorialComponent*> found;
    collectComponents(object, found);
    return found;
}

}  // namespace

void ITutorialComponent::setHighlightId(const std::string& id) {
    if (id == highlightId_) return;
    // The new id is stored before the signal goes out, so a listener that asks the component for
    // its id gets the new one.
    const std::string oldId = std::exchange(highlightId_, id);
    onHighlightIdChange.execute(oldId, id, *this);
}

void ITutorialComponent::announceAppearance() {
    // A listener may validate the component, which announces again. The flag ends that call here
    // instead of letting it recurse.
    if (std::exchange(announcing_, true)) return;
    onAppearanceUpdate.execute();
    announcing_ = false;
}

void ITutorialComponent::disposeTutorialComponent() {
    // Giving the id up also takes the component out of the registry.
    setHighlightId({});
    // The signals go last, because the registry learns of the emptied id through the first of
    // them.
    onHighlightIdChange.dispose();
    onAppearanceUpdate.dispose();
}

TutorialComponents& TutorialComponents::instance() {
    if (!registry) registry = make<TutorialComponents>();
    return *registry;
}

void TutorialComponents::addContainer(DisplayObject& container) {
    if (stopped_) return;
    for (auto* component : componentsIn(container)) addComponent(*component);
}

void TutorialComponents::removeContainer(DisplayObject& container) {
    if (stopped_) return;
    for (auto* component : componentsIn(container)) removeComponent(*component);
}

void TutorialComponents::addComponent(ITutorialComponent& component) {
    const std::string id = component.highlightId();
    const ITutorialComponent* holder = find(id);
    // Adding the holder of an id again changes nothing, so its listener is not added twice.
    if (stopped_ || holder == &component) return;
    if (holder) {
        kernel::Logger::instance().log(kernel::LogLevelE::DEBUG, this,
                                       "Found duplicate tutorial components with id: " + id);
    } else if (!id.empty()) {
        components_[id] = component;
    }
    // A component with an empty or taken id is followed too, so it can still register when its id
    // changes.
    component.onHighlightIdChange.add(bind(this, &TutorialComponents::followIdChange));
    serveRequests(id);
}

void TutorialComponents::removeComponent(ITutorialComponent& component) {
    // The listener goes first; a removed component that changes its id later must not come back
    // into the registry.
    component.onHighlightIdChange.remove(bind(this, &TutorialComponents::followIdChange));
    release(component.highlightId(), component);
}

void TutorialComponents::stopTutorials() {
    stopped_ = true;
    components_.clear();
    highlightRequests_.clear();
    forceTouchRequests_.clear();
    onHighlight.dispose();
    onForceClick.dispose();
    onRelease.dispose();
}

ITutorialComponent* TutorialComponents::find(const std::string& id) const {
    const auto found = components_.find(id);
    return found == components_.end() ? nullptr : found->second.get();
}

void TutorialComponents::request(const std::string& id, Requests& pending, Signal<ITutorialComponent&>& answer) {
    if (stopped_) return;
    if (auto* component = find(id)) {
        answer.execute(*component);
    } else if (!lists::contains(pending, id)) {
        pending.push_back(id);
    }
}

void TutorialComponents::serveRequests(const std::string& id) {
    // The id leaves the list before the request is repeated, and the repeat now finds the
    // component and answers it. Highlights are served before forced touches.
    if (lists::removeFirst(highlightRequests_, id)) requestHighlight(id);
    if (lists::removeFirst(forceTouchRequests_, id)) requestForceTouch(id);
}

void TutorialComponents::followIdChange(const std::string& oldId, const std::string& newId,
                                        ITutorialComponent& component) {
    // The old id is released before the new one is entered, so listeners hear that it has gone
    // before a waiting request for the new id is answered.
    release(oldId, component);
    if (stopped_ || newId.empty()) return;
    components_[newId] = component;
    serveRequests(newId);
}

void TutorialComponents::release(const std::string& id, const ITutorialComponent& component) {
    // A duplicate that was turned away must not take the first control's entry with it.
    if (find(id) != &component) return;
    // The entry is gone before the signal goes out, so a listener that requests the id again is
    // put on the waiting list and not handed the leaving component.
    components_.erase(id);
    onRelease.execute(id);
}

}  // namespace gui
