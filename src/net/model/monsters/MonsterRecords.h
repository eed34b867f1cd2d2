#pragma once

#include "kernel/enums/enums.h"
#include "kernel/vo/fwd.h"
#include "platform/core/core.h"

namespace net {

/// The one record of each monster that the client knows: under its id, or under its sku for a wild one. The monster
/// proxy makes it and hands it to the classes that do its jobs; nothing else can change it.
class MonsterRecords final : public virtual Object {
public:
    /// Null while nothing has asked for the monster.
    kernel::MonsterVO* get(const std::string& id) const { return records_.get(id); }
    bool contains(const std::string& id) const { return records_.contains(id); }
    const kernel::MonsterMap& all() const { return records_; }

    void set(const std::string& id, const Ref<kernel::MonsterVO>& monster) { records_.set(id, monster); }
    void erase(const std::string& id) { records_.erase(id); }
    void clear() { records_.clear(); }
    /// The wild record of a sku, made if there is none.
    kernel::MonsterVO& wild(const std::string& sku);

    /// Whether the record is absent or configured below `complexity`.
    static bool below(const kernel::MonsterVO* monster, kernel::ComplexityE complexity);

private:
    kernel::MonsterMap records_;
};

}  // namespace net
