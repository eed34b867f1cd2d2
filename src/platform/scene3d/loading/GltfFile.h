#pragma once

#include <tiny_gltf.h>

#include "platform/runtime/Json.h"
#include "platform/scene3d/animation/Skeleton.h"
#include "platform/scene3d/geometry/Geometry.h"
#include "platform/scene3d/loading/SceneLoader.h"

namespace scene3d {

/// The binary content of a scene file, checked and converted from the file's right-handed space to the engine's.
class GltfFile {
public:
    explicit GltfFile(std::string_view bytes);

    const tinygltf::Model& model() const { return model_; }

    /// The item that an index of the file refers to.
    template <class T>
    static const T& at(const std::vector<T>& list, int index) {
        if (index < 0 || index >= lists::count(list)) throw SceneFileError("an index refers to nothing");
        return list[index];
    }

    static runtime::Json toJson(const tinygltf::Value& value);
    static Transform transformOf(const tinygltf::Node& node);
    /// With a joint count of 0, skin weights are left out.
    Ref<Geometry> readGeometry(const tinygltf::Primitive& primitive, int jointCount) const;
    /// The joints of a skin, moved by the file's first animation.
    std::vector<Skeleton::Joint> readJoints(const tinygltf::Skin& skin) const;

private:
    /// The elements of an accessor, one after the other.
    struct Table {
        std::vector<double> values;
        int width = 1;

        int rowCount() const { return lists::count(values) / width; }
        /// Missing components are taken from (0, 0, 0, 1).
        Vec4 row(int index) const;
    };

    Table readTable(int accessorIndex) const;
    std::vector<std::uint32_t> readIndices(const tinygltf::Primitive& primitive, int vertexCount) const;
    void linkJoints(const tinygltf::Skin& skin, std::vector<Skeleton::Joint>& joints) const;
    void readInverseBinds(const tinygltf::Skin& skin, std::vector<Skeleton::Joint>& joints) const;
    void readTracks(const tinygltf::Skin& skin, std::vector<Skeleton::Joint>& joints) const;
    Skeleton::Track readTrack(const tinygltf::AnimationSampler& sampler, const Vec4& mirror) const;

    tinygltf::Model model_;
};

}  // namespace scene3d
