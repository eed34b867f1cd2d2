#pragma once

#include "libraries/animationTree/AnimationNodeVO.h"
#include "platform/mvc/Message.h"

// The kinds of animation node: each reads the keys of its description. Durations are in milliseconds, and the
// players divide them further by the fight's animation scale factor.

namespace libraries {

/// A sprite-sheet animation beside the target monster.
class AnimationNode2D final : public AnimationNodeVO {
public:
    std::string animation() const { return textOf("animation"); }
    bool loop() const { return flagOf("loop"); }
    std::uint32_t loopCount() const { return numbers::toUint32(numberOf(node()["loops"])); }
};

/// A labelled animation of the target monster's model.
class AnimationNode3D final : public AnimationNodeVO {
public:
    std::string animationSet() const { return textOf("animationSet"); }
};

/// Moves and turns the target monster's model, timed by one of its animations.
class AnimationNodeMover final : public AnimationNodeVO {
public:
    /// "opponent", "home", "away" or "side".
    std::string destination() const { return textOf("destination"); }
    /// The label whose length times the move.
    std::string sync() const { return node()["sync"]["animationSet"].text(); }
    /// The share of that length that the move takes.
    double syncFactor() const { return numberOf(node()["sync"]["factor"], 1); }
    /// Whether a shorter move starts with the animation, rather than ending with it.
    bool syncAlign() const { return numberOf(node()["sync"]["align"], 1) != 0; }
    int rotationX() const { return numbers::toInt32(numberOf(node()["rotationX"])); }
    int rotationY() const { return numbers::toInt32(numberOf(node()["rotationY"])); }
    int rotationZ() const { return numbers::toInt32(numberOf(node()["rotationZ"])); }
};

/// What the two kinds that can show particles share.
class AnimationNodeEmitting : public AnimationNodeVO {
public:
    std::string texture() const { return textOf("texture"); }
    /// The texture's full name in the 3D texture store, with the default filled in.
    std::string textureName() const { return "3d-particles/" + (texture().empty() ? "circle" : texture()); }
    /// "alpha"; anything else is additive.
    std::string blending() const { return textOf("blending"); }
};

/// A particle emitter at the target monster.
class AnimationNodeParticles final : public AnimationNodeEmitting {
public:
    double duration() const { return numberOf(node()["duration"]) / speedFactor(); }
    std::string libraryID() const { return textOf("libraryID"); }
    /// "top" or "middle"; anything else is the monster's base.
    std::string origin() const { return textOf("origin"); }
    std::string color() const { return textOf("color"); }
    std::string direction() const { return textOf("direction"); }
    int amount() const { return numbers::toInt32(numberOf(node()["amount"])); }
    double scale() const { return numberOf(node()["scale"], 1); }
    double rotX() const { return transform("rotX"); }
    double rotY() const { return transform("rotY"); }
    double rotZ() const { return transform("rotZ"); }
    double posX() const { return transform("posX"); }
    double posY() const { return transform("posY"); }
    double posZ() const { return transform("posZ"); }

private:
    double transform(std::string_view key) const { return numberOf(node()["transform"][key]); }
};

/// A mesh or an emitter that flies from the source monster to the target monster.
class AnimationNodeProjectile final : public AnimationNodeEmitting {
public:
    static constexpr std::string_view TYPE_MESH = "mesh";
    static constexpr std::string_view TYPE_PARTICLE = "particle";

    std::string projectile() const { return textOf("projectile"); }
    std::string mesh() const { return textOf("mesh"); }
    std::string particle() const { return textOf("particle"); }
    std::string source() const { return textOf("source"); }
    std::string destination() const { return textOf("destination"); }
    int duration() const { return numbers::toInt32(numbers::toInt32(numberOf(node()["duration"])) / speedFactor()); }
    bool bezier() const { return flagOf("bezier"); }
    bool curve() const { return flagOf("curve"); }
    double posX() const { return offset("posX"); }
    double posY() const { return offset("posY"); }
    double posZ() const { return offset("posZ"); }

private:
    double offset(std::string_view key) const { return numberOf(node()["offset"][key]); }
};

/// A branch that plays for one trend of the turn only, and sets the pace of its subtree.
class AnimationNodeSplit final : public AnimationNodeVO {
public:
    std::string trend() const { return textOf("trend"); }

    std::string logName() const override {
        return node().isNull() ? AnimationNodeVO::logName() : AnimationNodeVO::logName() + " " + trend();
    }
};

/// A floating combat text at the target monster.
class AnimationNodeText final : public AnimationNodeVO {
public:
    std::string kind() const { return textOf("kind"); }
    /// Not divided by the speed factor; NaN for the text's own display time.
    double duration() const { return numberOf(node()["duration"], numbers::NOT_SET); }
    double delaySeconds() const { return delay() / 1000.0; }
};

/// Waits for the peak of one of the model's animations, so that its children start at that moment.
class AnimationNodeTrigger final : public AnimationNodeVO {
public:
    std::string peak() const { return textOf("peak"); }
};

/// The messages that carry each kind of node to its player inside the engine module.
struct AnimationNodeConstants {
    static constexpr Message<AnimationNode2D*> NODE_2D_RECEIVED{"NODE_2D_RECEIVED"};
    static constexpr Message<AnimationNode3D*> NODE_3D_RECEIVED{"NODE_3D_RECEIVED"};
    static constexpr Message<AnimationNodeParticles*> NODE_PARTICLE_RECEIVED{"NODE_PARTICLE_RECEIVED"};
    static constexpr Message<AnimationNodeProjectile*> NODE_PROJECTILE_RECEIVED{"NODE_PROJECTILE_RECEIVED"};
    static constexpr Message<AnimationNodeMover*> NODE_MOVER_RECEIVED{"NODE_MOVER_RECEIVED"};
    static constexpr Message<AnimationNodeSplit*> NODE_SPLIT_RECEIVED{"NODE_SPLIT_RECEIVED"};
    static constexpr Message<AnimationNodeText*> NODE_TEXT_RECEIVED{"NODE_TEXT_RECEIVED"};
    static constexpr Message<AnimationNodeTrigger*> NODE_TRIGGER_RECEIVED{"NODE_TRIGGER_RECEIVED"};
};

}  // namespace libraries
