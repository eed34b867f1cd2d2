/*
 * Builds failed replies and reads decoded ones. A failure has no message, so the typed look-ups
 * give null and only its description and status remain.
 */
#include "domain/Reply.h"

#include "domain/proto/backpack.pb.h"
#include "domain/proto/common.pb.h"

namespace domain {

DecodedMessage::DecodedMessage(std::unique_ptr<const ProtoMessage> message) : message_(std::move(message)) {}

DecodedMessage::~DecodedMessage() = default;

Reply Reply::failure(std::string description, int status) {
    Reply reply(nullptr);
    reply.failure_ = std::move(description);
    reply.failureStatus_ = status;
    return reply;
}

const ErrorResponse* Reply::error() const {
    return as<ErrorResponse>();
}

// Finds the field by name through reflection, so any message type with a "back_pack" field works.
// The result points into the message and must not outlive its record.
const BackPack* Reply::backPack() const {
    const ProtoMessage* decoded = message();
    if (!decoded) return nullptr;
    const auto* field = decoded->GetDescriptor()->FindFieldByName("back_pack");
    const auto* reflection = decoded->GetReflection();
    if (!field || !reflection->HasField(*decoded, field)) return nullptr;
    return dynamic_cast<const BackPack*>(&reflection->GetMessage(*decoded, field));
}

std::string Reply::toString() const {
    const ProtoMessage* decoded = message();
    if (!decoded) return failure_;
    return fmt::format("{} {{ {} }}", decoded->GetTypeName(), decoded->ShortDebugString());
}

}  // namespace domain
