#include "platform/core/Callback.h"

namespace core {

CallbackTarget::CallbackTarget() = default;
CallbackTarget::CallbackTarget(const CallbackTarget&) = default;
CallbackTarget& CallbackTarget::operator=(const CallbackTarget&) = default;
CallbackTarget::~CallbackTarget() = default;

CallbackTarget::CallbackTarget(Object* receiver, void* subject, const MethodBytes& method, Object* closure)
    : subject_(subject), method_(method), receiver_(receiver), hold_(receiver), closure_(closure) {}

bool CallbackTarget::sameTarget(const CallbackTarget& other) const {
    // The receivers are compared too, because a new object can take the address of a deleted one.
    return subject_ == other.subject_ && method_ == other.method_ && receiver() == other.receiver();
}

void CallbackTarget::weaken() {
    if (hold_ && !hold_->heldBySubscriptions()) hold_.reset();
}

void CallbackTarget::strengthen() {
    hold_ = receiver();
}

}  // namespace core
