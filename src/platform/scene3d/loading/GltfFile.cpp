/*
 * Turns the bytes of a binary glTF file into checked tables of numbers, and those into geometries,
 * joints and node transforms with z negated. The constructor looks at the structure and then has
 * tinygltf fill `model_`, which the reading methods only read. Geometry, indices, inverse bind
 * matrices and animation tracks all go through `readTable`, the one place where raw buffer bytes
 * are interpreted and their bounds checked. Callers then apply the rules of their own data, such
 * as index ranges and equal lengths. A check that fails throws `SceneFileError`.
 */
#include "platform/scene3d/loading/GltfFile.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/numbers.h"

namespace scene3d {
namespace {

using runtime::Json;

/// What negating z does to a point, to a quaternion, and to everything else.
constexpr Vec4 MIRROR_POINT(1, 1, -1, 1);
// With z negated, a turn about x or y runs the other way while a turn about z stays as it is,
// hence the signs of x, y and z; w keeps its sign.
constexpr Vec4 MIRROR_ROTATION(-1, -1, 1, 1);
constexpr Vec4 UNCHANGED(1);

// Says how one glTF attribute becomes part of an interleaved vertex. `size` is the number of
// floats written, which may differ from what the file holds: a three-component COLOR_0 is written
// as four, with alpha 1 from `Table::row`, and a four-component TANGENT as three.
struct Attribute {
    const char* name;
    VertexLayout::Slot slot;
    int size;
    Vec4 mirror;
};

constexpr Attribute ATTRIBUTES[]{
    {"POSITION", VertexLayout::POSITION, 3, MIRROR_POINT}, {"TEXCOORD_0", VertexLayout::UV, 2, UNCHANGED},
    {"NORMAL", VertexLayout::NORMAL, 3, MIRROR_POINT},     {"COLOR_0", VertexLayout::COLOR, 4, UNCHANGED},
    {"JOINTS_0", VertexLayout::JOINTS, 4, UNCHANGED},      {"WEIGHTS_0", VertexLayout::WEIGHTS, 4, UNCHANGED},
    {"TANGENT", VertexLayout::TANGENT, 3, MIRROR_POINT}};

void require(bool condition, const char* complaint) {
    if (!condition) throw SceneFileError(complaint);
}

// Copies the bytes instead of casting the pointer, since an accessor's data need not be aligned
// for its type. A normalized integer is divided by the largest value of its type, so an unsigned
// byte of 255 becomes 1 and 51 becomes 0.2.
template <class Component>
double readAs(const unsigned char* bytes, bool normalized) {
    Component value;
    std::memcpy(&value, bytes, sizeof value);
    return normalized ? static_cast<double>(value) / std::numeric_limits<Component>::max() : value;
}

double readComponent(const unsigned char* bytes, const tinygltf::Accessor& accessor) {
    switch (accessor.componentType) {
        case TINYGLTF_COMPONENT_TYPE_BYTE: return readAs<std::int8_t>(bytes, accessor.normalized);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return readAs<std::uint8_t>(bytes, accessor.normalized);
        case TINYGLTF_COMPONENT_TYPE_SHORT: return readAs<std::int16_t>(bytes, accessor.normalized);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return readAs<std::uint16_t>(bytes, accessor.normalized);
        // The normalized flag is ignored for 32-bit integers and floats, whose values are taken as
        // they stand.
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return readAs<std::uint32_t>(bytes, false);
        case TINYGLTF_COMPONENT_TYPE_FLOAT: return readAs<float>(bytes, false);
        default: throw SceneFileError("an accessor has an unknown component type");
    }
}

// Lays the given components over the fallback, so an empty list returns the fallback and a short
// one keeps its tail: a scale of {2, 3, 4} over `UNCHANGED` gives (2, 3, 4, 1). More than four
// components are cut off.
Vec4 vectorOr(const std::vector<double>& components, Vec4 fallback) {
    std::copy_n(components.begin(), std::min<std::size_t>(components.size(), 4), &fallback.x);
    return fallback;
}

Vec4 translationOf(const tinygltf::Node& node) {
    return vectorOr(node.translation, Vec4(0)) * MIRROR_POINT;
}

Vec4 rotationOf(const tinygltf::Node& node) {
    return vectorOr(node.rotation, {0, 0, 0, 1}) * MIRROR_ROTATION;
}

/// A downloaded file must not make the library read other files.
tinygltf::FsCallbacks withoutFileAccess() {
    tinygltf::FsCallbacks callbacks{};
    callbacks.FileExists = [](const std::string&, void*) { return false; };
    callbacks.ExpandFilePath = [](const std::string& path, void*) { return path; };
    // Reporting failure here makes the loading of a buffer that lives in a separate file fail.
    callbacks.ReadWholeFile = [](std::vector<unsigned char>*, std::string*, const std::string&, void*) {
        return false;
    };
    return callbacks;
}

/// The library follows some indices of a file unchecked and reads nesting recursively, so both are looked at first.
void checkStructure(std::string_view bytes) {
    // A binary glTF file starts with a 12-byte header. The first chunk follows with its length at
    // byte 12, its type at 16 and its JSON text at 20.
    constexpr std::size_t LENGTH_OFFSET = 12;
    constexpr std::size_t JSON_OFFSET = 20;
    require(bytes.size() > JSON_OFFSET, "the file is cut short");
    std::uint32_t length = 0;
    std::memcpy(&length, bytes.data() + LENGTH_OFFSET, sizeof length);
    // The size check above keeps `substr` from throwing, and a length that reaches past the end is
    // cut to the bytes that exist.
    const auto root = Json::parse(bytes.substr(JSON_OFFSET, length));
    require(root && !root->has("images"), "the file is no scene");
    for (const Json& accessor : (*root)["accessors"].items()) {
        // An accessor without a buffer view reads as -1 and is refused like one whose index is too
        // high.
        const double view = accessor["bufferView"].number(-1);
        require(view >= 0 && view < (*root)["bufferViews"].items().size(), "an accessor has no data");
    }
}

}  // namespace

// `checkStructure` has to run before the library sees the bytes, and the file callbacks have to be
// set before loading starts. Warnings of the library are dropped; only its errors end the loading.
GltfFile::GltfFile(std::string_view bytes) {
    checkStructure(bytes);
    tinygltf::TinyGLTF parser;
    parser.SetFsCallbacks(withoutFileAccess());
    std::string error;
    std::string warning;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    if (!parser.LoadBinaryFromMemory(&model_, &error, &warning, data, static_cast<unsigned>(bytes.size()))) {
        throw SceneFileError(text::trim(error));
    }
}

// Converts recursively. Integers become doubles, and a value of no listed kind, such as a missing
// `extras`, becomes an empty `Json`.
Json GltfFile::toJson(const tinygltf::Value& value) {
    if (value.IsBool()) return value.Get<bool>();
    if (value.IsNumber()) return value.GetNumberAsDouble();
    if (value.IsString()) return value.Get<std::string>();
    Json json;
    if (value.IsArray()) {
        for (const auto& item : value.Get<tinygltf::Value::Array>()) json.push(toJson(item));
    } else if (value.IsObject()) {
        for (const auto& [key, member] : value.Get<tinygltf::Value::Object>()) json.set(key, toJson(member));
    }
    return json;
}

Transform GltfFile::transformOf(const tinygltf::Node& node) {
    // The quaternion is normalized before it becomes a matrix, because one of another length would
    // not give a pure rotation. The constructor of `dquat` takes w first, unlike the file's order
    // of x, y, z, w.
    const Vec4 turn = rotationOf(node);
    Transform transform{translationOf(node),
                        eulerAnglesOf(glm::mat4_cast(glm::normalize(glm::dquat(turn.w, turn.x, turn.y, turn.z)))),
                        vectorOr(node.scale, UNCHANGED)};
    // Angles stored in the extras replace those derived from the quaternion. They are in degrees
    // and get the same signs as a quaternion's x, y and z: [90, 30, 45] becomes -90, -30 and 45
    // degrees, in radians.
    const Json euler = toJson(node.extras)["euler"];
    for (int axis = 0; euler.isArray() && axis < 3; ++axis) {
        transform.rotation[axis] = radians(euler[axis].number()) * MIRROR_ROTATION[axis];
    }
    return transform;
}

// The caller must keep `index` below `rowCount()`, as nothing is checked here. Of rows wider than
// four, such as matrices, only the first four numbers are returned.
Vec4 GltfFile::Table::row(int index) const {
    Vec4 result(0, 0, 0, 1);
    std::copy_n(values.begin() + static_cast<std::ptrdiff_t>(index) * width, std::min(width, 4), &result.x);
    return result;
}

// Follows accessor, buffer view and buffer, each through `at`, so a bad index throws. The result
// has at least one row, and its numbers are finite, so callers can compare and convert them
// without looking for NaN.
GltfFile::Table GltfFile::readTable(int accessorIndex) const {
    const tinygltf::Accessor& accessor = at(model_.accessors, accessorIndex);
    const tinygltf::BufferView& view = at(model_.bufferViews, accessor.bufferView);
    const std::vector<unsigned char>& bytes = at(model_.buffers, view.buffer).data;
    const int width = tinygltf::GetNumComponentsInType(accessor.type);
    const int componentSize = tinygltf::GetComponentSizeInBytes(accessor.componentType);
    const int stride = accessor.ByteStride(view);
    require(width > 0 && componentSize > 0 && stride > 0 && accessor.count > 0, "an accessor is malformed");
    // As reals, absurd counts and offsets cannot wrap around.
    const double end =
        1.0 * view.byteOffset + accessor.byteOffset + (accessor.count - 1.0) * stride + width * componentSize;
    require(end <= bytes.size(), "an accessor reaches beyond its buffer");

    // Allocated only after the check above: with a stride of at least 1, a count that passed
    // cannot exceed the buffer's size in bytes.
    Table table{std::vector<double>(accessor.count * width), width};
    const unsigned char* element = bytes.data() + view.byteOffset + accessor.byteOffset;
    double* out = table.values.data();
    for (std::size_t index = 0; index < accessor.count; ++index) {
        for (int component = 0; component < width; ++component, ++out) {
            *out =
                readComponent(element + index * stride + static_cast<std::size_t>(component) * componentSize, accessor);
            require(std::isfinite(*out), "an accessor holds what is no number");
        }
    }
    return table;
}

// Works in two passes: the first reads the tables and completes the layout, the second writes each
// table into its place in the interleaved vertices. They cannot be merged, because stride and
// offsets are asked of a layout that must already know all its attributes.
Ref<Geometry> GltfFile::readGeometry(const tinygltf::Primitive& primitive, int jointCount) const {
    require(primitive.mode == TINYGLTF_MODE_TRIANGLES && primitive.attributes.contains("POSITION"),
            "a primitive is not made of triangles");
    VertexLayout layout;
    std::array<Table, VertexLayout::SLOT_COUNT> tables;
    for (const Attribute& attribute : ATTRIBUTES) {
        const auto found = primitive.attributes.find(attribute.name);
        const bool isSkinData = attribute.slot == VertexLayout::JOINTS || attribute.slot == VertexLayout::WEIGHTS;
        if (found == primitive.attributes.end() || (isSkinData && jointCount == 0)) continue;
        tables[attribute.slot] = readTable(found->second);
        layout.sizes[attribute.slot] = attribute.size;
    }
    // Without a skin this table is empty and the loop does nothing. Otherwise each joint number is
    // checked, even one whose weight is 0.
    for (const double joint : tables[VertexLayout::JOINTS].values) {
        require(joint >= 0 && joint < jointCount, "a vertex names a joint that the skin lacks");
    }

    const int vertexCount = tables[VertexLayout::POSITION].rowCount();
    const int stride = layout.stride();
    std::vector<float> vertices(static_cast<std::size_t>(vertexCount) * stride);
    for (const Attribute& attribute : ATTRIBUTES) {
        if (!layout.has(attribute.slot)) continue;
        const Table& table = tables[attribute.slot];
        // `vertices` is sized by the positions, so a shorter table would be read past its end in
        // the loop below.
        require(table.rowCount() == vertexCount, "the attributes of a primitive differ in length");
        float* first = vertices.data() + layout.offsetOf(attribute.slot);
        for (int index = 0; index < vertexCount; ++index) {
            const glm::vec4 value = table.row(index) * attribute.mirror;
            std::copy_n(glm::value_ptr(value), attribute.size, first + static_cast<std::ptrdiff_t>(index) * stride);
        }
    }
    return make<Geometry>(layout, std::move(vertices), readIndices(primitive, vertexCount));
}

// A primitive without indices has -1 here, which `at` refuses, so only indexed triangles are
// accepted.
std::vector<std::uint32_t> GltfFile::readIndices(const tinygltf::Primitive& primitive, int vertexCount) const {
    std::vector<std::uint32_t> indices;
    // The loop binds to a member of the returned table, which keeps that temporary alive until the
    // loop ends.
    for (const double index : readTable(primitive.indices).values) {
        require(index >= 0 && index < vertexCount, "a triangle names a vertex that does not exist");
        indices.push_back(numbers::toUint32(index));
    }
    return indices;
}

// The order of the result is that of `skin.joints`, because vertices, parents and inverse bind
// matrices refer to joints by their position in that list. Each joint starts with tracks of a
// single key at time 0, its rest pose; `readTracks` later replaces only the tracks that the
// animation has.
std::vector<Skeleton::Joint> GltfFile::readJoints(const tinygltf::Skin& skin) const {
    require(!skin.joints.empty() && skin.joints.size() <= Skeleton::MAX_JOINTS, "a skin has no or too many joints");
    std::vector<Skeleton::Joint> joints;
    for (const int index : skin.joints) {
        // Checking each node index here is what lets `linkJoints` index `model_.nodes` directly.
        const tinygltf::Node& node = at(model_.nodes, index);
        joints.push_back({.translation = {{0}, {translationOf(node)}},
                          .rotation = {{0}, {rotationOf(node)}},
                          .scale = {{0}, {vectorOr(node.scale, UNCHANGED)}}});
    }
    linkJoints(skin, joints);
    readInverseBinds(skin, joints);
    readTracks(skin, joints);
    return joints;
}

void GltfFile::linkJoints(const tinygltf::Skin& skin, std::vector<Skeleton::Joint>& joints) const {
    for (int parent = 0; parent < lists::count(joints); ++parent) {
        for (const int childNode : model_.nodes[skin.joints[parent]].children) {
            // Children that are not joints of this skin have no place in the skeleton and are
            // passed over.
            const int child = lists::indexOf(skin.joints, childNode);
            if (child < 0) continue;
            // Walks up from the new parent before the link is made. If joint 0 is already the
            // parent of 1, and 1 then names 0 as its child, the walk goes 1, 0 and throws. As no
            // link that closes a circle is ever stored, the walk itself always ends.
            for (int above = parent; above >= 0; above = joints[above].parent) {
                require(above != child, "a joint is its own ancestor");
            }
            joints[child].parent = parent;
        }
    }
}

void GltfFile::readInverseBinds(const tinygltf::Skin& skin, std::vector<Skeleton::Joint>& joints) const {
    // Matrices are optional in glTF; without them the joints keep their default.
    if (skin.inverseBindMatrices < 0) return;
    const Table table = readTable(skin.inverseBindMatrices);
    require(table.width == 16 && table.rowCount() >= lists::count(joints), "a skin lacks inverse bind matrices");
    const Mat4 mirror = Transform{.scale = MIRROR_POINT}.matrix();
    for (std::size_t index = 0; index < joints.size(); ++index) {
        // The mirror is its own inverse, so applying it on both sides expresses the same matrix in
        // the mirrored space: a translation of (1, 2, 3) becomes (1, 2, -3).
        joints[index].inverseBind = mirror * glm::make_mat4(&table.values[index * table.width]) * mirror;
    }
}

// Channels that move nodes outside the skin are skipped, as are paths other than the three below.
// If two channels move the same part of a joint, the later one wins.
void GltfFile::readTracks(const tinygltf::Skin& skin, std::vector<Skeleton::Joint>& joints) const {
    if (model_.animations.empty()) return;
    const tinygltf::Animation& animation = model_.animations.front();
    for (const auto& channel : animation.channels) {
        const int index = lists::indexOf(skin.joints, channel.target_node);
        if (index < 0) continue;
        const tinygltf::AnimationSampler& sampler = at(animation.samplers, channel.sampler);
        if (channel.target_path == "translation") joints[index].translation = readTrack(sampler, MIRROR_POINT);
        if (channel.target_path == "rotation") joints[index].rotation = readTrack(sampler, MIRROR_ROTATION);
        if (channel.target_path == "scale") joints[index].scale = readTrack(sampler, UNCHANGED);
    }
}

Skeleton::Track GltfFile::readTrack(const tinygltf::AnimationSampler& sampler, const Vec4& mirror) const {
    Skeleton::Track track{readTable(sampler.input).values};
    const Table values = readTable(sampler.output);
    // Equal neighbouring times are allowed, falling ones are not. Cubic spline samplers store
    // three values per key, so their output fails this comparison of lengths.
    require(values.rowCount() == lists::count(track.times) && std::is_sorted(track.times.begin(), track.times.end()),
            "the keys of an animation do not fit its times");
    // glTF counts in seconds and the engine in milliseconds, so 1.5 becomes 1500.
    for (double& time : track.times) time *= 1000;
    for (int key = 0; key < values.rowCount(); ++key) track.values.push_back(values.row(key) * mirror);
    return track;
}

}  // namespace scene3d
