/*
 * Builds a scene graph from a parsed scene file. `SceneReader` walks the file's node tree from its
 * first scene, makes a mesh, camera, light or group of each node, and takes the engine's own data
 * from the `extras` of nodes and materials. Geometries and materials are cached in the reader, so
 * meshes that refer to the same one share it. Only when the tree is complete are the skinned
 * meshes given their common animation and the materials handed to the caller's callback.
 */
#include "platform/scene3d/loading/SceneLoader.h"

#include <glm/matrix.hpp>

#include "platform/scene3d/animation/AnimationController.h"
#include "platform/scene3d/graph/Camera.h"
#include "platform/scene3d/graph/Light.h"
#include "platform/scene3d/graph/Mesh.h"
#include "platform/scene3d/loading/GltfFile.h"
#include "platform/scene3d/material/Material.h"
#include "platform/scene3d/material/Shader.h"
#include "platform/scene3d/material/TextureResource.h"
#include "platform/scene3d/particles/ParticleSystemController.h"
#include "platform/scene3d/render/ShaderSettings.h"

namespace scene3d {
namespace {

using runtime::Json;

// Bounds the recursion of `addNodes`. Nodes of the scene itself have depth 0, so 65 levels are
// accepted.
constexpr int MAX_DEPTH = 64;

// Each entry without a number keeps that of the fallback, so [1, 2] becomes (1, 2, 0, 1).
Vec4 vectorOf(const Json& json, Vec4 fallback = {0, 0, 0, 1}) {
    for (int index = 0; index < 4; ++index) fallback[index] = json[index].number(fallback[index]);
    return fallback;
}

// Arrays become vectors of four, with entries past the fourth dropped; objects and null become an
// empty value.
Value valueOf(const Json& json) {
    if (json.isBool()) return json.boolean();
    if (json.isNumber()) return json.number();
    if (json.isText()) return json.text();
    return json.isArray() ? vectorOf(json) : Value();
}

// Only text gets special treatment, so a blending given as a number stays a number. A name that
// `Blending` does not know falls back to opaque. Text under a name ending in "Map" becomes a
// texture that has just its name, while "diffuseMapWrapping" does not end that way and stays plain
// text.
Value materialValueOf(const std::string& property, const Json& json) {
    if (!json.isText()) return valueOf(json);
    if (property == BasicProperties::BLENDING) return Blending::fromName(json.text()).value_or(Blending::OPAQUE);
    if (!property.ends_with("Map")) return json.text();
    const auto texture = make<TextureResource>();
    texture->name = json.text();
    return texture;
}

/// A code that means nothing would otherwise fail every frame that draws the mesh.
void checkCodes(const Material& material, const Mesh& mesh) {
    constexpr unsigned LAST_NORMAL_MAPPING = 2;
    Ref<ShaderSettings> settings;
    try {
        settings = material.effect().settingsFor(mesh);
    } catch (const std::invalid_argument& error) {
        // Translated because callers of `loadScene` are promised `SceneFileError` for whatever is
        // wrong with a file.
        throw SceneFileError(error.what());
    }
    // `BasicShader` writes these stencil fields directly instead of through a setter, so their
    // range is checked here. The comparison relies on `ZERO` and `BOTH` being the highest codes of
    // their kinds.
    const unsigned highestAction = std::max({settings->stencilActionOnBothPass, settings->stencilActionOnDepthFail,
                                             settings->stencilActionOnDepthPassStencilFail});
    if (highestAction > StencilActionCode::ZERO || settings->stencilTriangleFace > FaceCode::BOTH ||
        material.get(ExtendedProperties::NORMAL_MAPPING_TYPE).code() > LAST_NORMAL_MAPPING) {
        throw SceneFileError("a material holds an unknown code");
    }
}

Ref<Light> readLight(const Json& json) {
    static constexpr std::array<std::string_view, 4> TYPES{"ambient", "directional", "point", "spot"};
    Light::Settings light;
    // The position in `TYPES` is cast to the enum, so both must keep the same order. A missing or
    // unknown type gives -1, which `max` turns into 0, an ambient light.
    light.type = static_cast<Light::Type>(std::max(0, lists::indexOf(TYPES, json["type"].text())));
    light.enabled = json["enabled"].boolean(true);
    light.emissionMask = numbers::toUint32(json["emissionMask"].number(light.emissionMask));
    light.color = vectorOf(json["color"], Vec4(1));
    light.attenuationPolynomial = vectorOf(json["attenuationPolynomial"]);
    const std::pair<const char*, double*> numbers[]{{"ambient", &light.ambient},
                                                    {"diffuse", &light.diffuse},
                                                    {"specular", &light.specular},
                                                    {"shininess", &light.shininess},
                                                    {"innerRadius", &light.innerRadius},
                                                    {"outerRadius", &light.outerRadius},
                                                    {"attenuationDistance", &light.attenuationDistance}};
    // Each pointer leads into `light`, so a key that the file lacks leaves the default of
    // `Light::Settings` in place.
    for (const auto& [key, number] : numbers) *number = json[key].number(*number);
    return make<Light>(light);
}

void readUserData(const Json& json, Properties& userData) {
    for (const auto& [key, value] : json.members()) userData.set(key, valueOf(value));
    if (!userData.has("boundingBoxMin")) return;
    // Negating z makes the lowest z the highest.
    const Vec4 low = userData.get("boundingBoxMin").vector();
    // Both corners are copied before either is written, since each new corner takes its z from the
    // other. Depths from 1 to 5 become -5 to -1.
    const Vec4 high = userData.get("boundingBoxMax").vector();
    userData.set("boundingBoxMin", Vec4(low.x, low.y, -high.z, 1));
    userData.set("boundingBoxMax", Vec4(high.x, high.y, -low.z, 1));
}

// Serves a single `read`: `visited_` keeps its entries, so a second walk would refuse the first
// node it meets again. The options are held by reference and must outlive the reader.
class SceneReader {
public:
    SceneReader(std::string_view bytes, const ParserOptions& options) : file_(bytes), options_(options) {}

