/*
 * Maps each server's address to a predicate and asks the predicates in turn until one claims the
 * client port.
 */
#include "support/HeldReplies.h"

#include <map>

namespace support {
namespace {

std::map<const void*, HeldReplies::Holds>& servers() {
    static std::map<const void*, HeldReplies::Holds> all;
    return all;
}

}  // namespace

void HeldReplies::add(const void* server, Holds holds) {
    servers()[server] = std::move(holds);
}

void HeldReplies::remove(const void* server) {
    servers().erase(server);
}

bool HeldReplies::held(int clientPort) {
    // A port of 0 or less names no connection, so no server is asked.
    if (clientPort <= 0) return false;
    for (const auto& [server, holds] : servers()) {
        if (holds(clientPort)) return true;
    }
    return false;
}

}  // namespace support
