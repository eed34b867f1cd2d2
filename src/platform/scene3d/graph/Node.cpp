/*
 * Keeps the scene graph together: parents and children, placements, and the links between nodes
 * and controllers. A node holds its controllers while they hold weak links back, so both lists
 * change together. Controllers learn that a target is in a scene either when they are attached or
 * when a subtree is added. Cloning walks the same tree and carries one map of controller copies
 * along.
 */
#include "platform/scene3d/graph/Node.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "platform/scene3d/graph/Scene.h"

namespace scene3d {

std::vector<Ref<Node>> Controller::targets() const {
    std::vector<Ref<Node>> alive;
    for (const auto& target : targets_) {
        if (target) alive.emplace_back(target.get());
    }
    return alive;
}

Node* Controller::firstTarget() const {
    // Links to nodes that are gone stay in the list until the next addController, so they are
    // skipped here.
    for (const auto& target : targets_) {
        if (target) return target;
    }
    return nullptr;
}

Scene* Node::scene() const {
    if (!parent_) return nullptr;
    auto* root = dynamic_cast<Scene*>(parent_.get());
    return root ? root : parent_->scene();
}

void Node::removeFromParent() {
    if (parent_) parent_->removeChild(*this);
}

Mat4 Node::localToWorld() const {
    // The parent's matrix stands on the left, so the node's own placement acts first.
    return parent_ ? parent_->localToWorld() * transform.matrix() : transform.matrix();
}

// Needs a matrix that can be inverted, so no scale on the way up to the root may be 0.
Vec3 Node::worldToLocal(const Vec3& point) const {
    return transformPoint(glm::inverse(localToWorld()), point);
}

void Node::lookAt(const Vec3& eye, const Vec3& target, const Vec3& up) {
    transform.position = eye;
    const Vec3 across = glm::cross(up, target - eye);
    // `target` equals `eye` or lies along `up`, so no sideways axis exists. The node has moved but
    // keeps its rotation.
    if (glm::length(across) == 0) return;

    const Vec3 forward = glm::normalize(target - eye);
    const Vec3 right = glm::normalize(across);
    transform.rotation =
        eulerAnglesOf({Vec4(right, 0), Vec4(glm::cross(forward, right), 0), Vec4(forward, 0), Vec4(0, 0, 0, 1)});
}

double* Node::findNumber(std::string_view property) {
    static constexpr std::array<std::string_view, 9> NAMES{"x",         "y",      "z",      "rotationX", "rotationY",
                                                           "rotationZ", "scaleX", "scaleY", "scaleZ"};
    const int index = lists::indexOf(NAMES, property);
    if (index < 0) return nullptr;
    const std::array vectors{&transform.position, &transform.rotation, &transform.scale};
    // Names come in threes in the order of `vectors`: "rotationZ" has index 5, so 5 / 3 = 1 picks
    // the rotation and 5 % 3 = 2 its z. The pointer leads into this node's transform.
    return &(*vectors[index / 3])[index % 3];
}

void Node::setNumber(std::string_view property, double value) {
    // The lookup is virtual, so names added by a subclass can be written too.
    if (double* number = findNumber(property)) *number = value;
}

void Node::addController(Controller& controller) {
    if (hasController(controller)) return;
    // Comes before any change, so a controller that throws leaves both lists as they were.
    controller.checkTarget(*this);
    controllers_.emplace_back(controller);
    std::erase_if(controller.targets_, [](const Weak<Node>& target) { return !target; });
    controller.targets_.emplace_back(this);
    // Called once both lists are linked, so the controller already finds the node among its
    // targets.
    controller.targetAdded(*this);
    if (scene()) controller.targetAddedToScene(*this);
}

void Node::removeController(Controller& controller) {
    // A controller that was not attached gets no targetRemoved.
    if (!lists::removeFirst(controllers_, &controller)) return;
    lists::removeFirst(controller.targets_, this);
    controller.targetRemoved(*this);
}

bool Node::hasController(const Controller& controller) const {
    return lists::contains(controllers_, &controller);
}

Ref<Node> Node::clone() const {
    ControllerCopies copies;
    return cloneWith(copies);
}

Ref<Node> Node::cloneWith(ControllerCopies& copies) const {
    const Ref<Node> copy = cloneContent();
    copy->name = name;
    copy->visible = visible;
    copy->transform = transform;
    copy->userData_ = make<Properties>(userData_->values());
    // A node with children must return a Group from cloneContent, or this cast is invalid.
    for (const auto& child : children_) static_cast<Group&>(*copy).addChild(*child->cloneWith(copies));
    for (const auto& original : controllers_) {
        // A controller of several nodes is copied once, and drives all their copies.
        const auto [entry, isNew] = copies.try_emplace(original.get());
        // A null answer is remembered as well, so forCopy is asked once per controller in a clone.
        if (isNew) entry->second = original->forCopy();
        if (entry->second) copy->addController(*entry->second);
    }
    return copy;
}

void Node::announceScene() {
    for (const auto& controller : controllers_) controller->targetAddedToScene(*this);
    for (const auto& child : children_) child->announceScene();
}

void Group::addChild(Node& child) {
    // Starts at the group itself, so adding a group to itself is refused as well, before anything
    // changes.
    for (const Node* ancestor = this; ancestor; ancestor = ancestor->parent()) {
        if (ancestor == &child) throw std::invalid_argument("A node cannot be added below itself.");
    }
    child.removeFromParent();
    children_.emplace_back(child);
    child.parent_ = this;
    // Also runs when a node moves within its scene, so targetAddedToScene may come repeatedly for
    // the same node.
    if (child.scene()) child.announceScene();
}

void Group::removeChild(Node& child) {
    if (lists::removeFirst(children_, &child)) child.parent_ = nullptr;
}

void Group::removeAllChildren() {
    while (!children_.empty()) removeChild(*children_.back());
}

}  // namespace scene3d
