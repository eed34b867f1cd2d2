#include "domain/Reply.h"

#include "domain/proto/backpack.pb.h"
#include "domain/proto/common.pb.h"

namespace domain {

Reply Reply::failure(std::string description, int status) {
    Reply reply(nullptr);
    reply.failure_ = std::move(description);
    reply.failureStatus_ = status;
    return reply;
}

const ErrorResponse* Reply::error() const {
    return as<ErrorResponse>();
}

const BackPack* Reply::backPack() const {
    if (!message_) return nullptr;
    const auto* field = message_->GetDescriptor()->FindFieldByName("back_pack");
    const auto* reflection = message_->GetReflection();
    if (!field || !reflection->HasField(*message_, field)) return nullptr;
    return dynamic_cast<const BackPack*>(&reflection->GetMessage(*message_, field));
}

std::string Reply::toString() const {
    if (!message_) return failure_;
    return fmt::format("{} {{ {} }}", message_->GetTypeName(), message_->ShortDebugString());
}

}  // namespace domain
