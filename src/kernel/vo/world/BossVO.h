#pragma once

#include "kernel/vo/world/CombatLocationVO.h"

namespace kernel {

/// A fight that stays locked once it is won, until the server reports the boss undefeated again.
class BossVO final : public CombatLocationVO {
public:
    static constexpr auto KIND = "boss";

    using CombatLocationVO::CombatLocationVO;

    std::string kind() const override { return KIND; }
    bool locked() const override { return CombatLocationVO::locked() || defeated(); }
    Ref<CombatLocationVO> clone() const override { return cloneAs<BossVO>(); }
};

}  // namespace kernel
