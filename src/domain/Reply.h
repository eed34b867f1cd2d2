#pragma once

#include <memory>
#include <string>

#include "domain/fwd.h"
#include "platform/core/core.h"

namespace domain {

/// What a remote call came back with: the expected message, an ErrorResponse, or a failure of the exchange itself.
/// Copies are cheap and share the message.
class Reply {
public:
    explicit Reply(std::shared_ptr<const ProtoMessage> message) : message_(std::move(message)) {}

    template <class T>
    static Reply of(T message) {
        return Reply(std::make_shared<const T>(std::move(message)));
    }
    /// `status` is the HTTP status of a reply that came with an error status, 0 when none came.
    static Reply failure(std::string description, int status = 0);

    /// The message if it is a T, else null.
    template <class T>
    const T* as() const {
        return dynamic_cast<const T*>(message_.get());
    }
    /// The same, for whoever keeps the message beyond the handler.
    template <class T>
    std::shared_ptr<const T> share() const {
        return std::dynamic_pointer_cast<const T>(message_);
    }

    /// Null for a failed exchange.
    const ProtoMessage* message() const { return message_.get(); }
    /// For a failed exchange that the server answered with an error status, that status; else 0.
    int failureStatus() const { return failureStatus_; }
    const ErrorResponse* error() const;
    /// The state change that the message carries, whatever its type; null without one.
    const BackPack* backPack() const;

    /// For log lines: the failure's description, or the message's type and fields.
    std::string toString() const;

private:
    std::shared_ptr<const ProtoMessage> message_;
    std::string failure_;
    int failureStatus_ = 0;
};

using ResponseHandler = Callback<const Reply&>;

}  // namespace domain
