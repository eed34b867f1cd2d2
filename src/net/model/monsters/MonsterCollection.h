#pragma once

#include "kernel/vo/fwd.h"
#include "platform/core/core.h"
#include "platform/runtime/Xml.h"

namespace mvc {
class Actor;
}

namespace net {

class MonsterRecords;
class OwnedRecordLoader;
class WildRecordLoader;

/// The collection: the player's monsters and, when asked, one of each kind that the player does not own, by their
/// sorting. The kinds come from the monster overview, as wild records.
class MonsterCollection final : public virtual Object {
public:
    MonsterCollection(mvc::Actor& actor, MonsterRecords& records, WildRecordLoader& wild, OwnedRecordLoader& owned);

    /// Answers with RESPONSE_MONSTER_COLLECTION.
    void requestMonsterCollection(bool withFree);

private:
    mvc::Actor& actor() const { return *actor_; }

    /// Puts the wild records that exist already, as a fight left them, back at level 1 on the player's side, as the
    /// collection shows the kinds that the player lacks.
    void resetKnownKinds(const std::vector<runtime::Xml>& overview);
    /// Enters a wild record, at level 1 on the player's side, for each kind that has none yet.
    void enterMissingKinds(const std::vector<runtime::Xml>& overview);
    kernel::MonsterList collection(bool withFree);

    Weak<mvc::Actor> actor_;
    Ref<MonsterRecords> records_;
    Ref<WildRecordLoader> wild_;
    Ref<OwnedRecordLoader> owned_;
};

}  // namespace net
