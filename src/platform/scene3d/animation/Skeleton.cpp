/*
 * Computes the matrices that skin a mesh at a given time. Each joint's tracks are sampled and
 * combined into a local matrix, which is chained to its parent's in an order fixed at
 * construction. Nothing is cached between calls.
 */
#include "platform/scene3d/animation/Skeleton.h"

#include <glm/gtc/quaternion.hpp>
#include <numeric>

namespace scene3d {
namespace {

Vec4 sample(const Skeleton::Track& track, double time, bool isRotation = false) {
    // Finds the first key later than `time`; outside the keys the nearest end value holds. With
    // keys at 0, 100 and 200, time 150 gives index 2 and a share of 0.5. The divisor is above
    // zero, since `time` lies at or after one key and before the next.
    const auto after = std::upper_bound(track.times.begin(), track.times.end(), time) - track.times.begin();
    if (after == 0) return track.values.front();
    if (after == std::ssize(track.times)) return track.values.back();

    const double share = (time - track.times[after - 1]) / (track.times[after] - track.times[after - 1]);
    const Vec4& from = track.values[after - 1];
    const Vec4& to = track.values[after];
    // A quaternion and its negation are one rotation; the nearer of them turns the short way.
    return glm::mix(from, isRotation && glm::dot(from, to) < 0 ? -to : to, share);
}

Mat4 localMatrix(const Skeleton::Joint& joint, double time) {
    const Vec4 turn = sample(joint.rotation, time, true);
    const Vec4 scale = sample(joint.scale, time);
    // Blending shortens a quaternion, so it is normalized before it becomes a matrix. glm's
    // constructor takes w first, while the track stores it last.
    Mat4 matrix = glm::mat4_cast(glm::normalize(glm::dquat(turn.w, turn.x, turn.y, turn.z)));
    // Scaling the columns applies the scale before the rotation.
    for (int axis = 0; axis < 3; ++axis) matrix[axis] *= scale[axis];
    matrix[3] = Vec4(Vec3(sample(joint.translation, time)), 1);
    return matrix;
}

}  // namespace

Skeleton::Skeleton(std::vector<Joint> joints, const Mat4& modelToMesh)
    : joints_(std::move(joints)), modelToMesh_(modelToMesh), parentsFirst_(joints_.size()) {
    // Counts the steps up to a root; a cycle among the parents would keep this from ending.
    const auto depthOf = [this](int joint) {
        int depth = 0;
        while ((joint = joints_[joint].parent) >= 0) ++depth;
        return depth;
    };
    std::iota(parentsFirst_.begin(), parentsFirst_.end(), 0);
    // Parents {1, -1, 1} have depths 1, 0, 1 and give the order 1, 0, 2.
    std::stable_sort(parentsFirst_.begin(), parentsFirst_.end(), [&](int a, int b) { return depthOf(a) < depthOf(b); });
}

double Skeleton::duration() const {
    double end = 0;
    for (const Joint& joint : joints_) {
        end = std::max({end, joint.translation.times.back(), joint.rotation.times.back(), joint.scale.times.back()});
    }
    return end;
}

std::vector<Mat4> Skeleton::poseAt(double time) const {
    std::vector<Mat4> pose(joints_.size());
    for (const int index : parentsFirst_) {
        const Joint& joint = joints_[index];
        pose[index] = (joint.parent < 0 ? modelToMesh_ : pose[joint.parent]) * localMatrix(joint, time);
    }
    // A separate pass, because children must build on their parent's matrix without its inverse
    // bind.
    for (std::size_t index = 0; index < pose.size(); ++index) pose[index] *= joints_[index].inverseBind;
    return pose;
}

}  // namespace scene3d
