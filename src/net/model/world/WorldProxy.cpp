/*
 * Turns the server's state of a continent, its XML configuration and its map positions into linked
 * locations, and keeps them up to date afterwards. A request puts a null placeholder into the
 * world's continent map, then waits in turn for the server's reply, the positions file and the
 * configuration before the locations are built. Unlock conditions noted during the build may first
 * request other continents, since a link needs both of its ends. Delivery to the first caller and
 * then to the queued ones comes last. Later updates write into the existing locations, whose
 * change signals lead to preloading and tutorial checks.
 */
#include "net/model/world/WorldProxy.h"

#include <algorithm>
#include <limits>

#include "assets/Asset.h"
#include "domain/proto/backpack.pb.h"
#include "domain/proto/world.pb.h"
#include "kernel/log/Logger.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/messages/appMessages.h"
#include "kernel/messages/playerMessages.h"
#include "kernel/vo/monster/MonsterTeamVO.h"
#include "kernel/vo/user/UserVO.h"
#include "kernel/vo/world/BossVO.h"
#include "kernel/vo/world/ContinentMapVO.h"
#include "kernel/vo/world/ContinentVO.h"
#include "kernel/vo/world/DecorationVO.h"
#include "kernel/vo/world/DungeonVO.h"
#include "kernel/vo/world/FeatureVO.h"
#include "kernel/vo/world/SpotVO.h"
#include "kernel/vo/world/StageVO.h"
#include "kernel/vo/world/WorldVO.h"
#include "net/model/config/UniverseConfigLoaderProxy.h"
#include "net/model/services/UniverseServicesProxy.h"
#include "net/model/settings/SharedObjectProxy.h"
#include "net/model/user/UserProxy.h"
#include "platform/display/AssetStore.h"
#include "platform/runtime/Xml.h"

namespace net {

using namespace kernel;
using assets::Asset;

namespace {

constexpr int HOUR_SECONDS = 3600;

// The part before the first underscore, so "1" for the world "1", the continent "1_2" and the
// location "1_2_7" alike.
std::string worldOf(const std::string& id) {
    return text::split(id, "_").front();
}

/// "1_2" of "1_2_7".
std::string continentOf(const std::string& locationId) {
    // An id with fewer than two parts gives an empty string, while a bare continent id such as
    // "1_2" comes back unchanged.
    const auto parts = text::split(locationId, "_");
    return parts.size() < 2 ? std::string() : parts[0] + "_" + parts[1];
}

// The path serves both as the file to load and as the name of its bytes, so `addContinent` finds
// them with the same string.
std::string positionsPath(const std::string& continentId) {
    return "assets/properties/positions/continent_" + continentId + ".properties";
}

// Stores pointers into the repeated field rather than copies, so the field must outlive the index
// and stay unchanged while it is used. If two messages share an id, the later one wins.
template <class Message>
std::map<std::string, const Message*> indexById(const google::protobuf::RepeatedPtrField<Message>& messages) {
    std::map<std::string, const Message*> index;
    for (const auto& message : messages) index[message.id()] = &message;
    return index;
}

// Gives null for an unknown id, which the build methods read as "not reported by the server".
template <class Map>
auto* lookUp(const Map& index, const std::string& id) {
    const auto found = index.find(id);
    return found == index.end() ? nullptr : found->second;
}

}  // namespace

/// One continent on its way from its document to a `ContinentVO`, kept alive by the loads that it waits for.
struct WorldProxy::Build final : public virtual Object {
    std::string id;
    // A copy, because the loads may finish after the caller's message is gone. The four indexes
    // below point into it, so it must not change once they are filled.
    domain::Continent data;
    Callback<> onComplete;
    // The text of the positions file, left empty when there is none.
    std::optional<std::string> positions;

    Ref<ContinentVO> continent;
    std::map<std::string, const domain::Stage*> stages;
    std::map<std::string, const domain::Dungeon*> dungeons;
    std::map<std::string, const domain::Boss*> bosses;
    std::map<std::string, const domain::Spot*> spots;
    Ref<NewFlagsVO> seen;
    // A star count as text by the kind id of a stage, which `buildStages` compares with the
    // current stars.
    OrderedMap<std::string, std::string> hints;
    /// Follower's kind id, then its precursor's.
    std::vector<std::pair<std::string, std::string>> unlocks;
    // Other continents that hold precursors, each listed once. `unlockContinents` empties the list
    // before it links.
    std::vector<std::string> unlockContinents;

