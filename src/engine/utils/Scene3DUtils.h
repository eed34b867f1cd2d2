#pragma once

#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/scene3d/graph/Math.h"

namespace kernel {
struct TextureVO;
}

namespace scene3d {
class AnimationController;
class Group;
class Mesh;
class Node;
class Properties;
class TextureResource;
}  // namespace scene3d

namespace engine {

class SubTexture3D;

/// What every 3D part of the client shares: arena animations, monster labels and their timing, atlas regions on
/// materials, bounding boxes, and the clean-up of scenes that leave the cache.
struct Scene3DUtils {
    /// How much faster than authored the combat animations run. The fight's animation configuration sets it.
    static double ANIMATION_SCALE_FACTOR;

    /// Starts the endless property loops that the arena's user data asks for.
    static void initSceneAnimations(scene3d::Group& arena);

    /// The master animation controller of the first node below the group that carries one.
    static scene3d::AnimationController* getAnimationController(const scene3d::Group& group);
    static void playIdleAnimationByGroup(const scene3d::Group& group);
    /// Real time, looping the idle window.
    static void playIdleAnimation(scene3d::AnimationController& controller);
    /// Gives the model's controller its labels, from the monster's label file or else from its "animations" group.
    static scene3d::AnimationController* initMonsterAnimations(const std::string& sku, scene3d::Group& object);
    /// On: the controller runs `ANIMATION_SCALE_FACTOR` times faster, and `factor` times more unless that is NaN or 1.
    static void setFastPlayback(scene3d::AnimationController& controller, bool value, double factor = numbers::NOT_SET);
    /// The real time in ms from the label to its "_stop" label. Throws for a missing label.
    static double getAnimationDuration(const std::string& startLabel, const scene3d::AnimationController& controller,
                                       double speedFactor, bool scale = true);
    /// The same up to the "_peak" label.
    static double getAnimationPeak(const std::string& startLabel, const scene3d::AnimationController& controller,
                                   double speedFactor, bool scale = true);

    /// Where the region lies on its page, as (x, y, 0, 1); with `useFrame`, that of its untrimmed frame.
    static scene3d::Vec4 getUVOffset(const SubTexture3D& texture, bool useFrame = false);
    static scene3d::Vec4 getUVScale(const SubTexture3D& texture, bool useFrame = false);
    /// Points the map ("diffuseMap", "alphaMap" or "lightMap") at the atlas region of that name, with its offset,
    /// scale and format. A missing region is logged and changes nothing; another map name throws.
    static void setProviderTextureProperties(scene3d::Properties& dataProvider, const std::string& propertyName,
                                             const std::string& assetName, bool useFrame = false);
    static void removeProviderTextureProperties(scene3d::Properties& dataProvider, const std::string& propertyName);
    /// Dresses the model through its equipment controller, if it has one.
    static void resetEquipmentTextures(scene3d::Node& node, const std::vector<kernel::TextureVO>& texturePathList);

    /// The authored bounds, or the geometry's, kept in the user data from the first call on.
    static scene3d::BoundingBox getBoundingBox(scene3d::Mesh& mesh);

    /// A sprite-sheet billboard over these frames (atlas regions named ".../1", ".../2", ...), mirrored if asked.
    /// Its material's "sheetFrameId" picks the frame shown.
    static Ref<scene3d::Mesh> getBillboard(const std::vector<Ref<scene3d::TextureResource>>& textures, bool flip);

    /// Removes and disposes every particle system below the node.
    static void cleanupParticleSystem(scene3d::Node& node);
    /// Frees the geometry of every mesh below the node. The shared primitives are built anew when next used.
    static void cleanupGeometry(scene3d::Node& node);
};

}  // namespace engine