    Ref<Group> read() {
        // Joints live in the skeleton, not in the scene graph.
        for (const auto& skin : model().skins) joints_.insert(skin.joints.begin(), skin.joints.end());
        const auto root = make<Group>();
        // Needs `joints_` to be complete, because a joint can come up in the walk before the mesh
        // that uses its skin.
        addNodes(GltfFile::at(model().scenes, 0).nodes, *root, 0);
        animateSkins(*root);
        // Runs once per material, however many meshes share it, and only for materials that some
        // mesh uses.
        for (const auto& entry : materials_) options_.onMaterial(*entry.second);
        return root;
    }

private:
    const tinygltf::Model& model() const { return file_.model(); }

    void addNodes(const std::vector<int>& indices, Group& parent, int depth) {
        for (const int index : indices) {
            // Skips the joint together with everything below it.
            if (joints_.contains(index)) continue;
            // Inserting fails for a node met before, which covers both circles and nodes with two
            // parents. The depth is tested first, so a chain that is too long ends here as well.
            if (depth > MAX_DEPTH || !visited_.insert(index).second) throw SceneFileError("the nodes form no tree");
            const tinygltf::Node& source = GltfFile::at(model().nodes, index);
            const Ref<Node> node = readNode(source);
            parent.addChild(*node);
            // A mesh with several primitives is itself a group and takes the children directly.
            if (auto* group = dynamic_cast<Group*>(node.get())) {
                addNodes(source.children, *group, depth + 1);
            } else if (!source.children.empty()) {
                addNodes(source.children, addTwin(*node, parent), depth + 1);
            }
        }
    }

    /// Only a group holds other nodes, so those below a mesh, camera or light go into a group placed like it.
    static Group& addTwin(const Node& node, Group& parent) {
        const auto twin = make<Group>();
        twin->transform = node.transform;
        parent.addChild(*twin);
        return *twin;
    }

    Ref<Node> readNode(const tinygltf::Node& source) {
        const Json extras = GltfFile::toJson(source.extras);
        const Ref<Node> node = makeNode(source, extras);
        node->name = source.name;
        node->visible = extras["visible"].boolean(true);
        node->transform = GltfFile::transformOf(source);
        readUserData(extras["userData"], node->userData());

        // Particles need a node that is itself a mesh, so a mesh split into several primitives
        // gets none. They are set up last, when the node has its name, transform and user data.
        const Json& particles = extras["controllers"][ParticleSystemController::MK_ENTRY_NAME];
        if (particles.isObject() && dynamic_cast<Mesh*>(node.get()))
            ParticleSystemController::fromObject(particles, *node);
        return node;
    }