    UserVO* user = nullptr;
};

void WorldProxy::onRemove() {
    BaseVoProxy::onRemove();
    // Callers still queued for a loading continent are dropped without being called.
    waiting_.clear();
    siding.reset();
}

// Requests

void WorldProxy::requestContinent(const std::string& id, const ContinentCallback& onComplete) {
    auto* world = worlds().get(worldOf(id)).get();
    if (!world) return;
    // The map entry has three states: absent means not requested yet, null means loading, and
    // anything else is the built continent. Setting null before the load starts makes a second
    // request for "1_2" queue in `waiting_` instead of loading it again.
    if (!world->continents.find(id)) {
        world->continents.set(id, nullptr);
        proxy<UniverseServicesProxy>().loadContinent(
            id, bind(this, [this, id, onComplete](const domain::ContinentResponse& response) {
                onContinentLoaded(id, response, onComplete);
            }));
    } else if (world->continents.get(id)) {
        deliver(id, onComplete);
    } else {
        waiting_[id].push_back(onComplete);
    }
}

void WorldProxy::onContinentLoaded(const std::string& id, const domain::ContinentResponse& response,
                                   const ContinentCallback& onComplete) {
    addContinent(id, response.continent(), bind(this, [this, id, onComplete] {
                     deliver(id, onComplete);
                     // The queue is moved out and its entry erased before the callbacks run,
                     // because a callback may request continents itself and change `waiting_`. If
                     // nobody waited, the access by id creates an empty entry, which the erase
                     // removes as well.
                     const auto waiting = std::move(waiting_[id]);
                     waiting_.erase(id);
                     for (const auto& callback : waiting) deliver(id, callback);
                 }));
}

void WorldProxy::deliver(const std::string& id, const ContinentCallback& onComplete) {
    // Looked up afresh, because a build that found no world leaves nothing to deliver; the
    // callback is then not called.
    auto* world = worlds().get(worldOf(id)).get();
    auto* continent = world ? world->continents.get(id).get() : nullptr;
    if (!continent) return;
    if (onComplete) {
        onComplete(continent);
    } else {
        sendKernel(KernelNotifications::RESPONSE_CONTINENT, continent);
    }
    sendKernel(KernelNotifications::RESPONSE_UNIVERSE, worlds());
}

void WorldProxy::requestWorld(const std::string& id) {
    if (auto* world = worlds().get(id).get()) sendKernel(KernelNotifications::RESPONSE_WORLD, world);
}

void WorldProxy::requestAll(const Callback<WorldMap>& onComplete) {
    // A snapshot of the ids, because serving a request can pull in further continents and so grow
    // the maps.
    auto ids = std::make_shared<std::vector<std::string>>();
    for (const auto& world : worlds().values()) {
        for (const auto& id : world->continents.keys()) ids->push_back(id);
    }
    // Reversed so that taking from the back keeps the map's order: "1_1", "1_2" becomes "1_2",
    // "1_1", and "1_1" is taken first.
    std::reverse(ids->begin(), ids->end());
    auto next = std::make_shared<Callback<>>();
    *next = bind(this, [this, ids, next, onComplete] {
        if (ids->empty()) {
            *next = nullptr;
            onComplete(worlds());
            return;
        }
        const auto id = ids->back();
        ids->pop_back();
        // The next id is taken only once this continent has been delivered, so the ids are worked
        // through one at a time.
        requestContinent(id, bind(this, [next](ContinentVO*) { (*next)(); }));
    });
    (*next)();
}

// Look-ups

bool WorldProxy::hasContinent(const std::string& id) const {
    // `worlds()` dereferences the world map, hence this check first. A continent that is still
    // loading counts as absent, because its entry is null.
    if (!vo()) return false;
    const auto* world = worlds().get(worldOf(id)).get();
    return world && world->continents.get(id);
}

// Finds its way by the parts of the id: "1_2_7" leads to the world "1" and then to its continent
// "1_2". Null covers a missing world map, an unknown world and a continent that is absent or still
// loading, so the getters below need only one check.
ContinentVO* WorldProxy::findContinent(const std::string& locationId) const {
    if (!vo()) return nullptr;
    const auto* world = worlds().get(worldOf(locationId)).get();
    return world ? world->continents.get(continentOf(locationId)).get() : nullptr;
}

StageVO* WorldProxy::getStage(const std::string& id) const {
    const auto* continent = findContinent(id);
    return continent ? continent->stages.get(id).get() : nullptr;
}

DungeonVO* WorldProxy::getDungeon(const std::string& id) const {
    const auto* continent = findContinent(id);
    return continent ? continent->dungeons.get(id).get() : nullptr;
}

BossVO* WorldProxy::getBoss(const std::string& id) const {
    const auto* continent = findContinent(id);
    return continent ? continent->bosses.get(id).get() : nullptr;
}

SpotVO* WorldProxy::getSpot(const std::string& id) const {
    const auto* continent = findContinent(id);
    return continent ? continent->spots.get(id).get() : nullptr;
}

// Building a continent

void WorldProxy::addContinent(const std::string& id, const domain::Continent& data, const Callback<>& onComplete) {
    auto build = make<Build>();
    build->id = id;
    build->data = data;
    build->onComplete = onComplete;
    const auto path = positionsPath(id);
    // The file is queued only if the provider knows it and its bytes are not held yet. The queue
    // is run in either case, so a continent without the file is still built.
    if (Asset::provider().hasKey(path) && !Asset::manager().bytes(path)) Asset::enqueueWithName(path, path);
    Asset::loadQueue(bind(this, [this, build, path] {
        if (const auto* bytes = Asset::manager().bytes(path)) {
            build->positions = *bytes;
            // The build now has its own copy. Building the same continent again loads the file
            // again.
            Asset::manager().removeBytes(path);
        }
        loadConfiguration(build);
    }));
}

// `buildContinent` reads the configuration back with `getContinent`, so it must wait for this
// load.
void WorldProxy::loadConfiguration(const Ref<Build>& build) {
    proxy<UniverseConfigLoaderProxy>().loadContinent(build->id, bind(this, [this, build] { buildContinent(build); }));
}

void WorldProxy::buildContinent(const Ref<Build>& build) {
    auto& settings = proxy<SharedObjectProxy>();
    build->stages = indexById(build->data.stages());
    build->dungeons = indexById(build->data.dungeons());
    build->bosses = indexById(build->data.bosses());
    build->spots = indexById(build->data.spots());
    build->seen = &settings.newSeen();
    build->hints = settings.activeHints();
    build->user = proxy<UserProxy>().userVO();

    const auto config = proxy<UniverseConfigLoaderProxy>().getContinent(build->id);
    if (!config) {
        // The continent stays empty rather than leaving its callers waiting.
        Logger::instance().log(LogLevelE::WARNING, this,
                               "Missing continent configuration xml/continent_" + build->id + ".xml");
    }
    // The document's own id is preferred, but only if its world exists. If "1_2" was requested and
    // the document says "9_1" while there is no world "9", both the world and the id fall back to
    // those of "1_2".
    const auto documentId = config ? config.attribute("id") : build->id;
    auto* world = worlds().get(worldOf(documentId)).get();
    if (!world) world = worlds().get(worldOf(build->id)).get();
    if (!world) {
        Logger::instance().log(LogLevelE::WARNING, this, "Continent " + build->id + " belongs to no known world");
        // Completion is reported even so, which lets `onContinentLoaded` clear its queue;
        // `deliver` then finds no continent and calls nobody.
        if (build->onComplete) build->onComplete();
        return;
    }
    build->continent =
        make<ContinentVO>(world, world == worlds().get(worldOf(documentId)).get() ? documentId : build->id);
    // Stored before its precursors' continents are requested. If "1_2" needs "1_3" and "1_3" needs
    // "1_2", the second request finds this object and is served at once, where a null entry would
    // leave both waiting for each other.
    world->continents.set(build->continent->id(), build->continent);

    buildFeatures(*build, config);
    buildStages(*build, config);
    buildDungeons(*build, config);
    buildBosses(*build, config);
    buildSpots(*build, config);
    for (const auto& resource : config.children("resource")) {
        build->continent->resources.set(resource.attribute("id"),
                                        CurrencyE::configToEnum(resource.attribute("currency")));
    }
    for (const auto& decoration : config.children("decoration")) {
        build->continent->decorations.set(decoration.attribute("id"),
                                          make<DecorationVO>(*build->continent, decoration.attribute("id"),
                                                             decoration.attribute("interactive") == "1"));
    }
    if (build->positions) build->continent->applyPositions(*build->positions);
    unlockContinents(build);
}

namespace {

// The level restriction is tied to the player, and the two flags are set only if their attribute
// is exactly 1.
CombatLocationConfig combatConfig(const runtime::Xml& element, UserVO* user) {
    const auto wait = element.child("wait");
    return {element.attribute("skyBox"), make<RestrictionByLevel>(user, element.intAttribute("unlockLevel")),
            element.child("rewards"),    wait.intAttribute("skipable") == 1,
            wait.intAttribute("wait"),   element.intAttribute("blocked") == 1};
}

/// The lower bound of the amount range of a resource kind, 0 for an unknown kind. Locations may share the kind's id.
int lowestAmount(const runtime::Xml& config, const std::string& resourceId) {
    for (const auto& resource : config.children("resource")) {
        if (resource.attribute("id") == resourceId) {
            // Of a range such as "10-20" the part before the dash is used, here 10; a plain "15"
            // gives 15.
            return numbers::intFromText(text::split(resource.attribute("amount"), "-").front());
        }
    }
    return 0;
}

/// Fills a team of a location from its `monster` elements.
Ref<MonsterTeamVO> teamOf(const runtime::Xml& element, const std::string& type, const std::string& name) {
    auto team = make<MonsterTeamVO>(type);
    team->name = name;
    team->chance = element.intAttribute("chance");
    for (const auto& monster : element.children("monster")) {
        team->addSlot(monster.attribute("id"));
        team->addMonsterLevel(monster.attribute("id"), monster.intAttribute("level"));
    }
    return team;
}

}  // namespace

void WorldProxy::buildFeatures(Build& build, const runtime::Xml& config) {
    for (const auto& element : config.children("feature")) {
        // Features are not matched with any server state here, so the player's role alone decides
        // which are built.
        if (!build.user->matchesRole(element.attribute("role"))) continue;
        const auto id = element.attribute("id");
        build.continent->features.set(
            id, make<FeatureVO>(*build.continent, id, element.attribute("unlocks"),
                                *make<RestrictionByLevel>(build.user, element.intAttribute("unlockLevel"))));
    }
}

void WorldProxy::buildStages(Build& build, const runtime::Xml& config) {
    for (const auto& element : config.children("stage")) {
        const auto id = element.attribute("id");
        const auto* reported = lookUp(build.stages, id);
        // A stage that the server reports is built whatever the player's role; the role decides
        // only about the others. Dungeons, bosses and spots follow the same rule.
        if (!reported && !build.user->matchesRole(element.attribute("role"))) continue;

        StageVO::Thresholds thresholds;
        // Thresholds are keyed by the star's id, not by the order of the elements, and a negative
        // one is raised to 0.
        for (const auto& star : element.child("stars").children()) {
            thresholds[star.intAttribute("id")] = std::max(0, numbers::intFromText(star.text()));
        }
        auto stage = make<StageVO>(*build.continent, id, combatConfig(element, build.user), thresholds,
                                   element.attribute("role").empty());
        for (const auto& starTeams : element.child("teams").children("starTeams")) {
            const int star = starTeams.intAttribute("star");
            // A star can have several teams, and a second `starTeams` element for the same star
            // adds to the same list.
            auto& teams = stage->teams[star];
            for (const auto& team : starTeams.children("monsterTeam")) {
                teams.push_back(teamOf(team, StageVO::KIND, "stage " + id + " | star " + std::to_string(star)));
            }
        }
        watch(*stage);
        build.continent->stages.set(id, stage);
        addUnlock(build, *stage, element.attribute("unlockLocation"));

        // Defaults for a stage without a report. A report replaces the stars and the progress, but
        // the wait only if it carries one.
        stage->setWait(0);
        stage->setStars(0);
        stage->setStarProgress(0);
        if (reported) {
            if (reported->has_wait()) stage->setWait(reported->wait());
            stage->setStars(reported->stars());
            stage->setStarProgress(reported->progress());
        }
        stage->isNew = !build.seen->has(stage->kindId());
        const auto* hint = build.hints.find(stage->kindId());
        // The hint counts only while it matches the current stars: with "2" saved, the stage has
        // new content at 2 stars but not at 3.
        stage->hasNewContent = hint && *hint == std::to_string(stage->stars());
        preload(*stage);
    }
}

void WorldProxy::buildDungeons(Build& build, const runtime::Xml& config) {
    for (const auto& element : config.children("dungeon")) {
        const auto id = element.attribute("id");
        const auto* reported = lookUp(build.dungeons, id);
        if (!reported && !build.user->matchesRole(element.attribute("role"))) continue;

        auto dungeon = make<DungeonVO>(*build.continent, id, combatConfig(element, build.user));
        int index = 0;
        for (const auto& team : element.child("teams").children("monsterTeam")) {
            // Each team gets a list of its own under a running index from 0, unlike the teams of a
            // stage, which are grouped by star.
            dungeon->teams[index++].push_back(teamOf(team, DungeonVO::KIND, "dungeon " + id));
        }
        watch(*dungeon);
        // A dungeon also opens and closes, which calls for the same preload and tutorial check as
        // a change of its wait.
        dungeon->onActiveChange.add(bind(this, &WorldProxy::onLocationChanged));
        build.continent->dungeons.set(id, dungeon);
        addUnlock(build, *dungeon, element.attribute("unlockLocation"));

        const auto active = element.child("active");
        // The duration is given in hours, so 2 becomes 7200 seconds. Without an `active` element
        // the value is -1.
        const int openTime = active ? active.intAttribute("duration") * HOUR_SECONDS : -1;
        dungeon->setWait(0);
        dungeon->setActiveIn(-1);
        dungeon->setActiveFor(openTime);
        if (reported) {
            if (reported->has_wait()) dungeon->setWait(reported->wait());
            if (reported->has_active()) {
                // The sign tells the phase: 300 means that the dungeon opens in 300 seconds, -120
                // that it stays open for another 120. A value of 0 takes the second branch.
                if (reported->active() > 0) {
                    dungeon->setActiveIn(reported->active());
                } else {
                    dungeon->setActiveFor(-reported->active());
                }
            }
            dungeon->setDefeated(reported->defeated());
        }
        dungeon->isNew = !build.seen->has(dungeon->kindId());
        preload(*dungeon);
    }
}

void WorldProxy::buildBosses(Build& build, const runtime::Xml& config) {
    for (const auto& element : config.children("boss")) {
        const auto id = element.attribute("id");
        const auto* reported = lookUp(build.bosses, id);
        if (!reported && !build.user->matchesRole(element.attribute("role"))) continue;

        auto boss = make<BossVO>(*build.continent, id, combatConfig(element, build.user));
        int index = 0;
        for (const auto& team : element.child("teams").children("monsterTeam")) {
            boss->teams[index++].push_back(teamOf(team, BossVO::KIND, "boss " + id));
        }
        // A boss has no opening times, so only its wait is watched.
        watch(*boss);
        build.continent->bosses.set(id, boss);
        addUnlock(build, *boss, element.attribute("unlockLocation"));

        boss->setWait(0);
        if (reported) {
            if (reported->has_wait()) boss->setWait(reported->wait());
            boss->setDefeated(reported->defeated());
        }
        boss->isNew = !build.seen->has(boss->kindId());
        preload(*boss);
    }
}

void WorldProxy::buildSpots(Build& build, const runtime::Xml& config) {
    for (const auto& element : config.children("spot")) {
        const auto id = element.attribute("id");
        const auto* reported = lookUp(build.spots, id);
        if (!reported && !build.user->matchesRole(element.attribute("role"))) continue;

        auto spot = make<SpotVO>(*build.continent, id,
                                 make<RestrictionByLevel>(build.user, element.intAttribute("unlockLevel")));
        build.continent->spots.set(id, spot);
        // A spot that the server does not report has no resource, which keeps it hidden.
        if (!reported) continue;
        spot->setResource(reported->resource());
        int amount = reported->amount();
        // A reported amount of 0 is replaced by the lower bound configured for the resource, so
        // "10-20" gives 10.
        if (amount == 0) amount = lowestAmount(config, reported->resource());
        spot->setAmount(amount);
        spot->setWait(reported->wait());
    }
}

// Only notes the condition, because the precursor may be built later or belong to another
// continent; `linkLocations` resolves it.
void WorldProxy::addUnlock(Build& build, const CombatLocationVO& location, const std::string& precursor) {
    if (precursor.empty()) return;
    build.unlocks.emplace_back(location.kindId(), precursor);
    // Cutting off the kind and the last part of "d_1_2_7" leaves the continent "1_2". It is listed
    // unless it is the one being built or is listed already. An id with fewer than three parts
    // adds no continent.
    auto parts = text::split(precursor, "_");
    if (parts.size() < 3) return;
    parts.erase(parts.begin());
    parts.pop_back();
    const auto continent = text::join(parts, "_");
    if (continent != build.id && !lists::contains(build.unlockContinents, continent)) {
        build.unlockContinents.push_back(continent);
    }
}

// Requests one continent at a time and runs again when it is delivered, until the list is empty.
// With "1_3" and "1_4" listed, "1_4" comes first. The callback holds `build` and so keeps it alive
// in between.
void WorldProxy::unlockContinents(const Ref<Build>& build) {
    if (!build->unlockContinents.empty()) {
        const auto next = build->unlockContinents.back();
        build->unlockContinents.pop_back();
        requestContinent(next, bind(this, [this, build](ContinentVO*) { unlockContinents(build); }));
        return;
    }
    linkLocations(*build);
    // Must follow the linking, because for "1_1" it reads the follower of a dungeon.
    setDownloadLevel(*build);
    if (build->onComplete) build->onComplete();
}

namespace {

// The first part picks the collection and the rest is the id in it: "d_1_2_7" looks up "1_2_7"
// among the dungeons. Any other prefix gives null.
CombatLocationVO* findByKindId(const ContinentVO& continent, const std::string& kindId) {
    const auto parts = text::split(kindId, "_");
    if (parts.size() < 2) return nullptr;
    const auto id = kindId.substr(parts[0].size() + 1);
    if (parts[0] == "s") return continent.stages.get(id);
    if (parts[0] == "d") return continent.dungeons.get(id);
    if (parts[0] == "b") return continent.bosses.get(id);
    return nullptr;
}

// Gives -1 for a null location, for one without a level and for one without a restriction.
int unlockLevelOf(const LocationVO* location) {
    const auto* levelled = dynamic_cast<const ILocationLevelVO*>(location);
    const auto* restriction = levelled ? levelled->levelRestriction() : nullptr;
    return restriction ? restriction->unlockLevel() : -1;
}

}  // namespace

void WorldProxy::linkLocations(Build& build) {
    for (const auto& [followerId, precursorId] : build.unlocks) {
        auto* follower = findByKindId(*build.continent, followerId);
        if (!follower) continue;
        // The kind is cut off first, so "d_1_2_7" becomes "1_2_7" and then the continent "1_2".
        const auto precursorContinentId = continentOf(precursorId.substr(precursorId.find('_') + 1));
        const auto* world = worlds().get(worldOf(precursorContinentId)).get();
        const auto* precursorContinent = world ? world->continents.get(precursorContinentId).get() : nullptr;
        if (!precursorContinent) continue;
        auto* precursor = findByKindId(*precursorContinent, precursorId);
        // A precursor that cannot be found leaves the follower without a location restriction from
        // this step.
        if (!precursor) continue;
        // If either end is blocked, the two are not chained, but the follower still gets its
        // restriction below.
        if (!precursor->blocked() && !follower->blocked()) {
            follower->setPrecursor(precursor);
            precursor->setFollower(follower);
        }
        follower->setLocationRestriction(make<RestrictionByLocation>(precursor));
    }
}

void WorldProxy::setDownloadLevel(Build& build) {
    auto& continent = *build.continent;
    std::optional<int> level;
    // On "1_1" the level is that of the location following the dungeon with the lowest unlock
    // level. Elsewhere it is the lowest among the stages, so 12, 10 and 15 give 10.
    if (continent.id() == "1_1") {
        const DungeonVO* lowest = nullptr;
        for (const auto& dungeon : continent.dungeons.values()) {
            if (!lowest || unlockLevelOf(dungeon) < unlockLevelOf(lowest)) lowest = dungeon;
        }
        if (lowest && lowest->follower()) level = unlockLevelOf(lowest->follower());
    } else {
        for (const auto& stage : continent.stages.values()) {
            const int unlockLevel = unlockLevelOf(stage);
            if (!level || unlockLevel < *level) level = unlockLevel;
        }
    }
    // Without a stage or a follower to take the level from, or with a level of -1, the map entry
    // keeps what it had.
    if (!level || *level < 0) return;
    if (auto* entry = continent.world()->map.get(continent.id()).get()) entry->setDownloadLevel(*level);
}

// Changes of single locations

void WorldProxy::watch(CombatLocationVO& location) {
    location.onWaitChange.add(bind(this, &WorldProxy::onLocationChanged));
}

void WorldProxy::onLocationChanged(CombatLocationVO& location) {
    preload(location);
    sendKernel(KernelNotifications::CHECK_TUTORIAL_STATES_CHANGED, TutorialStateTypeE::STAGE);
}

void WorldProxy::preload(const CombatLocationVO& location) {
    // Locked locations are left out. The build methods call this directly too, so a location that
    // is open from the start does not have to wait for a change.
    if (!location.locked()) sendKernel(KernelNotifications::PRELOAD_3D_ENVIRONMENT, {location.presentation3d(), 1});
}

void WorldProxy::updateStage(const domain::Stage& message) {
    auto* stage = getStage(message.id());
    if (!stage) return;
    const int stars = stage->stars();
    // Cleared first, so that a message without a wait ends the old one.
    stage->setWait(0);
    if (message.has_wait()) stage->setWait(message.wait());
    stage->setStars(message.stars());
    stage->setStarProgress(message.progress());
    // Wait and progress follow each message, but the hint, the flag and the tutorial message need
    // a changed star count. Going from 1 to 2 stars sends the hint "2", the same form that
    // `buildStages` compares.
    if (stage->stars() == stars) return;
    sendKernel(KernelNotifications::ADD_ACTIVE_HINT, {stage->kindId(), std::to_string(stage->stars())});
    stage->hasNewContent = true;
    sendKernel(KernelNotifications::TUTORIAL_STAGE_STAR_AMOUNT, stage->stars());
}

void WorldProxy::updateDungeon(const domain::Dungeon& message) {
    auto* dungeon = getDungeon(message.id());
    if (!dungeon) return;
    // All three timers are reset before the message is read, so a field that it lacks does not
    // keep its old value. The sign of `active` is read as in `buildDungeons`.
    dungeon->setWait(0);
    dungeon->setActiveIn(-1);
    dungeon->setActiveFor(-1);
    if (message.has_wait()) dungeon->setWait(message.wait());
    if (message.has_active()) {
        if (message.active() > 0) {
            dungeon->setActiveIn(message.active());
        } else {
            dungeon->setActiveFor(-message.active());
        }
    }
    dungeon->setDefeated(message.defeated());
}

void WorldProxy::updateBoss(const domain::Boss& message) {
    auto* boss = getBoss(message.id());
    if (!boss) return;
    boss->setWait(0);
    if (message.has_wait()) boss->setWait(message.wait());
    boss->setDefeated(message.defeated());
}

void WorldProxy::updateSpots(const std::vector<domain::Spot>& messages) {
    for (const auto& message : messages) {
        auto* spot = getSpot(message.id());
        if (!spot) continue;
        spot->setResource(message.resource());
        spot->setWait(message.wait() * 60);
    }
}

}  // namespace net
