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

/// The descriptions that one action's description spawns, directly or through others. Each is read once, however many
/// paths reach it, and an action is made for each effect that spawns, which every path through that effect shares:
/// what a spawned action holds (the root's source, damage and element, and its effect's passive animations) is the
/// same on every such path. A description that spawns itself, directly or through others, would have the fight build
/// effects without end, so the descriptions of such a cycle are refused as damaged once all have arrived.
class ActionVO::DescriptionGraph final : public Object {
public:
    DescriptionGraph(ActionVO& action, const std::string& rootId) : action_(action) {
        if (namesSomething(rootId)) discover(rootId);
    }

    void load() { Asset::loadQueue(bind(this, &DescriptionGraph::onArrived)); }

private:
    struct Spawn {
        std::string id;
        std::size_t description;
        Ref<PassiveAnimations> animations;
    };
    struct Description {
        std::string path;
        runtime::Xml config;
        std::vector<Spawn> spawns;
    };
    static constexpr std::size_t ROOT = 0;

    /// The index of the description of that id, which is queued when it is new.
    std::size_t discover(const std::string& id) {
        const auto [known, added] = indices_.try_emplace(id, descriptions_.size());
        if (!added) return known->second;
        const std::string path = descriptionPath(id);
        if (!Asset::manager().xml(path)) Asset::enqueueWithName(path, path);
        descriptions_.push_back({.path = path});
        arriving_.push_back(known->second);
        return known->second;
    }

    void onArrived() {
        if (std::exchange(firstArrival_, false) && namesSomething(action_->activeAnimationId_) &&
            action_->activeAnimation().isNull()) {
            warn("missing or malformed animation " + animationPath(action_->activeAnimationId_));
        }
        // Descriptions that were loaded already are read at once, so that a long chain of them does not nest calls.
        while (!arriving_.empty()) {
            bool queued = false;
            for (const std::size_t index : std::exchange(arriving_, {})) queued = read(index) || queued;
            if (queued) return load();
        }
        refuseCycles();
        build();
        action_->finishOneLoad();
    }

    /// Takes the loaded description and discovers what its effects spawn. Returns whether that queued anything.
    bool read(std::size_t index) {
        runtime::Xml config = Asset::manager().xml(descriptions_[index].path);
        if (!config) {
            warn("missing or malformed effect description " + descriptions_[index].path);
            return false;
        }
        bool queued = false;
        std::vector<Spawn> spawns;
        for (const auto& effect : config.descendants("effect")) {
            const std::string id = effect.attribute("spawnImpact");
            if (id.empty()) continue;
            const auto animations = make<PassiveAnimations>(effect);
            for (const auto& animationId : animations->idList()) enqueueAnimation(animationId);
            const std::size_t before = descriptions_.size();
            spawns.push_back({.id = id, .description = discover(id), .animations = animations});
            queued = queued || !animations->idList().empty() || descriptions_.size() > before;
        }
        descriptions_[index].config = std::move(config);
        descriptions_[index].spawns = std::move(spawns);
        return queued;
    }

