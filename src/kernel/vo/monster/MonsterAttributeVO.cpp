/*
 * Picks the number that screens show for an attribute and copies the attribute without its fight
 * value.
 */
#include "kernel/vo/monster/MonsterAttributeVO.h"

#include <cmath>

namespace kernel {

double MonsterAttributeVO::ui() const {
    // With base 100 and a server value of 120 the factor is 1.2, so a later base of 110 shows 132.
    if (!std::isnan(factor)) return base() * factor;
    return std::isnan(calculated) ? base() : calculated;
}

std::uint32_t MonsterAttributeVO::shownAmount() const {
    return numbers::toUint32(std::floor(ui()));
}

std::string MonsterAttributeVO::textureName() const {
    if (kind == HEALTH) return "health_points";
    if (kind == LUCK) return "clover";
    return kind;
}

Ref<MonsterAttributeVO> MonsterAttributeVO::copy() const {
    auto copy = make<MonsterAttributeVO>(kind);
    static_cast<MonsterAttributeValues&>(*copy) = static_cast<const MonsterAttributeValues&>(*this);
    return copy;
}

}  // namespace kernel
