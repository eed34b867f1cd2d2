// The half of ActionVO that loads its files.

#include "assets/Asset.h"
#include "kernel/combat/AnimationList.h"
#include "kernel/log/Logger.h"
#include "kernel/sound/SoundManager.h"
#include "kernel/vo/combat/ActionVO.h"

namespace kernel {
namespace {

using assets::Asset;

std::string animationPath(const std::string& id) {
    return "assets/animations/" + id + ".json";
}

std::string soundIdOf(const std::string& animationId) {
    return "animations-" + animationId;
}

bool namesSomething(const std::string& id) {
    return !id.empty() && id != ActionVO::EMPTY;
}

void warn(const std::string& message) {
    Logger::instance().log(LogLevelE::WARNING, "ActionVO", message);
}

void enqueueAnimation(const std::string& id) {
    if (namesSomething(id)) SoundManager::instance().fx().preload(soundIdOf(id), SoundManager::COMBAT_GROUP);
    const std::string path = animationPath(id);
    if (!Asset::manager().json(path)) Asset::enqueueWithName(path, path);
}

}  // namespace

runtime::Json ActionVO::loadedAnimation(const std::string& animationId) {
    const runtime::Json* description = Asset::manager().json(animationPath(animationId));
    return description ? *description : runtime::Json();
}

std::string ActionVO::descriptionPath(const std::string& impactConfigId) {
    return "xml/impacts/" + impactConfigId + ".xml";
}

runtime::Json ActionVO::activeAnimation() const {
    return loadedAnimation(activeAnimationId_);
}

void ActionVO::addLoadInfo(const std::string& impactConfigId, const std::string& activeAnimationId,
                           const std::vector<std::string>& passiveAnimationIds, const Callback<>& onComplete) {
    loadCompletions_.push_back(onComplete);
    if (!activeAnimationId.empty()) {
        activeAnimationId_ = activeAnimationId;
        enqueueAnimation(activeAnimationId);
    }
    if (namesSomething(activeAnimationId)) soundId_ = soundIdOf(activeAnimationId);
    for (const auto& id : passiveAnimationIds) enqueueAnimation(id);
    load(namesSomething(impactConfigId) ? Lineage{impactConfigId} : Lineage());
}

void ActionVO::whenLoaded(const Callback<>& onComplete) {
    if (pendingLoads_ == 0) return onComplete();
    loadCompletions_.push_back(onComplete);
}

// The lineage lists the descriptions that led to this action's own, which comes last.
void ActionVO::load(const Lineage& lineage) {
    if (!lineage.empty()) {
        const std::string path = descriptionPath(lineage.back());
        if (!Asset::manager().xml(path)) Asset::enqueueWithName(path, path);
    }
    ++pendingLoads_;
    Asset::loadQueue(bind(this, [this, lineage] {
        if (namesSomething(activeAnimationId_) && activeAnimation().isNull()) {
            warn("missing or malformed animation " + animationPath(activeAnimationId_));
        }
        if (!lineage.empty()) takeDescription(lineage);
        finishOneLoad();
    }));
}

void ActionVO::takeDescription(const Lineage& lineage) {
    const std::string path = descriptionPath(lineage.back());
    actionConfig_ = Asset::manager().xml(path);
    if (!actionConfig_) return warn("missing or malformed effect description " + path);

    for (const auto& effect : actionConfig_.descendants("effect")) {
        if (!effect.attribute("spawnImpact").empty()) prepareSpawn(effect, lineage);
    }
}

void ActionVO::prepareSpawn(const runtime::Xml& effect, Lineage lineage) {
    const std::string id = effect.attribute("spawnImpact");
    if (lists::contains(lineage, id)) return warn("the effect description " + descriptionPath(id) + " spawns itself");

    const auto animations = make<PassiveAnimations>(effect);
    for (const auto& animationId : animations->idList()) enqueueAnimation(animationId);
    if (spawnActions_.contains(id)) return load({});

    auto fields = source ? source->fields() : ActionAndEffectSourceVO::Fields{.id = uid};
    fields.passiveAnimations = animations;
    const auto spawned = make<ActionVO>(logType);
    spawned->source = make<ActionAndEffectSourceVO>(std::move(fields));
    spawned->damage_ = damage_;
    spawned->element_ = element_;
    spawnActions_.set(id, spawned);

    ++pendingLoads_;
    spawned->loadCompletions_.emplace_back(bind(this, &ActionVO::finishOneLoad));
    lineage.push_back(id);
    spawned->load(lineage);
}

void ActionVO::finishOneLoad() {
    if (--pendingLoads_ > 0) return;
    for (const auto& onComplete : std::exchange(loadCompletions_, {})) onComplete();
}

}  // namespace kernel
