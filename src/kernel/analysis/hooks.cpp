/*
 * Buffers events and screens in two lists, which `replayTo` hands to a successor without emptying
 * them and `destructor` clears.
 */
#include "kernel/analysis/hooks.h"

namespace kernel {

void Peg::commitFields(const std::string& event, const analytics::Fields& fields) {
    commits_.push_back({event, fields, nullptr});
}

void Peg::commitParameters(const std::string& event, const runtime::Json& parameters) {
    // Only the address is kept, so the object must outlive the replay.
    commits_.push_back({event, {}, &parameters});
}

void Peg::screen(const std::string& screenName, const std::string& className) {
    screens_.emplace_back(screenName, className);
}

void Peg::popup(const std::string& screenName, const std::string& className) {
    screen(screenName, className);
}

void Peg::destructor() {
    commits_.clear();
    screens_.clear();
}

void Peg::replayTo(IAnalysis& successor) const {
    for (const auto& [event, fields, parameters] : commits_) {
        // Null marks an event that came with fields, even if their list is empty.
        if (parameters) {
            successor.commitParameters(event, *parameters);
        } else {
            successor.commitFields(event, fields);
        }
    }
    for (const auto& [screenName, className] : screens_) successor.screen(screenName, className);
}

}  // namespace kernel
