#pragma once

#include <vector>

#include "platform/core/core.h"

namespace scene3d {

class Node;

/// Behaviour attached to nodes, its targets. It is updated once a frame while one of them is in a scene.
class Controller : public virtual Object {
public:
    std::vector<Ref<Node>> targets() const;
    /// Null without a target.
    Node* firstTarget() const;

    /// What the copy of a target gets: this very controller, a copy of it, or nothing.
    virtual Ref<Controller> forCopy() { return this; }

protected:
    /// Throws if the node cannot be a target.
    virtual void checkTarget(const Node&) const {}
    virtual void targetAdded(Node&) {}
    virtual void targetRemoved(Node&) {}
    virtual void targetAddedToScene(Node&) {}
    /// The time of the frame is in milliseconds.
    virtual void update(double /*time*/) {}

    const std::vector<Weak<Node>>& targetLinks() const { return targets_; }

private:
    friend class Node;
    friend class Scene;

    std::vector<Weak<Node>> targets_;
};

}  // namespace scene3d
