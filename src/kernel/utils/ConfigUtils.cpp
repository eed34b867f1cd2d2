#include "kernel/utils/ConfigUtils.h"

namespace kernel {
namespace {

// A row for each target and a column for each source: neutral, fire, earth, water, air.
constexpr int ADVANTAGES[5][5] = {
    {0, 0, 0, 0, 0},   // neutral
    {0, 0, -1, 1, 0},  // fire
    {0, 1, 0, 0, -1},  // earth
    {0, -1, 0, 0, 1},  // water
    {0, 0, 1, -1, 0},  // air
};

}  // namespace

int ConfigUtils::getElementalDependency(std::string_view targetElement, std::string_view sourceElement) {
    return ADVANTAGES[ElementE::configToEnum(targetElement).value()][ElementE::configToEnum(sourceElement).value()];
}

}  // namespace kernel
