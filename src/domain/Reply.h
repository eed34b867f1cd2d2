#pragma once

#include <memory>
#include <string>

#include "domain/fwd.h"
#include "platform/core/core.h"

namespace domain {

/// A decoded message that outlives the handler it came to. The generated classes cannot derive from `Object`, so this
/// record holds one and lives by `Ref` as every record does; a message is never changed once decoded, so the copies of
/// a reply and those who keep it share the one record.
class DecodedMessage final : public Object {
public:
    explicit DecodedMessage(std::unique_ptr<const ProtoMessage> message);
    ~DecodedMessage() override;

    const ProtoMessage& message() const { return *message_; }
    /// The message if it is a T, else null.
    template <class T>
    const T* as() const {
        return dynamic_cast<const T*>(message_.get());
    }

private:
    std::unique_ptr<const ProtoMessage> message_;
};

/// What a remote call came back with: the expected message, an ErrorResponse, or a failure of the exchange itself.
/// Copies are cheap and share the message.
class Reply {
public:
    explicit Reply(Ref<const DecodedMessage> message) : message_(std::move(message)) {}

    template <class T>
    static Reply of(T message) {
        return Reply(make<DecodedMessage>(std::make_unique<const T>(std::move(message))));
    }
    /// `status` is the HTTP status of a reply that came with an error status, 0 when none came.
    static Reply failure(std::string description, int status = 0);

    /// The message if it is a T, else null.
    template <class T>
    const T* as() const {
        return message_ ? message_->as<T>() : nullptr;
    }
    /// The message if it is a T, else null, for whoever keeps it beyond the handler.
    template <class T>
    Ref<const DecodedMessage> keep() const {
        return as<T>() ? message_ : nullptr;
    }

    /// Null for a failed exchange.
    const ProtoMessage* message() const { return message_ ? &message_->message() : nullptr; }
    /// For a failed exchange that the server answered with an error status, that status; else 0.
    int failureStatus() const { return failureStatus_; }
    const ErrorResponse* error() const;
    /// The state change that the message carries, whatever its type; null without one.
    const BackPack* backPack() const;

    /// For log lines: the failure's description, or the message's type and fields.
    std::string toString() const;

private:
    Ref<const DecodedMessage> message_;
    std::string failure_;
    int failureStatus_ = 0;
};

using ResponseHandler = Callback<const Reply&>;

}  // namespace domain
