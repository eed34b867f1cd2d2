/*
 * Keeps the text of message names built at run time, and reports mismatched payloads.
 */
#include "platform/mvc/Message.h"

#include <set>
#include <stdexcept>

namespace mvc {

std::string_view MessageName::intern(std::string_view name) {
    static std::set<std::string> names;
    // Set nodes never move, so views handed out earlier survive later insertions; a repeated name
    // yields the stored text.
    return *names.emplace(name).first;
}

void Parcel::throwWrongType() {
    throw std::logic_error("A message arrived with another payload type than its receiver takes.");
}

}  // namespace mvc
