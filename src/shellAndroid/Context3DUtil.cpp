/*
 * Asks the surface for a context of one profile after another until one is created or no weaker
 * name is left. supportsProfile() keeps a single Probe in running; each start() registers two
 * listeners, and the outcome leads to answer(), or through fail() to a timed start() with the next
 * name. A context that was created serves only as evidence and is disposed before the callback.
 */
#include "shellAndroid/Context3DUtil.h"

#include <stdexcept>

#include "platform/gpu/Context.h"
#include "platform/gpu/Surface.h"
#include "platform/runtime/EventLoop.h"

namespace shellAndroid {
namespace {

constexpr double RETRY_DELAY_MS = 100;

/// The probe of the moment, with its answer to give.
class Probe final : public virtual Object {
public:
    explicit Probe(Callback<std::string, bool> callback) : callback_(std::move(callback)) {}

    void start(const std::string& profile) {
        profile_ = profile;
        gpu::Surface& surface = gpu::Surface::instance();
        surface.onContextCreated.add(bind(this, &Probe::created));
        surface.onError.add(bind(this, &Probe::failed));
        try {
            surface.requestContext(profile);
        } catch (const std::exception&) {
            stopListening();
            fail();
        }
    }

private:
    // Runs first on each outcome, so that a retry registers its listeners afresh instead of adding
    // to the old ones.
    void stopListening() {
        gpu::Surface& surface = gpu::Surface::instance();
        surface.onContextCreated.remove(bind(this, &Probe::created));
        surface.onError.remove(bind(this, &Probe::failed));
    }

    void created() {
        stopListening();
        // Only the viewport's context may remain.
        if (gpu::Context* context = gpu::Surface::instance().context()) context->dispose(false);
        answer(true);
    }

    void failed() {
        stopListening();
        fail();
    }

    void fail() {
        // Both tests read profile_, not next, so "baselineExtended" steps to "baseline" and not
        // past it. The last name, or one outside the chain, answers false.
        const char* next = nullptr;
        if (profile_ == gpu::Surface::BASELINE_EXTENDED) next = gpu::Surface::BASELINE;
        if (profile_ == gpu::Surface::BASELINE) next = gpu::Surface::BASELINE_CONSTRAINED;
        if (!next) return answer(false);
        runtime::setTimeout(bind(this, [this, next] { start(next); }), RETRY_DELAY_MS);
    }

    void answer(bool success);

    Callback<std::string, bool> callback_;
    std::string profile_;
};

/// The surface holds its listeners weakly.
Ref<Probe> running;
const core::OnReset forgetProbe([] { running = nullptr; });

void Probe::answer(bool success) {
    // Cleared before the callback, so that the callback can start another probe; self keeps this
    // one alive until it returns.
    const Ref<Probe> self = std::exchange(running, nullptr);
    if (!success && !callback_) throw std::invalid_argument("No GPU profile works, the last tried was " + profile_);
    callback_(profile_, success);
}

}  // namespace

void Context3DUtil::supportsProfile(const std::string& profile, const Callback<std::string, bool>& callback) {
    if (running) throw std::logic_error("Only one GPU probe may run at a time.");
    running = make<Probe>(callback.strong());
    running->start(profile);
}

}  // namespace shellAndroid
