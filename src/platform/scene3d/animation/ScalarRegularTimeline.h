#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace scene3d {

class Node;

/// Drives one number of a node through evenly spaced keys, linearly. It is a value: a copy is independent.
class ScalarRegularTimeline {
public:
    /// The path is what `Node::setNumber` takes; the spacing is in milliseconds. There is at least one value.
    ScalarRegularTimeline(std::string propertyPath, std::uint32_t keySpacing, std::vector<double> values);

    const std::string& propertyPath() const { return propertyPath_; }
    double duration() const { return keySpacing_ * static_cast<double>(values_.size() - 1); }
    /// The time lies between minus the duration and the duration.
    void updateAt(double time, Node& target) const;

private:
    double valueAt(double time) const;

    std::string propertyPath_;
    std::uint32_t keySpacing_;
    std::vector<double> values_;
};

}  // namespace scene3d
