#include "platform/runtime/Load.h"

#include "platform/runtime/HttpClient.h"
#include "platform/runtime/LoadQueue.h"
#include "platform/runtime/loop.h"

namespace runtime {
namespace {

/// A line break would end the header early and let the rest pass for a header or a body of its own.
bool fitsOnAHeaderLine(std::string_view text) {
    return text.find_first_of("\r\n") == std::string_view::npos;
}

}  // namespace

Load::Load(HttpRequest request, std::string name) : request_(std::move(request)), name_(std::move(name)) {
    for (const auto& [header, value] : request_.headers) {
        const bool named = !header.empty() && header.find(':') == std::string::npos;
        if (!named || !fitsOnAHeaderLine(header) || !fitsOnAHeaderLine(value))
            throw std::invalid_argument("Not a header line: " + header);
    }
}

void Load::start() {
    if (state_ != State::Waiting) return;
    state_ = State::Running;
    HttpClient::instance().begin(*this);
}

void Load::cancel() {
    if (state_ == State::Running) HttpClient::instance().abort(*this);
    end(nullptr);
}

double Load::progress() const {
    return bytesTotal_ > 0 ? std::min(1.0, static_cast<double>(bytesLoaded()) / static_cast<double>(bytesTotal_)) : 0;
}

// The callback is a copy, because cancelling from inside it clears the member.
void Load::notify(Callback<Load&> callback) {
    if (callback) loop::runGuarded(bind(this, [&] { callback(*this); }));
}

void Load::complete() {
    bytesTotal_ = bytesLoaded();
    end(onComplete);
}

void Load::fail(LoadFailure failure) {
    failure_ = std::move(failure);
    end(onFail);
}

void Load::end(const Callback<Load&>& outcome) {
    if (state_ == State::Ended) return;
    state_ = State::Ended;
    notify(outcome);
    onOpen = onProgress = onComplete = onFail = nullptr;
    if (queue_) queue_->release(*this);
}

}  // namespace runtime
