/*
 * Shows up to two particle emitters over a map location, both built by one method from the
 * resource of the spot that setLocation stored. The idle one starts at once; the harvest one is
 * built when a reward animation is initialized, started for one second, and torn down on
 * completion. Setting a location replaces only the idle emitter, and a location that yields no
 * currency gets neither.
 */
#include "gui/components/map/LocationParticles.h"

#include "assets/Asset.h"
#include "kernel/enums/PlayerEnums.h"
#include "kernel/vo/world/ContinentVO.h"
#include "kernel/vo/world/SpotVO.h"
#include "platform/display/ParticleEmitter.h"

namespace gui {
namespace {

constexpr auto DESCRIPTIONS = "assets/particles/resource/";
constexpr double PREMIUM_X = 22;
constexpr double OTHER_X = 18;
constexpr double EMITTER_Y = 10;
constexpr double BURST_SECONDS = 1;

}  // namespace

void LocationParticles::dispose() {
    disposeEmitter(spot_);
    disposeEmitter(harvestSpot_);
    onRewarding.removeAll();
    location_ = nullptr;
    LayoutGroup::dispose();
}

void LocationParticles::setLocation(kernel::LocationVO* location) {
    location_ = location;
    disposeEmitter(spot_);
    const auto* spot = dynamic_cast<kernel::SpotVO*>(location);
    if (!spot || spot->locked() || spot->resource().empty()) return;
    // location_ has to be set before this, since makeEmitter takes the currency from it and not
    // from an argument. The result is null when the currency, the description or the texture is
    // not found.
    spot_ = makeEmitter("");
    if (spot_) spot_->start();
}

std::optional<kernel::CurrencyE> LocationParticles::currency() const {
    const auto* spot = dynamic_cast<kernel::SpotVO*>(location_.get());
    if (!spot || !spot->continent()) return std::nullopt;
    const auto* found = spot->continent()->resources.find(spot->resource());
    if (!found) return std::nullopt;
    return *found;
}

Ref<display::ParticleEmitter> LocationParticles::makeEmitter(const std::string& suffix) {
    const auto currency = this->currency();
    if (!currency) return nullptr;
    const auto description = assets::Asset::manager().xml(
        display::AssetStore::baseName(DESCRIPTIONS + kernel::CurrencyE::enumToConfig(*currency) + suffix + ".pex"));
    auto* texture = assets::Asset::getTexture("hud/particles/currency_" + std::to_string(currency->value()));
    if (!description || !texture) return nullptr;
    const auto emitter = make<display::ParticleEmitter>(description, texture);
    emitter->setScale(SCALE);
    emitter->setPosition(*currency == kernel::CurrencyE::PREMIUM ? PREMIUM_X : OTHER_X, EMITTER_Y);
    addChild(*emitter);
    // Registered here, so disposeEmitter has to take it off the scheduler again before the emitter
    // is disposed.
    display::FrameScheduler::instance().add(*emitter);
    return emitter;
}

void LocationParticles::disposeEmitter(Ref<display::ParticleEmitter>& emitter) {
    if (!emitter) return;
    emitter->stop(/*clearParticles=*/true);
    display::FrameScheduler::instance().remove(*emitter);
    emitter->removeFromParent(/*andDispose=*/true);
    emitter = nullptr;
}

void LocationParticles::initRewardAnimation(kernel::AnimatedRewardE) {
    if (!dynamic_cast<kernel::SpotVO*>(location_.get())) return;
    // Listeners hear of the reward before the burst is built, and even when makeEmitter then
    // returns null.
    onRewarding.execute(true);
    disposeEmitter(harvestSpot_);
    harvestSpot_ = makeEmitter("_harvest");
}

void LocationParticles::startRewardAnimation(int) {
    if (harvestSpot_) harvestSpot_->start(BURST_SECONDS);
}

void LocationParticles::completeRewardAnimation(bool) {
    disposeEmitter(harvestSpot_);
    onRewarding.execute(false);
}

}  // namespace gui
