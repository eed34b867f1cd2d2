/*
 * Reads the recorded notes back by name and opens the routes that fill them.
 */
#include "support/kernel/MessageRecorder.h"

#include "platform/mvc/Route.h"

namespace support {

std::vector<std::string> MessageRecorder::names() const {
    std::vector<std::string> names;
    for (const auto& note : notes_) names.emplace_back(note.name());
    return names;
}

int MessageRecorder::count(mvc::MessageName message) const {
    const auto recorded = names();
    // Only names are compared, so payloads play no part in the count.
    return static_cast<int>(std::count(recorded.begin(), recorded.end(), message.name()));
}

void MessageRecorder::listen(mvc::Module& module, std::string_view scope, mvc::MessageName message,
                             const Callback<mvc::Parcel>& receiver) {
    // The route gets the receiver weakly; storing the route does not by itself keep the callback
    // alive.
    routes_.push_back(make<mvc::Route>(module, scope, message, receiver.weak()));
}

}  // namespace support
