#pragma once

#include <string>
#include <vector>

#include "platform/mvc/Module.h"

namespace support {

/// A module on the kernel scope that records the messages it is told to watch. A test also sends through it.
///
///     auto messages = make<MessageRecorder>();
///     messages->watch(KernelNotifications::RESPONSE_USER, KernelNotifications::RELEASE_LOADER);
///     messages->sendKernel(KernelNotifications::REQUEST_USER);
///     EXPECT_EQ(messages->last(KernelNotifications::RESPONSE_USER)->level(), 3);
class MessageRecorder final : public mvc::Module {
public:
    MessageRecorder() : Module("MODULE_RECORDER") {}

    /// The payload types must be complete here, because the payloads are kept.
    template <class... Payloads>
    void watch(Message<Payloads>... messages) {
        (listen(*this, mvc::KERNEL_SCOPE, messages, keeping(messages)), ...);
    }

    /// Watches messages that stay inside another module.
    template <class... Payloads>
    void watchInside(mvc::Module& module, Message<Payloads>... messages) {
        (listen(module, mvc::LOCAL, messages, keeping(messages)), ...);
    }

    /// What has been recorded, in order.
    std::vector<std::string> names() const;
    int count(mvc::MessageName message) const;

    template <class Payload>
    std::vector<Payload> payloads(Message<Payload> message) const {
        std::vector<Payload> found;
        for (const auto& note : notes_) {
            if (note.name() == message.name()) found.push_back(note.parcel().open<Payload>());
        }
        return found;
    }

    /// Throws when the message has not come.
    template <class Payload>
    Payload last(Message<Payload> message) const {
        return payloads(message).at(count(message) - 1);
    }

    void clear() { notes_.clear(); }

    /// Answers a kernel message while it is sent, before the sender goes on, as a module that takes it on would: for a
    /// payload that lives only as long as the sending.
    template <class Payload>
    void answer(Message<Payload> message, std::type_identity_t<std::function<void(Payload)>> respond) {
        listen(*this, mvc::KERNEL_SCOPE, message,
               bind(this, [respond](const mvc::Parcel& parcel) { respond(parcel.open<Payload>()); }));
    }

private:
    void onInit() override { joinScope(mvc::KERNEL_SCOPE); }

    template <class Payload>
    Callback<mvc::Parcel> keeping(Message<Payload> message) {
        return bind(this, [this, message]([[maybe_unused]] const mvc::Parcel& parcel) {
            if constexpr (std::is_void_v<Payload>) {
                notes_.emplace_back(message);
            } else {
                notes_.emplace_back(message, parcel.open<Payload>());
            }
        });
    }

    void listen(mvc::Module& module, std::string_view scope, mvc::MessageName message,
                const Callback<mvc::Parcel>& receiver);

    std::vector<Ref<mvc::Route>> routes_;
    std::vector<mvc::Note> notes_;
};

}  // namespace support
