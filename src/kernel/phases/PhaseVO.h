#pragma once

#include <set>
#include <string>

#include "platform/core/core.h"

namespace kernel {

/// Who takes part in the active phase, and who of them has finished.
class PhaseVO final : public virtual Object {
public:
    void registerMember(std::string_view key) { members_.emplace(key); }

    /// Marks a registered member as complete.
    void unregisterMember(std::string_view key) {
        if (members_.contains(key)) completeMembers_.emplace(key);
    }

    /// Until this is called the phase cannot end, so that every module can register first.
    void enableChecks() { checksEnabled_ = true; }

    bool isComplete() const { return checksEnabled_ && members_.size() == completeMembers_.size(); }

    /// The share of the members that have completed.
    double progress() const {
        return members_.empty() ? 0 : static_cast<double>(completeMembers_.size()) / lists::count(members_);
    }

private:
    std::set<std::string, std::less<>> members_;
    std::set<std::string, std::less<>> completeMembers_;
    bool checksEnabled_ = false;
};

}  // namespace kernel
