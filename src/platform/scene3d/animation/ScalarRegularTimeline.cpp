/*
 * Finds the two keys around a time, blends them by the distance between them and sets the result
 * on the node under the property path.
 */
#include "platform/scene3d/animation/ScalarRegularTimeline.h"

#include "platform/core/numbers.h"
#include "platform/scene3d/graph/Node.h"

namespace scene3d {

ScalarRegularTimeline::ScalarRegularTimeline(std::string propertyPath, std::uint32_t keySpacing,
                                             std::vector<double> values)
    : propertyPath_(std::move(propertyPath)), keySpacing_(keySpacing), values_(std::move(values)) {}

void ScalarRegularTimeline::updateAt(double time, Node& target) const {
    target.setNumber(propertyPath_, valueAt(time));
}

double ScalarRegularTimeline::valueAt(double time) const {
    // Without spacing the duration is 0 and the divisions below would have a zero divisor.
    if (keySpacing_ == 0) return values_.front();

    const double position = time >= 0 ? time : duration() + time;
    // With spacing 50 and values 0, 10, 30, time 75 lies at 1.5 and gives 20. On a key both
    // indices agree, so the last key needs no successor.
    const double before = values_.at(static_cast<std::size_t>(numbers::toInt64(std::floor(position / keySpacing_))));
    const double after = values_.at(static_cast<std::size_t>(numbers::toInt64(std::ceil(position / keySpacing_))));
    double share = std::fmod(position, keySpacing_) / keySpacing_;
    if (time < 0) share = 1 - share;
    return (1 - share) * before + share * after;
}

}  // namespace scene3d
