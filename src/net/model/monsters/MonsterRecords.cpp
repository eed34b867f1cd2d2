/*
 * Creates a wild record on first request and tells callers whether a record still has to be
 * raised.
 */
#include "net/model/monsters/MonsterRecords.h"

#include "kernel/vo/monster/MonsterVO.h"

namespace net {

using namespace kernel;

MonsterVO& MonsterRecords::wild(const std::string& sku) {
    if (MonsterVO* known = get(sku)) return *known;
    auto created = make<MonsterVO>(sku, sku, OwnershipE::FREE);
    records_.set(sku, created);
    return *created;
}

// An absent record counts as below every complexity, even LOW.
bool MonsterRecords::below(const MonsterVO* monster, ComplexityE complexity) {
    return !monster || monster->complexity() < complexity;
}

}  // namespace net
