#pragma once

#include <map>

#include "kernel/enums/enums.h"
#include "platform/core/core.h"
#include "platform/runtime/Xml.h"

namespace kernel {

class BalanceVO;
class MonsterVO;

/// The training table: the training points that each level needs, and the price of its upgrade. A level that the
/// table lacks uses the next one above it, or else the highest.
class MonsterLevelingVO final : public virtual Object {
public:
    explicit MonsterLevelingVO(const runtime::Xml& table);

    int maxLevel() const { return levels_.empty() ? 0 : levels_.rbegin()->first; }
    /// 0 when the table is empty.
    int maxTrainingPoints(const MonsterVO& monster) const;
    Ref<BalanceVO> upgradeCosts(const MonsterVO& monster) const;

private:
    struct LevelDetails {
        int tpBase = 0;
        CurrencyE currency = CurrencyE::FREE;
        int commonPrice = 0;
    };

    LevelDetails detailsFor(const MonsterVO& monster) const;

    std::map<int, LevelDetails> levels_;
};

}  // namespace kernel