    // The order decides when a node has several roles: a mesh wins over a camera, and a camera
    // over a light.
    Ref<Node> makeNode(const tinygltf::Node& source, const Json& extras) {
        if (source.mesh >= 0) return readMeshes(source);
        if (source.camera >= 0) return make<Camera>(GltfFile::at(model().cameras, source.camera).perspective.yfov);
        if (extras.has("light")) return readLight(extras["light"]);
        return make<Group>();
    }

    // All primitives of the node share one skeleton, which also receives the inverse of this
    // node's own transform, without those of its parents.
    Ref<Node> readMeshes(const tinygltf::Node& source) {
        Ref<Skeleton> skeleton;
        if (source.skin >= 0) {
            skeleton = make<Skeleton>(file_.readJoints(GltfFile::at(model().skins, source.skin)),
                                      glm::inverse(GltfFile::transformOf(source).matrix()));
        }
        const auto& primitives = GltfFile::at(model().meshes, source.mesh).primitives;
        // A lone primitive needs no group around it. Otherwise `readNode` puts name and transform
        // on the group, and the meshes inside keep their defaults.
        if (primitives.size() == 1) return readMesh(primitives.front(), skeleton);

        const auto group = make<Group>();
        for (const auto& primitive : primitives) group->addChild(*readMesh(primitive, skeleton));
        return group;
    }

    Ref<Mesh> readMesh(const tinygltf::Primitive& primitive, Skeleton* skeleton) {
        const int jointCount = skeleton ? skeleton->jointCount() : 0;
        // The joint count belongs to the key because `readGeometry` drops skin data when it is 0
        // and checks joint numbers against it otherwise. A mesh used both without a skin and with
        // one of 20 joints thus gets two geometries. The address can serve as a key since the
        // model does not change after parsing.
        Ref<Geometry>& geometry = geometries_[{&primitive, jointCount}];
        if (!geometry) geometry = file_.readGeometry(primitive, jointCount);

        const auto mesh = make<Mesh>(geometry, &materialAt(primitive.material));
        checkCodes(*mesh->material(), *mesh);
        mesh->setSkeleton(skeleton);
        // A pose can carry vertices far from where the geometry holds them, so skinned meshes are
        // not culled.
        mesh->frustumCulling = !skeleton;
        return mesh;
    }

    // Primitives without a material have index -1 and share one entry that gets no properties from
    // the file. The caller's material is cloned, so the file's properties never change the
    // original.
    Material& materialAt(int index) {
        Ref<Material>& material = materials_[index];
        if (material) return *material;

        material = options_.material ? options_.material->clone() : Ref<Material>(make<BasicMaterial>());
        const Json properties = index < 0 ? Json() : GltfFile::toJson(GltfFile::at(model().materials, index).extras);
        for (const auto& [name, value] : properties.members()) material->set(name, materialValueOf(name, value));
        return *material;
    }

    // The first skinned mesh creates the controller from its skeleton's duration, and the others
    // join it, so all of them run on one clock.
    static void animateSkins(const Group& root) {
        Ref<MasterAnimationController> master;
        for (const auto& mesh : root.descendants<Mesh>()) {
            if (!mesh->skeleton()) continue;
            if (!master) {
                // Rounded up so that a fractional end is not cut off: 1500.2 gives 1501, and the
                // timeline's values are then 0 and 1501.
                const std::uint32_t duration = numbers::toUint32(std::ceil(mesh->skeleton()->duration()));
                const ScalarRegularTimeline timeline(Mesh::POSE_TIME, duration, {0, static_cast<double>(duration)});
                master = make<MasterAnimationController>(std::vector{timeline});
            }
            mesh->addController(*master);
        }
    }

    GltfFile file_;
    const ParserOptions& options_;
    std::set<int> joints_;
    std::set<int> visited_;
    std::map<std::pair<const tinygltf::Primitive*, int>, Ref<Geometry>> geometries_;
    std::map<int, Ref<Material>> materials_;
};

}  // namespace

Ref<Group> loadScene(std::string_view bytes, const ParserOptions& options) {
    return SceneReader(bytes, options).read();
}

}  // namespace scene3d
