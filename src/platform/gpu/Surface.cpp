/*
 * Keeps the one current GPU context and replaces it after a loss. A request waits for a later
 * turn, in which `createContext` builds the context or reports an error. Disposal comes back
 * through `onContextDisposed`, which requests the same profile again if told to recreate.
 */
#include "platform/gpu/Surface.h"

#include "platform/gpu/Context.h"
#include "platform/runtime/EventLoop.h"

namespace gpu {

namespace {

constexpr std::string_view PROFILES[] = {Surface::BASELINE_EXTENDED, Surface::BASELINE, Surface::BASELINE_CONSTRAINED};

Ref<Surface> surface;

const core::OnReset forgetSurface([] {
    if (surface && surface->context()) surface->context()->dispose();
    surface = nullptr;
});

}  // namespace

Surface& Surface::instance() {
    if (!surface) surface = make<Surface>();
    return *surface;
}

void Surface::requestContext(const std::string& profile) {
    if (!lists::contains(PROFILES, profile)) throw std::invalid_argument("Unknown GPU profile: " + profile);
    profile_ = profile;
    runtime::setTimeout(bind(this, &Surface::createContext), 0);
}

void Surface::loseContext() {
    if (context_) context_->dispose(true);
}

void Surface::createContext() {
    if (lists::contains(unsupported_, profile_)) return onError.emit("Unsupported GPU profile: " + profile_);
    try {
        context_ = make<Context>();
    } catch (const Error& error) {
        return onError.emit(error.what());
    }
    // Hooked up before the announcement, so that a listener that disposes the context at once
    // still clears `context_`.
    context_->onDisposed.add(bind(this, &Surface::onContextDisposed));
    onContextCreated.emit();
}

void Surface::onContextDisposed(bool recreate) {
    context_ = nullptr;
    if (recreate) requestContext(profile_);
}

}  // namespace gpu
