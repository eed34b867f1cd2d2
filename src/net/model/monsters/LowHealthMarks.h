#pragma once

#include "platform/core/core.h"

namespace net {

class MonsterRecords;

/// The tutorial's marks of monsters whose health has fallen low, which a tutorial step points at.
class LowHealthMarks final : public virtual Object {
public:
    explicit LowHealthMarks(MonsterRecords& records) : records_(&records) {}

    /// Flags the player's monsters (`own`), or all the others, whose health is at most `border`, and clears the rest.
    void mark(bool own, double border);

private:
    Ref<MonsterRecords> records_;
};

}  // namespace net