    /// Marks every description that can reach itself. Tarjan's search for strongly connected components, kept on a
    /// stack of its own so that a long chain cannot exhaust the call stack.
    void refuseCycles() {
        if (descriptions_.empty()) return;
        constexpr int UNSEEN = -1;
        std::vector<int> order(descriptions_.size(), UNSEEN);
        std::vector<int> lowest(descriptions_.size(), 0);
        std::vector<bool> open(descriptions_.size(), false);
        std::vector<std::size_t> component;
        struct Visit {
            std::size_t description;
            std::size_t nextSpawn;
        };
        std::vector<Visit> visits;
        int counter = 0;
        const auto enter = [&](std::size_t index) {
            order[index] = lowest[index] = counter++;
            open[index] = true;
            component.push_back(index);
            visits.push_back({index, 0});
        };

        enter(ROOT);
        while (!visits.empty()) {
            const std::size_t index = visits.back().description;
            const std::vector<Spawn>& spawns = descriptions_[index].spawns;
            if (visits.back().nextSpawn < spawns.size()) {
                const std::size_t next = spawns[visits.back().nextSpawn++].description;
                if (order[next] == UNSEEN) {
                    enter(next);
                } else if (open[next]) {
                    lowest[index] = std::min(lowest[index], order[next]);
                }
                continue;
            }
            visits.pop_back();
            if (!visits.empty()) {
                const std::size_t parent = visits.back().description;
                lowest[parent] = std::min(lowest[parent], lowest[index]);
            }
            if (lowest[index] != order[index]) continue;
            const auto first = std::ranges::find(component, index);
            std::vector<std::size_t> members(first, component.end());
            component.erase(first, component.end());
            for (const std::size_t member : members) open[member] = false;
            const bool spawnsItself =
                std::ranges::any_of(spawns, [index](const Spawn& spawn) { return spawn.description == index; });
            if (members.size() > 1 || spawnsItself) refuse(members);
        }
    }

    void refuse(const std::vector<std::size_t>& cycle) {
        for (const std::size_t index : cycle) {
            Description& description = descriptions_[index];
            std::vector<std::string> others;
            for (const std::size_t other : cycle) {
                if (other != index) others.push_back(descriptions_[other].path);
            }
            warn(fmt::format("the effect description {} spawns itself{}{}, so it is refused as damaged",
                             description.path, others.empty() ? "" : " through ", text::join(others, ", ")));
            description.config = {};
            description.spawns.clear();
            Asset::reportDamaged(Asset::provider().getAssetPath(description.path));
        }
    }

    /// Gives the action its description and every action that it spawns its own, walking the graph with a stack of
    /// its own. An action reached a second time is shared, not walked again.
    void build() {
        if (descriptions_.empty()) return;
        action_->actionConfig_ = descriptions_[ROOT].config;
        std::map<const Spawn*, Ref<ActionVO>> made;
        std::vector<std::pair<ActionVO*, std::size_t>> unfilled{{action_.get(), ROOT}};
        while (!unfilled.empty()) {
            const auto [parent, index] = unfilled.back();
            unfilled.pop_back();
            // A description that spawns one id from several effects gives the action of the first to all of them.
            for (const Spawn& spawn : descriptions_[index].spawns) {
                if (parent->spawnActions_.contains(spawn.id)) continue;
                Ref<ActionVO>& spawned = made[&spawn];
                if (!spawned) {
                    spawned = spawnedBy(spawn);
                    unfilled.emplace_back(spawned.get(), spawn.description);
                }
                parent->spawnActions_.set(spawn.id, spawned);
            }
        }
    }

    Ref<ActionVO> spawnedBy(const Spawn& spawn) const {
        const ActionVO& root = *action_;
        auto fields = root.source ? root.source->fields() : ActionAndEffectSourceVO::Fields{.id = root.uid};
        fields.passiveAnimations = spawn.animations;
        const auto spawned = make<ActionVO>(root.logType);
        spawned->source = make<ActionAndEffectSourceVO>(std::move(fields));
        spawned->damage_ = root.damage_;
        spawned->element_ = root.element_;
        spawned->actionConfig_ = descriptions_[spawn.description].config;
        return spawned;
    }

    Ref<ActionVO> action_;
    std::vector<Description> descriptions_;
    std::map<std::string, std::size_t> indices_;
    std::vector<std::size_t> arriving_;
    bool firstArrival_ = true;
};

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
    ++pendingLoads_;
    make<DescriptionGraph>(*this, impactConfigId)->load();
}

void ActionVO::whenLoaded(const Callback<>& onComplete) {
    if (pendingLoads_ == 0) return onComplete();
    loadCompletions_.push_back(onComplete);
}

void ActionVO::finishOneLoad() {
    if (--pendingLoads_ > 0) return;
    for (const auto& onComplete : std::exchange(loadCompletions_, {})) onComplete();
}

}  // namespace kernel
