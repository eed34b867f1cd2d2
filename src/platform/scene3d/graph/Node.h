#pragma once

#include "platform/scene3d/graph/Controller.h"
#include "platform/scene3d/graph/Properties.h"

namespace scene3d {

class Group;
class Scene;

/// A member of the scene graph: a name, a placement within its parent, user data and controllers.
class Node : public virtual Object {
public:
    std::string name;
    bool visible = true;
    Transform transform;

    Properties& userData() const { return *userData_; }
    Group* parent() const { return parent_; }
    /// The scene that the node is in, if any.
    Scene* scene() const;
    void removeFromParent();

    Mat4 localToWorld() const;
    Vec3 localToWorld(const Vec3& point) const { return transformPoint(localToWorld(), point); }
    Vec3 worldToLocal(const Vec3& point) const;
    /// Moves the node to `eye` with its z axis towards `target`; all in its parent's space.
    void lookAt(const Vec3& eye, const Vec3& target, const Vec3& up = {0, 1, 0});

    /// The number that a name such as "x", "rotationY" or "scaleZ" stands for, or null.
    virtual double* findNumber(std::string_view property);
    /// Writes such a number; an unknown name is ignored.
    virtual void setNumber(std::string_view property, double value);

    void addController(Controller& controller);
    void removeController(Controller& controller);
    bool hasController(const Controller& controller) const;
    const std::vector<Ref<Controller>>& controllers() const { return controllers_; }

    /// The first controller of that class, or null.
    template <class T>
    T* controller() const {
        for (const auto& candidate : controllers_) {
            if (auto* found = dynamic_cast<T*>(candidate.get())) return found;
        }
        return nullptr;
    }

    /// A copy of the node and all below it. Geometry and materials are shared; each controller decides for itself.
    Ref<Node> clone() const;

    /// The nodes directly below; only a group has any.
    const std::vector<Ref<Node>>& children() const { return children_; }

protected:
    /// A new node of the same class, with what that class adds to a node.
    virtual Ref<Node> cloneContent() const = 0;

private:
    friend class Group;
    using ControllerCopies = std::map<const Controller*, Ref<Controller>>;

    Ref<Node> cloneWith(ControllerCopies& copies) const;
    void announceScene();

    Ref<Properties> userData_ = make<Properties>();
    Weak<Group> parent_;
    std::vector<Ref<Node>> children_;
    std::vector<Ref<Controller>> controllers_;
};

/// A node that holds others. Its searches go depth first, in the order of the children, and leave out the group itself.
class Group : public Node {
public:
    explicit Group(std::string groupName = {}) { name = std::move(groupName); }

    /// Takes the node from the parent it had.
    void addChild(Node& child);
    void removeChild(Node& child);
    void removeAllChildren();

    /// Every node of class `T` below the group.
    template <class T = Node>
    std::vector<Ref<T>> descendants() const {
        std::vector<Ref<T>> found;
        collect(*this, found);
        return found;
    }

    /// The first node of class `T` with that name below the group, or null.
    template <class T = Node>
    T* find(std::string_view wanted) const {
        for (const auto& node : descendants<T>()) {
            if (node->name == wanted) return node;
        }
        return nullptr;
    }

    /// The first controller of class `T` that a node below the group carries, or null.
    template <class T>
    T* findController() const {
        for (const auto& node : descendants()) {
            if (T* found = node->template controller<T>()) return found;
        }
        return nullptr;
    }

    Ref<Group> clone() const { return static_cast<Group*>(Node::clone().get()); }

protected:
    Ref<Node> cloneContent() const override { return make<Group>(); }

private:
    template <class T>
    static void collect(const Node& parent, std::vector<Ref<T>>& found) {
        for (const auto& child : parent.children()) {
            if (auto* match = dynamic_cast<T*>(child.get())) found.emplace_back(match);
            collect(*child, found);
        }
    }
};

}  // namespace scene3d
