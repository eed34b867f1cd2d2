#pragma once

#include <vector>

#include "platform/core/core.h"
#include "platform/scene3d/graph/Math.h"

namespace scene3d {

/// The joints of a skinned mesh with their one long animation. It holds no pose, so copies of a model share it.
class Skeleton final : public virtual Object {
public:
    static constexpr int MAX_JOINTS = 64;

    /// Values at rising times, in milliseconds; there is at least one. A rotation is a quaternion (x, y, z, w).
    struct Track {
        std::vector<double> times;
        std::vector<Vec4> values;
    };

    struct Joint {
        /// -1 for a root. A parent may stand anywhere in the list, but no joint is its own ancestor.
        int parent = -1;
        Mat4 inverseBind{1};
        Track translation;
        Track rotation;
        Track scale;
    };

    /// `modelToMesh` leads from the space that the root joints are in to the mesh's own.
    Skeleton(std::vector<Joint> joints, const Mat4& modelToMesh);

    int jointCount() const { return lists::count(joints_); }
    double duration() const;
    /// For each joint, where it takes the mesh's vertices at that time.
    std::vector<Mat4> poseAt(double time) const;

private:
    std::vector<Joint> joints_;
    Mat4 modelToMesh_;
    std::vector<int> parentsFirst_;
};

}  // namespace scene3d
